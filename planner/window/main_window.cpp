/*
 * Builds the planner's main window from layout tables and carries out its commands. A text typed
 * in a box goes at once to the document and to the notices of stale results, while a calculation
 * copies the boxes it needs into sheet_, runs on that and writes the figures to the labels.
 * Commands that replace the plan or end the program first go through MayDropChanges, which may
 * save and may stop them. The build steps depend on their order: frames come before the controls
 * inside them, and boxes and buttons before the signals and the focus order that join them.
 */
#include "planner/window/main_window.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <iterator>

#include "common/text/decimal_separator.h"
#include "common/window/click_run.h"
#include "common/window/look.h"
#include "common/window/program.h"
#include "common/window/program_icon.h"
#include "common/window/window_parts.h"
#include "planner/text/captions.h"
#include "planner/text/report_text.h"
#include "planner/text/season_text.h"
#include "planner/text/trial_text.h"
#include "planner/window/carry_dialog.h"
#include "planner/window/report_layout.h"
#include "planner/window/save_checks.h"
#include "planner/window/seek_dialog.h"
#include "planner/window/variant_edits.h"
#include "planner/window/window_layout.h"

namespace planner {

using common::Numbered;

namespace {

// Layout tables hold twips; this turns a place into pixels, relative to the widget that will be
// the parent.
QRect Rect(const Place& p) { return common::TwipsRect(p.left, p.top, p.width, p.height); }

// The caption of a fixed label; a figure has none until a calculation
// writes it.
QString CaptionOf(LabelId label) {
    return label.IsCaption() ? QString::fromUtf8(CaptionText(label.AsCaption())) : QString();
}

// A figure's label ignores the caption passed in: it is made as a result widget and given the
// figure's name instead. A caption's label shows the text it gets.
QLabel* AddLabel(QWidget* parent, LabelId label, const QRect& place, const QString& caption, LabelLook look) {
    const LabelLookRow& row = LookOf(look);
    const QString name = Numbered("Label", label.number);
    QLabel* added =
        label.IsFigure()
            ? common::AddResult(parent, name, place, FigureName(label.AsFigure()), common::TableColour(common::kBlack),
                                common::TableColour(row.text), row.alignment)
            : common::AddLabel(parent, name, place, caption, common::TableColour(common::kBlack),
                               common::TableColour(row.text), row.alignment);
    common::SetTableFont(added, row.pointSize);
    return added;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    // While the title is empty Qt makes one from the window's file path, which ShowPlanFile sets.
    // ShowTitle returns to this state when there is no period to show.
    setWindowTitle(QString());
    setWindowIcon(common::ProgramIcon());
    // A plan file dropped on the window opens.
    setAcceptDrops(true);

    // A plain client widget without a layout: every control keeps its place
    // whatever size the window has. It scrolls, without a frame or margin,
    // when the window is smaller than its controls, so that every control
    // can be reached on a small screen; when they fit, no scroll bar shows.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setContentsMargins(0, 0, 0, 0);
    // The client stretches with the area, but not below the minimum size set further down. That
    // minimum is what brings out the scroll bars in a small window.
    scroll->setWidgetResizable(true);
    // The area is no stop of the focus order: Tab goes from control to
    // control, and the area scrolls to the one that takes the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    common::Paint(scroll, common::TableColour(common::kSystemMenuText), common::TableColour(common::kYellow));
    // Made without a parent: the scroll area takes ownership in setWidget, after the controls have
    // been built.
    client_ = new QWidget;
    common::Paint(client_, common::TableColour(common::kSystemMenuText), common::TableColour(common::kYellow));

    BuildFrames();
    BuildFieldMap();
    BuildLabels();
    BuildButtons();
    BuildReport();
    BuildMenu();
    SetFocusOrder();
    // The client area is at least as big as its controls reach, and grows
    // with the window beyond that.
    const QRect controls = client_->childrenRect();
    // QRect::right() is the last pixel inside, not the first one outside, so one is added:
    // controls whose last column is 799 need a width of 800. This has to follow the build steps,
    // as childrenRect() sees just the children made so far.
    client_->setMinimumSize(controls.right() + 1, controls.bottom() + 1);
    scroll->setWidget(client_);
    setCentralWidget(scroll);

    const QRect restored = Rect(kRestoredClient);
    // The window's geometry includes the menu bar, so its height is added to leave the client the
    // size in the table: 600 pixels of client and a bar of 20 make 620. Set before the maximized
    // state, it is the size the window returns to when restored.
    setGeometry(restored.adjusted(0, 0, 0, menuBar()->sizeHint().height()));
    setWindowState(Qt::WindowMaximized);
    controls_.BoxFor(Box::Firms)->setFocus();
}

// kWindow stands for the client itself and is no index into frames_. For a frame, BuildFrames must
// have run, or the pointer is not yet there.
QWidget* MainWindow::Parent(int frame) const { return frame == kWindow ? client_ : frames_[frame]; }

void MainWindow::BuildFrames() {
    for (const FrameRow& row : kFrames) {
        frames_[row.frame] = common::AddFrame(
            client_, Numbered("Frame", row.frame), Rect(row.place), QString::fromUtf8(FrameCaption(row.frame)),
            common::TableColour(row.background), common::TableColour(common::kYellow));
    }
}

// Runs after BuildFrames: the boxes that are children of the window lie over
// the frames, and a later sibling is drawn above an earlier one.
void MainWindow::BuildFieldMap() {
    // A row makes a box and its caption, which may have different parents; each place is counted
    // from its own parent's corner. The caption text serves twice, as the label and as the box's
    // accessible name.
    for (const FieldRow& row : kFieldMap) {
        const QString caption = QString::fromUtf8(BoxCaption(row.box));
        controls_.label[row.label] = AddLabel(Parent(row.labelFrame), LabelId(row.label), Rect(row.labelPlace), caption,
                                              LabelLook::InputCaption);

        QLineEdit* box = common::AddBox(
            Parent(row.boxParent), Numbered("Text", Number(row.box)),
            Rect({row.boxLeft, row.boxTop, kBoxWidth, kBoxHeight}),
            common::BoxColours{common::TableColour(common::kBlack), common::TableColour(common::kYellow)});
        // A screen reader says what the box is for.
        box->setAccessibleName(caption);
        controls_.text[Number(row.box)] = box;
    }
}

void MainWindow::BuildLabels() {
    for (const LabelRow& row : kLabels) {
        controls_.label[row.label.number] =
            AddLabel(Parent(row.parent), row.label, Rect(row.place), CaptionOf(row.label), row.look);
    }
}

void MainWindow::BuildButtons() {
    for (const ButtonRow& row : kButtons) {
        commands_[row.command] =
            common::AddButton(Parent(row.parent), Numbered("Command", row.command), Rect(row.place),
                              QString::fromUtf8(ButtonCaption(row.command)), common::TableColour(common::kOlive));
        common::SetTableFont(commands_[row.command], row.pointSize);
    }
    // Return in a box presses its panel's button: the rating panel's boxes
    // "Рассчитать РИФ", every other box "Рассчитать".
    for (const FieldRow& row : kFieldMap) {
        // The choice goes by the box's parent frame, so a box moved to another frame in the table
        // changes its button with it. The buttons must already be in commands_.
        QPushButton* button = commands_[row.boxParent == kRatingFrame ? kRatingButton : kCalculateButton];
        connect(controls_.BoxFor(row.box), &QLineEdit::returnPressed, button, &QPushButton::click);
    }
    // MayEnd leaves ending_ true when it agrees, so a close event that arrives while the program
    // ends does not ask about the changes a second time.
    connect(commands_[kExitButton], &QPushButton::clicked, this, [this] {
        if (MayEnd()) common::EndProgram();
    });
    connect(commands_[kCalculateButton], &QPushButton::clicked, this, &MainWindow::Calculate);
    connect(commands_[kResetButton], &QPushButton::clicked, this, &MainWindow::Reset);
    connect(commands_[kRatingButton], &QPushButton::clicked, this, &MainWindow::EstimateRating);
}

// Besides the report's labels and rules, this makes shown_ and connects the boxes, the document
// and the notices to one another. It therefore runs after BuildFieldMap has filled controls_.text.
void MainWindow::BuildReport() {
    QWidget* report = Parent(kReportFrame);
    for (const ReportLabelRow& row : kReportLabels) {
        controls_.label[row.label.number] =
            AddLabel(report, row.label, common::TwipsRect(row.left, row.top, row.width, kReportLabelHeight),
                     CaptionOf(row.label), ReportLook(row.label));
    }
    for (const RuleRow& row : kRules) {
        auto* rule = new QWidget(report);
        rule->setObjectName(Numbered("Line", row.rule));
        const QColor colour = common::TableColour(common::kDarkYellow);
        common::Paint(rule, colour, colour);
        // Both ends are converted to pixels before they are subtracted, so that the rule ends on
        // the pixel where a control placed at toX would start, however Px rounds. The height is
        // one pixel at any scale.
        rule->setGeometry(common::Px(row.fromX), common::Px(row.y), common::Px(row.toX) - common::Px(row.fromX), 1);
    }
    const auto notice = [this](int frame, const char* name, const Place& place, const char* text) {
        QLabel* label = common::AddLabel(Parent(frame), QString::fromLatin1(name), Rect(place), QString::fromUtf8(text),
                                         common::TableColour(common::kBlack), common::TableColour(common::kYellow),
                                         Qt::AlignHCenter);
        label->setAccessibleName(label->text());
        return label;
    };
    shown_ = std::make_unique<ShownReport>(
        controls_, notice(kReportFrame, "StaleReport", kStaleReportNotice, kStaleReportText), Parent(kReportFrame),
        notice(kRatingFrame, "StaleRating", kStaleRatingNotice, kStaleRatingText), Parent(kRatingFrame));
    // Whatever a box changes, the report and the estimate know whether they
    // still belong to the boxes.
    for (int n = 1; n <= kBoxCount; ++n) {
        // textChanged also comes when code changes a text, so the clear() calls in Reset reach the
        // document by this path too. The box number is captured by value, since the loop is long
        // over when a signal arrives.
        connect(controls_.text[n], &QLineEdit::textChanged, this, [this, n](const QString& text) {
            shown_->BoxesChanged();
            document_.SetBox(static_cast<Box>(n), text);
        });
    }
    connect(&document_, &PlanDocument::changed, this, [this] {
        ShowTitle();
        setWindowModified(document_.HasChanges());
    });
    connect(&document_, &PlanDocument::boxesSet, this, &MainWindow::ShowBoxes);
    // A text put in over the box's own, as typing replaces a selection:
    // Ctrl+Z in the box takes it back.
    connect(&document_, &PlanDocument::boxTyped, this, [this](Box box, const QString& text) {
        QLineEdit* edit = controls_.BoxFor(box);
        edit->selectAll();
        // insert() over a selection is an edit the box can undo, whereas setText() would empty its
        // undo history. The change then comes back to the document through textChanged, as typing
        // does.
        edit->insert(text);
        edit->setCursorPosition(0);
    });
}

void MainWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu(QString::fromUtf8(kFileMenu));
    file->setObjectName(QStringLiteral("File"));
    // The plan items, the separator, "Выход". Every separator shows, as it
    // did when it stood first, where Qt would hide it.
    common::ShowSeparators(file);
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        std::function<void(MainWindow&)> run;
        QAction** kept = nullptr;  // where the window keeps the item
    };
    for (const Item& item : {
             Item{"NewPlan", kNewPlanItem, QKeySequence(Qt::CTRL | Qt::Key_N), &MainWindow::NewPlan},
             Item{"Open", kOpenItem, QKeySequence(Qt::CTRL | Qt::Key_O), &MainWindow::OpenWithDialog},
             Item{"Save", kSaveItem, QKeySequence(Qt::CTRL | Qt::Key_S), [](MainWindow& w) { w.Save(); }},
             Item{"SaveAs", kSaveAsItem, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                  [](MainWindow& w) { w.SaveAs(); }},
             Item{"CopyReport", kCopyReportItem, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                  &MainWindow::CopyReport, &copyReport_},
             Item{"RememberVariant", kRememberVariantItem, QKeySequence(Qt::CTRL | Qt::Key_M),
                  &MainWindow::RememberVariant},
             Item{"ShowVariants", kVariantsItem, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
                  &MainWindow::ShowVariants},
             Item{"NextPeriod", kNextPeriodItem, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
                  &MainWindow::NextPeriod},
             Item{"ActualFigures", kActualFiguresItem, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                  &MainWindow::ShowActualFigures},
             Item{"SeekValue", kSeekItem, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), &MainWindow::SeekValue},
         }) {
        QAction* action = file->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(item.shortcut);
        // The action keeps its own copy of run: the list of items lives as long as the loop, the
        // action as long as the menu.
        connect(action, &QAction::triggered, this, [this, run = item.run] { run(*this); });
        if (item.kept != nullptr) *item.kept = action;
    }
    // There is no report to copy before the first "Рассчитать".
    copyReport_->setEnabled(false);
    QAction* line = file->addSeparator();
    line->setObjectName(QStringLiteral("line"));
    common::AddExitAction(file, QString::fromUtf8(kExitItem), [this] { return MayEnd(); });
}

