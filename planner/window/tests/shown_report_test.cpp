// The report on screen belongs to the boxes, and the copy is the screen: a
// box changed after "Рассчитать" greys the figures and says so until the
// next click or "Сброс", and "Копировать отчёт" copies what is shown.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include "common/widget_test/widget_test.h"
#include "planner/sheet/sheet.h"
#include "planner/window/tests/planner_fixture.h"

namespace {

using common::Child;
using planner::Box;
using planner::Figure;

class ShownReport : public PlannerFixture {
protected:
    void SetUp() override {
        PlannerFixture::SetUp();
        for (const auto& [box, text] : planner::kWorkedExample) BoxFor(box)->setText(text);
        BoxFor(Box::AccumulatedProfit)->setText("1000");
        BoxFor(Box::PeriodZeroProfit)->setText("1000");
    }
    void Click(const char* button) {
        QTest::mouseClick(Button(button), Qt::LeftButton);
        common::DismissFaultMessage(window());
        closeLoanLimitWindow();
    }
    QLabel* Notice(const char* name) { return Child<QLabel>(window(), name); }
    QColor Colour(Figure figure) { return LabelFor(figure)->palette().color(QPalette::WindowText); }
    QAction* CopyItem() { return Child<QAction>(window(), "CopyReport"); }
    // What a screen reader says of a frame besides its name.
    QString SaidOf(const char* frame) {
        return QAccessible::queryAccessibleInterface(Child<QWidget>(window(), frame))->text(QAccessible::Description);
    }
    QStringList Copied() {
        CopyItem()->trigger();
        return QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    }
};

TEST_F(ShownReport, AChangedBoxGreysTheReportUntilTheNextClick) {
    Click("Command2");
    EXPECT_FALSE(Notice("StaleReport")->isVisible());
    EXPECT_EQ(Colour(Figure::NetProfit), planner::kDarkYellowColour);

    BoxFor(Box::Price)->setText("60");
    EXPECT_TRUE(Notice("StaleReport")->isVisible());
    EXPECT_EQ(Notice("StaleReport")->text(), "Отчёт устарел: нажмите «Рассчитать»");
    EXPECT_EQ(Child<QWidget>(window(), "Frame1")->accessibleDescription(), Notice("StaleReport")->text());
    for (const Figure figure : {Figure::Revenue, Figure::NetProfit, Figure::TaxRate, Figure::FullCapacityUnits}) {
        EXPECT_EQ(Colour(figure), planner::kGreyColour) << planner::Number(figure);
    }
    // The figures stay as they were calculated: the next click reads them back.
    EXPECT_EQ(Shown(Figure::Revenue), "32500");

    // Typed back as it was, the box gives the same report again.
    BoxFor(Box::Price)->setText("50");
    EXPECT_FALSE(Notice("StaleReport")->isVisible());
    EXPECT_EQ(Colour(Figure::Revenue), planner::kDarkYellowColour);

    BoxFor(Box::Price)->setText("60");
    Click("Command2");
    EXPECT_FALSE(Notice("StaleReport")->isVisible());
    EXPECT_EQ(Child<QWidget>(window(), "Frame1")->accessibleDescription(), "");
    EXPECT_EQ(Colour(Figure::Revenue), planner::kDarkYellowColour);
    EXPECT_EQ(Shown(Figure::Revenue), "39000");
}

TEST_F(ShownReport, OnlyTheBoxesACalculationReadsMakeItsFiguresStale) {
    Click("Command2");
    Click("Command4");
    EXPECT_EQ(SaidOf("Frame9"), "");
    // A box of the rating panel alone: the estimate is out of date, the report is not.
    BoxFor(Box::PeriodNumber)->setText("2");
    EXPECT_FALSE(Notice("StaleReport")->isVisible());
    EXPECT_TRUE(Notice("StaleRating")->isVisible());
    EXPECT_EQ(Colour(Figure::RatingEstimate), planner::kGreyColour);
    EXPECT_EQ(Colour(Figure::NetProfit), planner::kDarkYellowColour);
    // A screen reader says it of the rating panel, as the notice shows it.
    EXPECT_EQ(Notice("StaleRating")->text(), "РИФ устарел: нажмите «Рассчитать РИФ»");
    EXPECT_EQ(SaidOf("Frame9"), Notice("StaleRating")->text());
    EXPECT_EQ(SaidOf("Frame1"), "");
    // The accumulated profit is read by both.
    BoxFor(Box::AccumulatedProfit)->setText("2000");
    EXPECT_TRUE(Notice("StaleReport")->isVisible());
    Click("Command4");
    EXPECT_FALSE(Notice("StaleRating")->isVisible());
    EXPECT_EQ(Colour(Figure::RatingEstimate), planner::kYellowColour);
    EXPECT_EQ(SaidOf("Frame9"), "");
    EXPECT_TRUE(Notice("StaleReport")->isVisible());
    EXPECT_EQ(SaidOf("Frame1"), Notice("StaleReport")->text());
}

// The figures are drawn again when their mark of being out of date comes
// or goes, and not on every keystroke while it stays.
TEST_F(ShownReport, TheFiguresAreRepaintedWhenTheirStaleMarkChangesAndOnlyThen) {
    Click("Command2");
    Click("Command4");
    common::PaintCounter revenue(LabelFor(Figure::Revenue));
    common::PaintCounter estimate(LabelFor(Figure::RatingEstimate));
    QTest::qWait(50);  // whatever the clicks left to draw
    struct Step {
        Box box;
        const char* text;
        bool reportRepainted, estimateRepainted;
    };
    // clang-format off
    for (const Step& step : {
             Step{Box::Price,        "60",   true,  false},  // the report goes out of date
             Step{Box::Price,        "61",   false, false},  // and stays so
             Step{Box::PeriodNumber, "2",    false, true},   // the estimate goes out of date
             Step{Box::PeriodNumber, "4",    false, false},  // and stays so
             Step{Box::Price,        "50",   true,  false},  // the report's own boxes again
             Step{Box::PeriodNumber, "",     false, true},   // the estimate's too
         }) {
        // clang-format on
        revenue.paints = estimate.paints = 0;
        common::TypeInto(BoxFor(step.box), QString::fromLatin1(step.text));
        QTest::qWait(50);
        EXPECT_EQ(revenue.paints > 0, step.reportRepainted) << planner::Number(step.box) << " " << step.text;
        EXPECT_EQ(estimate.paints > 0, step.estimateRepainted) << planner::Number(step.box) << " " << step.text;
    }
}

// A calculation's figures go out of date by a change of exactly the boxes it
// reads, as it reads them: each box, as a number beyond the double range
// on a sheet of the window's boxes, faults the calculation that reads it
// and names it.
TEST_F(ShownReport, EveryBoxACalculationReadsAndNoOtherMakesItsFiguresStale) {
    const auto reads = [](planner::Sheet sheet, auto calculation, Box box) {
        sheet.Text(box) = "1e999";
        const auto run = calculation(sheet);
        return run.fault && run.fault->kind == numeric::FaultKind::Overflow &&
               std::find(run.fault->boxes.begin(), run.fault->boxes.end(), box) != run.fault->boxes.end();
    };
    int readByTheReport = 0, readByTheEstimate = 0;
    for (int n = 1; n <= planner::kBoxCount; ++n) {
        const Box box = static_cast<Box>(n);
        Click("Command2");
        Click("Command4");
        planner::Sheet sheet;
        for (const Box each : planner::kEveryBox) sheet.Text(each) = BoxFor(each)->text().toStdString();
        const bool report = reads(sheet, planner::RunPeriodReport, box);
        const bool estimate = reads(sheet, planner::RunRatingEstimate, box);
        readByTheReport += report ? 1 : 0;
        readByTheEstimate += estimate ? 1 : 0;

        const QString typed = BoxFor(box)->text();
        BoxFor(box)->setText(typed + QStringLiteral("1"));
        EXPECT_EQ(Notice("StaleReport")->isVisible(), report) << "Text" << n;
        EXPECT_EQ(Notice("StaleRating")->isVisible(), estimate) << "Text" << n;
        BoxFor(box)->setText(typed);
    }
    // The report reads Text1 to Text24, the estimate four boxes.
    EXPECT_EQ(readByTheReport, 24);
    EXPECT_EQ(readByTheEstimate, 4);
}

TEST_F(ShownReport, ResetLeavesNothingStaleAndNothingToCopy) {
    EXPECT_FALSE(CopyItem()->isEnabled());
    Click("Command2");
    EXPECT_TRUE(CopyItem()->isEnabled());
    BoxFor(Box::Price)->setText("60");
    Click("Command3");
    EXPECT_FALSE(Notice("StaleReport")->isVisible());
    EXPECT_FALSE(CopyItem()->isEnabled());
    BoxFor(Box::Price)->setText("70");
    EXPECT_FALSE(Notice("StaleReport")->isVisible());
}

TEST_F(ShownReport, TheCopyIsWhatTheWindowShows) {
    Click("Command2");
    Click("Command4");
    BoxFor(Box::Price)->setText("60");  // no click: the window still shows the revenue of 50
    QStringList copied = Copied();
    ASSERT_FALSE(copied.isEmpty());
    EXPECT_EQ(copied.front(), "Отчёт устарел: нажмите «Рассчитать»");
    EXPECT_TRUE(copied.contains("Выручка\t32500")) << copied.join('\n').toStdString();
    EXPECT_TRUE(copied.contains("Чистая прибыль\t" + Shown(Figure::NetProfit)));
    EXPECT_EQ(copied.back(), "РИФ\t" + Shown(Figure::RatingEstimate));

    // A second click with the changed box: every figure copied as shown.
    Click("Command2");
    copied = Copied();
    EXPECT_EQ(copied.front(), "Отчёт о прибыли и убытках");
    for (const Figure figure : planner::kResults) {
        if (figure == Figure::RatingEstimate || Shown(figure).isEmpty()) continue;
        bool found = false;
        for (const QString& line : copied) found = found || line.split('\t').contains(Shown(figure));
        EXPECT_TRUE(found) << planner::Number(figure);
    }
    EXPECT_TRUE(copied.contains("Выручка\t39000"));
    // The estimate shown was calculated from other boxes than the report now.
    EXPECT_EQ(copied.back(), "РИФ\t" + Shown(Figure::RatingEstimate));
}

TEST_F(ShownReport, TheWarningIsCopiedWhenTheLastClickOpenedIt) {
    BoxFor(Box::Loans)->setText("13400");
    QTest::mouseClick(Button("Command2"), Qt::LeftButton);
    ASSERT_NE(loanLimitWarning(), nullptr);
    EXPECT_TRUE(Copied().contains("Превышен предел займа!!!"));
    // Within the limits, the warning of the click before stays open, but
    // this click did not open it.
    BoxFor(Box::Loans)->setText("5000");
    QTest::mouseClick(Button("Command2"), Qt::LeftButton);
    ASSERT_NE(loanLimitWarning(), nullptr);
    EXPECT_FALSE(Copied().contains("Превышен предел займа!!!"));
}

TEST_F(ShownReport, TheEstimateIsCopiedOnlyWhenShown) {
    Click("Command2");
    QStringList copied = Copied();
    EXPECT_FALSE(copied.back().startsWith("РИФ"));
    BoxFor(Box::PeriodZeroProfit)->clear();
    Click("Command4");  // faults: the message names the divisor's box first
    copied = Copied();
    EXPECT_TRUE(copied.back().startsWith("Деление на ноль: «РИФ». Проверьте: «Накопленная прибыль нулевого периода»"))
        << copied.back().toStdString();
}

}  // namespace
