#include "common/widget_test/random_box_texts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <array>

#include "common/widget_test/widget_test.h"

namespace common {

namespace {

// Whole pieces of text that reach the corners of the number rules.
// clang-format off
const std::array<const char*, 40> kPieces = {
    // figures as typed, with commas, spaces and grouping
    "", "0", "6", "1000", "700", "-3", "+5", "0.5", ".", ",", " ", "1 000", "12,5", "1,234.56",
    // exponents, some far beyond the double range either way
    "1.5E3", "e", "E+", "1e308", "1e309", "-1e400", "1e-400", "4.9e-324", "2e-324", "1e99999999999999999999",
    "1e-99999",
    // "&H" and "&O" numbers, 16, 32 and more bits wide
    "&H", "&HFFFF", "&H7FFFFFFF", "&H123456789", "&O777", "&o20",
    // words, units and signs a pasted figure brings along
    "abc", "шт.", "Мощность", "ёЁ", "руб.", "%", "(1)", "inf", "0x1p3",
};
// clang-format on

// Single characters to scatter between the pieces.
const QString kCharacters = QStringLiteral("0123456789 .,+-eE&HOhoxабвгдеЖЗ%$");

}  // namespace

QString RandomBoxTexts::Fragment() {
    switch (std::uniform_int_distribution<int>(0, 2)(rng_)) {
        case 0:
            return QString::fromUtf8(kPieces[std::uniform_int_distribution<std::size_t>(0, kPieces.size() - 1)(rng_)]);
        case 1: {
            QString digits;
            for (int n = std::uniform_int_distribution<int>(1, 20)(rng_); n > 0; --n) {
                digits += QChar(u'0' + std::uniform_int_distribution<int>(0, 9)(rng_));
            }
            return digits;
        }
        default: return kCharacters[std::uniform_int_distribution<qsizetype>(0, kCharacters.size() - 1)(rng_)];
    }
}

QString RandomBoxTexts::Next() {
    QString text;
    for (int n = std::uniform_int_distribution<int>(0, 4)(rng_); n > 0; --n) text += Fragment();
    return text;
}

bool ClickWithRandomTexts(QWidget* window, const QList<QLineEdit*>& boxes, QAbstractButton* button,
                          RandomBoxTexts& texts) {
    QStringList typed;
    for (QLineEdit* box : boxes) {
        typed << texts.Next();
        TypeInto(box, typed.back());
    }
    QTest::mouseClick(button, Qt::LeftButton);
    const AfterClick after = CheckAfterClick(window, boxes, typed);
    EXPECT_TRUE(after.problems.isEmpty()) << after.problems.join(QStringLiteral("; ")).toStdString() << "\ntyped: \""
                                          << typed.join(QStringLiteral("\", \"")).toStdString() << '"';
    return after.faultMessage;
}

}  // namespace common
