/*
 * Turns the tables' colour numbers and font name into Qt objects, and gives widgets their colours
 * by changing a copy of their palette, which leaves the other roles as they were.
 */
#include "common/window/look.h"

#include <QPalette>
#include <QWidget>

namespace common {

QColor TableColour(std::uint32_t value) {
    if (value & 0x80000000u) return QColor(Qt::black);  // system colours 7 and 18
    // Red is the lowest byte: 0x0000C0C0 gives red 192, green 192 and blue 0.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QFont MsSansSerif(qreal pointSize) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

void Paint(QWidget* widget, QColor background, QColor text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    // Without it a plain child widget would leave its Window colour unpainted.
    widget->setAutoFillBackground(true);
}

void PaintButton(QWidget* button, QColor background) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, background);
    button->setPalette(palette);
}

}  // namespace common
