// The calculator's calculation on its sheet alone, without a window.
#include "calculator/sheet/sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "calculator/sheet/tests/typed_boxes.h"

namespace {

using calculator::Box;
using calculator::Figure;
using calculator_test::TypedBoxes;

struct SheetCase {
    const char* what;
    TypedBoxes typed;
    const char* separator;
    const char* capacityUse;  // Label2
    const char* unitCost;     // Label1
};

// GoogleTest calls this to describe the parameter of a failed test; without it the struct would be
// printed as raw bytes.
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.what; }

// Types all three boxes before running, so a sheet used again keeps no text of the earlier call,
// while its figures and form-level values carry over into the run.
calculator::UnitCostRun Calculate(calculator::Sheet& sheet, const TypedBoxes& typed) {
    sheet.Text(Box::Firms) = typed.firms;
    sheet.Text(Box::Capacity) = typed.capacity;
    sheet.Text(Box::Production) = typed.production;
    return calculator::RunUnitCost(sheet);
}

class CalculatorSheet : public testing::TestWithParam<SheetCase> {};

TEST_P(CalculatorSheet, WritesTheUtilisationThenTheUnitCost) {
    const SheetCase& c = GetParam();
    calculator::Sheet sheet;
    sheet.separator = c.separator;
    const calculator::UnitCostRun run = Calculate(sheet, c.typed);
    ASSERT_FALSE(run.fault);
    // Order counts: the utilisation is written first, though its label has the higher number.
    const std::vector<common::Write<Figure>> expected = {{Figure::CapacityUse, c.capacityUse},
                                                         {Figure::UnitCost, c.unitCost}};
    EXPECT_EQ(run.written, expected);
    EXPECT_TRUE(run.unreached.empty());
    EXPECT_EQ(sheet.Shown(Figure::UnitCost), c.unitCost);
}

// The field what becomes the end of the test's name, so it has to be unique and hold only letters,
// digits and underscores. The separator affects the output alone: with a comma set, 700,5 is still
// read as 700, since 700 / 1000 x 100 is the expected 70 and 700.5 would give 70.05.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, CalculatorSheet,
    testing::Values(
        SheetCase{"below_80", {"6", "1000", "700"}, ".", "70", "14.1897"},
        SheetCase{"above_80", {"6", "1000", "900"}, ".", "90", "14.8889"},
        SheetCase{"rounded_use_in_a_comma_locale", {"5", "1200", "1000"}, ",", "83,3333", "13,6543"},
        SheetCase{"boxes_take_only_the_point", {"6", "1000", "700,5"}, ",", "70", "14,1897"},
        // 23 / 640 x 100 rounds down to 3.5937; 2300 / 640, exactly
        // 3.59375, would round to the even 3.5938.
        SheetCase{"utilisation_divides_before_it_takes_a_hundredfold", {"6", "640", "23"}, ".", "3.5937", "59.6678"}),
    [](const testing::TestParamInfo<SheetCase>& row) { return std::string(row.param.what); });

TEST(CalculatorSheetFaults, NameTheBoxesOfTheFaultingOperationAndEmptyBothResults) {
    calculator::Sheet sheet;
    // A good run first, so that there are shown results to empty and stored values to keep:
    // 14.1897 is stored as a count of 141897 ten-thousandths.
    ASSERT_FALSE(Calculate(sheet, {"6", "1000", "700"}).fault);
    const calculator::UnitCostRun run = Calculate(sheet, {"", "1000", "700 шт."});
    ASSERT_TRUE(run.fault);
    // The empty firms box counts as zero and is the divisor.
    EXPECT_EQ(run.fault->kind, numeric::FaultKind::DivisionByZero);
    // 63000 divided by the firms: the capacity has not come in yet.
    EXPECT_EQ(run.fault->boxes, (std::vector<Box>{Box::Firms}));
    EXPECT_TRUE(run.written.empty());
    EXPECT_EQ(run.unreached, (std::vector<Figure>{Figure::CapacityUse, Figure::UnitCost}));
    EXPECT_EQ(sheet.Shown(Figure::UnitCost), "");
    EXPECT_EQ(sheet.Text(Box::Production), "700 шт.");
    // The form-level values of the earlier run stay.
    EXPECT_EQ(sheet.unitCost.count, 141897);

    const calculator::UnitCostRun overflow = Calculate(sheet, {"6", "1", "1e20"});
    ASSERT_TRUE(overflow.fault);
    EXPECT_EQ(overflow.fault->kind, numeric::FaultKind::Overflow);
    // The ratio of 1e20 to 1 is too large for the utilisation, which reads capacity and production
    // but not firms.
    EXPECT_EQ(overflow.fault->boxes, (std::vector<Box>{Box::Capacity, Box::Production}));

    // The divisor's box first.
    const calculator::UnitCostRun noCapacity = Calculate(sheet, {"6", "0", "700"});
    ASSERT_TRUE(noCapacity.fault);
    EXPECT_EQ(noCapacity.fault->boxes, (std::vector<Box>{Box::Capacity, Box::Firms}));
}

