// The tab «Ряд значений» of the variants window, driven as a player drives
// it: a sweep with a condition (the plan whose loans stay within the
// ceiling in two pieces), the chart's points, pieces and gaps, the note of
// a price sweep, requests refused with nothing changed, a sweep shown out
// of date, «Найти», the chart saved, and every row held against
// `--report` of its boxes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFutureWatcher>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThreadPool>

#include <cmath>
#include <ostream>
#include <string>

#include "common/case_names/case_names.h"
#include "planner/text/report_text.h"
#include "planner/text/tests/report_from_table.h"
#include "planner/window/sweep_chart.h"
#include "planner/window/sweep_model.h"
#include "planner/window/tests/variants_fixture.h"

namespace {

using common::Child;
using planner::Box;
using planner::BoxTexts;
using planner::Figure;
using trial_test::With;
using trial_test::WorkedExample;

// The plan the loan ceiling was measured on, with the rating panel.
BoxTexts CeilingPlan() {
    BoxTexts boxes = trial_test::LoanCeilingPlan();
    boxes[25] = "1000";
    boxes[26] = "500";
    boxes[27] = "3";
    return boxes;
}

struct Request {
    Box box = Box::Production;
    const char* first = "0";
    const char* last = "1000";
    const char* step = "25";
    int condition = 0;  // as the form lists them: none, ≥, ≤, within the loan ceiling
};

class Sweeps : public VariantsFixture {
protected:
    planner::SweepPanel& Panel() { return *Window().sweep(); }
    QWidget* Form() { return &Panel(); }
    template <class T>
    T* Control(const char* name) {
        return Child<T>(&Panel(), name);
    }

    void Fill(const Request& request) {
        Control<QComboBox>("SweepBox")->setCurrentIndex(planner::Number(request.box) - 1);
        Control<QLineEdit>("SweepFirst")->setText(QString::fromUtf8(request.first));
        Control<QLineEdit>("SweepLast")->setText(QString::fromUtf8(request.last));
        Control<QLineEdit>("SweepStep")->setText(QString::fromUtf8(request.step));
        Control<QComboBox>("ConditionKind")->setCurrentIndex(request.condition);
    }

    // Fills the form, presses "Рассчитать ряд" and waits for the rows.
    const planner::Sweep& Run(const Request& request) {
        Fill(request);
        QSignalSpy shown(&Panel(), &planner::SweepPanel::shown);
        Control<QPushButton>("RunSweep")->click();
        EXPECT_TRUE(shown.wait(5000));
        EXPECT_FALSE(Panel().busy());
        return *Panel().model()->sweep();
    }

    QString Text(const char* label) { return Control<QLabel>(label)->text(); }
    bool Visible(const char* label) { return !Control<QLabel>(label)->isHidden(); }
};

TEST_F(Sweeps, ListBothPiecesWhereTheLoansStayWithinTheCeiling) {
    Keep({{"потолок", CeilingPlan()}});
    const planner::Sweep& sweep = Run({Box::Production, "0", "1000", "25", 3});
    ASSERT_EQ(sweep.rows.size(), 41u);
    EXPECT_EQ(Text("SweepIntervals"),
              "Условие выполняется при значениях: от 0 до 50 (3 значения); от 725 до 825 (5 значений).");
    EXPECT_EQ(Text("SweepShown"), "«Производство»: от 0 до 1000, шаг 25 (41 значение); остальные поля из «потолок»");
    // The rows where it holds are shaded, the others not.
    const planner::SweepModel& model = *Panel().model();
    for (int row = 0; row < 41; ++row) {
        const bool within = row <= 2 || (row >= 29 && row <= 33);
        EXPECT_EQ(model.data(model.index(row, 1), Qt::BackgroundRole).isValid(), within) << row;
        EXPECT_EQ(Shown(model, row, static_cast<int>(planner::SweepColumns().size()) - 2),
                  within ? "не превышен" : "Превышен предел займа!!!")
            << row;
    }

    // The chart: one line of 41 points, the 33 over the ceiling again as
    // points of their own, and the mark of 80 % at a production of 800.
    const planner::SweepChart& chart = *Panel().chart();
    const std::vector<QList<QPointF>> pieces = chart.Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 41);
    QList<double> over;
    for (const QPointF& point : chart.OverLimit()) over << point.x();
    QList<double> expected;
    for (int value = 75; value <= 1000; value += 25) {
        if (value < 725 || value > 825) expected << value;
    }
    EXPECT_EQ(over, expected);
    EXPECT_EQ(chart.EightyPercent(), 800.0);
    // Each point is the figure of its row: net profit at 775.
    EXPECT_EQ(pieces[0][31].x(), 775);
    EXPECT_EQ(QString::number(pieces[0][31].y(), 'g', 15),
              QString::fromStdString(sweep.rows[31].evaluation.Text(Figure::NetProfit)));
}

