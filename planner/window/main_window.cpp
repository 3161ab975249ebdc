#include "planner/window/main_window.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>

#include <iterator>
#include <string_view>

#include "common/window/click_run.h"
#include "common/window/look.h"
#include "common/window/program.h"
#include "common/window/program_icon.h"
#include "common/window/window_parts.h"
#include "planner/window/report_layout.h"
#include "planner/text/report_text.h"
#include "planner/window/window_layout.h"

namespace layout = planner_layout;
using planner::Box;
using planner::Line;
using ui::Numbered;

namespace {

QRect Rect(const layout::Place& p) { return ui::TwipsRect(p.left, p.top, p.width, p.height); }

// What a screen reader says a result is: its report line, told apart by
// its block where another line has the same caption, and for the lines of
// two figures which of them it is; the rating estimate by its title.
QString ResultName(planner::LabelId result) {
    const auto text = [](std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); };
    if (result.number == planner::Number(Line::RatingEstimate)) return text(layout::FixedCaption(planner::Row::RatingTitle));
    const planner::ReportLine* line = planner::LineOf(static_cast<Line>(result.number));
    if (line == nullptr) return {};
    QString name = text(layout::ReportCaption(line->caption));
    if (const char* block = layout::SameCaptionBlock(line->caption)) name += QStringLiteral(" (%1)").arg(QString::fromUtf8(block));
    if (line->figures[1] != Line::None) {
        name += planner::Number(line->figures[0]) == result.number ? QStringLiteral(": деньги") : QStringLiteral(": единицы");
    }
    return name;
}

QLabel* AddLabel(QWidget* parent, int number, const QRect& place, const char* caption, layout::LabelLook look) {
    const layout::LabelLookRow& row = layout::LookOf(look);
    const QString name = Numbered("Label", number);
    const bool result = look == layout::LabelLook::ReportResult || look == layout::LabelLook::RatingResult;
    QLabel* label = result ? ui::AddResult(parent, name, place, ResultName(planner::LabelId(number)),
                                           ui::TableColour(ui::kBlack), ui::TableColour(row.text), row.alignment)
                           : ui::AddLabel(parent, name, place, QString::fromUtf8(caption), ui::TableColour(ui::kBlack),
                                          ui::TableColour(row.text), row.alignment);
    ui::SetTableFont(label, row.pointSize);
    return label;
}

// A result figure can be selected with the mouse and copied with Ctrl+C or
// the context menu. A click gives it the focus that Ctrl+C needs, and Tab
// never stops on it.
void MakeSelectable(QLabel* result) {
    result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result->setFocusPolicy(Qt::ClickFocus);
}

}  // namespace

PlannerWindow::PlannerWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString());
    setWindowIcon(ui::ProgramIcon());

    // A plain client widget without a layout: every control keeps its place
    // whatever size the window has. It scrolls, without a frame or margin,
    // when the window is smaller than its controls, so that every control
    // can be reached on a small screen; when they fit, no scroll bar shows.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setContentsMargins(0, 0, 0, 0);
    scroll->setWidgetResizable(true);
    // The area is no stop of the focus order: Tab goes from control to
    // control, and the area scrolls to the one that takes the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui::Paint(scroll, ui::TableColour(ui::kSystemMenuText), ui::TableColour(ui::kYellow));
    client_ = new QWidget;
    ui::Paint(client_, ui::TableColour(ui::kSystemMenuText), ui::TableColour(ui::kYellow));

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
    client_->setMinimumSize(controls.right() + 1, controls.bottom() + 1);
    scroll->setWidget(client_);
    setCentralWidget(scroll);

    const QRect restored = Rect(layout::kRestoredClient);
    setGeometry(restored.adjusted(0, 0, 0, menuBar()->sizeHint().height()));
    setWindowState(Qt::WindowMaximized);
    controls_.Box(Box::Firms)->setFocus();
}

QWidget* PlannerWindow::Parent(int frame) const { return frame == layout::kWindow ? client_ : frames_[frame]; }

void PlannerWindow::BuildFrames() {
    for (const layout::FrameRow& row : layout::kFrames) {
        frames_[row.frame] = ui::AddFrame(client_, Numbered("Frame", row.frame), Rect(row.place),
                                          QString::fromUtf8(row.caption), ui::TableColour(row.background),
                                          ui::TableColour(ui::kYellow));
    }
}

