// The season in the windows, driven as a player drives them: «Следующий
// период» with its dialog, what carries nothing and the question over the
// loan limit; the window of the game's actual figures, a text that is no
// number refused at its cell and the changed facts of the last closed
// period carried again into the boxes the player left alone; the periods
// side by side with their facts, copied and charted; and the projection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "common/case_names/case_names.h"
#include "common/text/decimal_separator.h"
#include "planner/chart/chart_view.h"
#include "planner/text/captions.h"
#include "planner/text/season_text.h"
#include "planner/window/actual_figures_window.h"
#include "planner/window/carry_dialog.h"
#include "planner/window/periods_model.h"
#include "planner/window/periods_panel.h"
#include "planner/window/tests/variants_fixture.h"

namespace {

using common::Child;
using planner::ActualModel;
using planner::Box;
using planner::BoxTexts;
using planner::CarryModel;
using planner::Figure;
using trial_test::SeasonExample;
using trial_test::With;

// The worked example as the season starts it: period 3, period zero's
// accumulated profit 1000. Its carry: Text2 770, Text14 50, Text15 1000,
// Text16 29178, Text17 22000, Text18 7600, Text19 14577, Text23 85, Text26
// empty, Text27 4.

class SeasonWindows : public VariantsFixture {
protected:
    void SetUp() override {
        VariantsFixture::SetUp();
        ASSERT_TRUE(folder_.isValid());
    }

    planner::PlanDocument& Document() { return planner().document(); }
    QString BoxText(planner::Box box) { return planner().controls().BoxFor(box)->text(); }

    // The plan saved as plan.zplan, so that the title names it.
    void Saved(const BoxTexts& boxes) {
        Document().SetBoxes(boxes);
        ASSERT_TRUE(planner().SavePlan(folder_.filePath(QStringLiteral("plan.zplan"))));
    }

    // «Следующий период» from the menu: its dialog, or null where none opened.
    planner::CarryDialog* OpenCarry() {
        Child<QAction>(&planner(), "NextPeriod")->trigger();
        common::Settle();
        return planner().findChild<planner::CarryDialog*>(QStringLiteral("CarryDialog"));
    }
    // «Следующий период», «Перенести».
    void Carry() {
        planner::CarryDialog* dialog = OpenCarry();
        ASSERT_NE(dialog, nullptr);
        dialog->carryButton()->click();
        common::Settle();
    }
    // The open message refusing a carry, or null.
    QMessageBox* CarryMessage() { return planner().findChild<QMessageBox*>(QStringLiteral("CarryMessage")); }

    // The window of the actual figures, opened from the menu.
    planner::ActualFiguresWindow& Facts() {
        Child<QAction>(&planner(), "ActualFigures")->trigger();
        auto* window = qobject_cast<planner::ActualFiguresWindow*>(planner().actualFiguresWindow());
        if (window == nullptr) throw std::runtime_error("the window of the actual figures did not open");
        return *window;
    }
    static QModelIndex FactCell(planner::ActualFiguresWindow& window, Figure figure) {
        return window.model()->index(window.model()->RowOf(figure), ActualModel::FactColumn);
    }
    // Types a fact into its cell as the player does: the editor opened,
    // the text put in, Return.
    static void TypeFact(planner::ActualFiguresWindow& window, Figure figure, const QString& text) {
        const QModelIndex cell = FactCell(window, figure);
        window.table()->setCurrentIndex(cell);
        window.table()->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(window.table()->indexWidget(cell));
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        common::Settle();
    }
    static QString Cell(planner::ActualFiguresWindow& window, Figure figure, int column) {
        return Shown(*window.model(), window.model()->RowOf(figure), column);
    }

