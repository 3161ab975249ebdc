// The planner's window for the calculation tests, driven through its controls,
// which the tests name as the calculations do: planner::Box::Price is the box
// Text3, planner::Figure::Revenue the result label Label9.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstddef>
#include <map>
#include <memory>

#include "common/widget_test/widget_test.h"
#include "planner/sheet/names.h"
#include "planner/sheet/tests/worked_example.h"
#include "planner/window/main_window.h"

namespace planner {

// Box texts by box.
using Boxes = std::map<Box, QString>;

// The worked example (planner/sheet/tests/worked_example.h): boxes Text1 to
// Text24, UnitCost exactly 25 at a utilisation of exactly 80 %.
inline const Boxes kWorkedExample = [] {
    Boxes boxes;
    for (const auto& [box, text] : kWorkedExampleBoxes) boxes[box] = QString::fromLatin1(text);
    return boxes;
}();

// Every box, Text1 to Text27.
inline constexpr auto kEveryBox = [] {
    std::array<Box, kBoxCount> boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = static_cast<Box>(i + 1);
    return boxes;
}();

// The labels the calculations write: the report's results in Frame1, block
// by block, and the rating estimate in Frame9. Empty until a calculation
// runs.
// clang-format off
inline constexpr Figure kResults[] = {
    Figure::Revenue, Figure::CostOfSales, Figure::GrossIncome, Figure::Marketing, Figure::Research,
    Figure::Depreciation, Figure::FiringPenalty, Figure::StorageCost, Figure::BankInterest, Figure::ProfitBeforeTax,
    Figure::ProfitTax, Figure::NetProfit,
    Figure::PriceEcho, Figure::ProductionEcho, Figure::MarketingEcho, Figure::InvestmentEcho, Figure::ResearchEcho,
    Figure::Cash, Figure::StockValue, Figure::CapitalInvestment, Figure::TotalAssets, Figure::Loans,
    Figure::AccumulatedProfit, Figure::Capital, Figure::LiabilitiesAndCapital,
    Figure::OrdersReceived, Figure::StockOnHand,
    Figure::FullCapacityMoney, Figure::FullCapacityUnits, Figure::AddedInvestment, Figure::AddedMachines,
    Figure::NextCapital, Figure::NextCapacity, Figure::CapacityUse, Figure::UnitCost, Figure::StaffNeeded,
    Figure::MainRate, Figure::MainLoanLimit, Figure::ExtraRate, Figure::ExtraLoanLimit, Figure::TaxRate,
    Figure::RatingEstimate,
};
// clang-format on

// The planner's colours as the tests expect them, written out here rather
// than taken from the code they check.
inline const QColor kBlackColour(0, 0, 0);
inline const QColor kYellowColour(255, 255, 0);
inline const QColor kDarkYellowColour(192, 192, 0);
inline const QColor kOliveColour(128, 128, 0);
inline const QColor kGreyColour(128, 128, 128);

}  // namespace planner

class PlannerFixture : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(common::ShowNew(window_)); }
    void TearDown() override {
        common::DismissFaultMessage(window_.get());
        closeLoanLimitWindow();
    }

    planner::MainWindow* window() { return window_.get(); }
    QLineEdit* BoxFor(planner::Box box) { return window_->controls().BoxFor(box); }
    // A result label (planner::Figure) or a caption label (planner::Caption).
    QLabel* LabelFor(planner::LabelId label) { return window_->controls().LabelFor(label); }
    // The text the label shows: a figure, or a caption.
    QString Shown(planner::LabelId label) { return LabelFor(label)->text(); }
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

// The window with a folder of its own for plan files, active so that its
// messages open over it; a message about a plan file left open is
// dismissed at the end.
class PlanFileFixture : public PlannerFixture {
protected:
    void SetUp() override {
        PlannerFixture::SetUp();
        ASSERT_TRUE(folder_.isValid());
        QApplication::setActiveWindow(window());
    }
    void TearDown() override {
        DismissPlanMessage(window());
        PlannerFixture::TearDown();
    }
    QString Path(const QString& name) const { return folder_.filePath(name); }

    // The text of the message about a plan file open over the window on, or empty.
    static QString PlanMessage(QWidget* on) {
        const auto* box = on->findChild<QMessageBox*>(QString::fromLatin1(planner::MainWindow::kPlanMessageName));
        return box == nullptr ? QString() : box->text();
    }
    static void DismissPlanMessage(QWidget* on) {
        if (auto* box = on->findChild<QMessageBox*>(QString::fromLatin1(planner::MainWindow::kPlanMessageName))) {
            box->button(QMessageBox::Ok)->click();
            common::Settle();
        }
    }

    QTemporaryDir folder_;
};