// Over every plan of three texts from a list that faults: changing a box
// the fault does not name leaves the same fault (or faults earlier, in an
// operation that reads that box), and changing a box it names changes the
// fault or removes it, except a box beside the divisor of a division by
// zero, which no value of its own undoes.
TEST(CalculatorSheetFaults, NameTheBoxesThatFedThem) {
    // 14 texts in three boxes make 2744 plans. They cover empty, zero, negative, ordinary, very
    // small and very large values.
    const std::vector<std::string> texts = {"",    "0",      "1",     "-1",     "6",     "1000", "700",
                                            "1e9", "1e-200", "1e200", "-1e300", "1e999", "1e20", "-9223372036854.7"};
    // A new sheet for each plan keeps one run's stored values out of the next.
    const auto run = [](const std::array<std::string, 3>& plan) {
        calculator::Sheet sheet;
        return Calculate(sheet, {plan[0].c_str(), plan[1].c_str(), plan[2].c_str()}).fault;
    };
    int faults = 0;
    for (const std::string& firms : texts) {
        for (const std::string& capacity : texts) {
            for (const std::string& production : texts) {
                const std::array<std::string, 3> plan = {firms, capacity, production};
                const auto fault = run(plan);
                if (!fault) continue;
                ++faults;
                for (const Box box : {Box::Firms, Box::Capacity, Box::Production}) {
                    const auto at = std::find(fault->boxes.begin(), fault->boxes.end(), box);
                    const bool named = at != fault->boxes.end();
                    // The fault lists the divisor's boxes first, divisorBoxes of them, so a
                    // position at or past that count is a box beside the divisor. For {Capacity,
                    // Firms} with one divisor box, Firms at position 1 is such a box.
                    const bool besideTheDivisor =
                        named && fault->kind == numeric::FaultKind::DivisionByZero &&
                        at - fault->boxes.begin() >= static_cast<std::ptrdiff_t>(fault->divisorBoxes);
                    bool changed = false;
                    for (const std::string& text : texts) {
                        std::array<std::string, 3> changedPlan = plan;
                        // Box numbers start at 1, the plan's positions at 0.
                        changedPlan[static_cast<std::size_t>(box) - 1] = text;
                        const auto after = run(changedPlan);
                        // Only the kind is compared; the boxes come into it in the next line,
                        // where !same is tested first so that after->boxes is read only when there
                        // is a fault.
                        const bool same = after && after->kind == fault->kind;
                        changed = changed || !same || after->boxes != fault->boxes;
                        // Another kind of fault that names the changed box: the new text faulted
                        // an operation that reads it before the old fault was reached.
                        const bool faultsEarlier =
                            after && !same &&
                            std::find(after->boxes.begin(), after->boxes.end(), box) != after->boxes.end();
                        if (!named && !faultsEarlier) {
                            EXPECT_TRUE(same)
                                << "Text" << static_cast<int>(box) << " \"" << text << "\" is not named: \"" << firms
                                << "\", \"" << capacity << "\", \"" << production << '"';
                        }
                    }
                    if (named && !besideTheDivisor) {
                        EXPECT_TRUE(changed) << "Text" << static_cast<int>(box) << " is named but changes nothing: \""
                                             << firms << "\", \"" << capacity << "\", \"" << production << '"';
                    }
                }
            }
        }
    }
    // Guards against the loop passing because hardly any plan faults: the checks above run only
    // for plans that do.
    EXPECT_GT(faults, 500);
}

}  // namespace
