// The boxes a fault names are the boxes that fed it: over generated plans
// that fault, changing a box the fault does not name (to a value with which
// nothing faults earlier) leaves the same fault on the same line at the
// same step, and for each box it names some change of that box changes the
// fault or removes it.
//
// Two kinds of named box need not change the fault. An operand of a double
// expression that divides a nonzero number by zero, other than the
// divisor's: it went into the faulting expression, but the expression's
// fault test says only that a nonzero number was divided by zero somewhere
// in it, and no value of the other operands undoes that (the estimate's
// period when the profit of period zero is 0, say). And a box that only
// decided, in the faulting step, which formula ran: where every formula
// faults alike (the main loan limit beside a main rate of 1e15), no value of
// it changes the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/case_names/case_names.h"
#include "numeric/number_text.h"
#include "planner/sheet/sheet.h"
#include "planner/sheet/tests/worked_example.h"

namespace {

using planner::Box;

// The texts of Text1 to Text27, by box number; [0] unused.
using Plan = std::array<std::string, planner::kBoxSlots>;

// Where and how a run faulted, or nothing.
struct Stop {
    numeric::FaultKind kind;
    planner::Caption line;
    int step;
    std::size_t written;  // figures written before it
    std::vector<Box> boxes;
    std::size_t divisorBoxes;
    std::vector<Box> onlyDecided;
    std::vector<double> figures;  // the figures written before it, as numbers

