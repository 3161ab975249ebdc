// The tab «Таблица двух полей»: each cell is the figure of a fresh report
// of the base with both values written in; the colours follow the figures
// and the legend names their ends; the cells where the condition fails are
// greyed and «Найти» picks the best of the others; the copy is the table
// as shown; a request that makes no table is refused and changes nothing;
// a table is cancelled or superseded and never shown then; the plan keeps
// the table's settings.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QThreadPool>

#include <optional>
#include <string>
#include <vector>

#include "common/case_names/case_names.h"
#include "common/text/decimal_separator.h"
#include "planner/season/projection.h"
#include "planner/trial/condition.h"
#include "planner/window/grid_model.h"
#include "planner/window/grid_panel.h"
#include "planner/window/tests/variants_fixture.h"

// Inside the planner's namespace, so that its names need no using list.
namespace planner {
namespace {

using trial_test::With;
using trial_test::WorkedExample;

struct Values {
    Box box;
    const char* first;
    const char* last;
    const char* step;
};

class Grids : public TabFixture<planner::GridPanel, &planner::VariantsWindow::grid> {
protected:
    void Fill(const Values& rows, const Values& columns) {
        Control<QComboBox>("GridRowBox")->setCurrentIndex(planner::Number(rows.box) - 1);
        Control<QLineEdit>("GridRowFirst")->setText(QString::fromUtf8(rows.first));
        Control<QLineEdit>("GridRowLast")->setText(QString::fromUtf8(rows.last));
        Control<QLineEdit>("GridRowStep")->setText(QString::fromUtf8(rows.step));
        Control<QComboBox>("GridColumnBox")->setCurrentIndex(planner::Number(columns.box) - 1);
        Control<QLineEdit>("GridColumnFirst")->setText(QString::fromUtf8(columns.first));
        Control<QLineEdit>("GridColumnLast")->setText(QString::fromUtf8(columns.last));
        Control<QLineEdit>("GridColumnStep")->setText(QString::fromUtf8(columns.step));
    }

    // Presses «Рассчитать таблицу» and waits for the cells.
    void Run() {
        QSignalSpy shown(&Panel(), &planner::GridPanel::shown);
        Control<QPushButton>("RunGrid")->click();
        ASSERT_TRUE(shown.wait(10000));
        EXPECT_FALSE(Panel().busy());
    }

    bool Visible(QWidget* widget) { return !widget->isHidden(); }