    // A tab of the variants window, shown.
    planner::PeriodsPanel& Tab(planner::PeriodsPanel* panel) {
        Window().tabs()->setCurrentWidget(panel);
        common::Settle();
        return *panel;
    }
    planner::PeriodsPanel& Periods() { return Tab(Window().periods()); }
    planner::PeriodsPanel& Projection() { return Tab(Window().projection()); }
    static QStringList Headers(const planner::PeriodsModel& model) {
        QStringList headers;
        for (int column = 0; column < model.columnCount(); ++column)
            headers << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        return headers;
    }
    static QString At(const planner::PeriodsModel& model, int row, int column) { return Shown(model, row, column); }
    static int BoxRow(const planner::PeriodsModel& model, planner::Box box) {
        for (std::size_t i = 0; i < model.rows().size(); ++i) {
            if (model.rows()[i].kind == planner::TrialRow::Kind::Box && model.rows()[i].box == box)
                return static_cast<int>(i);
        }
        return -1;
    }

    QTemporaryDir folder_;
};

// ---------------------------------------------------------------------------
// «Следующий период».

TEST_F(SeasonWindows, NextPeriodShowsTheCarryAndOnCarryClosesThePeriodAndFillsTheBoxes) {
    Saved(SeasonExample());
    EXPECT_EQ(planner().windowTitle(), "plan.zplan[*]") << "no history, no period in the title";
    Child<QPushButton>(&planner(), "Command2")->click();
    planner::CarryDialog* dialog = OpenCarry();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(Child<QLabel>(dialog, "CarryIntro")->text(),
              "Период 3 уходит в историю плана с отчётом, рассчитанным заново по полям; открывается период 4.");
    EXPECT_TRUE(dialog->warnings()->isHidden());
    const CarryModel& model = *dialog->model();
    ASSERT_EQ(model.rowCount(), 10);
    const auto row = [&model](int at) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column) cells << Shown(model, at, column);
        return cells.join(QStringLiteral(" | "));
    };
    EXPECT_EQ(row(0), "Мощность | 750 | 770 | отчёт: «Мощность сл. пер.: единицы»");
    EXPECT_EQ(row(3), "Наличные средства | 20000 | 29178 | отчёт: «Наличные средства»");
    EXPECT_EQ(row(8), "Ожидаемая чистая прибыль | 500 |  | очищено: относится к новому периоду");
    EXPECT_EQ(row(9), "Номер периода | 3 | 4 | номер периода + 1");
    EXPECT_TRUE(dialog->carryButton()->isDefault());

    dialog->carryButton()->click();
    common::Settle();
    ASSERT_EQ(Document().season().periods.size(), 1u);
    EXPECT_EQ(Document().season().periods[0].boxes, SeasonExample());
    EXPECT_EQ(Document().season().periods[0].report[planner::Number(Figure::Cash)], "29178");
    // clang-format off
    const std::pair<planner::Box, const char*> carried[] = {
        {Box::Capacity, "770"}, {Box::StoredUnits, "50"}, {Box::StoredValue, "1000"}, {Box::Cash, "29178"},
        {Box::CapitalInvestment, "22000"}, {Box::Loans, "7600"}, {Box::AccumulatedProfit, "14577"},
        {Box::StaffEmployed, "85"}, {Box::ExpectedNetProfit, ""}, {Box::PeriodNumber, "4"}, {Box::Price, "50"},
    };
    // clang-format on
    for (const auto& [box, text] : carried) EXPECT_EQ(BoxText(box), text) << "Text" << planner::Number(box);
    EXPECT_EQ(planner().windowTitle(), "plan.zplan[*] — период 4");
    EXPECT_TRUE(planner().isWindowModified());
    EXPECT_TRUE(planner().shownReport().ReportStale()) << "the report shown is of the boxes before";
    // The period's number typed anew: the title follows it.
    common::TypeInto(planner().controls().BoxFor(Box::PeriodNumber), "5");
    EXPECT_EQ(planner().windowTitle(), "plan.zplan[*] — период 5");
    // Saved, it opens with its history; a plan without one has the file's title alone.
    ASSERT_TRUE(planner().SavePlan(Document().path()));
    const QString other = folder_.filePath(QStringLiteral("other.zplan"));
    common::WriteAll(other, common::PlanJson(R"("Text27": "7")"));
    ASSERT_TRUE(planner().OpenPlan(other));
    EXPECT_EQ(planner().windowTitle(), "other.zplan[*]");
    ASSERT_TRUE(planner().OpenPlan(folder_.filePath(QStringLiteral("plan.zplan"))));
    EXPECT_EQ(planner().windowTitle(), "plan.zplan[*] — период 5");
    EXPECT_EQ(Document().season().periods.size(), 1u);
}

