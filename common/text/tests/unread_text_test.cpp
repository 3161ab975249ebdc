// A figure written as a comma locale writes it, as the boxes would read it
// written with ".": what «Записать с точкой» and a paste into a box write.
#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include <optional>
#include <string>

#include "common/case_names/case_names.h"
#include "common/text/unread_text.h"
#include "common/text_test/text_test.h"

namespace {

struct PointCase {
    std::string what;
    QString text;
    std::optional<QString> written;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.what; }

class PointWritten : public testing::TestWithParam<PointCase> {};

// In ru_RU: one number of the locale's form is written with its digits as
// they are and "." for its comma; a text a box reads whole, or one with
// more than a number in it, is left alone.
TEST_P(PointWritten, WritesOneFigureOfTheLocalesFormAsTheBoxesReadIt) {
    const common::ScopedLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(common::PointWritten(GetParam().text), GetParam().written);
}

const QString kGroup = QLocale(QLocale::Russian, QLocale::Russia).groupSeparator();

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PointWritten,
    testing::Values(
        PointCase{"a figure with kopecks", "15032,79", "15032.79"},
        PointCase{"a negative figure", "-16001,5", "-16001.5"},
        PointCase{"its trailing zero kept", "0,50", "0.50"},
        PointCase{"spaces around it", " 15032,79\n", "15032.79"},
        PointCase{"groups of digits", "15" + kGroup + "032,79", "15032.79"},
        PointCase{"an exponent", "1,5E+20", "1.5e+20"},
        PointCase{"a unit after it", "12,5 шт", std::nullopt},
        PointCase{"two commas", "1,2,3", std::nullopt},
        PointCase{"a whole number the box reads whole", "15032", std::nullopt},
        PointCase{"a point the box reads whole", "15032.79", std::nullopt},
        PointCase{"no number", "abc", std::nullopt},
        PointCase{"nothing", "", std::nullopt}),
    common::NameOf<PointCase>);
// clang-format on

// Where the locale writes "." itself, the boxes read its figures whole:
// a comma is then no decimal separator to mend.
TEST(PointWrittenWithAPoint, WritesNothing) {
    const common::ScopedLocale c(QLocale::c());
    EXPECT_EQ(common::PointWritten("15032,79"), std::nullopt);
    const common::ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(common::PointWritten("15,032.79"), std::nullopt);
}

}  // namespace