    // The fresh report of the base with the two values written in as the
    // window shows them (the value's text with the locale's separator
    // read back, as a player typing it would).
    static planner::Evaluation Fresh(const BoxTexts& base, Box rowBox, double row, Box columnBox, double column) {
        BoxTexts boxes = With(base, rowBox, planner::SweepValueText(row));
        boxes = With(boxes, columnBox, planner::SweepValueText(column));
        return planner::EvaluateVariant(boxes, common::DecimalSeparator());
    }
    // A figure's text as a number, whatever its separator.
    static double NumberOf(std::string text) {
        for (char& c : text) {
            if (c == ',') c = '.';
        }
        return std::stod(text);
    }
};

// The form's controls in the order Tab takes them, each with its class,
// object name, words and place (see Described), and the table after them:
// the form as it was laid out cell by cell before its rows were grouped.
TEST_F(Grids, LayTheirFormOutInTheOrderOfItsRows) {
    const QStringList expected = {
        "QLabel  «Строки: поле» line 0 grid 0,0 1×1",
        "QComboBox GridRowBox «Строки: поле» line 0 grid 0,1 1×1",
        "QLabel  «От» line 0 grid 0,2 1×1",
        "QLineEdit GridRowFirst «От» line 0 grid 0,3 1×1",
        "QLabel  «До» line 0 grid 0,4 1×1",
        "QLineEdit GridRowLast «До» line 0 grid 0,5 1×1",
        "QComboBox GridRowSpacing «Шаг» line 0 grid 0,6 1×1",
        "QLineEdit GridRowStep «Шаг» line 0 grid 0,7 1×1",
        "QLabel  «Столбцы: поле» line 0 grid 1,0 1×1",
        "QComboBox GridColumnBox «Столбцы: поле» line 0 grid 1,1 1×1",
        "QLabel  «От» line 0 grid 1,2 1×1",
        "QLineEdit GridColumnFirst «От» line 0 grid 1,3 1×1",
        "QLabel  «До» line 0 grid 1,4 1×1",
        "QLineEdit GridColumnLast «До» line 0 grid 1,5 1×1",
        "QComboBox GridColumnSpacing «Шаг» line 0 grid 1,6 1×1",
        "QLineEdit GridColumnStep «Шаг» line 0 grid 1,7 1×1",
        "QLabel  «Остальные поля из» line 0 grid 2,0 1×1",
        "QComboBox GridVariant «Остальные поля из» line 0 grid 2,1 1×1",
        "QLabel  «Условие» line 0 grid 2,2 1×1",
        "QComboBox GridConditionKind «Условие» line 0 grid 2,3 1×2",
        "QComboBox GridConditionFigure «Условие» line 0 grid 2,5 1×2",
        "QLineEdit GridConditionBound «Условие» line 0 grid 2,7 1×1",
        "QLabel  «В клетках» line 0 grid 3,0 1×1",
        "QComboBox GridShownFigure «В клетках» line 0 grid 3,1 1×1",
        "QLabel  «Периодов вперёд» line 0 grid 3,2 1×1",
        "QLineEdit GridPeriods «Периодов вперёд» line 0 grid 3,3 1×1",
        "QPushButton RunGrid «Рассчитать таблицу» line 0 grid 0,8 2×1",
        "QPushButton CancelGrid «Отмена» line 0 grid 2,8 1×1",
        "QProgressBar GridProgress «Расчёт таблицы» line 1",
        "QLabel GridStale «» line 2",
        "QLabel GridShown «» line 3",
        "QLabel GridLegend «» line 4",
        "QComboBox GridFindExtreme «Найти» line 5 bar 0 stretch 0",
        "QPushButton GridFind «Найти» line 5 bar 1 stretch 0",
        "QLabel GridFindResult «» line 5 bar 2 stretch 1",
        "QPushButton GridCopy «Копировать таблицу» line 5 bar 3 stretch 0",
        "QTableView GridTable «Таблица двух полей» line 6",
    };
    EXPECT_EQ(DescribedFocusChain(), expected);
    EXPECT_EQ(Control<QPushButton>("RunGrid")->text(), "Рассчитать таблицу");
    EXPECT_EQ(Control<QPushButton>("CancelGrid")->text(), "Отмена");
    EXPECT_EQ(Control<QPushButton>("GridCopy")->text(), "Копировать таблицу");
    EXPECT_EQ(Window().tabs()->tabText(Window().tabs()->indexOf(&Panel())), "Таблица двух полей");
}

// Production down, the price across: every cell is the net profit of a
// fresh report, the headers the values, the copy the table as shown.
TEST_F(Grids, ShowEveryCellAsAFreshReportShowsItAndCopyWhatIsShown) {
    Keep({{"пример", WorkedExample()}});
    Window().tabs()->setCurrentWidget(&Panel());
    Fill({Box::Production, "0", "900", "300"}, {Box::Price, "30", "70", "10"});
    Run();
    const planner::GridModel& model = *Panel().model();
    ASSERT_EQ(model.rowCount(), 4);
    ASSERT_EQ(model.columnCount(), 5);
    QString shown = QStringLiteral("Производство \\ Цена");
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QString::number(30 + 10 * column));
        shown += QLatin1Char('\t') + model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    shown += QLatin1Char('\n');
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(model.headerData(row, Qt::Vertical, Qt::DisplayRole).toString(), QString::number(300 * row));
        shown += model.headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
        for (int column = 0; column < 5; ++column) {
            const planner::Evaluation fresh =
                Fresh(WorkedExample(), Box::Production, 300.0 * row, Box::Price, 30.0 + 10 * column);
            EXPECT_EQ(Shown(model, row, column), QString::fromStdString(fresh.Text(Figure::NetProfit)))
                << row << "," << column;
            shown += QLatin1Char('\t') + Shown(model, row, column);
        }
        shown += QLatin1Char('\n');
    }
    Control<QPushButton>("GridCopy")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);
    EXPECT_TRUE(Text("GridShown")
                    .startsWith(QStringLiteral("«Чистая прибыль»; строки — «Производство»: от 0 до 900, "
                                               "шаг 300 (4); столбцы — «Цена»: от 30 до 70, шаг 10 (5)")))
        << Text("GridShown").toStdString();
}