TEST_F(Sweeps, FindTheLargestNetProfitWithinTheCondition) {
    Keep({{"потолок", CeilingPlan()}});
    const planner::Sweep& sweep = Run({Box::Production, "0", "1000", "25", 3});
    Control<QComboBox>("FindExtreme")->setCurrentIndex(0);
    Control<QPushButton>("Find")->click();
    // Of the rows within the ceiling, 825 has the largest net profit.
    const std::string profit = sweep.rows[33].evaluation.Text(Figure::NetProfit);
    for (std::size_t row : {0u, 1u, 2u, 29u, 30u, 31u, 32u}) {
        EXPECT_LT(std::stod(sweep.rows[row].evaluation.Text(Figure::NetProfit)), std::stod(profit)) << row;
    }
    EXPECT_EQ(Text("FindResult"),
              QStringLiteral("Наибольшее «Чистая прибыль» при условии: %1 при «Производство» = 825.")
                  .arg(QString::fromStdString(profit)));
    EXPECT_EQ(Panel().table()->currentIndex().row(), 33);
}

// Ten thousand rows are drawn through fewer points, each a row's own, the
// highest and lowest figures among them.
TEST_F(Sweeps, DrawALongSweepThroughPointsOfItsRows) {
    Keep({{"потолок", CeilingPlan()}});
    const planner::Sweep& sweep = Run({Box::Production, "0", "999.9", "0.1", 0});
    ASSERT_EQ(sweep.rows.size(), 10'000u);
    const std::vector<QList<QPointF>> pieces = Panel().chart()->Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_LT(pieces[0].size(), 4000);
    double lowest = 0, highest = 0;
    for (const planner::SweepRow& row : sweep.rows) {
        const double y = std::stod(row.evaluation.Text(Figure::NetProfit));
        lowest = &row == &sweep.rows.front() ? y : std::min(lowest, y);
        highest = &row == &sweep.rows.front() ? y : std::max(highest, y);
    }
    bool low = false, high = false;
    for (const QPointF& point : pieces[0]) {
        const auto row = static_cast<std::size_t>(std::lround(point.x() * 10));
        ASSERT_LT(row, sweep.rows.size());
        EXPECT_EQ(point.x(), sweep.rows[row].value);
        EXPECT_EQ(point.y(), std::stod(sweep.rows[row].evaluation.Text(Figure::NetProfit))) << point.x();
        low = low || point.y() == lowest;
        high = high || point.y() == highest;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
    EXPECT_EQ(pieces[0].front().x(), 0);
    EXPECT_EQ(pieces[0].back().x(), 999.9);
}

TEST_F(Sweeps, ChartAFaultAsAGapAndAPointAloneAsAPoint) {
    // No firm in the league divides by zero: the line breaks there. At -1
    // firms and at 1 the report runs; at 2 also.
    Keep({{"пример", WorkedExample()}});
    Control<QComboBox>("ChartedFigure")
        ->setCurrentIndex(static_cast<int>(planner::ReportFigureIndex(Figure::UnitCost)));
    Run({Box::Firms, "-1", "2", "1", 0});
    const std::vector<QList<QPointF>> pieces = Panel().chart()->Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].size(), 1);
    EXPECT_EQ(pieces[0][0].x(), -1);
    ASSERT_EQ(pieces[1].size(), 2);
    EXPECT_EQ(pieces[1][0].x(), 1);
    EXPECT_EQ(pieces[1][1].x(), 2);
    // The table names the fault in the row of no firms.
    const planner::SweepModel& model = *Panel().model();
    EXPECT_EQ(Shown(model, 1, 1 + static_cast<int>(planner::ReportFigureIndex(Figure::UnitCost))), "Деление на ноль");
    // No 80 % mark but for production.
    EXPECT_FALSE(Panel().chart()->EightyPercent().has_value());
}

