// `zolvent --next`, `--history` and `--project` run as a user runs them, with
// no display: the next period's plan printed is the carry of the plan, its
// report is the second period of the projection, the history lays the
// periods side by side with the facts beside the plan, and what is wrong
// ends with its status.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "common/case_names/case_names.h"
#include "common/text/tests/program_run.h"
#include "common/text_test/text_test.h"
#include "planner/command/tests/zolvent_run.h"
#include "planner/plan/plan_file.h"
#include "planner/text/captions.h"
#include "planner/text/tests/report_from_table.h"
#include "planner/trial/tests/trial_test_support.h"

namespace {

using planner::Box;
using planner::BoxTexts;
using program_run::Finished;
using report_from_table::LinesOf;
using trial_test::SeasonExample;
using trial_test::With;
using zolvent_run::Zolvent;

// Gives each test its own temporary folder, which QTemporaryDir deletes when the test ends. The
// helpers put a plan there and return its path, since the program under test is a separate process
// that gets its plan by file name.
class Season : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // Writes the boxes, and any history or actual figures in the season, through the plan writer.
    // A failed save is only an EXPECT, because ASSERT cannot be used in a function that returns a
    // value, so the path comes back even then.
    QString Saved(const BoxTexts& boxes, const planner::Season& season = {}) {
        QString path = Path();
        EXPECT_EQ(planner::SavePlanFile(path, planner::PlanBoxesOf(boxes), {}, season).failure, "");
        return path;
    }

    // Puts the text in the file as it stands, bypassing the plan writer, so that what --next
    // printed can be given back to the program. The file is closed, and so flushed, when it goes
    // out of scope on return.
    QString Written(const QString& text) {
        QString path = Path();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }

    // Counts up on each call, giving plan1.zplan, then plan2.zplan, so one test can hold several
    // plans without overwriting any.
    QString Path() { return folder_.filePath(QStringLiteral("plan%1.zplan").arg(++plans_)); }

    QTemporaryDir folder_;
    int plans_ = 0;
};

// The column of a table printed in the layout of --variants, as the cells
// of the report it stands for; the estimate left out.
report_from_table::Column ColumnOf(const QStringList& lines, int column) {
    const QString firstHeading = QString::fromUtf8(planner::BlockOf(planner::kReportLines[0].block).heading);
    // Skips the header and whatever rows stand before the report's first heading. If the heading
    // is absent, the loop does not run and every figure reads as empty.
    const auto start = std::find(lines.begin(), lines.end(), firstHeading);
    QStringList figures;
    QString loanLimit;
    for (auto line = start; line != lines.end(); ++line) {
        const QStringList fields = line->split('\t');
        // A heading has no tab and so gives one field. It must not enter the list, where figures
        // are found by position alone.
        if (fields.size() < 2) continue;
        // The loan limit has its own place in Column, so it is kept out of the figures; left among
        // them, it would shift all that follow by one.
        if (fields[0] == QString::fromUtf8(planner::kLoanLimitRow)) {
            loanLimit = fields.value(column);
        } else if (fields[0] != QStringLiteral("РИФ")) {
            figures << fields.value(column);
        }
    }
    // The lambda holds its own copy of the figures, as the local list is gone once the function
    // returns. An index past the end gives an empty text instead of failing.
    return {[figures](std::size_t i) { return figures.value(static_cast<qsizetype>(i)); }, loanLimit, QString()};
}

// A report's lines without its estimate, or the estimate's fault.
QStringList WithoutEstimate(QStringList lines) {
    // Looks at the last line only, which is either the estimate's row or a message naming it. The
    // empty check must come first, as last() needs an element.
    if (!lines.isEmpty() && (lines.last().startsWith(QStringLiteral("РИФ\t")) || lines.last().contains("«РИФ»")))
        lines.removeLast();
    return lines;
}

class NextAgainstTheProjection : public Season, public testing::WithParamInterface<const char*> {};