// Runs after BuildFrames: the boxes that are children of the window lie over
// the frames, and a later sibling is drawn above an earlier one.
void PlannerWindow::BuildFieldMap() {
    for (const layout::FieldRow& row : layout::kFieldMap) {
        controls_.label[row.label] = AddLabel(Parent(row.labelFrame), row.label, Rect(row.labelPlace), row.caption,
                                              layout::LabelLook::InputCaption);

        QLineEdit* box = ui::AddBox(Parent(row.boxParent), Numbered("Text", planner::Number(row.box)),
                                    Rect({row.boxLeft, row.boxTop, layout::kBoxWidth, layout::kBoxHeight}),
                                    ui::BoxColours{ui::TableColour(ui::kBlack), ui::TableColour(ui::kYellow)});
        box->setAccessibleName(QString::fromUtf8(row.caption));
        controls_.text[planner::Number(row.box)] = box;
    }
}

void PlannerWindow::BuildLabels() {
    for (const layout::LabelRow& row : layout::kLabels) {
        controls_.label[row.label.number] =
            AddLabel(Parent(row.parent), row.label.number, Rect(row.place), row.caption, row.look);
    }
}

void PlannerWindow::BuildButtons() {
    for (const layout::ButtonRow& row : layout::kButtons) {
        commands_[row.command] = ui::AddButton(Parent(row.parent), Numbered("Command", row.command), Rect(row.place),
                                               QString::fromUtf8(row.caption), ui::TableColour(ui::kOlive));
        ui::SetTableFont(commands_[row.command], row.pointSize);
    }
    connect(commands_[layout::kExitButton], &QPushButton::clicked, this, [] { ui::EndProgram(); });
    connect(commands_[layout::kCalculateButton], &QPushButton::clicked, this, &PlannerWindow::Calculate);
    connect(commands_[layout::kResetButton], &QPushButton::clicked, this, &PlannerWindow::Reset);
    connect(commands_[layout::kRatingButton], &QPushButton::clicked, this, &PlannerWindow::EstimateRating);
}

void PlannerWindow::BuildReport() {
    QWidget* report = Parent(layout::kReportFrame);
    for (const layout::ReportLabelRow& row : layout::kReportLabels) {
        controls_.label[row.label.number] =
            AddLabel(report, row.label.number, ui::TwipsRect(row.left, row.top, row.width, layout::kReportLabelHeight),
                     row.caption, layout::ReportLook(row.caption));
    }
    for (const layout::LineRow& row : layout::kLines) {
        auto* line = new QWidget(report);
        line->setObjectName(Numbered("Line", row.line));
        const QColor colour = ui::TableColour(ui::kDarkYellow);
        ui::Paint(line, colour, colour);
        line->setGeometry(ui::Px(row.fromX), ui::Px(row.y), ui::Px(row.toX) - ui::Px(row.fromX), 1);
    }
    // Reset empties every result, and only results: the report's and the
    // rating estimate.
    for (const Line line : layout::kResetOrder) MakeSelectable(controls_.Label(line));
}

void PlannerWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("File"));
    // The plan items, the separator, "Выход". Every separator shows, as it
    // did when it stood first, where Qt would hide it.
    ui::ShowSeparators(file);
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        void (PlannerWindow::*run)();
    };
    for (const Item& item : {
             Item{"Open", "&Открыть…", QKeySequence(Qt::CTRL | Qt::Key_O), &PlannerWindow::OpenWithDialog},
             Item{"Save", "&Сохранить", QKeySequence(Qt::CTRL | Qt::Key_S), &PlannerWindow::Save},
             Item{"SaveAs", "Сохранить &как…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &PlannerWindow::SaveAs},
             Item{"CopyReport", "&Копировать отчёт", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                  &PlannerWindow::CopyReport},
         }) {
        QAction* action = file->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(item.shortcut);
        connect(action, &QAction::triggered, this, item.run);
    }
    QAction* line = file->addSeparator();
    line->setObjectName(QStringLiteral("line"));
    ui::AddExitAction(file, QStringLiteral("&Выход"));
}

void PlannerWindow::SetFocusOrder() {
    auto control = [this](const layout::FocusStop& stop) -> QWidget* {
        if (stop.command != 0) return commands_[stop.command];
        return controls_.Box(stop.box);
    };
    for (auto it = std::begin(layout::kFocusOrder); std::next(it) != std::end(layout::kFocusOrder); ++it) {
        setTabOrder(control(*it), control(*std::next(it)));
    }
}