// There is one seek window at a time; asking again brings the open one to the front with what it
// holds. It deletes itself on closing, so seek_ must read as null afterwards for this test to make
// a new one.
void MainWindow::SeekValue() {
    if (seek_ == nullptr) {
        SeekDialog::Start start;
        // A function rather than a copy of the boxes: whoever calls it gets the document's boxes
        // as they are at that moment, not as they were when the dialog was made.
        start.base = [this] { return document_.CurrentBoxes(); };
        seek_ = new SeekDialog(this, document_, std::move(start));
        seek_->setAttribute(Qt::WA_DeleteOnClose);
    }
    seek_->show();
    seek_->raise();
    seek_->activateWindow();
}

void MainWindow::SetFocusOrder() {
    auto control = [this](const FocusStop& stop) -> QWidget* {
        // A command of 0 marks the stop as a box; another value is the number of a button.
        if (stop.command != 0) return commands_[stop.command];
        return controls_.BoxFor(stop.box);
    };
    // Tab order is set pair by pair, going forward: for stops A, B, C it first puts B after A,
    // then C after B. Each pair builds on the one before, so the direction of the loop matters.
    for (auto it = std::begin(kFocusOrder); std::next(it) != std::end(kFocusOrder); ++it) {
        setTabOrder(control(*it), control(*std::next(it)));
    }
}