TEST_F(Sweeps, NameTheFiguresUnderTheMouse) {
    Keep({{"потолок", CeilingPlan()}});
    const planner::Sweep& sweep = Run({Box::Production, "0", "1000", "25", 3});
    planner::SweepChart& chart = *Panel().chart();
    QSignalSpy pointed(&chart, &planner::SweepChart::pointed);
    chart.Point(chart.PositionOf(QPointF(781, 0)));
    ASSERT_EQ(pointed.size(), 1);
    EXPECT_EQ(pointed[0][0].toString(),
              QStringLiteral("«Производство» = 775: «Чистая прибыль» %1")
                  .arg(QString::fromStdString(sweep.rows[31].evaluation.Text(Figure::NetProfit))));
    chart.Point(chart.PositionOf(QPointF(600, 0)));
    EXPECT_TRUE(pointed.last()[0].toString().endsWith("; Превышен предел займа!!!"));
}

TEST_F(Sweeps, NoteThatAPriceMovesTheRevenueAloneAndRowsShortOfStock) {
    Keep({{"пример", WorkedExample()}});
    const planner::Sweep& prices = Run({Box::Price, "40", "60", "10", 0});
    EXPECT_TRUE(Visible("SweepNote"));
    EXPECT_TRUE(Text("SweepNote").contains("«Предполагаемый объём продаж»"));
    // 650 sold at each price: the revenue is the price times 650.
    const planner::SweepModel& model = *Panel().model();
    EXPECT_EQ(Shown(model, 0, 1), "26000");
    EXPECT_EQ(Shown(model, 2, 1), "39000");
    EXPECT_EQ(prices.rows.size(), 3u);

    // 100 stored and 500 produced do not cover the 650 expected.
    Run({Box::Production, "500", "600", "100", 0});
    EXPECT_FALSE(Visible("SweepNote"));
    const int note = static_cast<int>(planner::SweepColumns().size()) - 1;
    EXPECT_EQ(Shown(model, 0, note), "продажи больше складированного и произведённого");
    EXPECT_EQ(Shown(model, 1, note), "");
}

struct RefusedCase {
    const char* what;
    Request request;
    const char* message;
};

class SweepsRefused : public Sweeps, public testing::WithParamInterface<RefusedCase> {};