struct NothingCase {
    const char* what;
    const char* box;  // Text1 or Text27, the box set to `text`
    const char* text;
    const char* message;  // what the refusal says first, or null: the dialog opens and «Отмена» is pressed
};

class NextPeriodCarriesNothing : public SeasonWindows, public testing::WithParamInterface<NothingCase> {};

TEST_P(NextPeriodCarriesNothing, AndChangesNothing) {
    const planner::Box box = std::string(GetParam().box) == "Text1" ? Box::Firms : Box::PeriodNumber;
    Saved(With(SeasonExample(), box, GetParam().text));
    const BoxTexts before = Document().CurrentBoxes();
    planner::CarryDialog* dialog = OpenCarry();
    if (GetParam().message == nullptr) {
        ASSERT_NE(dialog, nullptr);
        dialog->cancelButton()->click();
        common::Settle();
    } else {
        EXPECT_EQ(dialog, nullptr) << "a carry that does not carry shows no table";
        QMessageBox* message = CarryMessage();
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->text().startsWith(QString::fromUtf8(GetParam().message))) << message->text().toStdString();
        message->button(QMessageBox::Ok)->click();
        common::Settle();
    }
    EXPECT_EQ(Document().CurrentBoxes(), before);
    EXPECT_TRUE(Document().season().periods.empty());
    EXPECT_FALSE(Document().HasChanges());
    EXPECT_EQ(planner().windowTitle(), "plan.zplan[*]");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, NextPeriodCarriesNothing,
    testing::Values(
        NothingCase{"a report that divides by zero", "Text1", "0",
                    "Следующий период не составить: отчёт этого периода не рассчитывается. Деление на ноль"},
        NothingCase{"a period number beyond 32 bits", "Text27", "&H123456789",
                    "Следующий период не составить: «Номер периода» не читается как число (Переполнение)."},
        NothingCase{"the dialog cancelled", "Text1", "3.8181818181818183", nullptr}),
    common::NameOf<NothingCase>);
// clang-format on

// Over the loan limit the dialog's warning is the question: Return answers
// «Отмена», and «Перенести» carries the loans the report shows.
TEST_F(SeasonWindows, NextPeriodOverTheLoanLimitAsksAndCarriesTheLoansShown) {
    Saved(With(SeasonExample(), Box::Loans, "12410.5"));
    planner::CarryDialog* dialog = OpenCarry();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->warnings()->isHidden());
    EXPECT_TRUE(dialog->warnings()->text().startsWith(QString::fromUtf8(planner::kLoanLimitWarningText)));
    EXPECT_TRUE(dialog->cancelButton()->isDefault());
    QTest::keyClick(dialog, Qt::Key_Return);
    common::Settle();
    EXPECT_TRUE(Document().season().periods.empty());

    dialog = OpenCarry();
    ASSERT_NE(dialog, nullptr);
    const QString loans = Shown(*dialog->model(), 5, CarryModel::AfterColumn);
    dialog->carryButton()->click();
    common::Settle();
    ASSERT_EQ(Document().season().periods.size(), 1u);
    EXPECT_TRUE(Document().season().periods[0].loanLimitExceeded);
    EXPECT_EQ(BoxText(Box::Loans), loans);
    EXPECT_EQ(
        BoxText(Box::Loans).toStdString(),
        planner::CarryPeriod(With(SeasonExample(), Box::Loans, "12410.5"), {}, ".").next[planner::Number(Box::Loans)]);
}

