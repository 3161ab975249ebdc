// How the window tables are turned into Qt: places in twips, colours as the
// tables write them, the fonts they name.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

#include <cstdint>

class QWidget;

namespace common {

// 15 twips make one logical pixel; Qt scales logical pixels on dense screens.
constexpr int kTwipsPerPixel = 15;
constexpr int Px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// A colour as the tables write it: &H00BBGGRR& lists blue, green, red;
// &H800000nn& is the user's system colour nn. The system colours the windows
// use, 7 (menu text) and 18 (button text), resolve to black: a colour taken
// from the desktop theme would leave yellow text unreadable.
QColor TableColour(std::uint32_t value);

inline constexpr std::uint32_t kBlack = 0x00000000;
inline constexpr std::uint32_t kYellow = 0x0000FFFF;
inline constexpr std::uint32_t kDarkYellow = 0x0000C0C0;
inline constexpr std::uint32_t kOlive = 0x00008080;
inline constexpr std::uint32_t kSystemMenuText = 0x80000007;
inline constexpr std::uint32_t kSystemButtonText = 0x80000012;

// "MS Sans Serif" at the given size, falling back to a sans-serif family
// with Cyrillic glyphs where it is absent.
QFont MsSansSerif(qreal pointSize);

// Gives a widget its own background and text colours.
void Paint(QWidget* widget, QColor background, QColor text);

// The colours of a push button "drawn in" a background colour.
void PaintButton(QWidget* button, QColor background);

}  // namespace common
