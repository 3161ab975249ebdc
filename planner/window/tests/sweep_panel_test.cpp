// The tab «Ряд значений» of the variants window, driven as a player drives
// it: the chart drawn from the numbers the table's model gives, its form
// as it stands and opens, a sweep with a condition (the plan whose loans
// stay within the ceiling in two pieces), the chart's points, pieces and
// gaps, the note of a price sweep, requests refused with nothing changed, a
// sweep shown out of date, «Найти», the chart saved, and every row held
// against `--report` of its boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/case_names/case_names.h"
#include "common/disk/tests/faulty_disk.h"
#include "common/text/decimal_separator.h"
#include "common/text_test/text_test.h"
#include "common/widget_test/file_dialogs.h"
#include "planner/plan/plan_file.h"
#include "planner/season/projection.h"
#include "planner/text/report_text.h"
#include "planner/text/tests/report_from_table.h"
#include "planner/window/sweep_chart.h"
#include "planner/window/sweep_model.h"
#include "planner/window/sweep_table.h"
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
    const char* periods = "1";
};

class Sweeps : public TabFixture<planner::SweepPanel, &planner::VariantsWindow::sweep> {
protected:
    QWidget* Form() { return &Panel(); }

    void Fill(const Request& request) {
        Control<QComboBox>("SweepBox")->setCurrentIndex(planner::Number(request.box) - 1);
        Control<QLineEdit>("SweepFirst")->setText(QString::fromUtf8(request.first));
        Control<QLineEdit>("SweepLast")->setText(QString::fromUtf8(request.last));
        Control<QLineEdit>("SweepStep")->setText(QString::fromUtf8(request.step));
        Control<QComboBox>("ConditionKind")->setCurrentIndex(request.condition);
        Control<QLineEdit>("SweepPeriods")->setText(QString::fromUtf8(request.periods));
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

    bool Visible(const char* label) { return !Control<QLabel>(label)->isHidden(); }
};

// ---------------------------------------------------------------------------
// The chart drawn from the table's model.

// A row of a sweep by hand: the figures' texts (with "," as the point), the
// warning, the estimate.
struct HandRow {
    double value;
    std::vector<std::pair<Figure, std::string>> figures;  // reached, with these texts
    bool overLimit = false;
    std::optional<std::string> rating;  // the estimate ran without a fault
    bool faulted = false;               // the report faulted before the figures not given
};

std::shared_ptr<const planner::Sweep> HandSweep(const std::vector<HandRow>& rows) {
    planner::Sweep sweep;
    sweep.plan = {Box::Production, rows.front().value, 0.5, rows.back().value, rows.size(), true};
    for (const HandRow& hand : rows) {
        planner::Evaluation evaluation;
        evaluation.separator = ",";
        for (const auto& [figure, text] : hand.figures) {
            evaluation.figures[planner::ReportFigureIndex(figure)] = text;
            evaluation.reached.set(planner::ReportFigureIndex(figure));
        }
        evaluation.loanLimitExceeded = hand.overLimit;
        if (hand.faulted) {
            evaluation.fault =
                planner::SheetFault{numeric::FaultKind::DivisionByZero, planner::Caption::UnitCost, 19, {}, 0, {}};
        }
        evaluation.ratingRan = !hand.faulted;
        if (hand.rating) {
            evaluation.rating = *hand.rating;
        } else if (!hand.faulted) {
            evaluation.ratingFault =
                planner::SheetFault{numeric::FaultKind::Overflow, planner::Caption::RatingTitle, 0, {}, 0, {}};
        }
        sweep.rows.push_back({hand.value, evaluation});
    }
    return std::make_shared<const planner::Sweep>(std::move(sweep));
}

// Three rows: every figure a number read with the row's separator; a fault
// before the net profit and the estimate; a net profit beyond the double
// range and an estimate that faulted. The revenue is a number in each row,
// a line of three points.
std::shared_ptr<const planner::Sweep> ThreeRows() {
    return HandSweep({
        {-0.5, {{Figure::Revenue, "7"}, {Figure::NetProfit, "1234,5"}}, true, "57", false},
        {0, {{Figure::Revenue, "8"}}, false, std::nullopt, true},
        {0.5, {{Figure::Revenue, "9"}, {Figure::NetProfit, "1E+400"}}, false, std::nullopt, false},
    });
}

std::optional<double> ChartCell(const planner::SweepModel& model, int row, int column) {
    const QVariant value = model.data(model.index(row, column), planner::SweepModel::kChartRole);
    return value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

TEST(SweepModelChart, GivesTheNumberOfEveryCellTheChartDraws) {
    planner::SweepModel model;
    model.SetSweep(ThreeRows(), {});
    using Column = std::vector<std::optional<double>>;
    const auto column = [&](int at) {
        Column cells;
        for (int row = 0; row < model.rowCount(); ++row) cells.push_back(ChartCell(model, row, at));
        return cells;
    };
    using planner::SweepModel;
    EXPECT_EQ(column(SweepModel::ValueColumn()), (Column{-0.5, 0, 0.5}));
    EXPECT_EQ(column(SweepModel::FigureColumn(Figure::Revenue)), (Column{7, 8, 9}));
    EXPECT_EQ(column(SweepModel::FigureColumn(Figure::NetProfit)), (Column{1234.5, std::nullopt, std::nullopt}));
    EXPECT_EQ(column(SweepModel::FigureColumn(Figure::RatingEstimate)), (Column{57, std::nullopt, std::nullopt}));
    EXPECT_EQ(column(SweepModel::LoanLimitColumn()), (Column{1, 0, 0}));
    // The columns are those the table shows the same figures in.
    EXPECT_EQ(model.headerData(SweepModel::FigureColumn(Figure::NetProfit), Qt::Horizontal, Qt::DisplayRole),
              "Чистая прибыль");
    EXPECT_EQ(model.data(model.index(0, SweepModel::FigureColumn(Figure::NetProfit)), Qt::DisplayRole), "1234,5");
}

TEST(SweepModelChart, TheChartDrawsTheRowsOfItsModelAndNoneOfAnEarlierSweep) {
    QWidget parent;
    planner::SweepModel model;
    planner::SweepChart chart(&parent, model);
    ASSERT_TRUE(chart.available());
    model.SetSweep(ThreeRows(), {});
    chart.Show(Figure::NetProfit, std::nullopt);
    // A point alone before the fault, nothing after it.
    EXPECT_EQ(chart.Pieces(), (std::vector<QList<QPointF>>{{{-0.5, 1234.5}}}));
    EXPECT_EQ(chart.OverLimit(), (QList<QPointF>{{-0.5, 1234.5}}));
    chart.Show(Figure::Revenue, 0.25);
    EXPECT_EQ(chart.Pieces(), (std::vector<QList<QPointF>>{{{-0.5, 7}, {0, 8}, {0.5, 9}}}));
    EXPECT_EQ(chart.EightyPercent(), 0.25);
    EXPECT_EQ(chart.RowAt(0.2), 1u);

    // A new sweep in the model: nothing of the last is drawn or named.
    model.SetSweep(HandSweep({{10, {{Figure::Revenue, "1"}}, false, "50", false},
                              {10.5, {{Figure::Revenue, "2"}}, false, "51", false}}),
                   {});
    EXPECT_TRUE(chart.Pieces().empty());
    EXPECT_FALSE(chart.RowAt(10).has_value());
    EXPECT_EQ(chart.PointText(0), "");
    chart.Show(Figure::Revenue, std::nullopt);
    EXPECT_EQ(chart.Pieces(), (std::vector<QList<QPointF>>{{{10, 1}, {10.5, 2}}}));
    // The value with the separator of the row's figures.
    EXPECT_EQ(chart.PointText(1), "«Производство» = 10,5: «Выручка» 2");
}

// Changing the figure leaves nothing of the last chart in the scene: the
// view's scene holds just what a chart drawn afresh for the same figure
// holds, at once, before any event is handled. Series removed from a chart
// that stays leave their items hidden in the scene until they are deleted,
// and the dots they drew on screen until the next full repaint.
TEST(SweepModelChart, ChangingTheFigureLeavesNothingOfTheLastChart) {
    planner::SweepModel model;
    model.SetSweep(ThreeRows(), {});
    QWidget changedParent, freshParent;
    for (QWidget* parent : {&changedParent, &freshParent}) parent->resize(600, 400);
    planner::SweepChart changed(&changedParent, model), fresh(&freshParent, model);
    ASSERT_TRUE(changed.available());
    for (planner::SweepChart* chart : {&changed, &fresh}) chart->widget()->resize(600, 400);
    changed.Show(Figure::NetProfit, 0.25);
    changed.Show(Figure::Revenue, std::nullopt);
    fresh.Show(Figure::Revenue, std::nullopt);
    EXPECT_EQ(changed.SceneItems(), fresh.SceneItems());
}

// The axes mark round numbers, written as the user's locale writes them,
// groups of digits included: swept values from 0 to 9999 are marked every
// 1000 (not at 2499.75), net profits from -15 million to 5 million every 5
// million, and values between -0.5 and 0.5 every tenth with a comma and no
// trailing zero.
TEST(SweepModelChart, MarksItsAxesAtRoundNumbersInTheLocalesWriting) {
    const common::ScopedLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    const QString group = QLocale(QLocale::Russian, QLocale::Russia).groupSeparator();
    const auto grouped = [&](const char* text) { return QString::fromUtf8(text).replace(' ', group); };
    QWidget parent;
    planner::SweepModel model;
    planner::SweepChart chart(&parent, model);
    ASSERT_TRUE(chart.available());
    model.SetSweep(HandSweep({{0, {{Figure::NetProfit, "-15000000"}}, false, "1", false},
                              {9999, {{Figure::NetProfit, "5000000"}}, false, "1", false}}),
                   {});
    chart.Show(Figure::NetProfit, std::nullopt);
    QStringList x, y;
    for (const char* mark : {"0", "1 000", "2 000", "3 000", "4 000", "5 000", "6 000", "7 000", "8 000", "9 000"}) {
        x << grouped(mark);
    }
    for (const char* mark :
         {"-20 000 000", "-15 000 000", "-10 000 000", "-5 000 000", "0", "5 000 000", "10 000 000"}) {
        y << grouped(mark);
    }
    EXPECT_EQ(chart.AxisLabels(Qt::Horizontal), x);
    EXPECT_EQ(chart.AxisLabels(Qt::Vertical), y);

    model.SetSweep(ThreeRows(), {});
    chart.Show(Figure::Revenue, std::nullopt);
    EXPECT_EQ(chart.AxisLabels(Qt::Horizontal),
              (QStringList{"-0,5", "-0,4", "-0,3", "-0,2", "-0,1", "0", "0,1", "0,2", "0,3", "0,4", "0,5"}));
}

// The form's controls in the order of the focus chain, which Tab follows
// (and in which they are the panel's children), each where it stands.
TEST_F(Sweeps, LayTheirFormOutAsEver) {
    QWidget* panel = &Panel();
    const QStringList expected = {
        "QLabel  «Поле» line 0 grid 0,0 1×1",
        "QComboBox SweepBox «Поле» line 0 grid 0,1 1×1",
        "QLabel  «От» line 0 grid 0,2 1×1",
        "QLineEdit SweepFirst «От» line 0 grid 0,3 1×1",
        "QLabel  «До» line 0 grid 0,4 1×1",
        "QLineEdit SweepLast «До» line 0 grid 0,5 1×1",
        "QComboBox SweepSpacing «Шаг» line 0 grid 0,6 1×1",
        "QLineEdit SweepStep «Шаг» line 0 grid 0,7 1×1",
        "QLabel  «Остальные поля из» line 0 grid 1,0 1×1",
        "QComboBox SweepVariant «Остальные поля из» line 0 grid 1,1 1×1",
        "QLabel  «Условие» line 0 grid 1,2 1×1",
        "QComboBox ConditionKind «Условие» line 0 grid 1,3 1×2",
        "QComboBox ConditionFigure «Условие» line 0 grid 1,5 1×2",
        "QLineEdit ConditionBound «Условие» line 0 grid 1,7 1×1",
        "QPushButton RunSweep «Рассчитать ряд» line 0 grid 0,8 2×1",
        "QLabel  «Точность» line 0 grid 2,0 1×1",
        "QLineEdit RefinePrecision «Точность» line 0 grid 2,1 1×1",
        "QPushButton Refine «Уточнить» line 0 grid 2,2 1×2",
        "QPushButton SeekValue «Подбор значения…» line 0 grid 2,4 1×3",
        "QLabel  «Периодов вперёд» line 0 grid 3,0 1×1",
        "QLineEdit SweepPeriods «Периодов вперёд» line 0 grid 3,1 1×1",
        "QLabel SweepBusy «» line 1",
        "QLabel SweepStale «» line 2",
        "QLabel SweepShown «» line 3",
        "QLabel SweepNote «» line 4",
        "QLabel SweepIntervals «» line 5",
        "QLabel  «На графике» line 6 bar 0 stretch 0",
        "QComboBox ChartedFigure «На графике» line 6 bar 1 stretch 0",
        "QComboBox FindExtreme «Найти» line 6 bar 2 stretch 0",
        "QPushButton Find «Найти» line 6 bar 3 stretch 0",
        "QLabel FindResult «» line 6 bar 4 stretch 1",
        "QPushButton SaveChart «Сохранить график…» line 6 bar 5 stretch 0",
        "QSplitter SweepSplit «» line 7",
    };
    EXPECT_EQ(DescribedFocusChain(), expected);
    QStringList children;
    for (QObject* child : panel->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget != nullptr && !widget->isWindow())
            children << Described(panel, widget);
    }
    EXPECT_EQ(children, expected);
}

// What the form holds before anything is typed or chosen.
TEST_F(Sweeps, OpenWithTheirFormFilledAsEver) {
    const auto items = [this](const char* name) {
        QStringList texts;
        auto* combo = Control<QComboBox>(name);
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        return texts;
    };
    EXPECT_EQ(items("SweepBox").size(), 27);
    EXPECT_EQ(items("SweepBox")[2], "Цена");
    EXPECT_EQ(Control<QComboBox>("SweepBox")->currentText(), "Производство");
    EXPECT_EQ(Control<QLineEdit>("SweepFirst")->text(), "0");
    EXPECT_EQ(Control<QLineEdit>("SweepLast")->text(), "1000");
    EXPECT_EQ(items("SweepSpacing"), (QStringList{"Шаг", "Число значений"}));
    EXPECT_EQ(Control<QLineEdit>("SweepStep")->text(), "25");
    EXPECT_EQ(Control<QLineEdit>("SweepPeriods")->text(), "1");
    EXPECT_EQ(items("SweepVariant"), QStringList{"полей планировщика"});
    EXPECT_EQ(items("ConditionKind"),
              (QStringList{"без условия", "не меньше (≥)", "не больше (≤)", "без превышения предела займа"}));
    EXPECT_EQ(Control<QComboBox>("ConditionKind")->currentIndex(), 0);
    for (const char* figures : {"ConditionFigure", "ChartedFigure"}) {
        EXPECT_EQ(items(figures).size(), static_cast<qsizetype>(planner::SweepFigures().size())) << figures;
        EXPECT_EQ(items(figures).front(), "Выручка") << figures;
        EXPECT_EQ(Control<QComboBox>(figures)->currentText(), "Чистая прибыль") << figures;
    }
    EXPECT_EQ(Control<QLineEdit>("ConditionBound")->text(), "");
    // No condition, so neither its figure nor its bound is to be set.
    EXPECT_FALSE(Control<QComboBox>("ConditionFigure")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>("ConditionBound")->isEnabled());
    EXPECT_EQ(items("FindExtreme"), (QStringList{"наибольшее", "наименьшее"}));
    EXPECT_FALSE(Control<QPushButton>("SaveChart")->isEnabled());
    for (const char* button : {"RunSweep", "Find", "SaveChart"}) {
        EXPECT_FALSE(Control<QPushButton>(button)->autoDefault()) << button;
    }
    EXPECT_TRUE(Control<QLabel>("SweepBusy")->isHidden());
    EXPECT_EQ(Text("SweepBusy"), "Идёт расчёт ряда…");
    EXPECT_TRUE(Control<QLabel>("SweepStale")->isHidden());
    EXPECT_EQ(Text("SweepStale"), planner::StaleSweepText());
    EXPECT_FALSE(Control<QLabel>("SweepShown")->isHidden());
    EXPECT_EQ(Text("SweepShown"), "Ряд ещё не рассчитан: задайте поле и значения и нажмите «Рассчитать ряд».");
    EXPECT_TRUE(Control<QLabel>("SweepNote")->isHidden());
    EXPECT_TRUE(Text("SweepNote").startsWith("Цена меняется"));
    EXPECT_EQ(Text("SweepIntervals"), "");
    for (const char* notice :
         {"SweepBusy", "SweepStale", "SweepShown", "SweepNote", "SweepIntervals", "FindResult", "SweepPoint"}) {
        EXPECT_TRUE(Control<QLabel>(notice)->wordWrap()) << notice;
        EXPECT_EQ(Control<QLabel>(notice)->textInteractionFlags(), Qt::TextSelectableByMouse) << notice;
    }
}

// Every control of the request marks a sweep shown out of date when it
// changes; what is charted and which extreme is found do not.
TEST_F(Sweeps, MarkTheRowsShownStaleByEveryControlOfTheRequest) {
    Keep({{"пример", WorkedExample()}, {"другой", WorkedExample()}});
    Control<QLineEdit>("ConditionBound")->setText("0");
    Run({Box::Production, "0", "100", "50", 1});
    ASSERT_FALSE(Visible("SweepStale"));
    for (const char* combo : {"SweepBox", "SweepSpacing", "SweepVariant", "ConditionKind", "ConditionFigure",
                              "ChartedFigure", "FindExtreme"}) {
        auto* choice = Control<QComboBox>(combo);
        const int was = choice->currentIndex();
        choice->setCurrentIndex(was == 0 ? 1 : 0);
        const bool request = std::string_view(combo) != "ChartedFigure" && std::string_view(combo) != "FindExtreme";
        EXPECT_EQ(Visible("SweepStale"), request) << combo;
        choice->setCurrentIndex(was);
        EXPECT_FALSE(Visible("SweepStale")) << combo;
    }
    for (const char* field : {"SweepFirst", "SweepLast", "SweepStep", "ConditionBound", "SweepPeriods"}) {
        auto* edit = Control<QLineEdit>(field);
        const QString was = edit->text();
        edit->setText(was + QStringLiteral("5"));
        EXPECT_TRUE(Visible("SweepStale")) << field;
        // Return runs the sweep of the form as it stands.
        QSignalSpy shown(&Panel(), &planner::SweepPanel::shown);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(shown.wait(5000)) << field;
        EXPECT_FALSE(Visible("SweepStale")) << field;
        edit->setText(was);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(shown.wait(5000)) << field;
    }
}

TEST_F(Sweeps, ListBothPiecesWhereTheLoansStayWithinTheCeiling) {
    Keep({{"потолок", CeilingPlan()}});
    const planner::Sweep& sweep = Run({Box::Production, "0", "1000", "25", 3});
    ASSERT_EQ(sweep.rows.size(), 41u);
    EXPECT_EQ(Text("SweepIntervals"),
              "Условие выполняется при значениях: от 0 до 50 (3 значения); от 725 до 825 (5 значений).");
    EXPECT_EQ(Text("SweepShown"),
              "«Производство»: от 0 до 1000, шаг 25 (41 значение); остальные поля из «потолок»; "
              "условие: без превышения предела займа");
    // The rows where it holds are shaded, the others not.
    const planner::SweepModel& model = *Panel().model();
    for (int row = 0; row < 41; ++row) {
        const bool within = row <= 2 || (row >= 29 && row <= 33);
        EXPECT_EQ(model.data(model.index(row, 1), Qt::BackgroundRole).isValid(), within) << row;
        EXPECT_EQ(Shown(model, row, planner::SweepModel::LoanLimitColumn()),
                  within ? "не превышен" : "Превышен предел займа!!!")
            << row;
        // The headroom says the same by its sign: at least 0 within, below 0 over.
        const std::string headroom = Shown(model, row, planner::SweepModel::LoanLimitColumn() + 1).toStdString();
        EXPECT_EQ(headroom.starts_with('-'), !within) << row << ": " << headroom;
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

// «Уточнить»: each end between a row that holds and one that fails moves
// to the last value that holds, one precision short of a value that fails,
// each checked against a fresh report; an end at the sweep's first row
// stays.
TEST_F(Sweeps, RefineEachEndToAValueThatHoldsBesideOneThatFails) {
    Keep({{"потолок", CeilingPlan()}});
    Run({Box::Production, "0", "1000", "25", 3});
    const auto within = [](double production) {
        const planner::Evaluation fresh = planner::EvaluateVariant(
            With(CeilingPlan(), Box::Production, planner::SweepValueText(production)), common::DecimalSeparator());
        return planner::Holds(fresh, {planner::ConditionKind::WithinLoanLimit});
    };
    for (const auto& [typed, precision] : {std::pair{"", 1.0}, std::pair{"0.25", 0.25}}) {
        SCOPED_TRACE(typed);
        Control<QLineEdit>("RefinePrecision")->setText(QString::fromUtf8(typed));
        QSignalSpy refined(&Panel(), &planner::SweepPanel::refined);
        Control<QPushButton>("Refine")->click();
        ASSERT_TRUE(refined.wait(10000));
        const QRegularExpression shape(QStringLiteral(
            "^Условие выполняется при значениях: от 0 до (\\S+); от (\\S+) до (\\S+) \\(концы уточнены с точностью "
            "(\\S+)\\)\\.$"));
        const QRegularExpressionMatch match = shape.match(Text("SweepIntervals"));
        ASSERT_TRUE(match.hasMatch()) << Text("SweepIntervals").toStdString();
        const auto value = [&](int n) { return std::stod(match.captured(n).replace(',', '.').toStdString()); };
        EXPECT_EQ(value(4), precision);
        const double firstLast = value(1), secondFirst = value(2), secondLast = value(3);
        // Between the rows: 50 holds and 75 fails, 700 fails and 725
        // holds, 825 holds and 850 fails.
        EXPECT_GE(firstLast, 50);
        EXPECT_LT(firstLast, 75);
        EXPECT_GT(secondFirst, 700);
        EXPECT_LE(secondFirst, 725);
        EXPECT_GE(secondLast, 825);
        EXPECT_LT(secondLast, 850);
        EXPECT_TRUE(within(firstLast));
        EXPECT_FALSE(within(firstLast + precision));
        EXPECT_TRUE(within(secondFirst));
        EXPECT_FALSE(within(secondFirst - precision));
        EXPECT_TRUE(within(secondLast));
        EXPECT_FALSE(within(secondLast + precision));
    }
}

// A «Уточнить» asked again before the first ends is the one shown, even when
// the first, much finer, ends after it.
TEST_F(Sweeps, ShowTheLastRefinementAskedFor) {
    Keep({{"потолок", CeilingPlan()}});
    Run({Box::Production, "0", "1000", "25", 3});
    Control<QLineEdit>("RefinePrecision")->setText(QStringLiteral("0.0000001"));
    Control<QPushButton>("Refine")->click();
    Control<QLineEdit>("RefinePrecision")->setText(QStringLiteral("1"));
    QSignalSpy refined(&Panel(), &planner::SweepPanel::refined);
    Control<QPushButton>("Refine")->click();
    ASSERT_TRUE(refined.wait(10000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Panel().refining(); }, 10000));
    QTest::qWait(50);  // whatever the first one's end would show
    EXPECT_EQ(refined.size(), 1);
    EXPECT_TRUE(Text("SweepIntervals").endsWith(QStringLiteral("(концы уточнены с точностью 1).")))
        << Text("SweepIntervals").toStdString();
}

// A precision that is no positive number is refused, and the intervals
// stay as they were.
TEST_F(Sweeps, RefuseAPrecisionThatIsNoPositiveNumber) {
    Keep({{"потолок", CeilingPlan()}});
    Run({Box::Production, "0", "1000", "25", 3});
    const QString before = Text("SweepIntervals");
    for (const char* typed : {"0", "-1", "точно"}) {
        SCOPED_TRACE(typed);
        Control<QLineEdit>("RefinePrecision")->setText(QString::fromUtf8(typed));
        Control<QPushButton>("Refine")->click();
        common::Settle();
        auto* message = Window().findChild<QMessageBox*>("SweepMessage");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), QStringLiteral("«Точность»: «%1» — не положительное число. Введите точность больше "
                                                  "нуля, например 1 или 0,01.")
                                       .arg(QString::fromUtf8(typed)));
        message->button(QMessageBox::Ok)->click();
        common::Settle();
        EXPECT_FALSE(Panel().refining());
        EXPECT_EQ(Text("SweepIntervals"), before);
    }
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
              QStringLiteral("Наибольшее значение «Чистая прибыль»: %1 при «Производство» = 825 (среди значений, где "
                             "выполняется условие).")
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

// In a comma locale every number the sweep shows is written with a comma,
// as the report's figures are: the first column, the status line, the
// intervals, the mouse-over line and the form filled from a plan.
TEST_F(Sweeps, WriteEveryNumberWithTheLocalesSeparator) {
    const common::ScopedLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    Keep({{"пример", WorkedExample()}});
    Run({Box::Price, "40,5", "42", "0.5", 0});
    const planner::SweepModel& model = *Panel().model();
    EXPECT_EQ(Shown(model, 0, 0), "40,5");
    EXPECT_EQ(Shown(model, 0, 1 + static_cast<int>(planner::ReportFigureIndex(Figure::PriceEcho))), "40,5");
    EXPECT_EQ(Text("SweepShown"), "«Цена»: от 40,5 до 42, шаг 0,5 (4 значения); остальные поля из «пример»");
    EXPECT_EQ(Text("SweepIntervals"), "Отчёт рассчитан без ошибки при значениях: от 40,5 до 42 (4 значения).");
    EXPECT_TRUE(Panel().chart()->PointText(2).startsWith("«Цена» = 41,5: "))
        << Panel().chart()->PointText(2).toStdString();

    planner::PlanTrials trials = planner().document().trials();
    trials.sweep->request = {Box::Price, 0.25, 1.75, planner::SweepSpacing::Step, 0.5};
    planner().document().SetTrials(trials);
    EXPECT_EQ(Control<QLineEdit>("SweepFirst")->text(), "0,25");
    EXPECT_EQ(Control<QLineEdit>("SweepLast")->text(), "1,75");
    EXPECT_EQ(Control<QLineEdit>("SweepStep")->text(), "0,5");
}

// A chart of the loans draws the ceiling each row's report tested them
// against: a sweep of the main loan limit raises it row by row (the extra
// limit of 5000 and 10 on top); a chart of another figure draws none.
TEST_F(Sweeps, DrawTheLoanCeilingBesideTheLoans) {
    Keep({{"потолок", With(CeilingPlan(), Box::Production, "700")}});
    Control<QComboBox>("ChartedFigure")->setCurrentIndex(static_cast<int>(planner::ReportFigureIndex(Figure::Loans)));
    Run({Box::MainLoanLimit, "10000", "12000", "1000", 0});
    const planner::SweepModel& model = *Panel().model();
    EXPECT_EQ(model.data(model.index(1, planner::SweepModel::LoanLimitColumn()), planner::SweepModel::kCeilingRole),
              16010.0);
    EXPECT_FALSE(model.data(model.index(1, 1), planner::SweepModel::kCeilingRole).isValid());
    EXPECT_EQ(Panel().chart()->CeilingPieces(),
              (std::vector<QList<QPointF>>{{{10000, 15010}, {11000, 16010}, {12000, 17010}}}));
    Control<QComboBox>("ChartedFigure")
        ->setCurrentIndex(static_cast<int>(planner::ReportFigureIndex(Figure::NetProfit)));
    EXPECT_TRUE(Panel().chart()->CeilingPieces().empty());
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

// The table copies the rows selected as tab-separated text with the
// columns' headers, by Ctrl+C and by its context menu; Ctrl+A selects every
// row; the swept value's column stays in view when the table is scrolled
// across; the note and the warning are seen whole.
TEST_F(Sweeps, CopyTheirRowsWithHeadersAndKeepTheValuesInView) {
    Keep({{"пример", WorkedExample()}});
    const planner::Sweep& sweep = Run({Box::Production, "500", "600", "50", 0});
    auto* table = qobject_cast<planner::SweepTable*>(Panel().table());
    ASSERT_NE(table, nullptr);
    const QStringList all = report_from_table::LinesOf(planner::SweepText(sweep));
    ASSERT_EQ(all.size(), 4);
    QClipboard* clipboard = QGuiApplication::clipboard();

    Window().show();
    Child<QTabWidget>(&Window(), "Tabs")->setCurrentIndex(1);
    table->setFocus();
    table->selectRow(2);
    table->selectionModel()->select(table->model()->index(0, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    clipboard->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(report_from_table::LinesOf(clipboard->text()), (QStringList{all[0], all[1], all[3]}));

    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    QAction* copy = nullptr;
    for (QAction* action : table->actions()) {
        if (action->objectName() == "CopyRows") copy = action;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(table->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(copy->text(), "Копировать");
    clipboard->clear();
    copy->trigger();
    EXPECT_EQ(clipboard->text(), planner::SweepText(sweep));

    // Scrolled to the last column, the values stay in view over the others.
    common::Settle();
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    common::Settle();
    QTableView* values = table->frozen();
    EXPECT_TRUE(values->isVisible());
    EXPECT_FALSE(values->isColumnHidden(0));
    EXPECT_TRUE(values->isColumnHidden(1));
    EXPECT_EQ(values->columnWidth(0), table->columnWidth(0));
    EXPECT_EQ(values->geometry().left(), table->verticalHeader()->width() + table->frameWidth());
    EXPECT_TRUE(values->viewport()->rect().contains(values->visualRect(values->model()->index(0, 0))));
    EXPECT_EQ(values->model()->data(values->model()->index(0, 0)).toString(), "500");

    const auto note = static_cast<int>(planner::SweepColumns().size()) - 1;
    for (const int column : {note, note - 1}) {
        const QString longest = planner::SweepColumnLongest(planner::SweepColumns()[static_cast<std::size_t>(column)]);
        EXPECT_GE(table->columnWidth(column), table->fontMetrics().horizontalAdvance(longest)) << column;
    }
    clipboard->clear();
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
    EXPECT_EQ(MessageOnPressing(Control<QPushButton>("RunSweep"), &Window(), "SweepMessage"),
              QString::fromUtf8(GetParam().message));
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
                    "Больше 10 000 значений: увеличьте шаг или уменьшите число значений."},
        RefusedCase{"periods out of zero", {Box::Production, "0", "100", "50", 0, "0"},
                    "«Периодов вперёд»: «0» — не целое число от 1 до 50. Введите, например, 3: показатели третьего периода."},
        RefusedCase{"periods out beyond fifty", {Box::Production, "0", "100", "50", 0, "51"},
                    "«Периодов вперёд»: «51» — не целое число от 1 до 50. Введите, например, 3: показатели третьего периода."},
        RefusedCase{"fractional periods out", {Box::Production, "0", "100", "50", 0, "2,5"},
                    "«Периодов вперёд»: «2,5» — не целое число от 1 до 50. Введите, например, 3: показатели третьего периода."}),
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
    ExpectToFollowItsVariant(
        "SweepVariant", "SweepStale",
        [this] {
            Control<QComboBox>("SweepVariant")->setCurrentIndex(1);
            Run({Box::Production, "0", "100", "50", 0});
        },
        [](const planner::PlanTrials& trials) { return trials.sweep->variant; });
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
    const bool deleting = std::string(GetParam().button) == "Delete";
    if (deleting) AnswerDelete(&window, true);
    EXPECT_EQ(planner().document().trials().variants.size(), deleting ? 2u : 3u);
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
    ASSERT_TRUE(RunsEnded());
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

// ---------------------------------------------------------------------------
// The chart saved.

const QString kTitle = QStringLiteral("Чистая прибыль по полю «Производство»\nОстальные поля из «потолок»");

// A chart saved is a picture for a document, drawn afresh: 1600 × 900 at a
// pixel ratio of 1, twice that at 2, not the 917 × 285 of the window; the
// title's lines above the chart (an SVG holds them as text); the chart on
// screen keeps its size.
TEST_F(Sweeps, SaveTheChartAsAPictureForADocumentWithItsTitle) {
    Keep({{"потолок", CeilingPlan()}});
    Run({Box::Production, "0", "1000", "25", 3});
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const planner::SweepChart& chart = *Panel().chart();
    const QSize onScreen = chart.widget()->size();
    for (const qreal ratio : {1.0, 2.0}) {
        const QString png = folder.filePath(QStringLiteral("chart %1.png").arg(ratio));
        ASSERT_EQ(chart.Save(png, planner::ChartFormat::Png, kTitle, ratio), "");
        const QImage image(png);
        EXPECT_EQ(image.size(), QSize(1600, 900) * ratio);
        // The picture is the chart's, not a blank page: the rows over the
        // ceiling are drawn in red.
        bool red = false;
        for (int y = 0; y < image.height() && !red; y += 2) {
            for (int x = 0; x < image.width() && !red; x += 2) {
                const QColor colour = image.pixelColor(x, y);
                red = colour.red() > 150 && colour.green() < 60 && colour.blue() < 60;
            }
        }
        EXPECT_TRUE(red);
    }
    const QString svg = folder.filePath("chart.svg");
    ASSERT_EQ(chart.Save(svg, planner::ChartFormat::Svg, kTitle), "");
    const QByteArray text = common::ReadAll(svg);
    EXPECT_TRUE(text.startsWith("<?xml") || text.contains("<svg")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(R"(viewBox="0 0 1600 900")"));
    EXPECT_TRUE(text.contains("<title>Чистая прибыль по полю «Производство»"));
    EXPECT_TRUE(text.contains(">Остальные поля из «потолок»<")) << "the title's second line is drawn";
    EXPECT_TRUE(text.contains(">Производство<")) << "the axis's title is drawn";
    EXPECT_EQ(chart.widget()->size(), onScreen);
}

// What a save of the chart meets on the way to the disk. The chart is
// written as plans are: into a temporary file beside it, every write and
// the close checked, synced, read back, renamed over it; a disk full at
// once or after 4,096 bytes (as a 64 KB tmpfs was), a read-only file
// system, a folder of the name, a folder that is not there: each says why
// in Russian, naming the file, leaves a file that was there byte for byte
// and no temporary file.
struct DiskCase {
    std::string what;
    std::function<void(common::FaultyDisk&)> fault;  // none: the disk as it is
    const char* name;                                // of the file saved, in the test's folder
    QString reason;                                  // with %1 for the test's folder
};

void PrintTo(const DiskCase& c, std::ostream* os) { *os << c.what; }

class ChartOnADisk : public Sweeps, public testing::WithParamInterface<DiskCase> {};

TEST_P(ChartOnADisk, FailsWithTheReasonAndKeepsTheOldFile) {
    const DiskCase& c = GetParam();
    Keep({{"потолок", CeilingPlan()}});
    Run({Box::Production, "0", "1000", "25", 0});
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir("chart.svg"));  // a folder of that name
    const QString path = folder.filePath(QString::fromLatin1(c.name));
    const QByteArray old = "old picture, as it was";
    const bool existed = QString::fromLatin1(c.name) == "old.png";
    if (existed) common::WriteAll(path, old);
    QString failure;
    {
        common::FaultyDisk disk;
        if (c.fault) c.fault(disk);
        failure = Panel().chart()->Save(path, planner::ChartFormat::Png, kTitle);
    }
    EXPECT_EQ(failure, QStringLiteral("Не удалось сохранить график «%1»: %2.").arg(path, c.reason.arg(folder.path())));
    if (existed) {
        EXPECT_EQ(common::ReadAll(path), old);
    }
    QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, existed ? QStringList({"chart.svg", "old.png"}) : QStringList{"chart.svg"});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartOnADisk,
    testing::Values(
        DiskCase{"a full disk over an old file", [](common::FaultyDisk& disk) { disk.FailWritesBeyond(0, ENOSPC); },
                 "old.png", "на диске нет места (при записи). Файл на диске остался прежним"},
        DiskCase{"a disk full after 4096 bytes", [](common::FaultyDisk& disk) { disk.FailWritesBeyond(4096, ENOSPC); },
                 "old.png", "на диске нет места (при записи). Файл на диске остался прежним"},
        DiskCase{"a full disk and no old file", [](common::FaultyDisk& disk) { disk.FailWritesBeyond(0, ENOSPC); },
                 "new.png", "на диске нет места (при записи)"},
        DiskCase{"a close that fails", [](common::FaultyDisk& disk) { disk.Fail(common::FaultyDisk::Call::Close, EIO); },
                 "old.png", "ошибка ввода-вывода (при закрытии). Файл на диске остался прежним"},
        DiskCase{"a read-only file system", [](common::FaultyDisk& disk) { disk.ReadOnly(); },
                 "old.png", "файловая система только для чтения. Файл на диске остался прежним"},
        DiskCase{"a folder of the name", nullptr, "chart.svg", "это папка"},
        DiskCase{"a folder that is not there", nullptr, "no/chart.png", "папки «%1/no» нет"}),
    common::NameOf<DiskCase>);
// clang-format on

// "Сохранить график…" with Qt's own dialog, answered from a timer: each
// tick until `answer` says it is done, or ten seconds, after which whatever
// is still open goes and the test fails.
void SaveChartAnswering(planner::SweepPanel& panel, const std::function<bool(QFileDialog&)>& answer) {
    bool done = false;
    common::AnswerFileDialogs([&] { Child<QPushButton>(&panel, "SaveChart")->click(); },
                              [&](QFileDialog& dialog, int ticks) {
                                  if (!done && ticks > 5) done = answer(dialog);  // the dialog has listed its folder
                              });
}

struct FolderCase {
    std::string what;
    QStringList folders;  // made in the home folder
    QString proposed;     // the folder the dialog starts in, in the home folder
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.what; }

class ChartDialog : public Sweeps, public testing::WithParamInterface<FolderCase> {};

// With no pictures or documents folder, the dialog proposed the file name
// "Pictures" in the home folder. It starts in a folder that is there, the
// pictures folder first, and proposes a name of the chart: the plan's name
// and the period, the figure and the box.
TEST_P(ChartDialog, ProposesTheChartsNameInAFolderThatIsThere) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString home = folder.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home));
    for (const QString& made : GetParam().folders) ASSERT_TRUE(QDir(home).mkpath(made));
    const common::ScopedVariable homeVariable("HOME", home.toUtf8());
    const common::ScopedVariable config("XDG_CONFIG_HOME", QByteArray());
    const QString plan = folder.filePath("сезон.zplan");
    ASSERT_EQ(planner::SavePlanFile(plan, planner::PlanBoxesOf(CeilingPlan())).failure, "");
    ASSERT_TRUE(planner().OpenPlan(plan));
    Keep({{"потолок", CeilingPlan()}});
    Run({Box::Production, "0", "1000", "25", 0});
    QString started, name;
    SaveChartAnswering(Panel(), [&](QFileDialog& dialog) {
        started = dialog.directory().absolutePath();
        name = Child<QLineEdit>(&dialog, "fileNameEdit")->text();
        dialog.reject();
        return true;
    });
    EXPECT_EQ(started, QDir(home).filePath(GetParam().proposed));
    EXPECT_EQ(name, "сезон, период 3 — Чистая прибыль по Производство.png");
    EXPECT_EQ(Panel().ProposedChartName(), "сезон, период 3 — Чистая прибыль по Производство");
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartDialog,
                         testing::Values(FolderCase{"no pictures or documents folder", {}, ""},
                                         FolderCase{"a documents folder only", {"Documents"}, "Documents"},
                                         FolderCase{"both", {"Documents", "Pictures"}, "Pictures"}),
                         common::NameOf<FolderCase>);

