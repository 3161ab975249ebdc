// The planner from the keyboard: Return in a box presses its panel's
// button, Return on a focused button presses it, and the loan-limit
// warning closes with Return and Escape.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "common/widget_test/widget_test.h"
#include "planner/window/tests/planner_fixture.h"

namespace {

using planner::Box;
using planner::Figure;

// Each test starts from the worked example typed in but not calculated, so a figure that appears
// can only come from a key the test pressed.
class Keyboard : public PlannerFixture {
protected:
    void SetUp() override {
        PlannerFixture::SetUp();
        // Qt gives keyboard focus only within the active window, so without this the setFocus in
        // Press would not take hold.
        QApplication::setActiveWindow(window());
        for (const auto& [box, text] : planner::kWorkedExample) BoxFor(box)->setText(text);
        // Set after the example, so these two texts stand whatever it holds for them.
        BoxFor(Box::AccumulatedProfit)->setText("1000");
        BoxFor(Box::PeriodZeroProfit)->setText("1000");
    }
    void Press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        control->setFocus();
        QTest::keyClick(control, key, modifiers);
    }
};

TEST_F(Keyboard, ReturnInAReportBoxCalculatesTheReportAlone) {
    for (const Box box :
         {Box::Firms, Box::ExpectedSales, Box::DismissalPenalty, Box::StaffEmployed, Box::MachineCost}) {
        // Emptied on every pass, or the figure left by the previous box would pass for this one's.
        LabelFor(Figure::NetProfit)->clear();
        Press(BoxFor(box), Qt::Key_Return);
        EXPECT_EQ(Shown(Figure::NetProfit), "7577") << planner::Number(box);
        EXPECT_EQ(Shown(Figure::RatingEstimate), "") << planner::Number(box);
    }
    // The keypad's Enter is a key of its own in Qt, apart from Return, and carries the keypad
    // modifier.
    Press(BoxFor(Box::Price), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Shown(Figure::Revenue), "32500");
}

TEST_F(Keyboard, ReturnInARatingBoxCalculatesTheEstimateAlone) {
    for (const Box box : {Box::PeriodZeroProfit, Box::ExpectedNetProfit, Box::PeriodNumber}) {
        LabelFor(Figure::RatingEstimate)->clear();
        Press(BoxFor(box), Qt::Key_Return);
        EXPECT_EQ(Shown(Figure::RatingEstimate), "90") << planner::Number(box);
        EXPECT_EQ(Shown(Figure::NetProfit), "") << planner::Number(box);
    }
}

TEST_F(Keyboard, ReturnOnAFocusedButtonPressesIt) {
    Press(Button("Command2"), Qt::Key_Return);
    EXPECT_EQ(Shown(Figure::NetProfit), "7577");
    Press(Button("Command4"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Shown(Figure::RatingEstimate), "90");
    // Pressed last, because it empties the boxes and figures that the two presses before it rely
    // on.
    Press(Button("Command3"), Qt::Key_Return);
    EXPECT_EQ(BoxFor(Box::Firms)->text(), "");
    EXPECT_EQ(Shown(Figure::NetProfit), "");
    // The keys leave the focus where it was.
    EXPECT_EQ(QApplication::focusWidget(), Button("Command3"));
}

TEST_F(Keyboard, TheLoanLimitWarningClosesWithReturnAndEscape) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        window()->ShowLoanLimitWarning();
        // The pointer turns null when the warning is destroyed, so the check below tells a closed
        // and deleted window from a hidden one.
        const QPointer<QWidget> warning = loanLimitWarning();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(warning));
        QApplication::setActiveWindow(warning);
        // The key goes to the child holding the warning's focus, as a real key press would.
        QTest::keyClick(warning->focusWidget(), key);
        common::Settle();
        EXPECT_TRUE(warning.isNull()) << key;
        EXPECT_TRUE(window()->isVisible());
    }
}

}  // namespace
