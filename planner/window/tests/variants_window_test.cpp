// The window «Варианты», driven as a player drives it: remembering the
// boxes, loading a variant without losing the boxes there, renaming,
// deleting, making a variant the base, the copy of the table, a fault and
// the loan ceiling in words, the accessible names of the cells, and every
// column held against `--report` of its boxes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/text/decimal_separator.h"
#include "planner/text/report_text.h"
#include "planner/text/tests/report_from_table.h"
#include "planner/window/tests/variants_fixture.h"

namespace {

using common::Child;
using planner::Box;
using planner::BoxTexts;
using planner::Figure;
using planner::Variant;
using trial_test::With;
using trial_test::WorkedExample;

class Variants : public VariantsFixture {};

void Click(QWidget* window, const char* button) {
    Child<QPushButton>(window, button)->click();
    common::Settle();
}

// The worked example, the same over the loan ceiling, and with no firm in
// the league, whose unit cost divides by zero.
const std::vector<Variant> kThree = {
    {"пример", WorkedExample()},
    {"займы", With(WorkedExample(), Box::Loans, "12410.5")},
    {"нет фирм", With(WorkedExample(), Box::Firms, "0")},
};

TEST_F(Variants, OneWindowMadeOnlyWhenFirstOpened) {
    EXPECT_EQ(planner().variantsWindow(), nullptr);
    planner::VariantsWindow& window = Window();
    EXPECT_EQ(window.objectName(), "Variants");
    EXPECT_EQ(window.windowTitle(), "Варианты");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isWindow());
    window.close();
    EXPECT_EQ(&Window(), &window);
    for (const char* name : {"VariantsTable", "Remember", "Load", "Rename", "Delete", "MakeBase", "CopyTable",
                             "SweepTable", "SweepChart", "RunSweep"}) {
        EXPECT_NO_THROW(Child<QWidget>(&window, name)) << name;
    }
}