// The carry is of the boxes as they are, not of a report shown before they
// changed, and a figure the report shows with a comma goes into its box
// with a point, which the boxes read.
TEST_F(SeasonWindows, NextPeriodCarriesTheBoxesAsTheyAreWithAPointInACommaLocale) {
    const common::ScopedLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    Saved(SeasonExample());
    Child<QPushButton>(&planner(), "Command2")->click();
    // A quarter more cash at the start needs a quarter less loan: «7599,75».
    common::TypeInto(planner().controls().BoxFor(Box::Cash), "20000.25");
    Carry();
    EXPECT_EQ(BoxText(Box::Loans), "7599.75");
    EXPECT_EQ(Document().season().periods[0].boxes[planner::Number(Box::Cash)], "20000.25");
}

// ---------------------------------------------------------------------------
// The actual figures.

TEST_F(SeasonWindows, FactsTypedAreKeptAsTypedBesideThePlanAndCarried) {
    Saved(SeasonExample());
    planner::ActualFiguresWindow& window = Facts();
    EXPECT_EQ(window.objectName(), "ActualFigures");
    auto* period = Child<QComboBox>(&window, "ActualPeriod");
    ASSERT_EQ(period->count(), 1);
    EXPECT_EQ(period->currentText(), "Период 3 (открытый)");
    EXPECT_EQ(window.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole), "Факт");

    TypeFact(window, Figure::Cash, "30000,5");  // a comma in a point locale
    EXPECT_EQ(Document().season().actual[planner::Number(Figure::Cash)], "30000,5");
    EXPECT_EQ(Cell(window, Figure::Cash, ActualModel::PlanColumn), "29178");
    EXPECT_EQ(Cell(window, Figure::Cash, ActualModel::FactColumn), "30000.5");
    EXPECT_EQ(Cell(window, Figure::Cash, ActualModel::DeviationColumn), "822.5");
    EXPECT_EQ(Cell(window, Figure::Loans, ActualModel::DeviationColumn), "—");
    EXPECT_TRUE(planner().isWindowModified());

    planner::CarryDialog* dialog = OpenCarry();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown(*dialog->model(), 3, CarryModel::AfterColumn), "30000.5");
    EXPECT_EQ(Shown(*dialog->model(), 3, CarryModel::SourceColumn), "факт: «Наличные средства»");
    EXPECT_EQ(Shown(*dialog->model(), 5, CarryModel::SourceColumn), "отчёт: «Займы»");
    dialog->carryButton()->click();
    common::Settle();
    EXPECT_EQ(BoxText(Box::Cash), "30000.5");
    ASSERT_EQ(Document().season().periods.size(), 1u);
    EXPECT_EQ(Document().season().periods[0].actual[planner::Number(Figure::Cash)], "30000,5");
    EXPECT_TRUE(Document().season().periods[0].fromActual.test(planner::Number(Box::Cash)));
    // The window follows: the closed period, then the new open one, chosen.
    ASSERT_EQ(period->count(), 2);
    EXPECT_EQ(period->itemText(0), "Период 3");
    EXPECT_EQ(period->currentText(), "Период 4 (открытый)");
    EXPECT_EQ(Cell(window, Figure::Cash, ActualModel::FactColumn), "");

    // An emptied cell is a figure no longer there.
    window.ChoosePeriod(0);
    TypeFact(window, Figure::Cash, "");
    EXPECT_EQ(Document().season().periods[0].actual[planner::Number(Figure::Cash)], "");
}

struct RefusedFact {
    const char* what;
    const char* typed;
};

class FactsRefused : public SeasonWindows, public testing::WithParamInterface<RefusedFact> {};

TEST_P(FactsRefused, AtTheirCellSayingSoWithNothingChanged) {
    Saved(SeasonExample());
    planner::ActualFiguresWindow& window = Facts();
    TypeFact(window, Figure::Cash, "29000");
    const planner::Season before = Document().season();
    const QString typed = QString::fromUtf8(GetParam().typed);
    TypeFact(window, Figure::Cash, typed);
    EXPECT_EQ(Document().season(), before);
    auto* refusal = Child<QLabel>(&window, "ActualRefusal");
    EXPECT_FALSE(refusal->isHidden());
    EXPECT_EQ(refusal->text(),
              QStringLiteral("«Наличные средства»: «%1» — не число. Введите число, например 25 или 0,5.").arg(typed));
    // The cell opens again with the text, to be mended.
    const QModelIndex cell = FactCell(window, Figure::Cash);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.table()->indexWidget(cell) != nullptr; }, 2000));
    EXPECT_EQ(qobject_cast<QLineEdit*>(window.table()->indexWidget(cell))->text(), typed);
    QTest::keyClick(window.table()->indexWidget(cell), Qt::Key_Escape);
    common::Settle();
    EXPECT_EQ(Cell(window, Figure::Cash, ActualModel::FactColumn), "29000");
    EXPECT_EQ(Document().season(), before);
}

