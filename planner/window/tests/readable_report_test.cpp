// The planner's figures as the user sees them: long numbers shrink or show a
// leading cut, never lose characters unseen; the boxes mark what is not
// read; screen readers hear what each result is; the menu draws its
// separator.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "common/case_names/case_names.h"
#include "common/window/readable_controls.h"
#include "planner/window/tests/planner_fixture.h"

namespace {

using planner::Box;
using planner::Boxes;
using planner::Figure;
using planner::kResults;
using planner::kWorkedExample;

struct LongPlan {
    const char* what;
    Boxes changes;  // to the worked example
    Figure figure;  // the result the change made too wide before
    const char* caption;
};

// The ink columns of a label's own rendering, from the left.
int FirstInkColumn(const QImage& image) {
    const QColor background = image.pixelColor(0, 0);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != background) return x;
        }
    }
    return -1;
}

class LongNumbers : public PlannerFixture, public testing::WithParamInterface<LongPlan> {};

TEST_P(LongNumbers, EveryResultShowsItsEndsOrALeadingCut) {
    const LongPlan& plan = GetParam();
    Boxes boxes = kWorkedExample;
    for (const auto& [box, text] : plan.changes) boxes[box] = text;
    boxes[Box::PeriodZeroProfit] = QStringLiteral("1000");
    boxes[Box::ExpectedNetProfit] = QStringLiteral("500");
    boxes[Box::PeriodNumber] = QStringLiteral("3");
    for (const auto& [box, text] : boxes) BoxFor(box)->setText(text);
    Button("Command2")->click();
    closeLoanLimitWindow();
    common::DismissFaultMessage(window());
    Button("Command4")->click();
    common::DismissFaultMessage(window());
    EXPECT_EQ(Shown(plan.figure), QString::fromUtf8(plan.caption));  // the caption itself is whole

    for (const Figure figure : kResults) {
        const int n = planner::Number(figure);
        auto* label = dynamic_cast<common::FittingLabel*>(LabelFor(figure));
        ASSERT_NE(label, nullptr) << n;
        const QString text = label->text();
        if (text.isEmpty()) continue;
        const common::FittingLabel::Fit fit = label->CurrentFit();
        const QString where = QStringLiteral("Label%1 \"%2\" drawn as \"%3\"").arg(n).arg(text, fit.shown);
        if (fit.shown != text) {
            EXPECT_TRUE(fit.shown.startsWith(QChar(0x2026)) && text.endsWith(fit.shown.mid(1))) << where.toStdString();
            EXPECT_EQ(label->TipText(), text) << where.toStdString();
        }
        // Read from the rendering: a right-aligned figure wider than its
        // label would start left of it, its first characters unseen.
        if (label->alignment() & Qt::AlignRight) {
            EXPECT_GT(FirstInkColumn(label->grab().toImage()), 0) << where.toStdString();
        }
    }
    const auto* changed = dynamic_cast<const common::FittingLabel*>(LabelFor(plan.figure));
    EXPECT_FALSE(changed->CurrentFit().whole) << "the plan no longer needs a smaller size or a cut";
}

INSTANTIATE_TEST_SUITE_P(
    Plans, LongNumbers,
    testing::Values(
        LongPlan{"a machine cost of 300", {{Box::MachineCost, "300"}}, Figure::NextCapacity, "756.666666666667"},
        LongPlan{"a machine cost of 300 adds machines",
                 {{Box::MachineCost, "300"}},
                 Figure::AddedMachines,
                 "6.66666666666667"},
        LongPlan{"a storage cost of a third",
                 {{Box::StorageCost, "0.3333333333333333"}},
                 Figure::StorageCost,
                 "-16.6666666666667"},
        // The report stops at an overflow further down; the echo is written
        // before it.
        LongPlan{"a marketing of the minimum integer and a half",
                 {{Box::Marketing, "-2147483648.5"}},
                 Figure::MarketingEcho,
                 "-2147483648.5"},
        LongPlan{"a loan limit of ten million", {{Box::MainLoanLimit, "10000000"}}, Figure::MainLoanLimit, "10000000"}),
    [](const testing::TestParamInfo<LongPlan>& row) { return common::TestName(row.param.what); });

class FittedFigures : public PlannerFixture {};

TEST_F(FittedFigures, AreDrawnAtTheLargestHalfPointSizeThatFits) {
    // An extra loan limit of seven digits is a little too wide for its label
    // in the window's 8 points.
    for (const auto& [box, text] : kWorkedExample) BoxFor(box)->setText(text);
    BoxFor(Box::ExtraLoanLimit)->setText(QStringLiteral("5555555"));
    Button("Command2")->click();
    ASSERT_EQ(FaultText(), "");
    const auto* label = dynamic_cast<const common::FittingLabel*>(LabelFor(Figure::ExtraLoanLimit));
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->text(), "5555555");

    const common::FittingLabel::Fit fit = label->CurrentFit();
    EXPECT_FALSE(fit.whole);
    EXPECT_EQ(fit.shown, "5555555");
    EXPECT_EQ(fit.font.pointSizeF(), 7.5);
    // It fits at that size and not half a point above.
    const int width = label->contentsRect().width();
    EXPECT_LE(QFontMetricsF(fit.font).horizontalAdvance(fit.shown), width);
    QFont larger = fit.font;
    larger.setPointSizeF(fit.font.pointSizeF() + 0.5);
    EXPECT_GT(QFontMetricsF(larger).horizontalAdvance(fit.shown), width);
}