// Refreshes just the boxes named; the sheet's other boxes keep what an earlier call left in them.
// The separator is read anew at each run, so the run uses the one in force now.
void MainWindow::FillSheet(std::span<const Box> boxes) {
    for (const Box box : boxes) sheet_.Text(box) = controls_.BoxFor(box)->text().toStdString();
    sheet_.separator = common::DecimalSeparator();
}

// Copies the boxes, runs the report on the sheet and writes the figures out, also when the run
// ended in a fault. The fault message comes last, when the labels, the tooltip, the notices and
// the copy item already match this run.
void MainWindow::Calculate() {
    FillSheet(kReportBoxes);
    const ReportRun run = RunPeriodReport(sheet_);
    common::ShowWritten(run, [this](Figure figure) { return controls_.LabelFor(figure); });
    // The loans against the ceiling the report tested them with.
    const bool loansShown = std::find(run.unreached.begin(), run.unreached.end(), Figure::Loans) == run.unreached.end();
    // If the run did not get as far as the loans, the text stays empty, so that the tooltip does
    // not compare the ceiling with whatever the sheet holds for that figure.
    const std::string loans = loansShown ? sheet_.Shown(Figure::Loans) : std::string();
    controls_.LabelFor(Figure::Loans)
        ->setToolTip(LoansTip(LoanCeilingText(run.loanCeiling, sheet_.separator),
                              LoanHeadroomText(run.loanCeiling, loans, sheet_.separator)));
    const QString fault = run.fault ? FaultMessage(*run.fault) : QString();
    shown_->ReportCalculated(run, fault);
    // Enabled after a faulted run as well; CopyReport itself still asks shown_ whether there is a
    // report.
    copyReport_->setEnabled(true);
    if (run.loanLimitExceeded) ShowLoanLimitWarning();
    if (run.fault) common::ShowFaultMessage(this, fault);
}