TEST_F(Variants, EndWithTheProgram) {
    QPointer<QWidget> window = &Window();
    EXPECT_TRUE(common::EndsProgram([this] { planner().close(); }));
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

TEST_F(Variants, RememberKeepsTheBoxesUnderTheNameTyped) {
    planner().document().SetBoxes(WorkedExample());
    QAction* remember = Child<QAction>(&planner(), "RememberVariant");
    remember->trigger();
    EXPECT_EQ(Child<QInputDialog>(&planner(), "VariantName")->textValue(), "Вариант 1");
    Answer(&planner(), QStringLiteral("мой план"));
    ASSERT_EQ(planner().document().trials().variants.size(), 1u);
    EXPECT_EQ(planner().document().trials().variants[0].name, "мой план");
    EXPECT_EQ(planner().document().trials().variants[0].boxes, WorkedExample());

    // The same boxes again: said so, and nothing more kept.
    remember->trigger();
    auto* told = Child<QMessageBox>(&planner(), "AlreadyKept");
    EXPECT_EQ(told->text(), "Эти поля уже запомнены как вариант «мой план»: второй такой же не нужен.");
    told->accept();
    common::Settle();
    EXPECT_EQ(planner().document().trials().variants.size(), 1u);

    common::TypeInto(planner().controls().BoxFor(Box::Price), "55");
    remember->trigger();
    Answer(&planner(), std::nullopt);  // "Отмена" keeps nothing
    EXPECT_EQ(planner().document().trials().variants.size(), 1u);

    // From the window, an empty name taken as the one proposed.
    planner::VariantsWindow& window = Window();
    common::TypeInto(planner().controls().BoxFor(Box::Price), "60");
    Click(&window, "Remember");
    Answer(&window, QStringLiteral("  "));
    ASSERT_EQ(planner().document().trials().variants.size(), 2u);
    EXPECT_EQ(planner().document().trials().variants[1].name, "Вариант 2");
    EXPECT_EQ(planner().document().trials().variants[1].boxes, With(WorkedExample(), Box::Price, "60"));
    // The table follows: the base, the new variant and its differences.
    EXPECT_EQ(Model().columnCount(), 3);
    EXPECT_EQ(Shown(Model(), RowOf(Model(), Figure::Revenue), 2), "6500");
}

TEST_F(Variants, LoadingKeepsTheBoxesThereUnlessAVariantHoldsThem) {
    Keep({{"А", WorkedExample()}, {"Б", With(WorkedExample(), Box::Price, "60")}});
    planner::VariantsWindow& window = Window();
    const BoxTexts typed = With(WorkedExample(), Box::Production, "700");
    planner().document().SetBoxes(typed);

    window.SelectVariant(1);
    Click(&window, "Load");
    EXPECT_EQ(planner().document().CurrentBoxes(), With(WorkedExample(), Box::Price, "60"));
    ASSERT_EQ(planner().document().trials().variants.size(), 3u);
    EXPECT_EQ(planner().document().trials().variants[2].name, "Вариант 3 (до загрузки «Б»)");
    EXPECT_EQ(planner().document().trials().variants[2].boxes, typed);

    // The boxes now are «Б»'s: loading «А» over them keeps nothing more.
    window.SelectVariant(0);
    Click(&window, "Load");
    EXPECT_EQ(planner().document().CurrentBoxes(), WorkedExample());
    EXPECT_EQ(planner().document().trials().variants.size(), 3u);
    // The report on screen, if any, is marked out of date by the boxes' change.
    EXPECT_EQ(planner().controls().BoxFor(Box::Price)->text(), "50");
}

// With every box empty there is nothing to lose: loading a variant keeps
// no variant of empty boxes first.
TEST_F(Variants, LoadingOverEmptyBoxesKeepsNothingFirst) {
    Keep({{"А", WorkedExample()}, {"Б", With(WorkedExample(), Box::Price, "60")}});
    planner::VariantsWindow& window = Window();
    ASSERT_EQ(planner().document().CurrentBoxes(), BoxTexts{});
    window.SelectVariant(1);
    Click(&window, "Load");
    EXPECT_EQ(planner().document().CurrentBoxes(), With(WorkedExample(), Box::Price, "60"));
    EXPECT_EQ(planner().controls().BoxFor(Box::Price)->text(), "60");
    ASSERT_EQ(planner().document().trials().variants.size(), 2u);
    EXPECT_EQ(planner().document().trials().variants[1].name, "Б");
}

TEST_F(Variants, RenameDeleteAndMakeTheBase) {
    Keep(kThree);
    planner::PlanTrials trials = planner().document().trials();
    trials.sweep = planner::SweepSettings{};
    trials.sweep->variant = 2;  // a sweep over «нет фирм»
    planner().document().SetTrials(trials);
    planner::VariantsWindow& window = Window();

    window.SelectVariant(1);
    Click(&window, "Rename");
    EXPECT_EQ(Child<QInputDialog>(&window, "VariantName")->textValue(), "займы");
    Answer(&window, QStringLiteral("займы выше предела"));
    EXPECT_EQ(planner().document().trials().variants[1].name, "займы выше предела");
    EXPECT_EQ(Model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "займы выше предела");

    window.SelectVariant(2);
    Click(&window, "MakeBase");
    const std::vector<Variant>& variants = planner().document().trials().variants;
    ASSERT_EQ(variants.size(), 3u);
    EXPECT_EQ(variants[0].name, "нет фирм");
    EXPECT_EQ(variants[1].name, "пример");
    EXPECT_EQ(planner().document().trials().sweep->variant, 0u);  // the sweep follows its variant
    // The base's header names its fault.
    EXPECT_EQ(Model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "нет фирм (база) — Деление на ноль");
    // The differences are now from a base that faulted: no number to take.
    EXPECT_EQ(Shown(Model(), RowOf(Model(), Figure::NetProfit), 2), "—");
    EXPECT_EQ(Shown(Model(), RowOf(Model(), Figure::Revenue), 2), "0");

    window.SelectVariant(0);
    EXPECT_FALSE(Child<QPushButton>(&window, "MakeBase")->isEnabled());
    // «Удалить» asks first: «Отмена» keeps the variant, «Удалить» deletes it.
    Click(&window, "Delete");
    EXPECT_EQ(Child<QMessageBox>(&window, "DeleteQuestion")->text(), "Удалить вариант «нет фирм»?");
    AnswerDelete(&window, false);
    ASSERT_EQ(planner().document().trials().variants.size(), 3u);
    Click(&window, "Delete");
    AnswerDelete(&window, true);
    ASSERT_EQ(planner().document().trials().variants.size(), 2u);
    EXPECT_EQ(planner().document().trials().variants[0].name, "пример");
    EXPECT_EQ(Model().columnCount(), 3);
}

TEST_F(Variants, AFaultAndTheLoanCeilingInWords) {
    Keep(kThree);
    planner::VariantsModel& model = Model();
    const int loans = model.ColumnOf(1), fault = model.ColumnOf(2);
    const int limit = RowOf(model, planner::TrialRow::Kind::LoanLimit);
    EXPECT_EQ(Shown(model, limit, 0), "не превышен");
    EXPECT_EQ(Shown(model, limit, loans), "Превышен предел займа!!!");
    EXPECT_EQ(Shown(model, limit, fault), "");
    // The column of the variant that faults says so in its header, the
    // whole message in the header's tooltip; the others do not.
    EXPECT_EQ(model.headerData(fault, Qt::Horizontal, Qt::DisplayRole).toString(), "нет фирм — Деление на ноль");
    EXPECT_TRUE(model.headerData(fault, Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .startsWith("нет фирм\nДеление на ноль: «Ст. производства ед. продукции»"));
    EXPECT_EQ(model.headerData(loans, Qt::Horizontal, Qt::DisplayRole).toString(), "займы");
    EXPECT_EQ(model.headerData(loans, Qt::Horizontal, Qt::ToolTipRole).toString(), "займы");

    const int unitCost = RowOf(model, Figure::UnitCost);
    EXPECT_EQ(Shown(model, unitCost, fault), "Деление на ноль");
    EXPECT_TRUE(model.data(model.index(unitCost, fault), Qt::ToolTipRole)
                    .toString()
                    .startsWith("Деление на ноль: «Ст. производства ед. продукции». Проверьте: «Число фирм в лиге»"));
    EXPECT_EQ(Shown(model, unitCost, fault + 1), "—");
    // After the fault, nothing: the staff needed, the estimate.
    EXPECT_EQ(Shown(model, RowOf(model, Figure::StaffNeeded), fault), "");
    EXPECT_EQ(Shown(model, RowOf(model, planner::TrialRow::Kind::Rating), fault), "");
    // Loans of 15010.5 over the ceiling against the example's 7600: 7410.5
    // to the last digit.
    EXPECT_EQ(Shown(model, RowOf(model, Figure::Loans), loans), "15010.5");
    EXPECT_EQ(Shown(model, RowOf(model, Figure::Loans), loans + 1), "7410.5");
}

TEST_F(Variants, TheCopyIsTheTableShownColumnsBeingVariants) {
    Keep(kThree);
    planner::VariantsWindow& window = Window();
    QApplication::clipboard()->clear();
    Click(&window, "CopyTable");
    const QStringList lines = report_from_table::LinesOf(QApplication::clipboard()->text());
    const planner::VariantsModel& model = Model();
    ASSERT_EQ(lines.size(), model.rowCount() + 1);
    EXPECT_EQ(lines[0], "\tпример\tзаймы\tнет фирм");
    for (int row = 0; row < model.rowCount(); ++row) {
        const QStringList fields = lines[row + 1].split('\t');
        EXPECT_EQ(fields[0], model.headerData(row, Qt::Vertical, Qt::DisplayRole).toString()) << row;
        if (fields.size() == 1) continue;  // a heading
        ASSERT_EQ(fields.size(), 4) << row;
        for (std::size_t v = 0; v < 3; ++v) {
            EXPECT_EQ(fields[static_cast<qsizetype>(v) + 1], Shown(model, row, model.ColumnOf(v))) << row;
        }
    }
}

TEST_F(Variants, CellsAreNamedForScreenReadersAndCutVisibly) {
    Keep(kThree);
    planner::VariantsWindow& window = Window();
    QTableView* table = window.table();
    EXPECT_EQ(table->textElideMode(), Qt::ElideLeft);
    const int netProfit = RowOf(Model(), Figure::NetProfit);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(view, nullptr);
    QAccessibleTableInterface* cells = view->tableInterface();
    ASSERT_NE(cells, nullptr);
    QAccessibleInterface* cell = cells->cellAt(netProfit, Model().ColumnOf(1));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "займы: Чистая прибыль");
    EXPECT_EQ(cell->text(QAccessible::Description), Shown(Model(), netProfit, Model().ColumnOf(1)));
    EXPECT_EQ(cells->cellAt(netProfit, Model().ColumnOf(1) + 1)->text(QAccessible::Name),
              "займы: Чистая прибыль, разница с базой");
    // The tooltip gives the figure whole, however narrow its column.
    EXPECT_EQ(Model().data(Model().index(netProfit, 0), Qt::ToolTipRole).toString(), "7577");
}

// A click on a row's header sorts the variants by it, the base staying
// first, the best first and a fault last; a second click the other way,
// the fault still last. The current variant stays current, the copy
// follows the order shown, and the best of the row is bold and says so.
TEST_F(Variants, SortByARowsHeaderTheBaseStayingFirstAndMarkTheBest) {
    const std::vector<Variant> variants = {
        {"база", With(WorkedExample(), Box::Price, "45")},    {"дёшево", With(WorkedExample(), Box::Price, "30")},
        {"нет фирм", With(WorkedExample(), Box::Firms, "0")}, {"дорого", With(WorkedExample(), Box::Price, "70")},
        {"средне", With(WorkedExample(), Box::Price, "55")},
    };
    Keep(variants);
    planner::VariantsWindow& window = Window();
    window.SelectVariant(1);
    const int row = RowOf(Model(), Figure::NetProfit);
    // The profits of fresh reports, the faulting variant none.
    std::vector<std::pair<double, std::size_t>> profits;
    for (std::size_t v : {1u, 3u, 4u}) {
        std::string text =
            planner::EvaluateVariant(variants[v].boxes, common::DecimalSeparator()).Text(Figure::NetProfit);
        std::replace(text.begin(), text.end(), ',', '.');
        profits.emplace_back(std::stod(text), v);
    }
    std::sort(profits.begin(), profits.end(), std::greater<>());
    ASSERT_GT(profits[0].first, profits[1].first);
    ASSERT_GT(profits[1].first, profits[2].first);
    const std::vector<std::size_t> best = {0, profits[0].second, profits[1].second, profits[2].second, 2};
    const std::vector<std::size_t> worst = {0, profits[2].second, profits[1].second, profits[0].second, 2};

    QHeaderView* header = window.table()->verticalHeader();
    const auto clickRow = [&] {
        window.table()->scrollTo(Model().index(row, 0));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(4, header->sectionViewportPosition(row) + header->sectionSize(row) / 2));
        common::Settle();
    };
    clickRow();
    EXPECT_EQ(Model().order(), best);
    EXPECT_EQ(window.CurrentVariant(), std::optional<std::size_t>(1));
    for (std::size_t place = 0; place < best.size(); ++place) {
        EXPECT_EQ(Model().VariantOf(place == 0 ? 0 : static_cast<int>(2 * place - 1)), best[place]);
    }
    window.CopyTable();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("\tбаза\t%1\t%2\t%3\tнет фирм\n")
                                                                 .arg(QString::fromStdString(variants[best[1]].name),
                                                                      QString::fromStdString(variants[best[2]].name),
                                                                      QString::fromStdString(variants[best[3]].name))));

    // The best of the row is bold and says so, the others not.
    for (std::size_t v = 0; v < variants.size(); ++v) {
        const QModelIndex cell = Model().index(row, Model().ColumnOf(v));
        const bool isBest = v == profits[0].second;
        EXPECT_EQ(Model().data(cell, Qt::FontRole).value<QFont>().bold(), isBest) << v;
        EXPECT_EQ(Model().data(cell, Qt::AccessibleDescriptionRole).toString().endsWith(", лучшее в строке"), isBest)
            << v;
    }
    EXPECT_TRUE(Model().headerData(row, Qt::Vertical, Qt::ToolTipRole).toString().contains("наибольшее значение"));
    const int loans = RowOf(Model(), Figure::Loans);
    EXPECT_TRUE(Model().headerData(loans, Qt::Vertical, Qt::ToolTipRole).toString().contains("наименьшее значение"));

    clickRow();
    EXPECT_EQ(Model().order(), worst);
    EXPECT_EQ(window.CurrentVariant(), std::optional<std::size_t>(1));
}

