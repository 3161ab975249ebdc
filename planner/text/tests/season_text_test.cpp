// The season in words: where each carried box comes from, a period's name,
// the columns of periods with and without facts, the exact deviation of a
// fact from the plan, and what a projection says above its table.
#include <gtest/gtest.h>

#include <QString>

#include "common/text_test/text_test.h"
#include "planner/text/season_text.h"
#include "planner/trial/tests/trial_test_support.h"

namespace {

using planner::Box;
using planner::Figure;
using trial_test::With;
using trial_test::WorkedExample;

TEST(CarrySourceText, SaysTheReportLineOrTheFactOrWhatElse) {
    // Only cash has an actual figure, so one carry shows both origins: cash comes from the fact,
    // and the next capacity from the report.
    planner::FigureTexts actual{};
    actual[planner::Number(Figure::Cash)] = "30000";
    const planner::Carry carry = planner::CarryPeriod(WorkedExample(), actual, ".");
    ASSERT_TRUE(carry.Carried());
    QStringList sources;
    for (const planner::CarriedBox& row : carry.carried) sources << planner::CarrySourceText(row);
    // The indexes fix the order of the carried rows as well as their words. value() gives an empty
    // string past the end, so a list that is too short fails the comparison and does not crash.
    EXPECT_EQ(sources.value(0), "отчёт: «Мощность сл. пер.: единицы»");
    EXPECT_EQ(sources.value(3), "факт: «Наличные средства»");
    EXPECT_EQ(sources.value(8), "очищено: относится к новому периоду");
    EXPECT_EQ(sources.value(9), "номер периода + 1");
}

TEST(PeriodName, IsTheNumberOfItsBoxOrItsPlace) {
    EXPECT_EQ(planner::PeriodName(With({}, Box::PeriodNumber, "7"), 0), "Период 7");
    // 2.5 is a number but not a whole one, so the name falls back to the place: index 3 is the
    // fourth period.
    EXPECT_EQ(planner::PeriodName(With({}, Box::PeriodNumber, "2.5"), 3), "Период 4");
    // Nine hexadecimal digits do not fit in 32 bits, so the box gives no number and index 1 names
    // the period.
    EXPECT_EQ(planner::PeriodName(With({}, Box::PeriodNumber, "&H123456789"), 1), "Период 2");
    EXPECT_EQ(planner::PeriodName({}, 5), "Период 0") << "an empty box reads as 0";
}

TEST(PeriodsText, ShowsPlanFactAndTheExactDeviationOnlyForPeriodsWithFacts) {
    planner::Season season;
    planner::ClosedPeriod closed;
    closed.boxes = With(WorkedExample(), Box::PeriodNumber, "3");
    // The closed period's report is filled by hand with figures the boxes would not give. A cell
    // showing 0,3 therefore proves that the stored report is shown and not computed again.
    closed.report[planner::Number(Figure::Cash)] = "0.3";
    closed.report[planner::Number(Figure::Loans)] = "100";
    closed.actual[planner::Number(Figure::Cash)] = "0.1";  // typed in a point locale
    season.periods.push_back(closed);
    const std::vector<planner::PeriodShown> periods =
        planner::HistoryPeriods(season, With(WorkedExample(), Box::PeriodNumber, "4"), ",");
    ASSERT_EQ(periods.size(), 2u);
    const std::vector<planner::PeriodColumn> columns = planner::PeriodColumns(periods);
    // Three columns for the closed period, which has a fact (plan, fact, difference), and one for
    // the open period, which has none: 3 + 1 = 4.
    ASSERT_EQ(columns.size(), 4u);
    // A figure row is looked up by its figure; Box::Firms only fills the place of the box.
    const planner::TrialRow cash{planner::TrialRow::Kind::Figure, Box::Firms, planner::Block::Balance, Figure::Cash};
    const planner::TrialRow loans{planner::TrialRow::Kind::Figure, Box::Firms, planner::Block::Balance, Figure::Loans};
    EXPECT_EQ(planner::PeriodCell(cash, columns[0], periods, ","), "0,3");
    EXPECT_EQ(planner::PeriodCell(cash, columns[1], periods, ","), "0,1");
    EXPECT_EQ(planner::PeriodCell(cash, columns[2], periods, ","), "-0,2") << "exact, where doubles give -0.19999…";
    EXPECT_EQ(planner::PeriodCell(loans, columns[2], periods, ","), "—") << "no fact typed";
    EXPECT_EQ(planner::PeriodCell(cash, columns[3], periods, ","), "29178") << "the open period computed afresh";
    const planner::TrialRow box{planner::TrialRow::Kind::Box, Box::PeriodNumber};
    EXPECT_EQ(planner::PeriodCell(box, columns[0], periods, ","), "3");
    EXPECT_EQ(planner::PeriodCell(box, columns[1], periods, ","), "") << "a box has no fact";
}

// A closed period keeps its report without the loan ceiling; its headroom
// is the one the periods showed while it was open, within the ceiling and
// over it.
TEST(PeriodsText, ShowAClosedPeriodsHeadroomAsItWasWhileOpen) {
    const planner::TrialRow headroom{planner::TrialRow::Kind::Figure, Box::Firms, planner::Block::Balance,
                                     Figure::LoanHeadroom};
    for (const planner::BoxTexts& boxes : {WorkedExample(), trial_test::LoanCeilingPlan()}) {
        // With no closed periods the open one is the only period, so column 0 is its plan.
        const std::vector<planner::PeriodShown> open = planner::HistoryPeriods({}, boxes, ",");
        const QString before = planner::PeriodCell(headroom, planner::PeriodColumns(open)[0], open, ",");
        // Two empty cells would compare equal below, so the headroom must be there to begin with.
        ASSERT_FALSE(before.isEmpty());
        const planner::Carry carry = planner::CarryPeriod(boxes, {}, ".");
        ASSERT_TRUE(carry.Carried());
        planner::Season season;
        season.periods.push_back(planner::ClosedPeriodOf(boxes, carry, {}));
        // The same boxes are now the closed period. Closed periods come first, so column 0 is
        // theirs again, and the carried boxes take the open place after it.
        const std::vector<planner::PeriodShown> periods = planner::HistoryPeriods(season, carry.next, ",");
        EXPECT_EQ(planner::PeriodCell(headroom, planner::PeriodColumns(periods)[0], periods, ","), before);
    }
}

TEST(ProjectionNotes, NameTheFirstPeriodOfEachAndWhereItStopped) {
    const planner::BoxTexts boxes = With(WorkedExample(), Box::PeriodNumber, "3");
    // Each period sells 650 and makes 600, so the stock falls by 50 a time. It lasts through
    // periods 3 and 4, which is why a projection of two has no notes and one of three does.
    EXPECT_TRUE(planner::ProjectionNotes(planner::Project(boxes, 2, ".")).isEmpty());
    // The third period has no stock left to sell 650 from 600 made.
    EXPECT_EQ(planner::ProjectionNotes(planner::Project(boxes, 3, ".")).value(0),
              "Период 5: продажи больше складированного и произведённого.");
    const QStringList over = planner::ProjectionNotes(planner::Project(With(boxes, Box::Loans, "12410.5"), 2, "."));
    EXPECT_EQ(over.value(0), "Период 3: превышен предел займа.");
    const QStringList stopped =
        planner::ProjectionNotes(planner::Project(With(boxes, Box::PeriodNumber, "&H123456789"), 3, "."));
    // The number box cannot be read, so the note names the period by its place, 1, and the carry
    // to the next period has no number to add 1 to.
    EXPECT_EQ(stopped.value(0), "Период 1: прогноз остановлен. «Номер периода» не читается как число (Переполнение)");
}

}  // namespace