// Takes the same steps as Calculate on the same sheet, but fills in the rating boxes alone and
// leaves the loans tooltip and the copy item as they are.
void MainWindow::EstimateRating() {
    FillSheet(kRatingBoxes);
    const RatingRun run = RunRatingEstimate(sheet_);
    common::ShowWritten(run, [this](Figure figure) { return controls_.LabelFor(figure); });
    const QString fault = run.fault ? FaultMessage(*run.fault) : QString();
    shown_->EstimateCalculated(fault);
    if (run.fault) common::ShowFaultMessage(this, fault);
}

// The boxes go first: clearing them sends textChanged, which tells shown_ that the boxes have
// changed. ClearResults then follows with Cleared(), so that the cleared state is the last one
// reported.
void MainWindow::Reset() {
    for (QLineEdit* box : controls_.text) {
        // This walks the whole array, while box numbers start at 1, so a slot without a box is
        // null and has to be passed over.
        if (box != nullptr) box->clear();
    }
    ClearResults();
}

// Empties a figure in two places, its label and its text in the sheet, so that the two agree. The
// sheet's box texts stay; FillSheet writes over those a run needs.
void MainWindow::ClearResults() {
    for (const Figure figure : kResetOrder) {
        controls_.LabelFor(figure)->clear();
        sheet_.Shown(figure).clear();
    }
    controls_.LabelFor(Figure::Loans)->setToolTip({});
    shown_->Cleared();
    copyReport_->setEnabled(false);
}