// The cells are coloured by their figures, the lowest and the highest at
// the ends of the scale, which the legend names; where the condition fails
// a cell is grey and says so; «Найти» picks the best of the others, the
// first among equals.
TEST_F(Grids, GreyTheCellsThatFailTheConditionAndFindTheBestOfTheOthers) {
    Keep({{"пример", WorkedExample()}});
    Fill({Box::Production, "0", "1200", "100"}, {Box::Price, "20", "80", "5"});
    Control<QComboBox>("GridConditionKind")->setCurrentIndex(1);  // не меньше
    Control<QComboBox>("GridConditionFigure")->setCurrentText(QStringLiteral("Выручка"));
    Control<QLineEdit>("GridConditionBound")->setText(QStringLiteral("30000"));
    Run();
    const planner::GridModel& model = *Panel().model();
    const planner::Condition condition{planner::ConditionKind::AtLeast, Figure::Revenue, 30000};
    std::optional<std::pair<int, int>> best, lowest, highest;
    double bestProfit = 0, low = 0, high = 0;
    int fails = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const planner::Evaluation fresh =
                Fresh(WorkedExample(), Box::Production, 100.0 * row, Box::Price, 20.0 + 5 * column);
            const double profit = NumberOf(fresh.Text(Figure::NetProfit));
            const QModelIndex cell = model.index(row, column);
            const bool holds = planner::Holds(fresh, condition);
            fails += !holds;
            EXPECT_EQ(model.Fails(row, column), !holds) << row << "," << column;
            if (!holds) {
                EXPECT_EQ(model.data(cell, Qt::BackgroundRole).value<QColor>(), planner::GridModel::FailsColour());
                EXPECT_TRUE(
                    model.data(cell, Qt::ToolTipRole).toString().endsWith(QStringLiteral("; условие не выполняется")));
            } else if (!best || profit > bestProfit) {
                best = {row, column};
                bestProfit = profit;
            }
            if (!lowest || profit < low) lowest = {row, column}, low = profit;
            if (!highest || profit > high) highest = {row, column}, high = profit;
        }
    }
    ASSERT_GT(fails, 0) << "the condition fails somewhere";
    ASSERT_TRUE(best.has_value()) << "and holds somewhere";
    for (const auto& [at, place] : {std::pair{*lowest, 0.0}, std::pair{*highest, 1.0}}) {
        if (model.Fails(at.first, at.second)) continue;
        EXPECT_EQ(model.data(model.index(at.first, at.second), Qt::BackgroundRole).value<QColor>(),
                  planner::GridModel::ScaleColour(place));
    }
    EXPECT_TRUE(Text("GridLegend").contains(Shown(model, lowest->first, lowest->second)));
    EXPECT_TRUE(Text("GridLegend").contains(Shown(model, highest->first, highest->second)));
    EXPECT_TRUE(Control<QLabel>("GridLegend")->accessibleName().contains(QStringLiteral("условие не выполняется")));

    Control<QComboBox>("GridFindExtreme")->setCurrentIndex(0);
    Control<QPushButton>("GridFind")->click();
    EXPECT_EQ(Panel().table()->currentIndex(), model.index(best->first, best->second));
    EXPECT_EQ(Text("GridFindResult"),
              QStringLiteral("Наибольшее значение «Чистая прибыль»: %1 при «Производство» = %2 и «Цена» = %3 (среди "
                             "клеток, где выполняется условие).")
                  .arg(Shown(model, best->first, best->second))
                  .arg(100 * best->first)
                  .arg(20 + 5 * best->second));
}

