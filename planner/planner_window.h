// The planner's main window (Form1): the input boxes in their frames, the
// report area, the rating panel, the buttons and the menu.
#pragma once

#include <QMainWindow>

#include <array>

#include "planner/form_values.h"
#include "planner/loan_limit_window.h"
#include "planner/planner_controls.h"

class QGroupBox;

class PlannerWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit PlannerWindow(QWidget* parent = nullptr);

    // The boxes and labels by number, as the calculations address them.
    const PlannerControls& controls() const { return controls_; }
    // The form-level values the calculations keep from click to click.
    PlannerValues& values() { return values_; }

    // Opens the loan-limit error window, or brings the open one to the front.
    void ShowLoanLimitError() { loanLimitError_.Show(); }
    // The open error window, or null.
    QWidget* loanLimitWindow() const { return loanLimitError_.window(); }

protected:
    // The close box ends the program: the error window has no owner and
    // would otherwise stay behind alone.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildFrames();
    void BuildFieldMap();
    void BuildLabels();
    void BuildButtons();
    void BuildReport();
    void BuildMenu();
    void SetFocusOrder();
    void Reset();

    QWidget* Parent(int frame) const;

    QWidget* client_ = nullptr;
    std::array<QGroupBox*, 10> frames_{};  // frames_[1] to frames_[9]
    PlannerControls controls_;
    PlannerValues values_;
    LoanLimitError loanLimitError_;
};