void MainWindow::ShowBoxes() {
    for (int n = 1; n <= kBoxCount; ++n) common::SetBoxText(controls_.text[n], document_.boxes()[n]);
}

// Replaces the plan without asking about unsaved changes, so callers go through MayDropChanges
// first. On a refusal it shows the reason and returns before the boxes, results or title are
// touched.
bool MainWindow::OpenPlan(const QString& path) {
    const QString refusal = document_.Open(path);
    if (!refusal.isEmpty()) {
        common::ShowMessage(this, QString::fromLatin1(kPlanMessageName), QString::fromUtf8(kOpeningPlanTitle), refusal);
        return false;
    }
    // Every box from its start, also those the plan left as they were.
    ShowBoxes();
    // The results on show were calculated from the former plan's boxes, so they go once the new
    // texts are in.
    ClearResults();
    controls_.BoxFor(Box::Firms)->setFocus();
    ShowPlanFile();
    return true;
}

// Returns true when the plan has been written. Both ways of stopping, MaySaveOver's refusal and a
// failed write, return false, and MayDropChanges passes that on, so that a command does not drop
// changes that were not saved.
bool MainWindow::SavePlan(const QString& path) {
    if (!MaySaveOver(this, path, document_.path(), document_.stamp())) return false;
    const QString failure = document_.Save(path);
    if (!failure.isEmpty()) {
        common::ShowMessage(this, QString::fromLatin1(kPlanMessageName), QString::fromUtf8(kSavingPlanTitle), failure);
        return false;
    }
    ShowPlanFile();
    return true;
}

void MainWindow::ShowPlanFile() {
    setWindowFilePath(document_.path());
    // A plan without a path leaves lastFolder_ alone, so after a new plan the file dialogs still
    // start from the folder used last.
    if (!document_.path().isEmpty()) lastFolder_ = QFileInfo(document_.path()).absolutePath();
    ShowTitle();
    setWindowModified(document_.HasChanges());
}