void PlannerWindow::FillSheet(std::span<const Box> boxes) {
    for (const Box box : boxes) sheet_.Text(box) = controls_.Box(box)->text().toStdString();
    sheet_.separator = ui::DecimalSeparator();
}

void PlannerWindow::Calculate() {
    FillSheet(planner::kReportBoxes);
    const planner::ReportRun run = planner::RunPeriodReport(sheet_);
    ui::ShowWritten(run, [this](Line line) { return controls_.Label(line); });
    if (run.loanLimitExceeded) ShowLoanLimitError();
    if (run.fault) ReportFault(*run.fault);
}

void PlannerWindow::EstimateRating() {
    FillSheet(planner::kRatingBoxes);
    const planner::RatingRun run = planner::RunRatingEstimate(sheet_);
    ui::ShowWritten(run, [this](Line line) { return controls_.Label(line); });
    if (run.fault) ReportFault(*run.fault);
}

void PlannerWindow::ReportFault(const planner::SheetFault& fault) {
    ui::ShowFaultMessage(this, planner_text::FaultMessage(fault));
}

void PlannerWindow::Reset() {
    for (QLineEdit* box : controls_.text) {
        if (box != nullptr) box->clear();
    }
    ClearResults();
}

void PlannerWindow::ClearResults() {
    for (const Line line : layout::kResetOrder) {
        controls_.Label(line)->clear();
        sheet_.Caption(line).clear();
    }
}

plan_file::Boxes PlannerWindow::Plan() const {
    plan_file::Boxes boxes;
    for (int n = 1; n <= planner::kBoxCount; ++n) boxes[n] = controls_.text[n]->text();
    return boxes;
}

bool PlannerWindow::OpenPlan(const QString& path) {
    const plan_file::ReadResult plan = plan_file::Read(path);
    if (!plan.boxes) {
        ui::ShowMessage(this, QString::fromLatin1(kPlanMessageName), QStringLiteral("Открытие плана"), plan.refusal);
        return false;
    }
    for (int n = 1; n <= planner::kBoxCount; ++n) controls_.text[n]->setText((*plan.boxes)[n]);
    ClearResults();
    controls_.Box(Box::Firms)->setFocus();
    setWindowFilePath(QFileInfo(path).absoluteFilePath());
    lastFolder_ = QFileInfo(path).absolutePath();
    return true;
}

bool PlannerWindow::SavePlan(const QString& path) {
    const QString failure = plan_file::Save(path, Plan());
    if (!failure.isEmpty()) {
        ui::ShowMessage(this, QString::fromLatin1(kPlanMessageName), QStringLiteral("Сохранение плана"), failure);
        return false;
    }
    setWindowFilePath(QFileInfo(path).absoluteFilePath());
    lastFolder_ = QFileInfo(path).absolutePath();
    return true;
}

QString PlannerWindow::DialogFolder() const {
    if (!lastFolder_.isEmpty()) return lastFolder_;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

namespace {

QString PlanFilter() { return QStringLiteral("Планы zolvent (*.%1)").arg(QString::fromLatin1(plan_file::kSuffix)); }

}  // namespace

void PlannerWindow::OpenWithDialog() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Открыть план"), DialogFolder(),
                                                      PlanFilter() + QStringLiteral(";;Все файлы (*)"));
    if (!path.isEmpty()) OpenPlan(path);
}

void PlannerWindow::Save() {
    if (windowFilePath().isEmpty()) {
        SaveAs();
    } else {
        SavePlan(windowFilePath());
    }
}

void PlannerWindow::SaveAs() {
    const QString start = windowFilePath().isEmpty() ? DialogFolder() : windowFilePath();
    QFileDialog dialog(this, QStringLiteral("Сохранить план"), start, PlanFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the suffix before it asks about overwriting a file;
    // WithSuffix covers a dialog of the desktop that does not.
    dialog.setDefaultSuffix(QString::fromLatin1(plan_file::kSuffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    SavePlan(plan_file::WithSuffix(dialog.selectedFiles().constFirst()));
}

void PlannerWindow::CopyReport() { QGuiApplication::clipboard()->setText(planner_text::ReportOf(Plan()).text); }

void PlannerWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    ui::EndProgram();
}
