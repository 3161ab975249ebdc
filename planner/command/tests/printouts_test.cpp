// What --variants and --sweep print of a plan: the printouts' warnings,
// separator and fault, on plans held in memory.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/case_names/case_names.h"
#include "common/text/shown_text.h"
#include "common/text_test/text_test.h"
#include "planner/command/arguments.h"
#include "planner/command/printouts.h"
#include "planner/text/trial_text.h"
#include "planner/trial/tests/trial_test_support.h"

namespace {

using planner::Box;
using planner::BoxTexts;
using trial_test::With;
using trial_test::WorkedExample;

TEST(VariantsPrintout, IsNothingForAPlanThatKeepsOnlyASweep) {
    planner::PlanTrials trials;
    trials.sweep = planner::SweepSettings{};
    EXPECT_FALSE(planner::VariantsPrintout(trials, ".").has_value());
}

TEST(VariantsPrintout, WritesTheFiguresWithTheSeparatorAndWarnsOfEachVariantByName) {
    planner::PlanTrials trials;
    trials.variants = {{"база", WorkedExample()},
                       {"штраф\x1b", With(WorkedExample(), Box::DismissalPenalty, "1,25")},
                       {"цена", With(With(WorkedExample(), Box::Price, "0.25"), Box::StaffEmployed, "91 чел")}};
    const std::optional<planner::Printout> printout = planner::VariantsPrintout(trials, ",");
    ASSERT_TRUE(printout.has_value());
    // 650 units sold at 50, then at 0.25.
    EXPECT_TRUE(printout->text.contains("\nВыручка\t32500\t32500\t162,5\n")) << printout->text.toStdString();
    EXPECT_EQ(printout->warnings,
              "«штраф\\u001B»: Внимание: «Штраф за увольнение»: прочитано 1; не учтено «,25»\n"
              "«цена»: Внимание: «Занято в производстве»: прочитано 91; не учтено «чел»\n");
    EXPECT_FALSE(printout->fault);
}

struct FaultCase {
    const char* what;
    std::vector<BoxTexts> variants;  // or the plan's boxes of a sweep
    const char* sweep;               // a row over the first, or none
    bool fault;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class PrintoutFault : public testing::TestWithParam<FaultCase> {};

TEST_P(PrintoutFault, IsAnyFaultOfAnyVariantOrRow) {
    const FaultCase& c = GetParam();
    if (c.sweep == nullptr) {
        planner::PlanTrials trials;
        for (const BoxTexts& boxes : c.variants) trials.variants.push_back({"вариант", boxes});
        EXPECT_EQ(planner::VariantsPrintout(trials, ".").value().fault, c.fault);
    } else {
        const planner::SweepArgument sweep = planner::ParseSweepArgument(c.sweep, ".");
        ASSERT_TRUE(sweep.request) << sweep.error.toStdString();
        EXPECT_EQ(planner::SweepPrintout(sweep.plan, c.variants.front(), ".").fault, c.fault);
    }
}

// No firms in the league divides by zero in the report; an accumulated
// profit of period zero of 0, in the estimate.
const BoxTexts kNoFirms = With(WorkedExample(), Box::Firms, "0");
const BoxTexts kNoProfit = With(WorkedExample(), Box::PeriodZeroProfit, "0");
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintoutFault,
    testing::Values(
        FaultCase{"variants without a fault", {WorkedExample(), With(WorkedExample(), Box::Price, "60")}, nullptr, false},
        FaultCase{"the last variant's report", {WorkedExample(), WorkedExample(), kNoFirms}, nullptr, true},
        FaultCase{"an earlier variant's report", {WorkedExample(), kNoFirms, WorkedExample()}, nullptr, true},
        FaultCase{"a variant's estimate", {WorkedExample(), kNoProfit}, nullptr, true},
        FaultCase{"rows without a fault", {WorkedExample()}, "Text4=500:700:100", false},
        FaultCase{"the first row's report", {WorkedExample()}, "Text1=0:2:1", true},
        FaultCase{"the last row's report", {WorkedExample()}, "Text1=2:0:-1", true},
        FaultCase{"a row's estimate", {WorkedExample()}, "Text25=1000:0:-500", true},
        FaultCase{"the plan's own faulting box swept away", {kNoFirms}, "Text1=1:2:1", false}),
    common::NameOf<FaultCase>);
// clang-format on

// --sweep writes each row as it is computed; what it writes is, byte for
// byte, the sweep's whole text as the rows held together make it
// (SweepText of RunSweep), whatever the rows show: faults of the report
// and of the estimate in their cells (a division by zero, an overflow),
// the loan-limit warning and its absence, the note on the sales, a
// separator beyond ASCII.
struct StreamedCase {
    const char* what;
    BoxTexts boxes;
    const char* sweep;
    const char* separator;
};

void PrintTo(const StreamedCase& c, std::ostream* os) { *os << c.what; }

class StreamedSweep : public testing::TestWithParam<StreamedCase> {};

TEST_P(StreamedSweep, IsTheWholeTextOfTheRowsHeldTogether) {
    const StreamedCase& c = GetParam();
    const planner::SweepArgument sweep = planner::ParseSweepArgument(c.sweep, c.separator);
    ASSERT_TRUE(sweep.request) << sweep.error.toStdString();
    std::string written;
    std::size_t pieces = 0;
    const bool fault = planner::WriteSweep(sweep.plan, c.boxes, c.separator, [&](std::string_view piece) {
        EXPECT_LE(piece.size(), planner::kSweepPiece + 4096);
        written += piece;
        ++pieces;
        return true;
    });
    const planner::Sweep whole = planner::RunSweep(sweep.plan, c.boxes, c.separator);
    EXPECT_EQ(written, common::PrintableLines(planner::SweepText(whole)).toStdString());
    EXPECT_EQ(fault, std::any_of(whole.rows.begin(), whole.rows.end(),
                                 [](const planner::SweepRow& row) { return row.evaluation.Faulted(); }));
    // In pieces of about kSweepPiece bytes, not all at once.
    EXPECT_GE(pieces, written.size() / (planner::kSweepPiece + 4096));
    EXPECT_LE(pieces, written.size() / planner::kSweepPiece + 1);
    EXPECT_EQ(planner::SweepPrintout(sweep.plan, c.boxes, c.separator).text, planner::SweepText(whole));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, StreamedSweep,
    testing::Values(
        StreamedCase{"rows without a fault", WorkedExample(), "Text4=500:700:100", "."},
        StreamedCase{"a report that divides by zero", WorkedExample(), "Text1=-1:2:1", ","},
        StreamedCase{"an estimate that faults in every row", With(WorkedExample(), Box::PeriodZeroProfit, ""),
                     "Text4=0:2000:10", ","},
        StreamedCase{"the loans over the ceiling and sales beyond stock", trial_test::LoanCeilingPlan(),
                     "Text4=0:9999:1", "."},
        StreamedCase{"an Arabic decimal separator", WorkedExample(), "Text3=0:100:0.5", "\u066B"},
        StreamedCase{"a report that overflows", With(WorkedExample(), Box::MachineCost, "1e300"),
                     "Text2=0:1e10:1e9", "."}),
    common::NameOf<StreamedCase>);
// clang-format on

// A write that fails ends the rows: nothing more is computed or written.
TEST(StreamedSweep, StopsAtTheFirstPieceNotWritten) {
    const planner::SweepArgument sweep = planner::ParseSweepArgument("Text4=0:9999:1", ".");
    std::size_t pieces = 0;
    planner::WriteSweep(sweep.plan, WorkedExample(), ".", [&pieces](std::string_view) {
        ++pieces;
        return false;
    });
    EXPECT_EQ(pieces, 1u);
}

TEST(SweepPrintout, WarnsOfThePlansBoxesButTheSweptOne) {
    const BoxTexts boxes = With(With(WorkedExample(), Box::Production, "600 шт"), Box::DismissalPenalty, "100 руб");
    const planner::SweepArgument production = planner::ParseSweepArgument("Text4=500:600:100", ".");
    EXPECT_EQ(planner::SweepPrintout(production.plan, boxes, ".").warnings,
              "Внимание: «Штраф за увольнение»: прочитано 100; не учтено «руб»\n");
    const planner::SweepArgument penalty = planner::ParseSweepArgument("Text22=100:200:100", ".");
    EXPECT_EQ(planner::SweepPrintout(penalty.plan, boxes, ".").warnings,
              "Внимание: «Производство»: прочитано 600; не учтено «шт»\n");
}

TEST(SweepPrintout, WritesTheValuesAndTheFiguresWithTheSameSeparator) {
    const planner::SweepArgument price = planner::ParseSweepArgument("Цена=0,25:0,5:0,25", ",");
    const QString text = planner::SweepPrintout(price.plan, WorkedExample(), ",").text;
    // 650 units sold at 0.25 and at 0.5.
    EXPECT_TRUE(text.contains("\n0,25\t162,5\t")) << text.toStdString();
    EXPECT_TRUE(text.contains("\n0,5\t325\t")) << text.toStdString();
}

}  // namespace