struct Named {
    Figure figure;
    const char* name;
};

class ResultNames : public PlannerFixture {};

TEST_F(ResultNames, EveryResultIsNamedAfterItsReportLine) {
    // clang-format off
    for (const Named& n : {
             Named{Figure::Revenue, "Выручка"},
             Named{Figure::Marketing, "Маркетинг (прибыль и убытки)"},
             Named{Figure::MarketingEcho, "Маркетинг (решения)"},
             Named{Figure::StockValue, "На складе (баланс)"},
             Named{Figure::StockOnHand, "На складе (заказы и склад)"},
             Named{Figure::FullCapacityMoney, "Полная мощность: деньги"},
             Named{Figure::FullCapacityUnits, "Полная мощность: единицы"},
             Named{Figure::AddedInvestment, "Доп. вложения: деньги"},
             Named{Figure::AddedMachines, "Доп. вложения: единицы"},
             Named{Figure::NextCapital, "Мощность сл. пер.: деньги"},
             Named{Figure::NextCapacity, "Мощность сл. пер.: единицы"},
             Named{Figure::CapacityUse, "Использование мощности"},
             Named{Figure::MainLoanLimit, "Предел займа (осн)"},
             Named{Figure::RatingEstimate, "РИФ"},
         }) {
        // clang-format on
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(LabelFor(n.figure));
        ASSERT_NE(accessible, nullptr) << planner::Number(n.figure);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(n.name)) << planner::Number(n.figure);
    }
    // Every result has a name, and no two share one.
    QStringList names;
    for (const Figure figure : kResults) {
        const QString name = QAccessible::queryAccessibleInterface(LabelFor(figure))->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << planner::Number(figure);
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names << name;
    }
    // The figure is the result's value, whole however it is drawn.
    LabelFor(Figure::NextCapacity)->setText(QStringLiteral("756.666666666667"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(LabelFor(Figure::NextCapacity))->text(QAccessible::Value),
              "756.666666666667");
    // A box is announced by its caption, its text as its value.
    BoxFor(Box::Price)->setText(QStringLiteral("50"));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(BoxFor(Box::Price));
    EXPECT_EQ(box->text(QAccessible::Name), "Цена");
    EXPECT_EQ(box->text(QAccessible::Value), "50");
}

class PlannerBoxes : public PlannerFixture {};

TEST_F(PlannerBoxes, MarkWhatTheReportDoesNotRead) {
    common::ScopedLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    QLineEdit* price = BoxFor(Box::Price);
    QLineEdit* production = BoxFor(Box::Production);
    common::TypeInto(price, QStringLiteral("1,5"));
    common::TypeInto(production, QStringLiteral("600"));
    EXPECT_TRUE(dynamic_cast<common::InputBox*>(price)->marked());
    EXPECT_EQ(price->toolTip(), "Прочитано: 1; не учтено: «,5»\nМеню правой кнопки → «Записать с точкой»: «1.5»");
    EXPECT_FALSE(dynamic_cast<common::InputBox*>(production)->marked());
    EXPECT_EQ(production->toolTip(), "");
    // The price echo shows what the report read.
    Button("Command2")->click();
    closeLoanLimitWindow();
    common::DismissFaultMessage(window());
    EXPECT_EQ(Shown(Figure::PriceEcho), "1");
}

TEST_F(PlannerBoxes, ShowTheWholeTextAsATooltipAsSoonAsTheMarginsClipIt) {
    // Seven ones in the price box: narrower than the box, but not than the
    // room the box leaves its text inside its frame and margins.
    QLineEdit* price = BoxFor(Box::Price);
    common::TypeInto(price, QStringLiteral("1111111"));
    EXPECT_FALSE(dynamic_cast<common::InputBox*>(price)->marked());
    EXPECT_LT(price->fontMetrics().horizontalAdvance(price->text()), price->width());
    EXPECT_EQ(price->toolTip(), "1111111");
    // Six fit.
    common::TypeInto(price, QStringLiteral("111111"));
    EXPECT_EQ(price->toolTip(), "");
}

TEST_F(PlannerBoxes, TheFileMenuDrawsItsLeadingSeparatorAboveExit) {
    QMenu* file = common::Child<QMenu>(window(), "File");
    file->popup(window()->mapToGlobal(QPoint(0, window()->menuBar()->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    QAction* line = common::Child<QAction>(window(), "line");
    QAction* exit = common::Child<QAction>(window(), "Exit");
    const QRect linePlace = file->actionGeometry(line);
    EXPECT_LE(linePlace.bottom(), file->actionGeometry(exit).top());
    const QImage image = file->grab().toImage();
    const int x = linePlace.center().x();
    const QColor background = image.pixelColor(x, file->actionGeometry(exit).bottom() - 1);
    int drawnRows = 0;
    for (int y = std::max(linePlace.top(), 1); y <= linePlace.bottom(); ++y)
        drawnRows += image.pixelColor(x, y) != background;
    EXPECT_GE(drawnRows, 1);
    file->close();
}

}  // namespace
