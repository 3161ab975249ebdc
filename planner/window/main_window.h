// The planner's main window (Form1): the input boxes in their frames, the
// report area, the rating panel, the buttons and the menu.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <span>

#include "planner/plan/plan_document.h"
#include "planner/sheet/sheet.h"
#include "planner/window/actual_figures_keeper.h"
#include "planner/window/controls.h"
#include "planner/window/loan_limit_warning.h"
#include "planner/window/shown_report.h"
#include "planner/window/variants_keeper.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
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
    // The object name of the question whether to save the plan's changes.
    static constexpr char kChangesQuestionName[] = "ChangesQuestion";

    // Opens the plan at path: sets the 27 boxes, empties the results as
    // "Сброс" does, puts the focus in Text1 and the file name in the title.
    // A file that is no plan changes nothing in the window; a message says
    // why. Returns whether the plan opened.
    bool OpenPlan(const QString& path);
    // Saves the boxes, the variants and the sweep as the plan at path and
    // names it in the title; a failure leaves an existing file as it was,
    // and a message says why. Over the window's own file changed by another
    // program, asks first.
    bool SavePlan(const QString& path);
    // The plan the window shows: its boxes, its trials, its file.
    PlanDocument& document() { return document_; }
    const PlanDocument& document() const { return document_; }
    // Asks, where the plan has changes, whether to save them first:
    // returns whether whatever would drop them may go on (saved, or let go);
    // "Отмена", Escape or a save that fails keeps everything as it was.
    bool MayDropChanges();
    // "Новый план": after asking, empties the boxes and the results as
    // "Сброс" does and forgets the plan's file.
    void NewPlan();
    // Puts the report the window shows, as `zolvent --report` prints it for
    // the same clicks, on the clipboard.
    void CopyReport();
    // What the window shows of its report and estimate.
    const ShownReport& shownReport() const { return *shown_; }

    // "Запомнить вариант": asks for a name, «Вариант N» proposed, and keeps
    // the boxes under it.
    void RememberVariant();
    // "Варианты…": opens the variants window, made on the first call, or
    // brings it to the front.
    void ShowVariants() { variants_.Show(document_, this); }
    // The variants window once made, or null.
    QWidget* variantsWindow() const { return variants_.window(); }

    // The object name of the message that refuses a carry.
    static constexpr char kCarryMessageName[] = "CarryMessage";
    // "Следующий период": the carry of the boxes as they are now, shown in
    // its dialog (CarryDialog), and on «Перенести» the period closed into
    // the plan's history and the boxes of the next one set; a report that
    // faults, or a period number that cannot be read, carries nothing and
    // a message says why.
    void NextPeriod();
    // "Фактические данные…": the window of the game's actual figures, made
    // on the first call, or brought to the front.
    void ShowActualFigures() { actualFigures_.Show(document_); }
    QWidget* actualFiguresWindow() const { return actualFigures_.window(); }
    // "Подбор значения…": the dialog of a goal seek over the planner's own
    // boxes, made on the first call, or brought to the front.
    void SeekValue();
    QWidget* seekDialog() const { return seek_.data(); }

protected:
    // The close box ends the program, after asking about changes: the error
    // window has no owner and would otherwise stay behind alone.
    void closeEvent(QCloseEvent* event) override;
    // A plan dropped on the window opens as "Открыть…" opens it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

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
    bool Save();            // "Сохранить": to the plan's file, or as a new one
    bool SaveAs();          // "Сохранить как…"; false when cancelled or failed
    // MayDropChanges before the program ends; once it may, closing the
    // window asks nothing more.
    bool MayEnd();
    // The plan's file in the title, with the mark of changes.
    void ShowPlanFile();
    // The title: the file's name, and the open period once the plan has a
    // history.
    void ShowTitle();
    // The boxes as the document has them, after it set them.
    void ShowBoxes();
    // The folder a file dialog starts in: the one last used, else the documents folder, else the home
    // folder, whichever is there (ExistingFolder).
    QString DialogFolder() const;

    // The sheet's boxes a calculation reads and the separator, as the window
    // has them now.
    void FillSheet(std::span<const Box> boxes);

    QWidget* Parent(int frame) const;

    QWidget* client_ = nullptr;
    std::array<QGroupBox*, kHighestFrame + 1> frames_{};        // frames_[0] unused
    std::array<QPushButton*, kHighestCommand + 1> commands_{};  // commands_[0] unused
    Controls controls_;
    // The window's calculations: its box texts at the last click, its result
    // captions as shown, its form-level values.
    Sheet sheet_;
    LoanLimitWarningKeeper loanLimitWarning_;
    std::unique_ptr<ShownReport> shown_;
    QAction* copyReport_ = nullptr;
    QString lastFolder_;          // of the plan last opened or saved in this run
    bool ending_ = false;         // the user let the program end
    bool periodInTitle_ = false;  // the title names the open period, not only the file
    PlanDocument document_;
    VariantsKeeper variants_;  // after the document: its window works on it until it goes
    ActualFiguresKeeper actualFigures_;
    QPointer<QDialog> seek_;  // the goal seek's dialog, once opened, until closed
};

}  // namespace planner