INSTANTIATE_TEST_SUITE_P(Texts, FactsRefused,
                         testing::Values(RefusedFact{"a word", "много"}, RefusedFact{"two points", "1.2.3"},
                                         RefusedFact{"a unit after the number", "29000 руб."}),
                         common::NameOf<RefusedFact>);

// The facts of the last closed period typed after the open one was carried
// from it: carrying them again replaces the boxes that still hold the
// earlier carry, and never one the player has changed since.
TEST_F(SeasonWindows, ChangedFactsOfTheLastClosedPeriodCarryAgainIntoTheBoxesLeftAlone) {
    Saved(SeasonExample());
    Carry();
    common::TypeInto(planner().controls().BoxFor(Box::Loans), "9000");
    planner::ActualFiguresWindow& window = Facts();
    window.ChoosePeriod(0);
    auto* offer = Child<QLabel>(&window, "RecarryOffer");
    auto* again = Child<QPushButton>(&window, "Recarry");
    EXPECT_TRUE(offer->isHidden());
    TypeFact(window, Figure::Cash, "30000");
    TypeFact(window, Figure::Loans, "8000");
    // Offered for the cash, though the last figure typed was the loans'.
    ASSERT_FALSE(offer->isHidden());
    EXPECT_FALSE(again->isHidden());
    EXPECT_EQ(offer->text(),
              "Фактические данные за период 3 изменились после переноса. Перенести их в период 4 заново? Заменятся "
              "поля, которые с переноса не менялись: «Наличные средства».");
    EXPECT_EQ(BoxText(Box::Cash), "29178") << "nothing replaced before the player says so";

    again->click();
    common::Settle();
    EXPECT_EQ(BoxText(Box::Cash), "30000");
    EXPECT_EQ(BoxText(Box::Loans), "9000") << "the player's own text stays";
    EXPECT_EQ(BoxText(Box::AccumulatedProfit), "14577");
    EXPECT_TRUE(Document().season().periods[0].fromActual.test(planner::Number(Box::Cash)));
    EXPECT_EQ(Child<QLabel>(&window, "RecarryResult")->text(),
              "Перенесено заново в период 4, заменены поля «Наличные средства»: 30000.");
    EXPECT_TRUE(offer->isHidden());
    // The offer comes back only with facts that change the carry again.
    TypeFact(window, Figure::Cash, "30000");
    EXPECT_TRUE(offer->isHidden());
    TypeFact(window, Figure::Cash, "31000");
    EXPECT_FALSE(offer->isHidden());
}

// ---------------------------------------------------------------------------
// The periods side by side.

// Period 3 with a fact of cash, period 4 without, period 5 open.
class PeriodsSideBySide : public SeasonWindows {
protected:
    void SetUp() override {
        SeasonWindows::SetUp();
        Saved(SeasonExample());
        Carry();
        planner::Season season = Document().season();
        season.periods[0].actual[planner::Number(Figure::Cash)] = "29000";
        Document().SetSeason(season);
        Carry();
    }
};