TEST_P(NextAgainstTheProjection, TheReportOfTheNextPlanIsTheProjectionsSecondPeriod) {
    // The parameter is the decimal separator, and the locale the program runs under is what brings
    // it about.
    const QString locale = std::string(GetParam()) == "," ? QStringLiteral("ru_RU.UTF-8") : QStringLiteral("C");
    trial_test::RandomPlans plans(41);
    int compared = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const BoxTexts boxes = round == 0 ? SeasonExample() : plans.Next();
        const QString plan = Saved(boxes);
        const Finished next = Zolvent({"--next", plan}, locale);
        // Status 1 leaves no next plan to compare, so the round is passed over once its output is
        // seen to be empty.
        if (next.status == 1) {
            EXPECT_EQ(next.out, "") << "a report that faults carries nothing";
            continue;
        }
        ASSERT_EQ(next.status, 0) << next.err.toStdString();
        const Finished report = Zolvent({"--report", Written(next.out)}, locale);
        const Finished projection = Zolvent({"--project", "2", plan}, locale);
        const QStringList table = LinesOf(projection.out);
        ASSERT_FALSE(table.isEmpty());
        // A caption and two periods make three columns. A projection that stopped in its first
        // period would have only two, and column 2 below would read as empty texts.
        ASSERT_EQ(table[0].split('\t').size(), 3) << table[0].toStdString();
        // Column 0 holds the captions and column 1 the plan's own period, so column 2 is the
        // period that --next should have opened.
        report_from_table::ExpectSameReport(WithoutEstimate(LinesOf(report.out)),
                                            report_from_table::ReportLines(ColumnOf(table, 2)));
        ++compared;
    }
    // Up to five of the eight rounds may fault; beyond that the test fails instead of passing with
    // almost nothing compared.
    EXPECT_GE(compared, 3);
}

// The separators need a name function because GoogleTest allows only letters, digits and
// underscores in a parameter's name.
INSTANTIATE_TEST_SUITE_P(Separators, NextAgainstTheProjection, testing::Values(".", ","), trial_test::SeparatorName);

TEST_F(Season, NextPrintsAPlanThatOpensWithTheClosedPeriodInItsHistory) {
    const Finished next = Zolvent({"--next", Saved(SeasonExample())});
    ASSERT_EQ(next.status, 0) << next.err.toStdString();
    EXPECT_EQ(next.err, "");
    const planner::PlanFileRead read = planner::ParsePlanFile(next.out.toUtf8(), QStringLiteral("next"));
    ASSERT_TRUE(read.boxes.has_value()) << read.refusal.toStdString();
    EXPECT_EQ((*read.boxes)[planner::Number(Box::Cash)], "29178");
    EXPECT_EQ((*read.boxes)[planner::Number(Box::PeriodNumber)], "4");
    // Must be an ASSERT, as the lines below index the first period.
    ASSERT_EQ(read.season.periods.size(), 1u);
    EXPECT_EQ(read.season.periods[0].boxes, SeasonExample());
    EXPECT_EQ(read.season.periods[0].report[planner::Number(planner::Figure::NetProfit)], "7577");
}

TEST_F(Season, NextCarriesTheActualFiguresOfThePlan) {
    planner::Season season;
    season.actual[planner::Number(planner::Figure::Cash)] = "15032,79";
    const Finished next = Zolvent({"--next", Saved(SeasonExample(), season)}, QStringLiteral("ru_RU.UTF-8"));
    ASSERT_EQ(next.status, 0) << next.err.toStdString();
    const planner::PlanFileRead read = planner::ParsePlanFile(next.out.toUtf8(), QStringLiteral("next"));
    ASSERT_TRUE(read.boxes.has_value());
    // The actual cash typed as 15032,79 opens the next period as 15032.79: boxes hold a point
    // whatever the locale.
    EXPECT_EQ((*read.boxes)[planner::Number(Box::Cash)], "15032.79");
    // fromActual is indexed by box, while actual is indexed by figure. The closed period keeps the
    // actual text with its comma, as it was typed.
    EXPECT_TRUE(read.season.periods[0].fromActual.test(planner::Number(Box::Cash)));
    EXPECT_EQ(read.season.periods[0].actual, season.actual);
}

TEST_F(Season, NextOfAFaultingReportPrintsNothingAndSaysWhy) {
    const Finished next = Zolvent({"--next", Saved(With(SeasonExample(), Box::Firms, "0"))});
    EXPECT_EQ(next.status, 1);
    EXPECT_EQ(next.out, "");
    EXPECT_TRUE(next.err.startsWith(QStringLiteral("Следующий период не составить"))) << next.err.toStdString();
    EXPECT_TRUE(next.err.contains(QStringLiteral("Деление на ноль"))) << next.err.toStdString();
}

TEST_F(Season, NextOverTheLoanLimitCarriesAndWarns) {
    // Exceeding the loan limit is a warning, not a fault: the plan is still printed and the status
    // stays 0, unlike the division by zero above.
    const Finished next = Zolvent({"--next", Saved(With(SeasonExample(), Box::Loans, "12410.5"))});
    EXPECT_EQ(next.status, 0);
    EXPECT_TRUE(next.out.startsWith('{'));
    EXPECT_TRUE(next.err.startsWith(QString::fromUtf8(planner::kLoanLimitWarningText))) << next.err.toStdString();
}

