// The planner's main window (Form1): the input boxes in their frames, the
// report area, the rating panel, the buttons and the menu.
#pragma once

#include <QMainWindow>

#include <array>
#include <span>

#include "planner/sheet/sheet.h"
#include "planner/text/plan_file.h"
#include "planner/window/controls.h"
#include "planner/window/loan_limit_warning.h"

class QGroupBox;
class QPushButton;

namespace planner {

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    // The client area the controls stand in; it scrolls in the window when
    // the window is smaller.
    QWidget* client() const { return client_; }
    // The boxes and labels by number.
    const Controls& controls() const { return controls_; }
    // The form-level values the calculations keep from click to click.
    FormValues& values() { return sheet_.values; }

    // Opens the loan-limit error window, or brings the open one to the front.
    void ShowLoanLimitWarning() { loanLimitWarning_.Show(); }
    // The open error window, or null.
    QWidget* loanLimitWarning() const { return loanLimitWarning_.window(); }

    // The object name of the message that refuses a plan file or says why
    // it was not saved, for finding it in the window.
    static constexpr char kPlanMessageName[] = "PlanMessage";

    // Opens the plan at path: sets the 27 boxes, empties the results as
    // "Сброс" does, puts the focus in Text1 and the file name in the title.
    // A file that is no plan changes nothing in the window; a message says
    // why. Returns whether the plan opened.
    bool OpenPlan(const QString& path);
    // Saves the boxes as the plan at path and names it in the title; a
    // failure leaves an existing file as it was, and a message says why.
    // Over the window's own file changed by another program, asks first.
    bool SavePlan(const QString& path);
    // The boxes' texts as a plan.
    PlanBoxes Plan() const;
    // Puts the report of the boxes, as `zolvent --report` prints it, on the
    // clipboard.
    void CopyReport();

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

    void Calculate();       // "Рассчитать"
    void EstimateRating();  // "Рассчитать РИФ"
    void Reset();           // "Сброс"
    // Empties the results, as "Сброс" does after the boxes.
    void ClearResults();

    void OpenWithDialog();  // "Открыть…"
    void Save();            // "Сохранить": to the plan's file, or as a new one
    void SaveAs();          // "Сохранить как…"
    // The folder a file dialog starts in: the one last used, else the documents folder.
    QString DialogFolder() const;

    // The sheet's boxes a calculation reads and the separator, as the window
    // has them now.
    void FillSheet(std::span<const Box> boxes);
    // The fault message of a run that faulted.
    void ReportFault(const SheetFault& fault);

    QWidget* Parent(int frame) const;

    QWidget* client_ = nullptr;
    std::array<QGroupBox*, kHighestFrame + 1> frames_{};        // frames_[0] unused
    std::array<QPushButton*, kHighestCommand + 1> commands_{};  // commands_[0] unused
    Controls controls_;
    // The window's calculations: its box texts at the last click, its result
    // captions as shown, its form-level values.
    Sheet sheet_;
    LoanLimitWarningKeeper loanLimitWarning_;
    QString lastFolder_;   // of the plan last opened or saved in this run
    FileStamp planStamp_;  // of the bytes of windowFilePath() as last opened or saved
};

}  // namespace planner
