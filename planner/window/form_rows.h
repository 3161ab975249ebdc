// A panel's form as a table: a row a control, in the order the controls
// stand in and Tab takes them: its kind, its object name, its words, its
// place and where the panel keeps it. The words are a caption's or a
// button's text and a choice's or a field's accessible name; a notice has
// none until the panel writes into it. The sweep's tab, the table of two
// boxes and the seek's dialog build their forms from such tables by one
// loop (BuildFormRows).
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

#include <span>
#include <variant>

#include "common/window/window_parts.h"

namespace planner {

enum class FormKind {
    Caption,   // a label naming the control beside it
    Choice,    // a QComboBox
    Field,     // a QLineEdit
    Button,    // a QPushButton, which calls `pressed`
    Notice,    // a label the panel writes into, wrapped and selectable
    Progress,  // a QProgressBar, its accessible name the words
};

// A cell of the grid at the top (row, column and the rows and columns it
// spans), a line of its own in the panel's column below it, or a place in
// the bar of tools after those lines, taking `stretch` of the bar's room.
enum class FormPart { Grid, Column, Tools };
struct FormPlace {
    FormPart part = FormPart::Grid;
    int row = 0, column = 0, rows = 1, columns = 1;
    int stretch = 0;
};
constexpr FormPlace Cell(int row, int column, int rows = 1, int columns = 1) {
    return {FormPart::Grid, row, column, rows, columns};
}
inline constexpr FormPlace kLine{FormPart::Column};
constexpr FormPlace Tool(int stretch = 0) { return {FormPart::Tools, 0, 0, 1, 1, stretch}; }

// The panel's member that keeps a control.
template <class Panel, class Control>
using Member = Control* Panel::*;

template <class Panel>
struct FormRow {
    using Kept = std::variant<std::monostate, Member<Panel, QComboBox>, Member<Panel, QLineEdit>,
                              Member<Panel, QPushButton>, Member<Panel, QLabel>, Member<Panel, QProgressBar>>;
    FormKind kind;
    const char* name;     // the object name; a caption has none
    const char* caption;  // the words
    FormPlace place;
    Kept kept{};                         // none for a caption, and for a button that only calls
    void (Panel::*pressed)() = nullptr;  // a button's
};

// Each row keeps its control in a member of its kind, a caption in none,
// and a button calls what it is for.
template <class Panel>
constexpr bool Consistent(const FormRow<Panel>& row) {
    switch (row.kind) {
        case FormKind::Caption: return std::holds_alternative<std::monostate>(row.kept) && row.name == nullptr;
        case FormKind::Choice: return std::holds_alternative<Member<Panel, QComboBox>>(row.kept);
        case FormKind::Field: return std::holds_alternative<Member<Panel, QLineEdit>>(row.kept);
        case FormKind::Button:
            return row.pressed != nullptr && (std::holds_alternative<std::monostate>(row.kept) ||
                                              std::holds_alternative<Member<Panel, QPushButton>>(row.kept));
        case FormKind::Notice: return std::holds_alternative<Member<Panel, QLabel>>(row.kept);
        case FormKind::Progress: return std::holds_alternative<Member<Panel, QProgressBar>>(row.kept);
    }
    return false;
}

// The controls of a form, as the rows make them.
QComboBox* AddCombo(const char* name, const QString& accessibleName);
// As wide as the widest number a field of the trials takes.
QLineEdit* AddEdit(const char* name, const QString& accessibleName);
// A button that Return in a field of the form does not press; the same
// added at the end of a bar of buttons, its caption's words.
QPushButton* AddButton(const char* name, const QString& words);
QPushButton* AddButton(QLayout* bar, const char* name, const char* caption);
// A choice of captions (its items all there): as wide as its longest item
// where there is room, down to a few characters where there is not, and
// its list as wide as its longest item.
void ListWhole(QComboBox* combo);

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
    for (const FormRow<Panel>& row : rows) {
        const QString words = QString::fromUtf8(row.caption);
        QWidget* control = nullptr;
        switch (row.kind) {
            case FormKind::Caption: control = new QLabel(words); break;
            case FormKind::Choice: control = keep(row, AddCombo(row.name, words)); break;
            case FormKind::Field: control = keep(row, AddEdit(row.name, words)); break;
            case FormKind::Button: {
                auto* button = keep(row, AddButton(row.name, words));
                QObject::connect(button, &QPushButton::clicked, &panel, row.pressed);
                control = button;
                break;
            }
            case FormKind::Notice: control = keep(row, common::AddNotice(row.name)); break;
            case FormKind::Progress: {
                auto* bar = keep(row, new QProgressBar);
                bar->setObjectName(QString::fromLatin1(row.name));
                bar->setAccessibleName(words);
                control = bar;
                break;
            }
        }
        const FormPlace& place = row.place;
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
    }
}

}  // namespace planner
