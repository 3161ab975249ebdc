// What the forms of the trials (the sweep's tab, the table of two boxes,
// the seek's dialog) share: the choices of a figure, the controls of a
// condition, and the numbers typed into their fields, read as the command
// line reads them, a refusal naming the field.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>

#include "planner/sheet/names.h"
#include "planner/trial/condition.h"
#include "planner/trial/sweep.h"

namespace planner {

// The choice lists the boxes by their captions, Text1 first: a box is
// its place in the list and one more.
void ListBoxes(QComboBox* choice);
// The choice lists the figures a trial looks at (SweepFigures) by their
// captions.
void ListFigures(QComboBox* choice);
// A figure's place in that list; the first's where it is none of them.
int FigureIndex(Figure figure);
Figure ChosenFigure(const QComboBox* choice);

// Each reads its field and gives its value, or none where the text is no
// such value; the first refusal of a form goes into `refusal`, so that a
// form of several fields names the first one amiss.
// A number, "." or the locale's separator its decimal point, the field
// named `name`.
std::optional<double> TypedNumber(const QLineEdit* field, const QString& name, const std::string& separator,
                                  QString& refusal);
// How many periods out (1: the open one).
std::optional<std::size_t> TypedPeriodsOut(const QLineEdit* field, QString& refusal);
// A precision: a positive number, or `otherwise` where none is typed.
std::optional<double> TypedPrecision(const QLineEdit* field, double otherwise, QString& refusal);

// The controls of the values a form sweeps one box over: the box, the
// first and the last value, and a step or a count of values.
struct SweepControls {
    QComboBox* box = nullptr;
    QLineEdit* first = nullptr;
    QLineEdit* last = nullptr;
    QComboBox* spacing = nullptr;  // «Шаг» or «Число значений»
    QLineEdit* step = nullptr;     // the step or the count

    // What the controls hold, as typed and chosen: a result shown is out
    // of date once they hold other than what it came from.
    struct Typed {
        int box = 0, spacing = 0;
        QString first, last, step;
        friend bool operator==(const Typed&, const Typed&) = default;
    };
    Typed AsTyped() const;
    // Lists the boxes and the two spacings.
    void Prepare() const;
    // Shows the request, its numbers as the trials write them, which the
    // fields read back.
    void Show(const SweepRequest& request, const std::string& separator) const;
    // The request the controls make; each field is named in a refusal by
    // its caption, after `side` and a comma where there is one («Строки:
    // поле, От»).
    SweepRequest Chosen(const QString& side, const std::string& separator, QString& refusal) const;
};

// The controls of a form's condition: its kind, and the figure and the
// bound, which only a kind that compares a figure with a bound takes.
struct ConditionControls {
    QComboBox* kind = nullptr;
    QComboBox* figure = nullptr;
    QLineEdit* bound = nullptr;

    // What the controls hold, as SweepControls::Typed.
    struct Typed {
        int kind = 0, figure = 0;
        QString bound;
        friend bool operator==(const Typed&, const Typed&) = default;
    };
    Typed AsTyped() const;
    // Lists the kinds and the figures; the figure and the bound are
    // enabled while the kind chosen takes them.
    void Prepare() const;
    // Shows the condition, its bound as the trials write numbers.
    void Show(const Condition& condition, const std::string& separator) const;
    // The condition chosen: a figure and a bound only where its kind
    // takes them, the bound's field named `name` in a refusal.
    Condition Chosen(const QString& name, const std::string& separator, QString& refusal) const;
};

}  // namespace planner