TEST_F(Season, HistoryLaysThePeriodsSideBySideWithTheFactsOfThoseThatHaveThem) {
    planner::Season season;
    planner::ClosedPeriod closed;
    closed.boxes = SeasonExample();
    closed.report[planner::Number(planner::Figure::NetProfit)] = "7577";
    closed.actual[planner::Number(planner::Figure::NetProfit)] = "7600,5";
    season.periods.push_back(closed);
    const Finished history = Zolvent({"--history", Saved(With(SeasonExample(), Box::PeriodNumber, "4"), season)},
                                     QStringLiteral("ru_RU.UTF-8"));
    ASSERT_EQ(history.status, 0) << history.err.toStdString();
    const QStringList lines = LinesOf(history.out);
    ASSERT_FALSE(lines.isEmpty());
    // Only period 3 has facts, so it takes three columns and period 4 takes one.
    EXPECT_EQ(lines[0], "\tПериод 3: план\tПериод 3: факт\tПериод 3: откл.\tПериод 4");
    const auto profit = std::find_if(lines.begin(), lines.end(),
                                     [](const QString& line) { return line.startsWith("Чистая прибыль\t"); });
    ASSERT_NE(profit, lines.end());
    // The deviation is fact less plan: 7600,5 - 7577 = 23,5. The last 7577 is computed from the
    // plan's own boxes, which differ from the closed ones only in the period number.
    EXPECT_EQ(*profit, "Чистая прибыль\t7577\t7600,5\t23,5\t7577");
    EXPECT_TRUE(history.out.contains(QString::fromUtf8(planner::kOpeningDifferenceRow)));
}

struct UsageCase {
    std::string what;
    QStringList arguments;  // PLAN stands for a plan that opens
    QString err;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.what; }

class ProjectUsage : public Season, public testing::WithParamInterface<UsageCase> {};

TEST_P(ProjectUsage, IsRefusedWithStatusTwo) {
    QStringList arguments = GetParam().arguments;
    // Works on a copy, as the parameter is const. Each PLAN becomes the same path, so the last
    // case names one file twice.
    arguments.replaceInStrings(QStringLiteral("PLAN"), Saved(SeasonExample()));
    const Finished run = Zolvent(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Compares the whole of standard error, so an extra warning would fail the case too.
    EXPECT_EQ(run.err, "zolvent: " + GetParam().err + "\nСправка: zolvent --help\n");
}

// 0 and 51 lie just outside the accepted range of 1 to 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectUsage,
    testing::Values(
        UsageCase{
            "no periods", {"--project", "0", "PLAN"}, "--project 0: число периодов должно быть целым, от 1 до 50"},
        UsageCase{"more than fifty",
                  {"--project", "51", "PLAN"},
                  "--project 51: число периодов должно быть целым, от 1 до 50"},
        UsageCase{
            "not a count", {"--project", "2.5", "PLAN"}, "--project 2.5: число периодов должно быть целым, от 1 до 50"},
        UsageCase{"no plan", {"--project", "4"}, "после --project нужны число периодов N и файл плана"},
        UsageCase{
            "with a report", {"--project", "4", "PLAN", "--report", "PLAN"}, "--project и --report не даются вместе"}),
    common::NameOf<UsageCase>);

TEST_F(Season, ProjectNamesThePeriodsAndWhereTheProjectionStopped) {
    const Finished fifty = Zolvent({"--project", "50", Saved(SeasonExample())});
    // Fifty periods and the caption column make 51 fields.
    EXPECT_EQ(LinesOf(fifty.out)[0].split('\t').size(), 51);
    EXPECT_TRUE(LinesOf(fifty.out)[0].startsWith("\tПериод 3\tПериод 4\t"));
    const Finished stopped = Zolvent({"--project", "4", Saved(With(SeasonExample(), Box::Firms, "0"))});
    EXPECT_EQ(stopped.status, 1);
    // The first period already faults, so its column is the only one of the four asked for. Unlike
    // --next, the table is still printed up to the stop.
    EXPECT_EQ(LinesOf(stopped.out)[0], "\tПериод 3");
    EXPECT_TRUE(stopped.err.startsWith(QStringLiteral("Период 3: прогноз остановлен. Деление на ноль")))
        << stopped.err.toStdString();
}

}  // namespace