TEST_F(PeriodsSideBySide, AColumnAPeriodAndThreeForAPeriodWithFacts) {
    const planner::PeriodsModel& model = *Periods().model();
    EXPECT_EQ(Headers(model),
              (QStringList{"Период 3: план", "Период 3: факт", "Период 3: откл.", "Период 4", "Период 5"}));
    EXPECT_TRUE(Child<QLabel>(&Window(), "NoHistory")->isHidden());
    const int cash = model.RowOf(Figure::Cash);
    EXPECT_EQ(At(model, cash, 0), "29178");
    EXPECT_EQ(At(model, cash, 1), "29000");
    EXPECT_EQ(At(model, cash, 2), "-178");
    EXPECT_EQ(At(model, cash, 3), "29273");
    EXPECT_EQ(At(model, BoxRow(model, Box::Cash), 3), "29178") << "carried from the report, the fact came later";
    EXPECT_EQ(At(model, BoxRow(model, Box::PeriodNumber), 4), "5");
    const int opening = model.RowOf(planner::TrialRow::Kind::OpeningDifference);
    ASSERT_GE(opening, 0);
    EXPECT_EQ(At(model, opening, 0), "0");
    EXPECT_EQ(At(model, opening, 3), "1") << "the unit the game's model leaves after a carry";

    Child<QPushButton>(&Window(), "CopyPeriods")->click();
    const std::string separator = common::DecimalSeparator();
    EXPECT_EQ(QApplication::clipboard()->text(),
              planner::PeriodsText(planner::HistoryPeriods(Document().season(), Document().CurrentBoxes(), separator),
                                   separator, planner::OpeningRow::Shown));
}

TEST_F(PeriodsSideBySide, ChartAnyLineAcrossThePeriodsThePlanAndTheFacts) {
    planner::PeriodsPanel& panel = Periods();
    ASSERT_NE(panel.chart(), nullptr);
    EXPECT_EQ(panel.chartWidget()->objectName(), "PeriodsChart");
    const std::span<const Figure> figures = planner::SweepFigures();
    Child<QComboBox>(&panel, "PeriodsFigure")
        ->setCurrentIndex(static_cast<int>(std::find(figures.begin(), figures.end(), Figure::Cash) - figures.begin()));
    EXPECT_EQ(panel.chartX(), (std::vector<double>{3, 4, 5}));
    EXPECT_EQ(panel.chart()->Pieces(), (std::vector<QList<QPointF>>{{{3, 29178}, {4, 29273}, {5, 29153}}}));
    EXPECT_EQ(panel.chart()->LinePieces(0), (std::vector<QList<QPointF>>{{{3, 29000}}}))
        << "the fact alone where it is typed";

    const QString png = folder_.filePath("periods.png"), svg = folder_.filePath("periods.svg");
    ASSERT_TRUE(panel.SaveChart(png, false));
    ASSERT_TRUE(panel.SaveChart(svg, true));
    // Drawn for a document, as the sweep's chart is, whatever its size on screen.
    EXPECT_EQ(QImage(png).size(), QSize(planner::kPictureWidth, planner::kPictureHeight));
    EXPECT_TRUE(common::ReadAll(svg).contains("Наличные средства по периодам"));
    // A file that cannot be written: a message says so, and why.
    const QString missing = folder_.filePath("no/such/folder/periods.png");
    EXPECT_FALSE(panel.SaveChart(missing, false));
    auto* message = Window().findChild<QMessageBox*>(QStringLiteral("PeriodsMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Не удалось сохранить график «%1»: папки «%2» нет.")
                                   .arg(missing, folder_.filePath("no/such/folder")));
    message->button(QMessageBox::Ok)->click();
}

// The view follows the plan: a box typed changes the open period's column
// while it is shown, and a tab not shown catches up once shown.
TEST_F(PeriodsSideBySide, FollowThePlanShownOrNot) {
    planner::PeriodsPanel& panel = Periods();
    const auto price = [&panel] { return At(*panel.model(), panel.model()->RowOf(Figure::PriceEcho), 4); };
    EXPECT_EQ(price(), "50");
    common::TypeInto(planner().controls().BoxFor(Box::Price), "60");
    EXPECT_EQ(price(), "60");
    EXPECT_GE(BoxRow(*panel.model(), Box::Price), 0) << "the price now differs between the periods";
    Window().tabs()->setCurrentIndex(0);
    common::TypeInto(planner().controls().BoxFor(Box::Price), "70");
    Periods();
    EXPECT_EQ(price(), "70");
    // A period's number typed out of order: the chart takes the periods' places.
    common::TypeInto(planner().controls().BoxFor(Box::PeriodNumber), "2");
    EXPECT_EQ(panel.chartX(), (std::vector<double>{1, 2, 3}));
}

