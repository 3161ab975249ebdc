/*
 * Builds the main window from the layout tables and hands its boxes and labels to the
 * calculations. The constructor creates the frames first, because later controls are placed inside
 * them through Parent, and sets the focus order last, because that step finds finished controls by
 * object name. Each box and label is also stored in controls_ under its number. On a click, the
 * calculations read the boxes and write the result labels through that table, while values_
 * outlives the single click.
 */
#include "planner/planner_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <iterator>

#include "common/look.h"
#include "common/program.h"
#include "common/program_icon.h"
#include "planner/period_report.h"
#include "planner/rating_estimate.h"
#include "planner/report_layout.h"
#include "planner/window_layout.h"
#include "planner/window_parts.h"

namespace layout = planner_layout;
using planner_parts::Numbered;

namespace {

QRect Rect(const layout::Place& p) { return ui::TwipsRect(p.left, p.top, p.width, p.height); }

QLabel* AddLabel(QWidget* parent, int number, const QRect& place, const char* caption, layout::LabelLook look) {
    // The look row supplies text colour, alignment and point size together, so a table row only
    // has to name its look.
    const layout::LabelLookRow& row = layout::LookOf(look);
    QLabel* label = planner_parts::AddLabel(parent, Numbered("Label", number), place, QString::fromUtf8(caption),
                                            ui::TableColour(row.text), row.alignment);
    planner_parts::SetTableFont(label, row.pointSize);
    return label;
}

}  // namespace

PlannerWindow::PlannerWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString());
    setWindowIcon(ui::ProgramIcon());

    // A plain client widget without a layout: every control keeps its place
    // whatever size the window has, and nothing scrolls.
    client_ = new QWidget(this);
    ui::Paint(client_, ui::TableColour(ui::kSystemMenuText), ui::TableColour(ui::kYellow));
    setCentralWidget(client_);

    BuildFrames();
    BuildFieldMap();
    BuildLabels();
    BuildButtons();
    BuildReport();
    BuildMenu();
    SetFocusOrder();

    // The table gives the size of the client area, but the menu bar takes its height out of the
    // window. Its height is therefore added at the bottom: a 600 pixel client with a 20 pixel menu
    // needs a 620 pixel window. BuildMenu has to run before this, or the size hint would be that
    // of an empty bar.
    const QRect restored = Rect(layout::kRestoredClient);
    setGeometry(restored.adjusted(0, 0, 0, menuBar()->sizeHint().height()));
    // Set after the geometry, so that the rectangle above is what the window returns to when it
    // leaves the maximized state.
    setWindowState(Qt::WindowMaximized);
    controls_.text[1]->setFocus();
}

// Any number other than kWindow is used directly as an index into frames_, without a range check,
// so the frame must already have been built.
QWidget* PlannerWindow::Parent(int frame) const { return frame == layout::kWindow ? client_ : frames_[frame]; }

void PlannerWindow::BuildFrames() {
    for (const layout::FrameRow& row : layout::kFrames) {
        frames_[row.frame] = planner_parts::AddFrame(client_, Numbered("Frame", row.frame), Rect(row.place),
                                                     QString::fromUtf8(row.caption), ui::TableColour(row.background),
                                                     ui::TableColour(ui::kYellow));
    }
}

// Runs after BuildFrames: the boxes that are children of the window lie over
// the frames, and a later sibling is drawn above an earlier one.
void PlannerWindow::BuildFieldMap() {
    // A row yields a caption and its box. The two may have different parents, and each place is
    // relative to its own parent.
    for (const layout::FieldRow& row : layout::kFieldMap) {
        controls_.label[row.label] = AddLabel(Parent(row.labelFrame), row.label, Rect(row.labelPlace), row.caption,
                                              layout::LabelLook::InputCaption);

        QLineEdit* box = planner_parts::AddBox(Parent(row.boxParent), Numbered("Text", row.box),
                                               Rect({row.boxLeft, row.boxTop, layout::kBoxWidth, layout::kBoxHeight}),
                                               ui::TableColour(ui::kBlack), ui::TableColour(ui::kYellow));
        // The caption is a separate label, so the box carries the same words for screen readers.
        box->setAccessibleName(QString::fromUtf8(row.caption));
        controls_.text[row.box] = box;
    }
}

