// A panel's form as a table: a row a control, in the order the controls
// stand in and Tab takes them: its kind, its object name, its words, its
// place and where the panel keeps it. The words are a button's text and a
// choice's or a field's accessible name, and also the caption before a
// control placed Captioned; a notice has none until the panel writes into
// it. A row may also stand for a group of controls the trials' forms
// share, a sweep's (SweepControls) or a condition's (ConditionControls),
// laid out on a line of the grid from its cell: its words the group's
// caption, and its name the start of each control's («GridRow»:
// «GridRowBox», «GridRowFirst»…). The sweep's tab, the table of two boxes
// and the seek's dialog build their forms from such tables by one loop
// (BuildFormRows).
#pragma once

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include <cstdint>
#include <span>
#include <variant>

#include "common/window/window_parts.h"
#include "planner/window/trial_form.h"

namespace planner {

enum class FormKind {
    Choice,     // a QComboBox
    Field,      // a QLineEdit
    Button,     // a QPushButton, which calls `pressed`
    Notice,     // a label the panel writes into, wrapped and selectable
    Progress,   // a QProgressBar, its accessible name the words
    Sweep,      // a sweep's caption and controls (BuildSweepControls)
    Condition,  // a condition's caption and controls (BuildConditionControls)
};

// A cell of the grid at the top (row, column and the rows and columns it
// spans), a line of its own in the panel's column below it, or a place in
// the bar of tools after those lines, taking `stretch` of the bar's room.
// A control `captioned` has its words as a label just before it: in the
// cell to its left, or in the bar.
enum class FormPart : std::uint8_t { Grid, Column, Tools };
struct FormPlace {
    FormPart part = FormPart::Grid;
    bool captioned = false;
    int row = 0, column = 0, rows = 1, columns = 1;
    int stretch = 0;
};
constexpr FormPlace Cell(int row, int column, int rows = 1, int columns = 1) {
    return {FormPart::Grid, false, row, column, rows, columns};
}
// The caption in the cell (row, column), the control in the next column.
constexpr FormPlace Captioned(int row, int column, int rows = 1, int columns = 1) {
    return {FormPart::Grid, true, row, column + 1, rows, columns};
}
inline constexpr FormPlace kLine{FormPart::Column};
constexpr FormPlace Tool(int stretch = 0) { return {FormPart::Tools, false, 0, 0, 1, 1, stretch}; }
constexpr FormPlace CaptionedTool() { return {FormPart::Tools, true}; }
// Where the caption of a control so placed stands.
constexpr FormPlace CaptionPlace(const FormPlace& place) {
    return place.part == FormPart::Grid ? Cell(place.row, place.column - 1) : Tool();
}

// The panel's member that keeps a control.
template <class Panel, class Control>
using Member = Control* Panel::*;

template <class Panel>
struct FormRow {
    using Kept = std::variant<std::monostate, Member<Panel, QComboBox>, Member<Panel, QLineEdit>,
                              Member<Panel, QPushButton>, Member<Panel, QLabel>, Member<Panel, QProgressBar>,
                              SweepControls Panel::*, ConditionControls Panel::*>;
    FormKind kind;
    const char* name;     // the object name, a group's the start of its controls'
    const char* caption;  // the words
    FormPlace place;
    Kept kept{};                         // none for a button that only calls
    void (Panel::*pressed)() = nullptr;  // a button's
};

// Each row keeps its control in a member of its kind, and a button calls
// what it is for; a group stands in the grid, named and captioned; a
// caption has words, and stands beside a cell of the grid or in the bar.
template <class Panel>
constexpr bool Consistent(const FormRow<Panel>& row) {
    if (row.place.captioned && (row.caption == nullptr || row.place.part == FormPart::Column)) return false;
    // A group names its controls and captions its line itself.
    const bool group =
        row.name != nullptr && row.caption != nullptr && row.place.part == FormPart::Grid && !row.place.captioned;
    switch (row.kind) {
        case FormKind::Choice: return std::holds_alternative<Member<Panel, QComboBox>>(row.kept);
        case FormKind::Field: return std::holds_alternative<Member<Panel, QLineEdit>>(row.kept);
        case FormKind::Button:
            return row.pressed != nullptr && (std::holds_alternative<std::monostate>(row.kept) ||
                                              std::holds_alternative<Member<Panel, QPushButton>>(row.kept));
        case FormKind::Notice: return std::holds_alternative<Member<Panel, QLabel>>(row.kept);
        case FormKind::Progress: return std::holds_alternative<Member<Panel, QProgressBar>>(row.kept);
        case FormKind::Sweep: return std::holds_alternative<SweepControls Panel::*>(row.kept) && group;
        case FormKind::Condition: return std::holds_alternative<ConditionControls Panel::*>(row.kept) && group;
    }
    return false;
}

// The controls of a form, as the rows make them.
QComboBox* AddCombo(const QString& name, const QString& accessibleName);
// As wide as the widest number a field of the trials takes.
QLineEdit* AddEdit(const QString& name, const QString& accessibleName);
// A button that Return in a field of the form does not press; the same
// added at the end of a bar of buttons, its caption's words.
QPushButton* AddButton(const char* name, const QString& words);
QPushButton* AddButton(QLayout* bar, const char* name, const char* caption);
// A choice of captions (its items all there): as wide as its longest item
// where there is room, down to a few characters where there is not, and
// its list as wide as its longest item.
void ListWhole(QComboBox* combo);

// A group's controls on line `row` of `grid`, its caption `words` in
// `column`, each control named `name` and its part. A sweep's: the box
// captioned by the group, «От» and the first value, «До» and the last, the
// spacing and the step (eight columns). A condition's: the kind and the
// figure, two columns each, and the bound, all three named by the group's
// caption (six columns).
void BuildSweepControls(SweepControls& controls, const char* name, const QString& words, QGridLayout* grid, int row,
                        int column);
void BuildConditionControls(ConditionControls& controls, const char* name, const QString& words, QGridLayout* grid,
                            int row, int column);

// The form of the rows in the panel's column `layout`: the grid's cells in
// `grid`, the lines below it, then the bar of tools. A layout that stands
// in the panel makes the control the panel's child as it takes it: the
// children, and the focus chain, follow the rows.
template <class Panel>
void BuildFormRows(Panel& panel, std::span<const FormRow<Panel>> rows, QVBoxLayout* layout, QGridLayout* grid) {
    const auto keep = [&panel](const FormRow<Panel>& row, auto* control) {
        using Control = std::remove_pointer_t<decltype(control)>;
        if (const auto* member = std::get_if<Member<Panel, Control>>(&row.kept)) panel.*(*member) = control;
        return control;
    };
    QHBoxLayout* tools = nullptr;
    const auto put = [&](QWidget* control, const FormPlace& place) {
        switch (place.part) {
            case FormPart::Grid: grid->addWidget(control, place.row, place.column, place.rows, place.columns); break;
            case FormPart::Column: layout->addWidget(control); break;
            case FormPart::Tools:
                if (tools == nullptr) {
                    tools = new QHBoxLayout;
                    layout->addLayout(tools);
                }
                tools->addWidget(control, place.stretch);
                break;
        }
    };
    for (const FormRow<Panel>& row : rows) {
        const QString words = QString::fromUtf8(row.caption);
        const QString name = QString::fromLatin1(row.name);
        const FormPlace& place = row.place;
        QWidget* control = nullptr;
        switch (row.kind) {
            case FormKind::Choice: control = keep(row, AddCombo(name, words)); break;
            case FormKind::Field: control = keep(row, AddEdit(name, words)); break;
            case FormKind::Button: {
                auto* button = keep(row, AddButton(row.name, words));
                QObject::connect(button, &QPushButton::clicked, &panel, row.pressed);
                control = button;
                break;
            }
            case FormKind::Notice: control = keep(row, common::AddNotice(row.name)); break;
            case FormKind::Progress: {
                auto* bar = keep(row, new QProgressBar);
                bar->setObjectName(name);
                bar->setAccessibleName(words);
                control = bar;
                break;
            }
            case FormKind::Sweep: {
                SweepControls& group = panel.*std::get<SweepControls Panel::*>(row.kept);
                BuildSweepControls(group, row.name, words, grid, place.row, place.column);
                continue;
            }
            case FormKind::Condition: {
                ConditionControls& group = panel.*std::get<ConditionControls Panel::*>(row.kept);
                BuildConditionControls(group, row.name, words, grid, place.row, place.column);
                continue;
            }
        }
        if (place.captioned) put(new QLabel(words), CaptionPlace(place));
        put(control, place);
    }
}

}  // namespace planner