// ---------------------------------------------------------------------------
// The projection.

TEST_F(SeasonWindows, ProjectionShowsTheOpenPeriodAndTheNextOnesAndKeepsNothing) {
    Saved(SeasonExample());
    planner::PeriodsPanel& panel = Projection();
    const planner::PeriodsModel& model = *panel.model();
    auto* count = Child<QSpinBox>(&panel, "ProjectionCount");
    EXPECT_EQ(count->value(), 4);
    EXPECT_EQ(Child<QLabel>(&panel, "ProjectionWord")->text(), "периода");
    EXPECT_EQ(Headers(model),
              (QStringList{"Период 3 (прогноз)", "Период 4 (прогноз)", "Период 5 (прогноз)", "Период 6 (прогноз)"}));
    // Each period carried from the one before.
    EXPECT_EQ(At(model, BoxRow(model, Box::Cash), 1), "29178");
    EXPECT_EQ(At(model, model.RowOf(Figure::Cash), 1), "29273");
    auto* notes = Child<QLabel>(&panel, "ProjectionNotes");
    EXPECT_FALSE(notes->isHidden());
    EXPECT_EQ(notes->text(), "Период 5: продажи больше складированного и произведённого.");
    EXPECT_FALSE(Child<QLabel>(&panel, "ProjectionNotSaved")->isHidden());

    count->setValue(2);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(Child<QLabel>(&panel, "ProjectionWord")->text(), "периода");
    EXPECT_TRUE(notes->isHidden());
    count->setValue(21);
    EXPECT_EQ(Child<QLabel>(&panel, "ProjectionWord")->text(), "период");
    // Projected, not kept: the plan has no history and nothing to save.
    EXPECT_TRUE(Document().season().periods.empty());
    EXPECT_FALSE(Document().HasChanges());
    Child<QPushButton>(&panel, "CopyProjection")->click();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("\tПериод 3\tПериод 4\t")));
}

TEST_F(SeasonWindows, ProjectionTakesOneToFiftyPeriodsAndNoOther) {
    Saved(SeasonExample());
    planner::PeriodsPanel& panel = Projection();
    auto* count = Child<QSpinBox>(&panel, "ProjectionCount");
    for (const char* typed : {"0", "51", "-3", "x"}) {
        count->selectAll();
        QTest::keyClicks(count, QString::fromLatin1(typed));
        QTest::keyClick(count, Qt::Key_Return);
        EXPECT_GE(count->value(), 1) << typed;
        EXPECT_LE(count->value(), 50) << typed;
        EXPECT_EQ(panel.model()->columnCount(), count->value()) << typed;
    }
    count->setValue(50);
    EXPECT_EQ(panel.model()->columnCount(), 50);
    EXPECT_EQ(panel.model()->headerData(49, Qt::Horizontal, Qt::DisplayRole), "Период 52 (прогноз)");
}

// A fault ends the projection at its period and names it above the table.
TEST_F(SeasonWindows, ProjectionStopsAtAFaultAndSaysWhy) {
    Saved(With(SeasonExample(), Box::PeriodNumber, "&H123456789"));
    planner::PeriodsPanel& panel = Projection();
    EXPECT_EQ(panel.model()->columnCount(), 1);
    EXPECT_EQ(Child<QLabel>(&panel, "ProjectionNotes")->text(),
              "Период 1: прогноз остановлен. «Номер периода» не читается как число (Переполнение)");
    common::TypeInto(planner().controls().BoxFor(Box::Firms), "0");
    EXPECT_EQ(panel.model()->columnCount(), 1);
    EXPECT_TRUE(Child<QLabel>(&panel, "ProjectionNotes")->text().contains(QStringLiteral("Деление на ноль")));
}

}  // namespace