    bool Names(Box box) const { return std::find(boxes.begin(), boxes.end(), box) != boxes.end(); }
    // A box named as an operand of a division by zero, not of its divisor.
    bool NamesBesideTheDivisor(Box box) const {
        const auto divisorEnd = boxes.begin() + static_cast<std::ptrdiff_t>(divisorBoxes);
        return kind == numeric::FaultKind::DivisionByZero && std::find(boxes.begin(), divisorEnd, box) == divisorEnd;
    }
    // A box named because it decided, in the faulting step, which formula ran.
    bool NamesAsADecision(Box box) const {
        return std::find(onlyDecided.begin(), onlyDecided.end(), box) != onlyDecided.end();
    }
    // The same fault and for the same boxes.
    bool SameCause(const Stop& other) const { return *this == other && boxes == other.boxes; }
    friend bool operator==(const Stop& a, const Stop& b) {
        return a.kind == b.kind && a.line == b.line && a.step == b.step;
    }
};

enum class Calculation { Report, Rating };

std::optional<Stop> Run(Calculation calculation, const Plan& plan) {
    planner::Sheet sheet;
    sheet.boxes = plan;
    const planner::RatingRun run =
        calculation == Calculation::Report ? planner::RunPeriodReport(sheet) : planner::RunRatingEstimate(sheet);
    if (!run.fault) return std::nullopt;
    std::vector<double> figures;
    for (const auto& write : run.written) {
        double value = 0;
        if (std::from_chars(write.text.data(), write.text.data() + write.text.size(), value).ec == std::errc()) {
            figures.push_back(value);
        }
    }
    return Stop{run.fault->kind,  run.fault->line,         run.fault->step,        run.written.size(),
                run.fault->boxes, run.fault->divisorBoxes, run.fault->onlyDecided, figures};
}

// Texts that move a figure a little, a lot, to nothing or past every range.
const char* const kChanges[] = {"",      "0",     "1",      "-1",    "0.5",  "2",    "7",      "10",    "100",
                                "1000",  "1e6",   "-1e6",   "1e9",   "-1e9", "1e12", "1e15",   "1e18",  "1e100",
                                "1e200", "1e300", "-1e300", "1e308", "3e9",  "-3e9", "2.5e-7", "1e-200"};

// Extreme texts that make plans fault.
const char* const kExtremes[] = {"0",      "",      "1e9", "-3e9",   "1e12", "1e15", "1e200",   "1e308",
                                 "-1e308", "1e999", "-1",  "1e-300", "-100", "3e9",  "1.7e308", "-22674250"};

// The worked example with the estimate's boxes filled: nothing faults.
Plan WorkedExample() {
    Plan plan{};
    for (const planner::BoxText& row : planner::kWorkedExampleBoxes) plan[common::Slot(row.box)] = row.text;
    plan[common::Slot(Box::PeriodZeroProfit)] = "5000";
    plan[common::Slot(Box::ExpectedNetProfit)] = "8000";
    plan[common::Slot(Box::PeriodNumber)] = "3";
    return plan;
}

// Plans near the worked example with one to three boxes of the calculation
// at extreme values, kept where they fault.
std::vector<Plan> FaultingPlans(Calculation calculation, std::span<const Box> boxes, std::size_t count) {
    std::mt19937 rng(20261224);
    const Plan base = WorkedExample();
    std::vector<Plan> plans;
    for (int attempt = 0; attempt < 100000 && plans.size() < count; ++attempt) {
        Plan plan = base;
        for (int n = std::uniform_int_distribution<int>(1, 3)(rng); n > 0; --n) {
            const Box box = boxes[std::uniform_int_distribution<std::size_t>(0, boxes.size() - 1)(rng)];
            plan[common::Slot(box)] =
                kExtremes[std::uniform_int_distribution<std::size_t>(0, std::size(kExtremes) - 1)(rng)];
        }
        if (Run(calculation, plan)) plans.push_back(plan);
    }
    return plans;
}

double ValueOf(const std::string& text) {
    try {
        return numeric::ParseInput(text);
    } catch (const numeric::CalcError&) {
        return 0;
    }
}

std::string Text(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}

// The changes tried on a box: texts of every size, and the texts that undo
// a figure the box feeds with a sign (the box less or plus a figure written
// before the fault, or another box's value or its negation), so that a
// fault that only an exact value removes is found too.
std::vector<std::string> Changes(const Plan& plan, Box box, const Stop& fault) {
    std::vector<std::string> changes(std::begin(kChanges), std::end(kChanges));
    const double value = ValueOf(plan[common::Slot(box)]);
    for (const double figure : fault.figures) {
        changes.push_back(Text(value - figure));
        changes.push_back(Text(value + figure));
    }
    for (std::size_t other = 1; other < plan.size(); ++other) {
        changes.push_back(Text(ValueOf(plan[other])));
        changes.push_back(Text(-ValueOf(plan[other])));
    }
    return changes;
}

std::string Describe(const Plan& plan) {
    std::ostringstream text;
    for (std::size_t n = 1; n < plan.size(); ++n) text << " Text" << n << "=\"" << plan[n] << '"';
    return text.str();
}

void CheckFaultsNameWhatFedThem(Calculation calculation, std::span<const Box> boxes) {
    const std::vector<Plan> plans = FaultingPlans(calculation, boxes, 300);
    ASSERT_GE(plans.size(), 100u) << "too few faulting plans to judge by";
    std::size_t checked = 0;             // named boxes that some change must change the fault of
    std::vector<std::string> unchanged;  // those no change did
    for (const Plan& plan : plans) {
        const Stop fault = *Run(calculation, plan);
        for (const Box box : boxes) {
            const bool named = fault.Names(box);
            bool changed = false;
            const std::vector<std::string> changes =
                named ? Changes(plan, box, fault) : std::vector<std::string>(std::begin(kChanges), std::end(kChanges));
            for (const std::string& change : changes) {
                Plan changedPlan = plan;
                changedPlan[common::Slot(box)] = change;
                const std::optional<Stop> after = Run(calculation, changedPlan);
                const bool sameFault = after && *after == fault;
                changed = changed || !(after && after->SameCause(fault));
                // The change made a step before the faulting one fault, or an
                // operation before the faulting one in its step: one that
                // reads the box, which the faulting operation does not.
                const bool faultsEarlier = after && (after->written < fault.written || after->step < fault.step ||
                                                     (after->step == fault.step && !sameFault && after->Names(box)));
                if (!named && !faultsEarlier) {
                    EXPECT_TRUE(sameFault)
                        << "Text" << common::Slot(box) << " \"" << change
                        << "\" is not named and changes the fault at step " << fault.step << ";" << Describe(plan);
                }
            }
            if (named && !fault.NamesBesideTheDivisor(box) && !fault.NamesAsADecision(box)) {
                ++checked;
                if (!changed) {
                    unchanged.push_back("Text" + std::to_string(common::Slot(box)) + " at step " +
                                        std::to_string(fault.step) + ":" + Describe(plan));
                }
            }
        }
    }
    // An addend of a result far beyond the range changes the fault only at
    // the one value that cancels the rest, which the changes above may miss.
    std::string list;
    for (const std::string& entry : unchanged) list += "\n  " + entry;
    EXPECT_LE(unchanged.size(), checked / 100) << "named boxes no change of which changes the fault:" << list;
}

// The boxes of a few faults, part by part: a divisor's boxes come first,
// then the other boxes of the faulting operation and those that decided
// in its step, by number; a box that only decided is listed apart, and
// neither list repeats a box. The property above leans on both parts: a
// box beside the divisor, or one that only decided, need not change the
// fault.
struct PartsCase {
    const char* what;
    Calculation calculation;
    std::vector<std::pair<Box, const char*>> changes;  // to the worked example
    int step;
    std::vector<Box> boxes;
    std::size_t divisorBoxes;
    std::vector<Box> onlyDecided;
};

void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.what; }