TEST_P(SweepsRefused, WithAMessageAndNothingChanged) {
    Keep({{"пример", WorkedExample()}});
    Run({Box::Production, "0", "100", "50", 0});
    const planner::PlanTrials before = planner().document().trials();
    const planner::Sweep* shown = Panel().model()->sweep();
    Fill(GetParam().request);
    Control<QPushButton>("RunSweep")->click();
    common::Settle();
    auto* message = Window().findChild<QMessageBox*>("SweepMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QString::fromUtf8(GetParam().message));
    message->button(QMessageBox::Ok)->click();
    common::Settle();
    EXPECT_FALSE(Panel().busy());
    EXPECT_EQ(Panel().model()->sweep(), shown);
    EXPECT_EQ(planner().document().trials(), before);
    // The rows shown no longer match the form: they say so.
    EXPECT_TRUE(Visible("SweepStale"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepsRefused,
    testing::Values(
        RefusedCase{"a step of zero", {Box::Production, "0", "100", "0"},
                    "Шаг равен нулю: задайте шаг, отличный от нуля, или разные первое и последнее значения."},
        RefusedCase{"a text for a number", {Box::Production, "ноль", "100", "10"},
                    "«От»: «ноль» — не число. Введите число, например 25 или 0,5."},
        RefusedCase{"a step away from the last", {Box::Production, "100", "0", "10"},
                    "Шаг ведёт в другую сторону от последнего значения: смените знак шага."},
        RefusedCase{"too many values", {Box::Production, "0", "100000", "1"},
                    "Больше 10 000 значений: увеличьте шаг или уменьшите число значений."}),
    common::NameOf<RefusedCase>);
// clang-format on

TEST_F(Sweeps, SayWhenTheRowsShownNoLongerBelongToTheFormOrTheBoxes) {
    // With no variant kept the planner's own boxes are swept.
    planner().document().SetBoxes(WorkedExample());
    Run({Box::Production, "0", "100", "50", 0});
    EXPECT_EQ(Text("SweepShown"),
              "«Производство»: от 0 до 100, шаг 50 (3 значения); остальные поля из полей планировщика");
    EXPECT_FALSE(Visible("SweepStale"));
    common::TypeInto(planner().controls().BoxFor(Box::Price), "55");
    EXPECT_TRUE(Visible("SweepStale"));
    common::TypeInto(planner().controls().BoxFor(Box::Price), "50");
    EXPECT_FALSE(Visible("SweepStale"));
    Control<QLineEdit>("SweepLast")->setText("200");
    EXPECT_TRUE(Visible("SweepStale"));
    Run({Box::Production, "0", "200", "50", 0});
    EXPECT_FALSE(Visible("SweepStale"));
    // The plan keeps the sweep asked for.
    ASSERT_TRUE(planner().document().trials().sweep.has_value());
    EXPECT_EQ(planner().document().trials().sweep->request.last, 200);
}

// The sweep's variant moved in the list is the same variant: the form and
// the sweep shown follow it; its boxes gone, the sweep shown is out of date.
TEST_F(Sweeps, FollowTheirVariantWhereverItMoves) {
    Keep({{"А", WorkedExample()}, {"Б", With(WorkedExample(), Box::Price, "60")}});
    Control<QComboBox>("SweepVariant")->setCurrentIndex(1);
    Run({Box::Production, "0", "100", "50", 0});
    planner::VariantsWindow& window = Window();
    window.SelectVariant(1);
    Child<QPushButton>(&window, "MakeBase")->click();
    EXPECT_EQ(planner().document().trials().variants[0].name, "Б");
    EXPECT_EQ(planner().document().trials().sweep->variant, 0u);
    EXPECT_EQ(Control<QComboBox>("SweepVariant")->currentText(), "Б");
    EXPECT_FALSE(Visible("SweepStale"));

    window.SelectVariant(0);
    Child<QPushButton>(&window, "Delete")->click();
    EXPECT_EQ(Control<QComboBox>("SweepVariant")->currentText(), "А");
    EXPECT_TRUE(Visible("SweepStale"));
}

// What «Удалить» or «Сделать базой» does to the numbers of the variants
// while the sweep shown is of «Б», the second of «А», «Б», «В»: the sweep
// keeps its variant wherever it moves, and where its variant is deleted it
// takes the base, and the rows shown say they are out of date.
struct MoveCase {
    const char* what;
    const char* button;     // Delete or MakeBase
    std::size_t acted;      // the variant the button acts on
    std::size_t swept;      // the number of the sweep's variant after
    const char* formShows;  // the variant the sweep's form names after
    bool stale;             // whether the rows shown are out of date after
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.what; }

class SweepsWhileVariantsMove : public Sweeps, public testing::WithParamInterface<MoveCase> {};

TEST_P(SweepsWhileVariantsMove, FollowTheirVariantOrTakeTheBase) {
    Keep({{"А", WorkedExample()},
          {"Б", With(WorkedExample(), Box::Price, "60")},
          {"В", With(WorkedExample(), Box::Price, "70")}});
    Control<QComboBox>("SweepVariant")->setCurrentIndex(1);
    Run({Box::Production, "0", "100", "50", 0});
    ASSERT_EQ(planner().document().trials().sweep->variant, 1u);
    planner::VariantsWindow& window = Window();
    window.SelectVariant(GetParam().acted);
    Child<QPushButton>(&window, GetParam().button)->click();
    common::Settle();
    EXPECT_EQ(planner().document().trials().variants.size(), std::string(GetParam().button) == "Delete" ? 2u : 3u);
    EXPECT_EQ(planner().document().trials().sweep->variant, GetParam().swept);
    EXPECT_EQ(Control<QComboBox>("SweepVariant")->currentText(), QString::fromUtf8(GetParam().formShows));
    EXPECT_EQ(Visible("SweepStale"), GetParam().stale);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Moves, SweepsWhileVariantsMove,
    testing::Values(
        MoveCase{"deleting one before the sweeps variant", "Delete",   0, 0, "Б", false},
        MoveCase{"deleting the sweeps own variant",        "Delete",   1, 0, "А", true},
        MoveCase{"deleting one after it",                  "Delete",   2, 1, "Б", false},
        MoveCase{"making one after it the base",           "MakeBase", 2, 2, "Б", false}),
    common::NameOf<MoveCase>);
// clang-format on

TEST_F(Sweeps, ANewerRequestSupersedesOneStillRunning) {
    Keep({{"пример", WorkedExample()}});
    Fill({Box::Production, "0", "999.9", "0.1", 0});
    QSignalSpy shown(&Panel(), &planner::SweepPanel::shown);
    Control<QPushButton>("RunSweep")->click();
    EXPECT_TRUE(Panel().busy());
    EXPECT_TRUE(Visible("SweepBusy"));
    Fill({Box::Production, "0", "100", "50", 0});
    Control<QPushButton>("RunSweep")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel().busy(); }, 10000));
    common::Settle();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(Panel().model()->rowCount(), 3);
    EXPECT_FALSE(Visible("SweepBusy"));
    // The long one ends too, later or sooner, and its rows never replace
    // the short one's.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Panel().findChildren<QFutureWatcherBase*>().isEmpty(); }, 10000));
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(Panel().model()->rowCount(), 3);
    EXPECT_FALSE(Panel().busy());
}

