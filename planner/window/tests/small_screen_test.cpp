// The planner maximised on a screen of 1024 x 600 pixels, smaller than its
// layout: the offscreen platform takes the screen from
// screen_1024x600.json (CMakeLists.txt passes it). Every control can still
// be reached.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "planner/window/tests/planner_fixture.h"

namespace {

class SmallScreen : public PlannerFixture {
protected:
    QScrollArea* Area() { return qobject_cast<QScrollArea*>(window()->centralWidget()); }
    // Where a control stands in the scroll area's viewport, the part of the
    // client area the screen shows.
    QRect PlaceInView(const QWidget* control) {
        return {control->mapTo(Area()->viewport(), QPoint(0, 0)), control->size()};
    }
    bool Visible(const QWidget* control) { return Area()->viewport()->rect().contains(PlaceInView(control)); }
};

TEST_F(SmallScreen, TheScreenIsTheConfiguredOne) {
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 600));
    EXPECT_TRUE(window()->windowState() & Qt::WindowMaximized);
    EXPECT_LE(window()->frameGeometry().height(), 600);
}

TEST_F(SmallScreen, TheLayoutScrollsDownToTheButtonsAndTheLowerReport) {
    QScrollArea* area = Area();
    ASSERT_NE(area, nullptr);
    QTest::qWait(10);  // the scroll bars settle after the last resize
    // Taller than the screen, not wider: only the vertical bar shows.
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    QWidget* exit = Button("Command1");
    QWidget* calculate = Button("Command2");
    QWidget* lowest = LabelFor(planner::Figure::TaxRate);  // the report's last line
    EXPECT_FALSE(Visible(exit));
    EXPECT_FALSE(Visible(lowest));

    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    for (QWidget* control : {exit, calculate, lowest})
        EXPECT_TRUE(Visible(control)) << control->objectName().toStdString();
    // Scrolled, every control keeps its place in its parent.
    EXPECT_EQ(exit->geometry(), QRect(216, 648, 161, 41));
    EXPECT_EQ(Button("Command2")->geometry(), QRect(216, 600, 161, 41));

    // The buttons work where they now show.
    for (const planner::Box box : planner::kReportBoxes) BoxFor(box)->setText(QStringLiteral("1"));
    QTest::mouseClick(calculate, Qt::LeftButton);
    common::DismissFaultMessage(window());
    closeLoanLimitWindow();
    EXPECT_NE(Shown(planner::Figure::PriceEcho), "");
}

TEST_F(SmallScreen, TheKeyboardScrollsToTheControlItFocuses) {
    QApplication::setActiveWindow(window());
    for (const char* name : {"Command1", "Command2", "Text20", "Text1"}) {
        QWidget* control = common::Child<QWidget>(window(), name);
        // Tab onwards from the control before it, as the user does.
        QWidget* before = control->previousInFocusChain();
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), control) << name;
        EXPECT_TRUE(Visible(control)) << name;
    }
}

}  // namespace