// Typing "chart" over an existing chart.png replaced it without a word:
// the suffix was added after the dialog returned. The dialog adds it
// itself, and asks about the file it will write; "No" keeps it, "Yes"
// writes the chart there, a PNG.
TEST_F(Sweeps, TheSaveDialogAsksAboutTheFileItWillWrite) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString home = folder.filePath("home");
    ASSERT_TRUE(QDir(home).mkpath("Pictures"));
    const common::ScopedVariable homeVariable("HOME", home.toUtf8());
    const common::ScopedVariable config("XDG_CONFIG_HOME", QByteArray());
    const QString old = QDir(home).filePath("Pictures/chart.png");
    common::WriteAll(old, "old chart");
    Keep({{"потолок", CeilingPlan()}});
    Run({Box::Production, "0", "1000", "25", 0});
    for (const QMessageBox::StandardButton reply : {QMessageBox::No, QMessageBox::Yes}) {
        QString question;
        int step = 0;
        SaveChartAnswering(Panel(), [&](QFileDialog& dialog) {
            if (step == 0) {
                Child<QLineEdit>(&dialog, "fileNameEdit")->setText("chart");
                QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
                step = 1;
                return false;
            }
            auto* replace = dialog.findChild<QMessageBox*>();
            if (replace == nullptr || !replace->isVisible()) return false;
            question = replace->text();
            replace->button(reply)->click();
            if (reply == QMessageBox::No) QMetaObject::invokeMethod(&dialog, "reject", Qt::QueuedConnection);
            return true;
        });
        EXPECT_TRUE(question.contains("chart.png")) << question.toStdString();
        if (reply == QMessageBox::No) {
            EXPECT_EQ(common::ReadAll(old), "old chart");
        } else {
            EXPECT_TRUE(common::ReadAll(old).startsWith("\x89PNG"));
        }
    }
    EXPECT_EQ(QDir(home).entryList({"*"}, QDir::Files | QDir::Hidden, QDir::Name), QStringList{});
    EXPECT_EQ(QDir(home + "/Pictures").entryList(QDir::Files | QDir::Hidden), QStringList{"chart.png"});
}

