// The planner's window for the calculation tests, driven through its controls.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>

#include "common/widget_test/widget_test.h"
#include "planner/window/main_window.h"

namespace planner {

// Box texts by box number.
using Boxes = std::map<int, QString>;

// The worked example, boxes Text1 to Text24: UnitCost exactly 25 at a
// utilisation of exactly 80 %.
// clang-format off
inline const Boxes kWorkedExample = {
    {1, "3.8181818181818183"}, {2, "750"},    {3, "50"},     {4, "600"},    {5, "3000"},  {6, "3000"},
    {7, "2000"},               {8, "650"},    {9, "11"},     {10, "10000"}, {11, "19"},   {12, "5000"},
    {13, "20"},                {14, "100"},   {15, "2000"},  {16, "20000"}, {17, "20000"}, {18, "5000"},
    {19, "7000"},              {20, "30000"}, {21, "4"},     {22, "100"},   {23, "91"},   {24, "100"},
};
// clang-format on

// The labels the calculations write: the report's results in Frame1 and the
// rating estimate in Frame9. Empty until a calculation runs.
inline constexpr int kResults[] = {3,  5,  7,  9,  11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41, 43,
                                   45, 47, 49, 51, 53, 55, 57, 58, 60, 61, 63, 64, 66, 69, 71, 73, 76, 78, 81, 83, 109};

}  // namespace planner

class PlannerFixture : public testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<planner::MainWindow>();
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override {
        common::DismissFaultMessage(window_.get());
        closeLoanLimitWindow();
    }

    planner::MainWindow* window() { return window_.get(); }
    QLineEdit* Box(int n) { return window_->controls().text[n]; }
    QString Shown(int n) { return window_->controls().label[n]->text(); }
    QPushButton* Button(const char* name) { return common::Child<QPushButton>(window_.get(), name); }
    planner::FormValues& values() { return window_->values(); }
    QWidget* loanLimitWarning() { return window_->loanLimitWarning(); }
    // The open fault message's text, or empty.
    QString FaultText() {
        const QMessageBox* box = common::FaultMessage(window_.get());
        return box == nullptr ? QString() : box->text();
    }
    void closeLoanLimitWindow() {
        if (QWidget* w = window_->loanLimitWarning()) w->close();
        common::Settle();
    }

private:
    std::unique_ptr<planner::MainWindow> window_;
};
