// The boxes a calculation reads are those of its list, no more and no
// fewer: kReportBoxes for the period report, kRatingBoxes for the estimate.
// The window copies only a list's boxes into its sheet and greys the
// figures when one of them changes, while `--report` and the trials give
// the calculation every box: a box read beyond the list would be computed
// from one text there and from another here, and a box listed but never
// read would grey figures it does not feed.
//
// Over plans that take the report's branches: no text in the boxes outside
// the list changes anything a run records; and each box of the list, as a
// number beyond the double range, faults some run of them where it is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "common/case_names/case_names.h"
#include "planner/sheet/sheet.h"
#include "planner/sheet/tests/worked_example.h"

namespace {

using planner::Box;

// The texts of Text1 to Text27, by box number; [0] unused.
using Plan = std::array<std::string, planner::kBoxSlots>;

enum class Calculation { Report, Rating };

// Everything a run records and leaves on its sheet.
struct Recorded {
    std::vector<planner::SheetWrite> written;
    std::vector<planner::Figure> unreached;
    std::optional<numeric::FaultKind> fault;
    planner::Caption faultLine{};
    int faultStep = 0;
    std::vector<Box> faultBoxes;
    bool loanLimitExceeded = false;
    planner::FormValues values;
    friend bool operator==(const Recorded&, const Recorded&) = default;
};

void PrintTo(const Recorded& run, std::ostream* os) {
    for (const planner::SheetWrite& write : run.written)
        *os << " Label" << common::Slot(write.figure) << "=" << write.text;
    if (run.fault) {
        *os << "; fault " << static_cast<int>(*run.fault) << " at step " << run.faultStep << " of";
        for (const Box box : run.faultBoxes) *os << " Text" << common::Slot(box);
    }
    if (run.loanLimitExceeded) *os << "; over the loan ceiling";
}

Recorded Calculate(Calculation calculation, const Plan& plan) {
    planner::Sheet sheet;
    sheet.boxes = plan;
    Recorded recorded;
    const auto record = [&](const planner::Recorder::Run& run) {
        recorded.written = run.written;
        recorded.unreached = run.unreached;
        if (run.fault) {
            recorded.fault = run.fault->kind;
            recorded.faultLine = run.fault->line;
            recorded.faultStep = run.fault->step;
            recorded.faultBoxes = run.fault->boxes;
        }
    };
    if (calculation == Calculation::Report) {
        const planner::ReportRun report = planner::RunPeriodReport(sheet);
        record(report);
        recorded.loanLimitExceeded = report.loanLimitExceeded;
    } else {
        record(planner::RunRatingEstimate(sheet));
    }
    recorded.values = sheet.values;
    return recorded;
}

// Texts that move a figure a little, a lot, past every range, or are no
// number.
const char* const kTexts[] = {"",    "0",    "1",    "-1",    "0.5",   "7",   "100",    "650",
                              "1e6", "-1e6", "1e12", "1e300", "1e999", "3e9", "&HFFFF", "x"};

// The worked example with the rating panel filled, and plans near it with
// one to three boxes of the list changed: shortages, no stock, loans over
// one ceiling or both, hiring and firing, faults of every kind.
std::vector<Plan> Plans(std::span<const Box> list) {
    Plan base{};
    for (const planner::BoxText& row : planner::kWorkedExampleBoxes) base[common::Slot(row.box)] = row.text;
    base[common::Slot(Box::PeriodZeroProfit)] = "5000";
    base[common::Slot(Box::ExpectedNetProfit)] = "8000";
    base[common::Slot(Box::PeriodNumber)] = "3";
    std::vector<Plan> plans{base};
    std::mt19937 rng(20261230);
    while (plans.size() < 300) {
        Plan plan = base;
        for (int n = std::uniform_int_distribution<int>(1, 3)(rng); n > 0; --n) {
            const Box box = list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(rng)];
            plan[common::Slot(box)] = kTexts[std::uniform_int_distribution<std::size_t>(0, std::size(kTexts) - 1)(rng)];
        }
        plans.push_back(plan);
    }
    return plans;
}

bool Lists(std::span<const Box> list, Box box) { return std::find(list.begin(), list.end(), box) != list.end(); }

struct ListCase {
    const char* what;
    Calculation calculation;
    std::span<const Box> list;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.what; }

class BoxesRead : public testing::TestWithParam<ListCase> {};

TEST_P(BoxesRead, NoBoxOutsideTheListChangesTheRun) {
    const ListCase& c = GetParam();
    std::size_t faulted = 0;
    for (const Plan& plan : Plans(c.list)) {
        Plan alone = plan;  // the list's boxes alone, as the window copies them
        for (int n = 1; n <= planner::kBoxCount; ++n) {
            if (!Lists(c.list, static_cast<Box>(n))) alone[static_cast<std::size_t>(n)].clear();
        }
        const Recorded expected = Calculate(c.calculation, alone);
        if (expected.fault) ++faulted;
        // Every box outside the list at once, and each text a box can hold.
        for (const char* text : kTexts) {
            Plan others = alone;
            for (int n = 1; n <= planner::kBoxCount; ++n) {
                if (!Lists(c.list, static_cast<Box>(n))) others[static_cast<std::size_t>(n)] = text;
            }
            ASSERT_EQ(Calculate(c.calculation, others), expected) << "the other boxes \"" << text << "\"";
        }
        // The plan as typed, every box in it, as `--report` computes it.
        ASSERT_EQ(Calculate(c.calculation, plan), expected);
    }
    // Both runs to the end and faults were judged.
    EXPECT_GT(faulted, 10u);
    EXPECT_LT(faulted, 290u);
}

TEST_P(BoxesRead, EveryBoxOfTheListIsRead) {
    const ListCase& c = GetParam();
    const std::vector<Plan> plans = Plans(c.list);
    for (const Box box : c.list) {
        // Beyond the double range, the box faults the step that reads it,
        // and the fault names it.
        const bool read = std::any_of(plans.begin(), plans.end(), [&](Plan plan) {
            plan[common::Slot(box)] = "1e999";
            const Recorded run = Calculate(c.calculation, plan);
            return run.fault == numeric::FaultKind::Overflow &&
                   std::find(run.faultBoxes.begin(), run.faultBoxes.end(), box) != run.faultBoxes.end();
        });
        EXPECT_TRUE(read) << "Text" << common::Slot(box) << " is listed and never read";
    }
}

INSTANTIATE_TEST_SUITE_P(Calculations, BoxesRead,
                         testing::Values(ListCase{"the period report", Calculation::Report, planner::kReportBoxes},
                                         ListCase{"the rating estimate", Calculation::Rating, planner::kRatingBoxes}),
                         common::NameOf<ListCase>);

}  // namespace
