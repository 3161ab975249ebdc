// The planner's window for the calculation tests, driven through its controls.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "common/testing/widget_test.h"
#include "planner/planner_window.h"

// Gives each test its own shown planner window and reaches its boxes, captions, buttons and values
// through that window, so tests act on the same controls a user does.
class PlannerFixture : public testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<PlannerWindow>();
        window_->show();
        // A failed wait is fatal: gtest skips the test body but still runs TearDown, which can use
        // window_ because it is already set.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override {
        widget_test::DismissFaultMessage(window_.get());
        closeLoanLimitWindow();
    }

    PlannerWindow* window() { return window_.get(); }
    QLineEdit* Box(int n) { return window_->controls().text[n]; }
    QString Caption(int n) { return window_->controls().label[n]->text(); }
    QPushButton* Button(const char* name) { return widget_test::Child<QPushButton>(window_.get(), name); }
    PlannerValues& values() { return window_->values(); }
    QWidget* loanLimitWindow() { return window_->loanLimitWindow(); }
    // The open fault message's text, or empty.
    QString FaultText() {
        const QMessageBox* box = widget_test::FaultMessage(window_.get());
        // A message open with no text gives the same empty result as no message.
        return box == nullptr ? QString() : box->text();
    }
    void closeLoanLimitWindow() {
        // A null pointer skips the close, so calling this with no warning open only settles.
        if (QWidget* w = window_->loanLimitWindow()) w->close();
        widget_test::Settle();
    }

private:
    std::unique_ptr<PlannerWindow> window_;
};
