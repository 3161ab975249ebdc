// Clicking a window's calculating button with random texts in its boxes, and
// the checks that hold after any click, whatever was typed.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <random>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace common {

// Texts a player might type into a box: figures with decimal commas, spaces
// and thousands separators, letters (Cyrillic ones too), exponents far beyond
// the double range either way, "&H" and "&O" prefixes, or nothing at all.
// The same seed gives the same texts.
class RandomBoxTexts {
public:
    explicit RandomBoxTexts(std::uint32_t seed) : rng_(seed) {}
    QString Next();

private:
    QString Fragment();
    std::mt19937 rng_;
};

// Types a new text into every box, presses the button and expects what must
// hold after any click (CheckAfterClick). Returns whether the click ended
// with a fault message.
bool ClickWithRandomTexts(QWidget* window, const QList<QLineEdit*>& boxes, QAbstractButton* button,
                          RandomBoxTexts& texts);

}  // namespace common
