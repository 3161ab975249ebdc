// The window «Варианты» on a small, a wide or a scaled screen: the
// offscreen platform takes the screen from a JSON file (CMakeLists.txt
// passes screen_1024x600.json, screen_1920x1080.json,
// screen_1920x1080_scale2.json, 960 x 540 logical pixels, and
// screen_1600x1200_scale2.json, 800 x 600). The window opens within the
// screen's available area, and after a sweep the status line, the chart
// with its legend and the mouse-over line stand in view, the form's fields
// show their longest text whole, and its choices too where the screen has
// the room.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStyleOptionFrame>
#include <QTabWidget>

#include "common/window/readable_controls.h"
#include "planner/window/sweep_chart.h"
#include "planner/window/tests/variants_fixture.h"

namespace {

using common::Child;

class VariantsOnScreen : public VariantsFixture {
protected:
    // Where a control stands in the part of the window that shows.
    static QRect InView(QScrollArea* area, const QWidget* control) {
        return {control->mapTo(area->viewport(), QPoint(0, 0)), control->size()};
    }
    // The control's top, bottom and left in view, as a player sees it at
    // once (a screen narrower than the form scrolls it across).
    static bool Shown(QScrollArea* area, const QWidget* control, const QRect& part) {
        const QRect shown = part.translated(control->mapTo(area->viewport(), QPoint(0, 0)));
        const QRect view = area->viewport()->rect();
        return control->isVisible() && !part.isEmpty() && shown.top() >= view.top() &&
               shown.bottom() <= view.bottom() && shown.left() >= view.left() && shown.left() < view.right();
    }
};

TEST_F(VariantsOnScreen, OpenWithinTheScreenShowingTheChartItsLegendAndTheStatusLine) {
    Keep({{"потолок", trial_test::LoanCeilingPlan()}});
    planner::VariantsWindow& window = Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << window.frameGeometry().width() << "x" << window.frameGeometry().height();
    // Room left for a window manager's frame, which the offscreen platform has not.
    EXPECT_LE(window.frameGeometry().height(),
              available.height() - planner::VariantsWindow::kFrameAllowance.height() + 4);

    Child<QTabWidget>(&window, "Tabs")->setCurrentIndex(1);
    planner::SweepPanel& panel = *window.sweep();
    QSignalSpy shown(&panel, &planner::SweepPanel::shown);
    Child<QPushButton>(&panel, "RunSweep")->click();
    ASSERT_TRUE(shown.wait(5000));
    common::Settle();
    planner::SweepChart& chart = *panel.chart();
    chart.Point(chart.PositionOf(QPointF(500, 0)));
    common::Settle();

    auto* area = Child<QScrollArea>(&window, "VariantsArea");
    // No tab needs scrolling up and down.
    auto* tabs = Child<QTabWidget>(&window, "Tabs");
    EXPECT_LE(tabs->minimumSizeHint().height(), area->viewport()->height());
    for (const char* name : {"SweepShown", "SweepIntervals", "SweepPoint", "SweepChart"}) {
        QWidget* control = Child<QWidget>(&panel, name);
        const QRect place = InView(area, control);
        EXPECT_TRUE(Shown(area, control, control->rect()))
            << name << " at " << place.x() << "," << place.y() << " " << place.width() << "x" << place.height()
            << " in a view of " << area->viewport()->width() << "x" << area->viewport()->height();
    }
    EXPECT_FALSE(Child<QLabel>(&panel, "SweepPoint")->text().isEmpty());
    // The legend stands whole within the chart, and the chart has room for
    // its plot.
    QWidget* view = chart.widget();
    EXPECT_TRUE(view->rect().contains(chart.LegendArea()));
    EXPECT_TRUE(Shown(area, view, chart.LegendArea()));
    EXPECT_GE(view->height(), view->minimumHeight());
}

// «10000» reads 10000 in the count's field, not its last three digits, and
// a bound of a 32-bit figure with its decimals is seen whole.
TEST_F(VariantsOnScreen, TheFormsFieldsShowTheirLongestTextWhole) {
    planner::VariantsWindow& window = Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Child<QTabWidget>(&window, "Tabs")->setCurrentIndex(1);
    common::Settle();
    for (const char* name : {"SweepFirst", "SweepLast", "SweepStep", "ConditionBound"}) {
        auto* field = Child<QLineEdit>(window.sweep(), name);
        QStyleOptionFrame option;
        option.initFrom(field);
        const int room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field).width();
        for (const QString& text : {QStringLiteral("10000"), QStringLiteral("-2147483648,00")}) {
            EXPECT_GE(room, field->fontMetrics().horizontalAdvance(text) + 2) << name << " " << text.toStdString();
        }
    }
}

// Where the screen has the room the window opens wide enough for every
// choice of every tab to show its widest item whole; where it has not, a
// choice shows its cut.
TEST_F(VariantsOnScreen, TheChoicesShowTheirWidestItemWholeWhereTheScreenHasTheRoom) {
    planner::VariantsWindow& window = Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const bool room =
        window.frameGeometry().width() + planner::VariantsWindow::kFrameAllowance.width() < available.width();
    auto* tabs = Child<QTabWidget>(&window, "Tabs");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        common::Settle();
        for (QComboBox* choice : tabs->widget(tab)->findChildren<QComboBox*>()) {
            EXPECT_NE(dynamic_cast<common::CuttingChoice*>(choice), nullptr) << choice->objectName().toStdString();
            if (room) {
                EXPECT_GE(choice->width(), choice->sizeHint().width()) << choice->objectName().toStdString();
            }
        }
    }
}

}  // namespace