void MainWindow::ShowTitle() {
    const QString period = OpenPeriodTitle(document_.season(), document_.CurrentBoxes());
    // Without a history the title is the file's, as Qt makes it of the path.
    if (period.isEmpty()) {
        // ShowTitle runs at each change of the document, so the title is emptied just when a
        // period was in it, not each time.
        if (periodInTitle_) setWindowTitle(QString());
        periodInTitle_ = false;
        return;
    }
    periodInTitle_ = true;
    const QString file = document_.path().isEmpty() ? QString() : QFileInfo(document_.path()).fileName();
    // Qt shows its mark of unsaved changes at "[*]" or removes it, as setWindowModified says. Both
    // texts go into one arg() call, which fills the places together, so a "%2" within a file name
    // stays as it is.
    setWindowTitle(file.isEmpty() ? period + QStringLiteral("[*]") : QStringLiteral("%1[*] — %2").arg(file, period));
}

// Works out the carry first and shows the reason if there is none. Otherwise it asks in a dialog
// and returns at once; the document changes later, when the dialog is accepted.
void MainWindow::NextPeriod() {
    const BoxTexts boxes = document_.CurrentBoxes();
    const Carry carry = CarryPeriod(boxes, document_.season().actual, common::DecimalSeparator());
    if (!carry.Carried()) {
        common::ShowMessage(this, QString::fromLatin1(kCarryMessageName), QString::fromUtf8(kCarryTitle),
                            CarryRefusalText(carry));
        return;
    }
    // open(), not exec(): the question waits in the program's own event loop.
    auto* dialog = new CarryDialog(this, carry, boxes, document_.season().periods.size());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // carry and boxes are captured by value because open() does not wait: this method has
    // returned, and its locals are gone, by the time the answer comes.
    connect(dialog, &QDialog::accepted, this, [this, carry, boxes] {
        // The dialog is modal to the program; a change of the boxes from
        // elsewhere while it asked would carry a report nobody saw.
        if (document_.CurrentBoxes() != boxes) return;
        document_.CarryToNextPeriod(carry);
    });
    dialog->open();
}

// True means the caller may go on: nothing was unsaved, the changes were saved, or the user chose
// to discard them. Discarding changes nothing here; the changes are lost when the caller replaces
// the plan or ends the program.
bool MainWindow::MayDropChanges() {
    const PlanDocument::Changes changes = document_.Unsaved();
    if (!changes.Any()) return true;
    const QString file = document_.path().isEmpty() ? QString() : QFileInfo(document_.path()).fileName();
    const QString text =
        ChangesQuestion(file, {changes.boxes, changes.variants, changes.sweep, changes.season, changes.grid});
    QMessageBox question(QMessageBox::Question, QString(), text, QMessageBox::NoButton, this);
    question.setObjectName(QString::fromLatin1(kChangesQuestionName));
    QPushButton* save = question.addButton(QString::fromUtf8(kSaveAnswer), QMessageBox::AcceptRole);
    QPushButton* discard = question.addButton(QString::fromUtf8(kDiscardAnswer), QMessageBox::DestructiveRole);
    QPushButton* cancel = question.addButton(QString::fromUtf8(kCancelAnswer), QMessageBox::RejectRole);
    question.setDefaultButton(save);
    // Escape and the box's close button count as Cancel, so leaving the question unanswered gives
    // false and keeps the plan.
    question.setEscapeButton(cancel);
    question.exec();
    // The answer is whether the save succeeded, not that it was asked for. For a plan without a
    // path Save opens the file dialog; if that is cancelled, SaveAs returns false and the command
    // stops.
    if (question.clickedButton() == save) return Save();
    return question.clickedButton() == discard;
}

// Keeps the answer in ending_ for closeEvent. A refusal sets it back to false, so the next attempt
// to end asks again.
bool MainWindow::MayEnd() {
    ending_ = MayDropChanges();
    return ending_;
}

