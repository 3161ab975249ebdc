// A planner window for the report tests, driven through its controls.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>

#include "common/testing/widget_test.h"
#include "planner/form_values.h"
#include "planner/period_report.h"
#include "planner/planner_controls.h"
#include "planner/rating_estimate.h"

class PlannerFixture : public testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        for (int n = 1; n <= 27; ++n) {
            controls_.text[n] = new QLineEdit(window_.get());
            controls_.text[n]->setObjectName(QStringLiteral("Text%1").arg(n));
        }
        for (int n = 1; n <= 114; ++n) {
            controls_.label[n] = new QLabel(window_.get());
            controls_.label[n]->setObjectName(QStringLiteral("Label%1").arg(n));
        }
        const std::pair<int, const char*> lines[] = {
            {8, "Выручка"}, {18, "Маркетинг"}, {30, "Штраф за увольнения"}, {42, "Накопленная прибыль"},
            {59, "Доп. вложения"}, {68, "Ст. производства ед. продукции"}, {70, "Занято в производстве"}, {108, "РИФ"},
            {10, "СППТ"}, {24, "На складе"}, {26, "Амортизация"}, {32, "Стоимость хранения"},
            {36, "Банковский процент"}, {40, "Прибыль до налога"}, {44, "Налог"}};
        for (const auto& [n, caption] : lines) controls_.label[n]->setText(QString::fromUtf8(caption));
        auto* report = new QPushButton(window_.get());
        report->setObjectName("Command2");
        QObject::connect(report, &QPushButton::clicked, [this] {
            RunPeriodReport(window_.get(), controls_, values_, [this] {
                if (!loanLimit_) {
                    loanLimit_ = new QWidget;
                    loanLimit_->setAttribute(Qt::WA_DeleteOnClose);
                }
                loanLimit_->show();
            });
        });
        auto* rating = new QPushButton(window_.get());
        rating->setObjectName("Command4");
        QObject::connect(rating, &QPushButton::clicked, [this] { RunRatingEstimate(window_.get(), controls_, values_); });
        window_->show();
    }
    void TearDown() override {
        widget_test::DismissFaultMessage(window_.get());
        closeLoanLimitWindow();
    }

    QWidget* window() { return window_.get(); }
    QLineEdit* Box(int n) { return controls_.text[n]; }
    QString Caption(int n) { return controls_.label[n]->text(); }
    QPushButton* Button(const char* name) { return widget_test::Child<QPushButton>(window_.get(), name); }
    PlannerValues& values() { return values_; }
    QWidget* loanLimitWindow() { return loanLimit_; }
    void closeLoanLimitWindow() {
        if (loanLimit_) loanLimit_->close();
        widget_test::Settle();
    }

private:
    std::unique_ptr<QWidget> window_;
    PlannerControls controls_;
    PlannerValues values_;
    QPointer<QWidget> loanLimit_;
};