class FaultParts : public testing::TestWithParam<PartsCase> {};

TEST_P(FaultParts, NameTheDivisorFirstAndTheDecisionsApart) {
    const PartsCase& c = GetParam();
    Plan plan = WorkedExample();
    for (const auto& [box, text] : c.changes) plan[common::Slot(box)] = text;
    const std::optional<Stop> fault = ::Run(c.calculation, plan);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->step, c.step);
    EXPECT_EQ(fault->boxes, c.boxes);
    EXPECT_EQ(fault->divisorBoxes, c.divisorBoxes);
    EXPECT_EQ(fault->onlyDecided, c.onlyDecided);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, FaultParts,
    testing::Values(
        // 63000 / the firms / the capacity: the capacity divides.
        PartsCase{"no capacity", Calculation::Report, {{Box::Capacity, "0"}}, 19,
                  {Box::Capacity, Box::Firms}, 1, {}},
        PartsCase{"no machine price", Calculation::Report, {{Box::MachineCost, "0"}}, 28,
                  {Box::MachineCost, Box::Investment, Box::CapitalInvestment}, 1, {}},
        // (profit expected + accumulated) / period zero's / (period + 1).
        PartsCase{"no profit in period zero", Calculation::Rating, {{Box::PeriodZeroProfit, "0"}}, 0,
                  {Box::PeriodZeroProfit, Box::AccumulatedProfit, Box::ExpectedNetProfit, Box::PeriodNumber}, 1, {}},
        PartsCase{"period minus one", Calculation::Rating, {{Box::PeriodNumber, "-1"}}, 0,
                  {Box::PeriodNumber, Box::AccumulatedProfit, Box::PeriodZeroProfit, Box::ExpectedNetProfit}, 1, {}},
        // The stock grew: the production and the sales decided that the
        // units stored are charged, and the charge reads neither.
        PartsCase{"a storage charge beyond 32 bits on the opening stock", Calculation::Report,
                  {{Box::Production, "700"}, {Box::StoredUnits, "1e6"}, {Box::StorageCost, "1e4"}}, 22,
                  {Box::Production, Box::ExpectedSales, Box::StoredUnits, Box::StorageCost}, 0,
                  {Box::Production, Box::ExpectedSales}},
        // The stock shrank: the charge on the stock left reads them all.
        PartsCase{"a storage charge beyond 32 bits on the stock left", Calculation::Report,
                  {{Box::StoredUnits, "1e6"}, {Box::StorageCost, "1e4"}}, 24,
                  {Box::Production, Box::ExpectedSales, Box::StoredUnits, Box::StorageCost}, 0, {}},
        // Loans within the main limit: the limit only chose the main rate.
        PartsCase{"an interest beyond 32 bits", Calculation::Report, {{Box::MainRate, "1e9"}}, 42,
                  {Box::Firms, Box::Capacity, Box::Production, Box::Marketing, Box::Investment, Box::Research,
                   Box::MainRate, Box::MainLoanLimit, Box::Cash, Box::CapitalInvestment, Box::Loans,
                   Box::DismissalPenalty, Box::StaffEmployed},
                  0, {Box::MainLoanLimit}}),
    common::NameOf<PartsCase>);
// clang-format on

TEST(FaultSources, TheReportNamesTheBoxesThatFedItsFault) {
    CheckFaultsNameWhatFedThem(Calculation::Report, planner::kReportBoxes);
}

TEST(FaultSources, TheEstimateNamesTheBoxesThatFedItsFault) {
    CheckFaultsNameWhatFedThem(Calculation::Rating, planner::kRatingBoxes);
}

}  // namespace
