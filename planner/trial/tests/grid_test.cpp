// The table of two boxes: its plan and its refusals; each cell is the row
// of a sweep of the second box over the base with the first box's value in
// it, whatever the number of threads; a cancel stops it; a figure's text
// too long for its cell is kept whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/case_names/case_names.h"
#include "planner/trial/grid.h"
#include "planner/trial/trial_tables.h"
#include "trial_test_support.h"

namespace {

using planner::Box;
using planner::BoxTexts;
using planner::Figure;
using planner::GridFigure;
using planner::GridProblem;
using planner::SweepProblem;
using planner::SweepRequest;
using planner::SweepSpacing;

// Builds a request spaced by step from four positional values. The count member is left out of the
// braces, so aggregate initialization fills it with its default; with SweepSpacing::Step the
// number of values comes from the span and the step: 10 to 50 by 10 is 5 values.
SweepRequest Values(Box box, double first, double last, double step) {
    return SweepRequest{box, first, last, SweepSpacing::Step, step};
}

// One request with the answer PlanGrid must give. Only a refusal of the rows or of the columns
// carries a sweepProblem of its own; the same box twice and too many cells leave it None, since
// each of the two sweeps is acceptable alone.
struct PlanningCase {
    const char* what;
    planner::GridRequest request;
    GridProblem problem;
    SweepProblem sweepProblem;
    // Compared only where problem is None; the refused cases put 0 here as a filler.
    std::size_t cells;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const PlanningCase& c, std::ostream* os) { *os << c.what; }

class GridPlanning : public testing::TestWithParam<PlanningCase> {};

TEST_P(GridPlanning, RefusesWithTheReasonOrCountsTheCells) {
    const PlanningCase& c = GetParam();
    const planner::GridPlanning planning = planner::PlanGrid(c.request);
    EXPECT_EQ(planning.problem, c.problem);
    EXPECT_EQ(planning.sweepProblem, c.sweepProblem);
    // A refused request has no plan worth counting, so the cells are checked only on success. The
    // counts are products of the two sweeps: 5 prices by 4 productions is 20, 500 by 500 is the
    // accepted 250,000, and 501 by 500 is 250,500 and refused.
    if (c.problem == GridProblem::None) {
        EXPECT_EQ(planning.plan.Cells(), c.cells);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, GridPlanning,
    testing::Values(
        PlanningCase{"five prices by four productions", {Values(Box::Price, 10, 50, 10), Values(Box::Production, 0, 3, 1)},
                     GridProblem::None, SweepProblem::None, 20},
        PlanningCase{"exactly the most cells", {Values(Box::Price, 1, 500, 1), Values(Box::Production, 1, 500, 1)},
                     GridProblem::None, SweepProblem::None, 250'000},
        PlanningCase{"one row more than the most", {Values(Box::Price, 1, 501, 1), Values(Box::Production, 1, 500, 1)},
                     GridProblem::TooManyCells, SweepProblem::None, 0},
        PlanningCase{"the same box twice", {Values(Box::Price, 1, 5, 1), Values(Box::Price, 1, 5, 1)},
                     GridProblem::SameBox, SweepProblem::None, 0},
        PlanningCase{"rows of a zero step", {Values(Box::Price, 1, 5, 0), Values(Box::Production, 1, 5, 1)},
                     GridProblem::Rows, SweepProblem::ZeroStep, 0},
        PlanningCase{"columns away from the last", {Values(Box::Price, 1, 5, 1), Values(Box::Production, 1, 5, -1)},
                     GridProblem::Columns, SweepProblem::StepAwayFromLast, 0}),
    common::NameOf<PlanningCase>);
// clang-format on

std::vector<Figure> AllFigures() {
    const std::span<const Figure> figures = planner::SweepFigures();
    return {figures.begin(), figures.end()};
}

// A cell's figure shows what a sweep's row shows of it.
void ExpectShows(const planner::Grid& grid, std::size_t row, std::size_t column, std::size_t k,
                 const planner::Evaluation& evaluation) {
    // k is a place in the list of figures given to RunGrid, not the figure's own number, so the
    // figure must be looked up in the grid before the evaluation is asked about it.
    const Figure figure = grid.figures()[k];
    const GridFigure& shown = grid.FigureOf(row, column, k);
    SCOPED_TRACE(testing::PrintToString(figure));
    // What the grid says the cell shows picks the check, and each branch then asks the evaluation
    // whether that was right. A wrong state therefore fails in the branch it wrongly chose.
    switch (shown.shows()) {
        case GridFigure::Shows::Text:
            EXPECT_TRUE(evaluation.Reached(figure));
            EXPECT_EQ(grid.FigureText(row, column, k), evaluation.Text(figure));
            break;
        case GridFigure::Shows::ReportFault:
            // A failed ASSERT returns from this helper only; the calling test goes on with its
            // next figure.
            ASSERT_TRUE(evaluation.fault.has_value());
            EXPECT_EQ(evaluation.FaultFigure(), figure);
            break;
        case GridFigure::Shows::RatingFault:
            EXPECT_EQ(figure, Figure::RatingEstimate);
            EXPECT_TRUE(evaluation.ratingFault.has_value());
            break;
        // An empty cell has to rule out the three other states: the figure was not reached, the
        // report's fault is not on it, and it is not the estimate with a rating fault. Dropping
        // one of these would let a grid hide that state as Nothing.
        case GridFigure::Shows::Nothing:
            EXPECT_FALSE(evaluation.Reached(figure));
            EXPECT_NE(evaluation.FaultFigure(), figure);
            EXPECT_FALSE(figure == Figure::RatingEstimate && evaluation.ratingFault.has_value());
            break;
    }
}

const planner::Condition kConditions[] = {
    {planner::ConditionKind::None},
    {planner::ConditionKind::WithinLoanLimit},
    {planner::ConditionKind::AtLeast, Figure::NetProfit, 1000},
    {planner::ConditionKind::AtMost, Figure::RatingEstimate, 100},
};

// Made-up plans, two boxes picked at random: every cell is the row of the
// sweep of the second box over the base with the row's value in the first,
// its state, what each figure's cell shows, the conditions it meets and the
// evaluation made again from its values. One thread, two or three.
class GridProperty : public testing::TestWithParam<const char*> {};

TEST_P(GridProperty, EveryCellIsTheRowOfASweepOfTheSecondBox) {
    trial_test::RandomPlans plans(250);
    // Counts of the kinds of cell met over all rounds, checked at the end so that the comparisons
    // can't pass merely because the made-up plans never produced a fault or a loan over the limit.
    int faulted = 0, ratingFaulted = 0, over = 0, shown = 0;
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const BoxTexts base = plans.Next();
        // Boxes are numbered from 1, hence the one added to the pick.
        const auto first = static_cast<Box>(1 + plans.Pick(planner::kBoxCount));
        // The second box is drawn from all but the last, PeriodNumber, which is kept as the
        // substitute when both draws agree. If both give 5, the second becomes 27, which can't
        // equal the first. Without this PlanGrid would refuse the pair as SameBox.
        auto second = static_cast<Box>(1 + plans.Pick(planner::kBoxCount - 1));
        if (second == first) second = Box::PeriodNumber;
        // One random start serves both boxes, negated for the second. The rows go from it by 300
        // up to 900 further, 4 values, and the columns by 250 up to 1500 further, 7 values,
        // whatever the start is.
        const double from = std::uniform_real_distribution<double>(-2000, 2000)(plans.rng());
        const planner::GridPlanning planning =
            planner::PlanGrid({Values(first, from, from + 900, 300), Values(second, -from, -from + 1500, 250)});
        ASSERT_EQ(planning.problem, GridProblem::None);
        const std::vector<Figure> figures = AllFigures();
        // The thread count goes 1, 2, 3, 1 and so on with the round, so the same checks cover one
        // thread and several. The null pointer means that no progress is followed here.
        const planner::Grid grid =
            planner::RunGrid(planning.plan, base, GetParam(), figures, nullptr, static_cast<unsigned>(1 + round % 3));
        ASSERT_TRUE(grid.complete());
        ASSERT_EQ(grid.rows(), 4u);
        ASSERT_EQ(grid.columns(), 7u);
        for (std::size_t row = 0; row < grid.rows(); ++row) {
            // The row's value goes into the first box as SweepValueText writes it, the text that
            // reads back as the same double. A shorter text could move the value and make the
            // sweep differ from the grid's row.
            const BoxTexts rowBase = trial_test::With(base, first, planner::SweepValueText(grid.RowValue(row)));
            // The reference uses the column plan out of the grid's own plan, on one thread, so the
            // values of the second box are the same on both sides and can be compared exactly.
            const planner::Sweep sweep = planner::RunSweep(planning.plan.columns, rowBase, GetParam(), 1);
            for (std::size_t column = 0; column < grid.columns(); ++column) {
                SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
                const planner::Evaluation& evaluation = sweep.rows[column].evaluation;
                const planner::GridCell& cell = grid.Cell(row, column);
                EXPECT_EQ(grid.ColumnValue(column), sweep.rows[column].value);
                EXPECT_TRUE(cell.computed);
                EXPECT_EQ(cell.reportFaulted, evaluation.fault.has_value());
                EXPECT_EQ(cell.ratingFaulted, evaluation.ratingFault.has_value());
                // The cell has a single fault member for the report's fault and the estimate's
                // alike, so it is compared with whichever of the two the evaluation has, and left
                // alone when there is neither.
                if (evaluation.fault) {
                    EXPECT_EQ(cell.fault, evaluation.fault->kind);
                }
                if (evaluation.ratingFault) {
                    EXPECT_EQ(cell.fault, evaluation.ratingFault->kind);
                }
                EXPECT_EQ(cell.overLimit, evaluation.loanLimitExceeded);
                EXPECT_EQ(cell.salesBeyondStock, evaluation.salesBeyondStock);
                for (std::size_t k = 0; k < figures.size(); ++k) ExpectShows(grid, row, column, k, evaluation);
                for (const planner::Condition& condition : kConditions) {
                    EXPECT_EQ(grid.Holds(row, column, condition), planner::Holds(evaluation, condition));
                }
                // The evaluation made again from the cell's values must agree with the sweep's in
                // full, not just in the figures the cell keeps.
                trial_test::ExpectSameEvaluation(grid.EvaluationAt(row, column), evaluation);
                faulted += cell.reportFaulted ? 1 : 0;
                ratingFaulted += cell.ratingFaulted ? 1 : 0;
                over += cell.overLimit ? 1 : 0;
                shown += grid.FigureOf(row, column, 0).shows() == GridFigure::Shows::Text ? 1 : 0;
            }
        }
    }
    // The totals are over 16 rounds of 4 by 7 cells, 448 for each separator. Changing the plans,
    // the ranges or the number of rounds may leave one of these kinds unmet and fail here.
    EXPECT_GT(faulted, 0);
    EXPECT_GT(ratingFaulted, 0);
    EXPECT_GT(over, 0);
    EXPECT_GT(shown, 0);
}

INSTANTIATE_TEST_SUITE_P(Separators, GridProperty, testing::Values(".", ","), trial_test::SeparatorName);

// A table that keeps one figure: a condition on another figure is tested
// on the cell's evaluation made again, and says what the sweep's row does.
TEST(Grid, TestsAConditionOnAFigureItDoesNotKeepOnTheCellMadeAgain) {
    // Five productions, 0 to 1000 by 250, and three prices, 10, 50 and 90, make 15 cells.
    const planner::GridPlanning planning =
        planner::PlanGrid({Values(Box::Production, 0, 1000, 250), Values(Box::Price, 10, 90, 40)});
    const std::vector<Figure> netProfit = {Figure::NetProfit};
    const planner::Grid grid = planner::RunGrid(planning.plan, trial_test::LoanCeilingPlan(), ".", netProfit);
    const planner::Condition revenue{planner::ConditionKind::AtLeast, Figure::Revenue, 30000};
    int held = 0;
    for (std::size_t row = 0; row < grid.rows(); ++row) {
        for (std::size_t column = 0; column < grid.columns(); ++column) {
            const bool holds = grid.Holds(row, column, revenue);
            EXPECT_EQ(holds, planner::Holds(grid.EvaluationAt(row, column), revenue));
            held += holds ? 1 : 0;
        }
    }
    // Strictly between none and all 15: an answer that is the same for every cell would fail one
    // of these two bounds.
    EXPECT_GT(held, 0);
    EXPECT_LT(held, 15);
}

// Cancelled before it starts, no cell is computed; cancelled while it runs,
// it stops with the cells not done left uncomputed, and counts those done.
TEST(Grid, StopsWhenCancelledAndCountsTheCellsDone) {
    // 400 by 400 is 160,000 cells: below the most a plan allows, yet enough that a cancel after
    // the first cells finds work left to stop.
    const planner::GridPlanning planning =
        planner::PlanGrid({Values(Box::Production, 0, 399, 1), Values(Box::Price, 1, 400, 1)});
    const std::vector<Figure> netProfit = {Figure::NetProfit};
    const BoxTexts base = trial_test::WorkedExample();

    planner::GridProgress before;
    before.cancel = true;
    const planner::Grid none = planner::RunGrid(planning.plan, base, ".", netProfit, &before, 2);
    EXPECT_FALSE(none.complete());
    // At most 128 cells may be counted, 64 for each of the two threads asked for.
    EXPECT_LT(before.done.load(), 2 * 64 + 1);
    EXPECT_FALSE(none.Cell(399, 399).computed);

    planner::GridProgress progress;
    // The thread waits for the first counted cell before cancelling, so the run is stopped in its
    // middle and not before its start. It holds progress by reference, so it must be joined while
    // progress still exists.
    std::thread cancel([&progress] {
        while (progress.done.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        progress.cancel = true;
    });
    const planner::Grid stopped = planner::RunGrid(planning.plan, base, ".", netProfit, &progress, 2);
    // Destroying a std::thread that is still joinable ends the program, so nothing that can return
    // early, such as an ASSERT, may stand between its start and this join.
    cancel.join();
    EXPECT_FALSE(stopped.complete());
    EXPECT_LT(progress.done.load(), planning.plan.Cells());
    EXPECT_TRUE(stopped.Cell(0, 0).computed);
    EXPECT_FALSE(stopped.Cell(399, 399).computed);

    const planner::GridPlanning small =
        planner::PlanGrid({Values(Box::Production, 0, 9, 1), Values(Box::Price, 1, 30, 1)});
    // A progress that is never cancelled must end at the full count, 10 productions by 30 prices.
    planner::GridProgress whole;
    EXPECT_TRUE(planner::RunGrid(small.plan, base, ".", netProfit, &whole).complete());
    EXPECT_EQ(whole.done.load(), 300u);
}

// A separator of many bytes makes texts longer than a cell holds: the grid
// keeps them whole, each where its cell is.
TEST(Grid, KeepsATextTooLongForItsCellWhole) {
    // In UTF-8 this is 24 bytes: 11 Cyrillic letters of two bytes each and the two brackets. A
    // single separator in a number makes its text at least that long.
    const std::string separator = "<разделитель>";
    const planner::GridPlanning planning =
        planner::PlanGrid({Values(Box::Production, 600, 900, 100), Values(Box::Price, 10.5, 30.5, 10)});
    const std::vector<Figure> figures = {Figure::UnitCost, Figure::NetProfit};
    const planner::Grid grid = planner::RunGrid(planning.plan, trial_test::WorkedExample(), separator, figures);
    int long_texts = 0;
    for (std::size_t row = 0; row < grid.rows(); ++row) {
        for (std::size_t column = 0; column < grid.columns(); ++column) {
            const planner::Evaluation evaluation = grid.EvaluationAt(row, column);
            for (std::size_t k = 0; k < figures.size(); ++k) {
                EXPECT_EQ(grid.FigureText(row, column, k), evaluation.Text(figures[k]));
                // fits() is false for a text kept outside its cell. At least one such text must
                // occur, or the comparison above would have tried only the short ones.
                long_texts += grid.FigureOf(row, column, k).fits() ? 0 : 1;
            }
        }
    }
    EXPECT_GT(long_texts, 0);
}

}  // namespace