void MainWindow::NewPlan() {
    if (!MayDropChanges()) return;
    // Reset comes before New because clearing the boxes writes empty texts into the document
    // through SetBox; done afterwards, those writes would land in the new plan.
    Reset();
    document_.New();
    ShowPlanFile();
}

QString MainWindow::DialogFolder() const { return ExistingFolder(lastFolder_, {QStandardPaths::DocumentsLocation}); }

namespace {

QString PlanFilter() { return QString::fromUtf8(kPlanFilter).arg(QString::fromLatin1(kPlanSuffix)); }

}  // namespace

void MainWindow::OpenWithDialog() {
    // The question comes before the file dialog. If the user discards here and then cancels the
    // dialog, the plan and its changes are still there, since OpenPlan is what replaces them.
    if (!MayDropChanges()) return;
    const QString path =
        QFileDialog::getOpenFileName(this, QString::fromUtf8(kOpenPlanTitle), DialogFolder(),
                                     PlanFilter() + QStringLiteral(";;") + QString::fromUtf8(kAllFilesFilter));
    if (!path.isEmpty()) OpenPlan(path);
}

bool MainWindow::Save() { return document_.path().isEmpty() ? SaveAs() : SavePlan(document_.path()); }

// Starts from the plan's own file if it has one, otherwise from the dialog folder. Cancelling the
// dialog returns false without a message, and the writing itself is left to SavePlan with its
// checks.
bool MainWindow::SaveAs() {
    const QString start = document_.path().isEmpty() ? DialogFolder() : document_.path();
    PlanSaveDialog dialog(this, QString::fromUtf8(kSavePlanTitle), start, PlanFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the suffix before it asks about overwriting a file;
    // WithSuffix covers a dialog of the desktop that does not.
    dialog.setDefaultSuffix(QString::fromLatin1(kPlanSuffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString chosen = WithPlanSuffix(dialog.selectedFiles().constFirst());
    // Tested after the suffix has been added, so the name compared is the very one SavePlan would
    // write to. If it fails, the message gives both names and nothing is written.
    if (!dialog.TypedNameKept(chosen)) {
        common::ShowMessage(this, QString::fromLatin1(kPlanMessageName), QString::fromUtf8(kSavingPlanTitle),
                            QString::fromUtf8(kPlanNameNotKept).arg(QFileInfo(chosen).fileName(), dialog.typed()));
        return false;
    }
    return SavePlan(chosen);
}

void MainWindow::CopyReport() {
    if (!shown_->HasReport()) return;  // Ctrl+Shift+C before any "Рассчитать"
    QGuiApplication::clipboard()->setText(shown_->Copy().text);
}

void MainWindow::RememberVariant() { RememberBoxes(this, document_); }

// Closing this window ends the whole program. With ending_ already true MayEnd is not called;
// otherwise a refusal ignores the event, which keeps the window open.
void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing as the program ends, the question has been answered.
    if (!ending_ && !MayEnd()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    common::EndProgram();
}

namespace {

// The one local file dropped, or empty.
QString DroppedFile(const QMimeData* data) {
    // Two files dropped together give an empty path, as does a drop without a URL; dropEvent then
    // shows its refusal.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Any file may come: what is no plan is refused, with the reason, on the drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    event->acceptProposedAction();
    // suffix() is what follows the last dot, so "a.b.c" gives "c", and the comparison minds upper
    // and lower case. An empty path stands for a drop that was not one local file.
    if (path.isEmpty() || QFileInfo(path).suffix() != QString::fromLatin1(kPlanSuffix)) {
        const QString name = path.isEmpty() ? QStringLiteral("…") : path;
        common::ShowMessage(this, QString::fromLatin1(kPlanMessageName), QString::fromUtf8(kOpeningPlanTitle),
                            QString::fromUtf8(kNotAPlanDropped).arg(name));
        return;
    }
    // The unsaved changes come up after the file has passed the test above, so a drop that is
    // refused does not make the user answer for them.
    if (MayDropChanges()) OpenPlan(path);
}

}  // namespace planner
