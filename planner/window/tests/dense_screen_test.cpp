// The planner on a screen of 1600 x 1200 pixels at a scale factor of 2:
// the offscreen platform takes the screen from screen_1600x1200_scale2.json
// (800 x 600 logical pixels, two device pixels to one; CMakeLists.txt passes
// it). The pictures are drawn at the screen's pixel ratio, and the layout,
// 993 x 689 logical pixels, scrolls both ways.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "common/window/program_icon.h"
#include "planner/window/tests/planner_fixture.h"

namespace {

class DenseScreen : public PlannerFixture {};

TEST_F(DenseScreen, TheScreenIsTheConfiguredOne) {
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    EXPECT_EQ(window()->devicePixelRatioF(), 2.0);
}

TEST_F(DenseScreen, TheWarningSignIsDrawnInDevicePixels) {
    window()->ShowLoanLimitWarning();
    QWidget* error = loanLimitWarning();
    ASSERT_NE(error, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(error));
    auto* sign = common::Child<QLabel>(error, "Image1");
    sign->grab();  // drawn at least once
    const QPixmap shown = sign->pixmap();
    EXPECT_EQ(shown.devicePixelRatio(), 2.0);
    EXPECT_EQ(shown.size(), QSize(64, 64));
    EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(32, 32));
    QImage drawn = shown.toImage();
    drawn.setDevicePixelRatio(1);
    EXPECT_EQ(drawn, common::WarningSignPixmap(64).toImage());
}

TEST_F(DenseScreen, TheWindowIconIsDrawnInDevicePixels) {
    const QPixmap icon = window()->windowIcon().pixmap(QSize(32, 32), window()->devicePixelRatioF());
    EXPECT_EQ(icon.size(), QSize(64, 64));
    QImage drawn = icon.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(1);
    EXPECT_EQ(drawn, common::TrefoilImage(64).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(DenseScreen, TheLayoutScrollsBothWays) {
    auto* area = qobject_cast<QScrollArea*>(window()->centralWidget());
    ASSERT_NE(area, nullptr);
    QTest::qWait(10);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    QWidget* last = LabelFor(planner::Figure::TaxRate);  // the report's last figure, lower right
    area->ensureWidgetVisible(last, 0, 0);
    const QRect shown(last->mapTo(area->viewport(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(area->viewport()->rect().contains(shown));
}

}  // namespace