// The worked example as the third period of a season, whose carry reads
// its period's number.
BoxTexts InASeason() { return With(With(WorkedExample(), Box::PeriodNumber, "3"), Box::PeriodZeroProfit, "1000"); }

// Three periods out, each row is the third period of the projection of its
// boxes with the same decisions, every figure of it, and the chart draws
// that period's figure; the line above the table says how far out. A sweep
// that still evaluated the open period, or the second, shows here: the
// projection's periods differ on this plan.
TEST_F(Sweeps, ShowEachValuesFiguresSeveralPeriodsOut) {
    const BoxTexts base = InASeason();
    Keep({{"сезон", base}});
    const planner::Sweep& sweep = Run({Box::Production, "0", "1000", "250", 0, "3"});
    ASSERT_EQ(sweep.rows.size(), 5u);
    const planner::SweepModel& model = *Panel().model();
    const std::string separator = common::DecimalSeparator();
    const std::vector<QList<QPointF>> pieces = Panel().chart()->Pieces();
    int differing = 0;
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        const BoxTexts boxes = With(base, Box::Production, std::to_string(250 * row));
        const planner::Projection projection = planner::Project(boxes, 3, separator);
        ASSERT_EQ(projection.periods.size(), 3u);
        const planner::Evaluation& third = projection.periods[2].evaluation;
        const std::span<const planner::SweepColumn> columns = planner::SweepColumns();
        for (std::size_t k = 0; k < columns.size(); ++k) {
            if (columns[k].kind != planner::SweepColumn::Kind::Figure || columns[k].figure == Figure::RatingEstimate)
                continue;
            EXPECT_EQ(Shown(model, row, static_cast<int>(k)), QString::fromStdString(third.Text(columns[k].figure)))
                << planner::FigureCaption(columns[k].figure).toStdString();
        }
        differing += third.Text(Figure::NetProfit) != projection.periods[0].evaluation.Text(Figure::NetProfit) &&
                     third.Text(Figure::NetProfit) != projection.periods[1].evaluation.Text(Figure::NetProfit);
        bool charted = false;
        for (const QList<QPointF>& piece : pieces) {
            for (const QPointF& point : piece) {
                if (point.x() != 250.0 * row) continue;
                charted = true;
                EXPECT_EQ(QString::number(point.y(), 'g', 15), QString::fromStdString(third.Text(Figure::NetProfit)));
            }
        }
        EXPECT_TRUE(charted || third.fault);
    }
    EXPECT_GT(differing, 0) << "the third period differs from the first two somewhere";
    EXPECT_TRUE(Text("SweepShown").endsWith("; через 3 периода")) << Text("SweepShown").toStdString();
    // One period out is the open period itself, and says nothing of periods.
    Run({Box::Production, "0", "1000", "250", 0, "1"});
    EXPECT_FALSE(Text("SweepShown").contains("через")) << Text("SweepShown").toStdString();
    EXPECT_EQ(Shown(model, 1, 1),
              QString::fromStdString(planner::EvaluateVariant(With(base, Box::Production, "250"), separator)
                                         .Text(planner::SweepColumns()[1].figure)));
}

// The plan keeps the periods out with the sweep: a run several periods out
// is a change of the sweep's settings, and a plan's periods come into the
// form.
TEST_F(Sweeps, KeepTheirPeriodsOutInThePlan) {
    Keep({{"сезон", InASeason()}});
    Run({Box::Production, "0", "100", "50", 0, "4"});
    ASSERT_TRUE(planner().document().trials().sweep.has_value());
    EXPECT_EQ(planner().document().trials().sweep->periods, 4u);
    EXPECT_TRUE(planner().document().Unsaved().sweep);
    planner::PlanTrials opened = planner().document().trials();
    opened.sweep->periods = 12;
    planner().document().SetTrials(opened);
    EXPECT_EQ(Control<QLineEdit>("SweepPeriods")->text(), "12");
    EXPECT_TRUE(Visible("SweepStale"));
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