void PlannerWindow::BuildLabels() {
    for (const layout::LabelRow& row : layout::kLabels) {
        controls_.label[row.label] = AddLabel(Parent(row.parent), row.label, Rect(row.place), row.caption, row.look);
    }
}

void PlannerWindow::BuildButtons() {
    for (const layout::ButtonRow& row : layout::kButtons) {
        QPushButton* button = planner_parts::AddButton(Parent(row.parent), Numbered("Command", row.command),
                                                       Rect(row.place), QString::fromUtf8(row.caption));
        planner_parts::SetTableFont(button, row.pointSize);
    }
    // Buttons are looked up by object name, so this works only after the loop above has created
    // them; a number absent from the table would give null.
    auto command = [this](int number) { return client_->findChild<QPushButton*>(Numbered("Command", number)); };
    connect(command(1), &QPushButton::clicked, this, [] { ui::EndProgram(); });
    // The report receives the error window as a callback, so it can open it without knowing this
    // class.
    connect(command(2), &QPushButton::clicked, this,
            [this] { RunPeriodReport(this, controls_, values_, [this] { ShowLoanLimitError(); }); });
    connect(command(3), &QPushButton::clicked, this, &PlannerWindow::Reset);
    connect(command(4), &QPushButton::clicked, this, [this] { RunRatingEstimate(this, controls_, values_); });
}

void PlannerWindow::BuildReport() {
    QWidget* report = Parent(layout::kReportFrame);
    for (const layout::ReportLabelRow& row : layout::kReportLabels) {
        // An empty caption marks a result and "%" a unit suffix, so ReportLook can choose the look
        // from the caption alone: Label9 becomes a result, Label74 a suffix.
        controls_.label[row.label] =
            AddLabel(report, row.label, ui::TwipsRect(row.left, row.top, row.width, layout::kReportLabelHeight),
                     row.caption, layout::ReportLook(row.caption));
    }
    for (const layout::LineRow& row : layout::kLines) {
        auto* line = new QWidget(report);
        line->setObjectName(Numbered("Line", row.line));
        const QColor colour = ui::TableColour(ui::kDarkYellow);
        ui::Paint(line, colour, colour);
        // The width is the difference of the converted ends, not a converted length, so lines with
        // the same toX, such as 480 to 4560 and 3120 to 4560, end on the same pixel.
        line->setGeometry(ui::Px(row.fromX), ui::Px(row.y), ui::Px(row.toX) - ui::Px(row.fromX), 1);
    }
}

void PlannerWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("File"));
    // The separator stands first, above "Выход"; Qt would hide a leading one.
    file->setSeparatorsCollapsible(false);
    QAction* line = file->addSeparator();
    line->setObjectName(QStringLiteral("line"));
    ui::AddExitAction(file, QStringLiteral("&Выход"));
}

void PlannerWindow::SetFocusOrder() {
    auto control = [this](const char* name) { return client_->findChild<QWidget*>(QString::fromLatin1(name)); };
    // Links neighbours pairwise and stops one name before the end: A, B, C gives A to B, then B to
    // C.
    for (auto it = std::begin(layout::kFocusOrder); std::next(it) != std::end(layout::kFocusOrder); ++it) {
        setTabOrder(control(*it), control(*std::next(it)));
    }
}

void PlannerWindow::Reset() {
    // Starts at 1 because text[0] is a null pointer.
    for (int n = 1; n < static_cast<int>(controls_.text.size()); ++n) controls_.text[n]->clear();
    // Only result labels are listed, so captions and unit signs stay. values_ is not touched here.
    for (const int n : layout::kResetResults) controls_.label[n]->clear();
}

void PlannerWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    ui::EndProgram();
}