struct RefusedCase {
    const char* what;
    Values rows, columns;
    const char* message;
    const char* periods = "1";
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class GridsRefused : public Grids, public testing::WithParamInterface<RefusedCase> {};

TEST_P(GridsRefused, WithAMessageAndNothingChanged) {
    Keep({{"пример", WorkedExample()}});
    Fill({Box::Production, "0", "100", "50"}, {Box::Price, "10", "20", "10"});
    Run();
    const planner::PlanTrials before = planner().document().trials();
    const planner::Grid* shown = Panel().model()->grid();
    Fill(GetParam().rows, GetParam().columns);
    Control<QLineEdit>("GridPeriods")->setText(QString::fromUtf8(GetParam().periods));
    EXPECT_EQ(MessageOnPressing(Control<QPushButton>("RunGrid"), &Window(), "GridMessage"),
              QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(Panel().busy());
    EXPECT_EQ(Panel().model()->grid(), shown);
    EXPECT_EQ(planner().document().trials(), before);
    EXPECT_TRUE(Visible(Control<QLabel>("GridStale")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, GridsRefused,
    testing::Values(
        RefusedCase{"the same box twice", {Box::Price, "0", "100", "50"}, {Box::Price, "10", "20", "10"},
                    "Выберите для строк и для столбцов разные поля."},
        RefusedCase{"one row more than a table holds", {Box::Production, "1", "501", "1"}, {Box::Price, "1", "500", "1"},
                    "В таблице больше 250000 клеток: возьмите меньше значений или шаг крупнее."},
        RefusedCase{"columns of a zero step", {Box::Production, "0", "100", "50"}, {Box::Price, "10", "20", "0"},
                    "Столбцы: Шаг равен нулю: задайте шаг, отличный от нуля, или разные первое и последнее значения."},
        RefusedCase{"a column's first value that is no number", {Box::Production, "0", "100", "50"},
                    {Box::Price, "десять", "20", "10"},
                    "«Столбцы: поле, От»: «десять» — не число. Введите число, например 25 или 0,5."},
        RefusedCase{"periods out of zero", {Box::Production, "0", "100", "50"}, {Box::Price, "10", "20", "10"},
                    "«Периодов вперёд»: «0» — не целое число от 1 до 50. Введите, например, 3: показатели третьего периода.",
                    "0"},
        RefusedCase{"periods out beyond fifty", {Box::Production, "0", "100", "50"}, {Box::Price, "10", "20", "10"},
                    "«Периодов вперёд»: «51» — не целое число от 1 до 50. Введите, например, 3: показатели третьего периода.",
                    "51"},
        RefusedCase{"periods out in words", {Box::Production, "0", "100", "50"}, {Box::Price, "10", "20", "10"},
                    "«Периодов вперёд»: «три» — не целое число от 1 до 50. Введите, например, 3: показатели третьего периода.",
                    "три"}),
    common::NameOf<RefusedCase>);
// clang-format on

// Several periods out each cell is the figure of the last period of the
// projection of its boxes with the same decisions; a cell whose loans broke
// the ceiling on the way is greyed, and its tooltip and the description a
// screen reader reads name that period; the line above says how far out.
// The plan is that of the loan ceiling as a season's third period, over
// the ceiling at some productions and within it at others.
TEST_F(Grids, ShowTheLastPeriodOutAndMarkACellOverTheLimitOnTheWay) {
    const BoxTexts base = With(With(trial_test::LoanCeilingPlan(), Box::PeriodNumber, "3"), Box::PeriodZeroProfit, "0");
    Keep({{"сезон", base}});
    Fill({Box::Production, "0", "1000", "125"}, {Box::Marketing, "0", "2000", "1000"});
    Control<QLineEdit>("GridPeriods")->setText(QStringLiteral("3"));
    Run();
    const planner::GridModel& model = *Panel().model();
    ASSERT_EQ(model.rowCount(), 9);
    ASSERT_EQ(model.columnCount(), 3);
    const std::string separator = common::DecimalSeparator();
    int marked = 0, clear = 0, differing = 0;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(testing::Message() << "cell " << row << ", " << column);
            BoxTexts boxes = With(base, Box::Production, std::to_string(125 * row));
            boxes = With(boxes, Box::Marketing, std::to_string(1000 * column));
            const planner::Projection projection = planner::Project(boxes, 3, separator);
            ASSERT_EQ(projection.periods.size(), 3u);
            const planner::Evaluation& third = projection.periods[2].evaluation;
            EXPECT_EQ(Shown(model, row, column), QString::fromStdString(third.Text(Figure::NetProfit)));
            differing += third.Text(Figure::NetProfit) != projection.periods[0].evaluation.Text(Figure::NetProfit);
            const QModelIndex cell = model.index(row, column);
            const QString tip = model.data(cell, Qt::ToolTipRole).toString();
            EXPECT_EQ(model.data(cell, Qt::AccessibleDescriptionRole).toString(), tip);
            if (projection.firstOverLimit) {
                ++marked;
                EXPECT_TRUE(tip.endsWith(
                    QStringLiteral("; предел займа превышен в периоде %1").arg(*projection.firstOverLimit + 1)))
                    << tip.toStdString();
                EXPECT_EQ(model.data(cell, Qt::BackgroundRole).value<QColor>(), planner::GridModel::FailsColour());
            } else {
                ++clear;
                EXPECT_FALSE(tip.contains(QStringLiteral("предел займа"))) << tip.toStdString();
                EXPECT_NE(model.data(cell, Qt::BackgroundRole).value<QColor>(), planner::GridModel::FailsColour());
            }
        }
    }
    EXPECT_GT(marked, 0);
    EXPECT_GT(clear, 0);
    EXPECT_GT(differing, 0) << "the third period differs from the open one somewhere";
    EXPECT_TRUE(Text("GridShown").endsWith(QStringLiteral("; через 3 периода"))) << Text("GridShown").toStdString();
    // With no condition the grey cells are the projections' alone, and the
    // legend says so.
    const QString said = Control<QLabel>("GridLegend")->accessibleName();
    EXPECT_TRUE(
        said.endsWith(QStringLiteral("; серым — предел займа превышен или прогноз прерван в одном из прежних "
                                     "периодов")))
        << said.toStdString();
}

// 250,000 cells run off the window's thread: the progress shows, «Отмена»
// stops them and nothing of them is shown; «Отмена» pressed when every
// cell is done but the table has not yet come to the window cancels it as
// well; a newer request supersedes one still running, whose cells never
// replace its own.
TEST_F(Grids, ACancelledOrSupersededTableIsNeverShown) {
    Keep({{"пример", WorkedExample()}});
    Fill({Box::Production, "1", "500", "1"}, {Box::Price, "1", "500", "1"});
    QSignalSpy shown(&Panel(), &planner::GridPanel::shown);
    QSignalSpy cancelled(&Panel(), &planner::GridPanel::cancelled);
    Control<QPushButton>("RunGrid")->click();
    EXPECT_TRUE(Panel().busy());
    EXPECT_TRUE(Visible(Control<QProgressBar>("GridProgress")));
    EXPECT_EQ(Control<QProgressBar>("GridProgress")->maximum(), 250'000);
    Control<QPushButton>("CancelGrid")->click();
    ASSERT_TRUE(cancelled.wait(20000));

    Fill({Box::Production, "0", "100", "50"}, {Box::Price, "10", "20", "10"});
    Control<QPushButton>("RunGrid")->click();
    // The cells are computed off the window's thread; their table waits
    // for the window's events, which nothing here lets run.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(20000));
    Control<QPushButton>("CancelGrid")->click();
    ASSERT_TRUE(RunsEnded());
    common::Settle();
    EXPECT_EQ(cancelled.size(), 2);
    EXPECT_EQ(shown.size(), 0);
    EXPECT_EQ(Panel().model()->rowCount(), 0);
    EXPECT_EQ(Text("GridFindResult"), "Расчёт таблицы отменён; показана прежняя таблица, если она была.");
    EXPECT_FALSE(Panel().busy());
    EXPECT_FALSE(Visible(Control<QProgressBar>("GridProgress")));

    Fill({Box::Production, "1", "500", "1"}, {Box::Price, "1", "500", "1"});
    Control<QPushButton>("RunGrid")->click();
    Fill({Box::Production, "0", "100", "50"}, {Box::Price, "10", "20", "10"});
    Control<QPushButton>("RunGrid")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel().busy(); }, 20000));
    ASSERT_TRUE(RunsEnded());
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(Panel().model()->rowCount(), 3);
    EXPECT_EQ(Panel().model()->columnCount(), 2);
}