// Variants kept or changed after a sort stay sorted by its row the same
// way, though a box differing in a new variant adds a row above it.
TEST_F(Variants, StaySortedWhenTheVariantsChange) {
    std::vector<Variant> variants = {
        {"база", With(WorkedExample(), Box::Price, "45")},
        {"дёшево", With(WorkedExample(), Box::Price, "30")},
        {"дорого", With(WorkedExample(), Box::Price, "70")},
    };
    Keep(variants);
    planner::VariantsModel& model = Model();
    ASSERT_TRUE(model.SortBy(RowOf(model, Figure::NetProfit)));
    ASSERT_TRUE(model.SortBy(RowOf(model, Figure::NetProfit)));  // the smallest first
    variants.push_back({"меньше фирм", With(With(WorkedExample(), Box::Price, "55"), Box::Firms, "3")});
    Keep(variants);
    std::vector<std::pair<double, std::size_t>> profits;
    for (std::size_t v = 1; v < variants.size(); ++v) {
        std::string text =
            planner::EvaluateVariant(variants[v].boxes, common::DecimalSeparator()).Text(Figure::NetProfit);
        std::replace(text.begin(), text.end(), ',', '.');
        profits.emplace_back(std::stod(text), v);
    }
    std::sort(profits.begin(), profits.end());
    ASSERT_LT(profits[0].first, profits[1].first);
    ASSERT_LT(profits[1].first, profits[2].first);
    EXPECT_EQ(model.order(), (std::vector<std::size_t>{0, profits[0].second, profits[1].second, profits[2].second}));
    EXPECT_EQ(model.sortedRow(), std::optional<int>(RowOf(model, Figure::NetProfit)));
}