// The chart's drawing is a module loaded when the first chart is made: the
// planner starts without Qt Charts, and a test run finds the module built.
TEST_F(Sweeps, DrawTheirChartWithTheModuleLoadedOnlyThen) {
    ASSERT_TRUE(Panel().chart()->available());
    EXPECT_EQ(Panel().chart()->widget()->objectName(), "SweepChart");
    EXPECT_TRUE(Panel().chart()->widget()->inherits("QChartView"));
}

TEST_F(Sweeps, SaveTheChartAsPngAndSvg) {
    Keep({{"потолок", CeilingPlan()}});
    Run({Box::Production, "0", "1000", "25", 3});
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    planner::SweepChart& chart = *Panel().chart();
    const QString png = folder.filePath("chart.png"), svg = folder.filePath("chart.svg");
    ASSERT_TRUE(chart.SavePng(png));
    ASSERT_TRUE(chart.SaveSvg(svg));
    const QImage image(png);
    EXPECT_EQ(image.size(), chart.widget()->grab().size());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<svg"));
    EXPECT_TRUE(text.contains("Чистая прибыль"));
    EXPECT_FALSE(chart.SavePng(folder.filePath("no/such/folder/chart.png")));
}

// Every row is `--report` of its boxes, with either decimal separator.
class SweepsAgainstTheReport : public Sweeps, public testing::WithParamInterface<const char*> {};

TEST_P(SweepsAgainstTheReport, EveryRowReadsAsTheReportOfItsBoxes) {
    const common::ScopedLocale locale(std::string(GetParam()) == "," ? QLocale(QLocale::Russian, QLocale::Russia)
                                                                     : QLocale::c());
    trial_test::RandomPlans plans(5);
    const std::size_t figures = planner::kReportFigures.size();
    for (int round = 0; round < 4; ++round) {
        const BoxTexts base = plans.Next();
        Keep({{"случайный", base}});
        const planner::Sweep& sweep = Run({Box::Marketing, "-1000", "5000", "1500", 0});
        ASSERT_EQ(sweep.rows.size(), 5u);
        const planner::SweepModel& model = *Panel().model();
        for (int row = 0; row < 5; ++row) {
            const report_from_table::Column cells{
                [&](std::size_t i) { return Shown(model, row, static_cast<int>(i) + 1); },
                Shown(model, row, static_cast<int>(figures) + 2), Shown(model, row, static_cast<int>(figures) + 1)};
            BoxTexts plan = base;
            plan[planner::Number(Box::Marketing)] = Shown(model, row, 0).toStdString();
            SCOPED_TRACE(testing::Message() << "round " << round << ", row " << row);
            report_from_table::ExpectSameReport(report_from_table::LinesOf(planner::ReportOf(plan).text),
                                                report_from_table::ReportLines(cells));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, SweepsAgainstTheReport, testing::Values(".", ","), trial_test::SeparatorName);

}  // namespace