// A superseded table is dropped whole, whichever ends first: it says
// nothing of being cancelled and leaves the newer one running as it is.
TEST_F(Grids, ASupersededTableSaysNothingOfItself) {
    Keep({{"пример", WorkedExample()}});
    QSignalSpy shown(&Panel(), &planner::GridPanel::shown);
    QSignalSpy cancelled(&Panel(), &planner::GridPanel::cancelled);
    Fill({Box::Production, "1", "500", "1"}, {Box::Price, "1", "500", "1"});
    Control<QPushButton>("RunGrid")->click();
    Fill({Box::Production, "0", "100", "50"}, {Box::Price, "10", "20", "10"});
    Control<QPushButton>("RunGrid")->click();
    ASSERT_TRUE(shown.wait(20000));
    ASSERT_TRUE(RunsEnded());
    common::Settle();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(cancelled.size(), 0);
    EXPECT_EQ(Text("GridFindResult"), "");
    EXPECT_FALSE(Panel().busy());
}

// The plan keeps the last table asked for, and a plan's table comes into
// the form.
TEST_F(Grids, KeepTheirSettingsInThePlan) {
    Keep({{"a", WorkedExample()}, {"b", WorkedExample()}});
    Fill({Box::Marketing, "0", "3000", "1000"}, {Box::Research, "0", "2000", "1000"});
    Control<QComboBox>("GridVariant")->setCurrentIndex(1);
    Control<QComboBox>("GridConditionKind")->setCurrentIndex(3);
    Control<QComboBox>("GridShownFigure")->setCurrentText(QStringLiteral("Займы"));
    Control<QLineEdit>("GridPeriods")->setText(QStringLiteral("4"));
    Run();
    planner::GridSettings asked;
    asked.request.rows = {Box::Marketing, 0, 3000, planner::SweepSpacing::Step, 1000};
    asked.request.columns = {Box::Research, 0, 2000, planner::SweepSpacing::Step, 1000};
    asked.variant = 1;
    asked.condition.kind = planner::ConditionKind::WithinLoanLimit;
    asked.shown = Figure::Loans;
    asked.periods = 4;
    ASSERT_TRUE(planner().document().trials().grid.has_value());
    EXPECT_TRUE(*planner().document().trials().grid == asked);
    EXPECT_TRUE(planner().document().Unsaved().grid);

    planner::PlanTrials opened = planner().document().trials();
    opened.grid->request.columns = {Box::Capacity, 100, 900, planner::SweepSpacing::Count, 1, 5};
    opened.grid->variant = 0;
    opened.grid->periods = 9;
    planner().document().SetTrials(opened);
    EXPECT_EQ(Control<QLineEdit>("GridPeriods")->text(), QStringLiteral("9"));
    EXPECT_EQ(Control<QComboBox>("GridColumnBox")->currentIndex(), planner::Number(Box::Capacity) - 1);
    EXPECT_EQ(Control<QLineEdit>("GridColumnFirst")->text(), QStringLiteral("100"));
    EXPECT_EQ(Control<QComboBox>("GridColumnSpacing")->currentIndex(), 1);
    EXPECT_EQ(Control<QLineEdit>("GridColumnStep")->text(), QStringLiteral("5"));
    EXPECT_EQ(Control<QComboBox>("GridVariant")->currentIndex(), 0);
    EXPECT_TRUE(Visible(Control<QLabel>("GridStale")));
}

// The table keeps its variant wherever it moves, made the base or one
// before it deleted; where its own is deleted it takes the base, and the
// cells shown say they are out of date.
TEST_F(Grids, FollowTheirVariantWhereverItMoves) {
    ExpectToFollowItsVariant(
        "GridVariant", "GridStale",
        [this] {
            Fill({Box::Production, "0", "100", "50"}, {Box::Marketing, "0", "1000", "500"});
            Control<QComboBox>("GridVariant")->setCurrentIndex(1);
            Run();
        },
        [](const planner::PlanTrials& trials) { return trials.grid->variant; });
}

}  // namespace
}  // namespace planner