TEST_F(Variants, NamedAsThePlayerNamedThem) {
    Keep({{"Вариант 1", WorkedExample()}, {"Вариант 2", With(WorkedExample(), Box::Price, "60")}});
    QAccessibleTableInterface* cells = QAccessible::queryAccessibleInterface(Window().table())->tableInterface();
    EXPECT_EQ(cells->cellAt(RowOf(Model(), Figure::NetProfit), 1)->text(QAccessible::Name),
              "Вариант 2: Чистая прибыль");
}

// Many variants: the window opens at the base and evaluates only the
// variants whose columns it shows or measures (Qt's header measures the
// headers of its first and last hundred columns); a column scrolled into
// view, the copy of the table and a plan opened over them evaluate theirs
// when they need them.
TEST_F(Variants, EvaluateOnlyTheColumnsShownAndOpenAtTheBase) {
    std::vector<Variant> many;
    many.reserve(600);
    for (int i = 0; i < 600; ++i) {
        many.push_back({"вариант " + std::to_string(i), With(WorkedExample(), Box::Price, std::to_string(40 + i))});
    }
    Keep(many);
    planner::VariantsWindow& window = Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    common::Settle();
    const planner::VariantsModel& model = Model();
    QTableView* table = window.table();
    EXPECT_EQ(window.CurrentVariant(), 0u);
    EXPECT_EQ(table->horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(table->viewport()->rect().intersects(table->visualRect(model.index(0, 0))));
    const std::size_t shown = model.EvaluatedCount();
    EXPECT_GT(shown, 0u);
    EXPECT_LT(shown, 150u);

    // A column in the middle scrolled into view: its variant evaluated.
    table->scrollTo(model.index(0, model.ColumnOf(300)));
    common::Settle();
    EXPECT_EQ(Shown(model, RowOf(model, Figure::PriceEcho), model.ColumnOf(300)), "340");
    EXPECT_LT(model.EvaluatedCount(), 200u);

    // A plan of other variants opened while the window is open opens at the base.
    std::vector<Variant> others(many.begin(), many.begin() + 450);
    std::reverse(others.begin(), others.end());
    Keep(others);
    common::Settle();
    EXPECT_EQ(window.CurrentVariant(), 0u);
    EXPECT_TRUE(table->viewport()->rect().intersects(table->visualRect(model.index(0, 0))));

    Click(&window, "CopyTable");
    EXPECT_EQ(model.EvaluatedCount(), 450u);
}

// A name of 200,000 characters is shown cut after 60 in the header and
// the sweep's list of variants, whole in the header's tooltip up to the
// tooltips' 500 characters.
TEST_F(Variants, ShowALongNameCut) {
    const std::string name(200'000, 'x');
    Keep({{name, WorkedExample()}});
    const planner::VariantsModel& model = Model();
    const QString header = model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(header, QString(60, 'x') + QStringLiteral("… (база)"));
    EXPECT_EQ(Child<QComboBox>(&Window(), "SweepVariant")->itemText(0), QString(60, 'x') + QStringLiteral("…"));
    EXPECT_TRUE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString().startsWith(QString(80, 'x') + '\n'));
}

// Every column is `--report` of its variant's boxes, on plans a player
// might type, with either decimal separator.
class VariantsAgainstTheReport : public VariantsFixture, public testing::WithParamInterface<const char*> {};

TEST_P(VariantsAgainstTheReport, EveryColumnReadsAsTheReportOfItsBoxes) {
    const common::ScopedLocale locale(std::string(GetParam()) == "," ? QLocale(QLocale::Russian, QLocale::Russia)
                                                                     : QLocale::c());
    trial_test::RandomPlans plans(99);
    for (int round = 0; round < 8; ++round) {
        Keep({{"1", plans.Next()}, {"2", plans.Next()}, {"3", plans.Next()}});
        const planner::VariantsModel& model = Model();
        std::vector<int> figureRows;
        figureRows.reserve(planner::kReportFigures.size());
        for (const Figure figure : planner::kReportFigures) figureRows.push_back(RowOf(model, figure));
        for (std::size_t v = 0; v < 3; ++v) {
            const int column = model.ColumnOf(v);
            const report_from_table::Column cells{
                [&](std::size_t i) { return Shown(model, figureRows[i], column); },
                Shown(model, RowOf(model, planner::TrialRow::Kind::LoanLimit), column),
                Shown(model, RowOf(model, planner::TrialRow::Kind::Rating), column)};
            const BoxTexts& plan = planner().document().trials().variants[v].boxes;
            SCOPED_TRACE(testing::Message() << "round " << round << ", variant " << v);
            report_from_table::ExpectSameReport(report_from_table::LinesOf(planner::ReportOf(plan).text),
                                                report_from_table::ReportLines(cells));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, VariantsAgainstTheReport, testing::Values(".", ","), trial_test::SeparatorName);

}  // namespace
