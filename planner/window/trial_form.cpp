/*
 * Fills the choices of the trials' forms and carries requests and conditions into their controls
 * and back. Prepare lays out the lists, Show writes a value into the controls and Chosen reads one
 * out, both by the list positions Prepare laid down. One refusal string passes through the readers
 * of a form: the first to fail fills it and the later ones leave it, while a zero stands in for
 * the unreadable number so that reading runs to the end. A caller therefore has to look at the
 * refusal before using what Chosen returns.
 */
#include "planner/window/trial_form.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

#include "common/text/decimal_separator.h"
#include "planner/text/captions.h"
#include "planner/text/refine_text.h"
#include "planner/text/trial_text.h"
#include "planner/trial/trial_tables.h"
#include "planner/trial/typed_number.h"

namespace planner {

namespace {

// The kinds of a condition as a form lists them.
constexpr ConditionKind kConditions[] = {ConditionKind::None, ConditionKind::AtLeast, ConditionKind::AtMost,
                                         ConditionKind::WithinLoanLimit};

// Both the enabling of the figure and the bound and the reading of them go by this test, so a new
// kind that compares a figure has to be named here as well as in kConditions.
bool Bounded(ConditionKind kind) { return kind == ConditionKind::AtLeast || kind == ConditionKind::AtMost; }

}  // namespace

void ListBoxes(QComboBox* choice) {
    for (const BoxCaptionRow& row : kBoxCaptions) choice->addItem(QString::fromUtf8(row.caption));
}

void ListFigures(QComboBox* choice) {
    for (const Figure figure : SweepFigures()) choice->addItem(FigureCaption(figure));
}

int FigureIndex(Figure figure) {
    const std::span<const Figure> figures = SweepFigures();
    const auto at = std::find(figures.begin(), figures.end(), figure);
    return at == figures.end() ? 0 : static_cast<int>(at - figures.begin());
}

Figure ChosenFigure(const QComboBox* choice) {
    // The list must have been filled by ListFigures: an empty choice has the index -1, which the
    // cast would turn into a huge subscript.
    return SweepFigures()[static_cast<std::size_t>(choice->currentIndex())];
}

std::optional<double> TypedNumber(const QLineEdit* field, const QString& name, const std::string& separator,
                                  QString& refusal) {
    const std::optional<double> value = ReadTypedNumber(field->text().trimmed().toStdString(), separator);
    if (!value && refusal.isEmpty()) refusal = NotANumberText(name, field->text());
    return value;
}

std::optional<std::size_t> TypedPeriodsOut(const QLineEdit* field, QString& refusal) {
    const std::optional<std::size_t> periods = ReadPeriodsOut(field->text());
    if (!periods && refusal.isEmpty()) {
        refusal = NotAPeriodsOutText(QString::fromUtf8(kPeriodsOutLabel), field->text());
    }
    return periods;
}

std::optional<double> TypedPrecision(const QLineEdit* field, double otherwise, QString& refusal) {
    const QString typed = field->text().trimmed();
    if (typed.isEmpty()) return otherwise;
    const std::optional<double> precision = ReadTypedNumber(typed.toStdString(), common::DecimalSeparator());
    // Negating the comparison refuses NaN too, since it compares false with everything; infinity
    // passes that test and needs the second one.
    if (!precision || !(*precision > 0.0) || !std::isfinite(*precision)) {
        if (refusal.isEmpty()) refusal = NotAPrecisionText(QString::fromUtf8(kPrecisionLabel), field->text());
        return std::nullopt;
    }
    return precision;
}

void SweepControls::Prepare() const {
    ListBoxes(box);
    spacing->addItems({QString::fromUtf8(kSweepStepChoice), QString::fromUtf8(kSweepCountChoice)});
}

SweepControls::Typed SweepControls::AsTyped() const {
    return {box->currentIndex(), spacing->currentIndex(), first->text(), last->text(), step->text()};
}

void SweepControls::Show(const SweepRequest& request, const std::string& separator) const {
    // Boxes count from 1 and rows from 0, so box 3 is shown as row 2; a number outside 1 to
    // kBoxCount lands on the nearest end instead of leaving nothing chosen.
    box->setCurrentIndex(std::clamp(Number(request.box), 1, kBoxCount) - 1);
    first->setText(ValueText(request.first, separator));
    last->setText(ValueText(request.last, separator));
    const bool count = request.spacing == SweepSpacing::Count;
    spacing->setCurrentIndex(count ? 1 : 0);
    step->setText(count ? QString::number(request.count) : ValueText(request.step, separator));
}

SweepRequest SweepControls::Chosen(const QString& side, const std::string& separator, QString& refusal) const {
    const auto field = [&side](const char* caption) {
        const QString name = QString::fromUtf8(caption);
        return side.isEmpty() ? name : side + QStringLiteral(", ") + name;
    };
    SweepRequest request;
    request.box = static_cast<Box>(box->currentIndex() + 1);
    // The order of these reads is the order of complaint: with both the first and the last value
    // unreadable, the refusal names the first.
    request.first = TypedNumber(first, field(kSweepFirstLabel), separator, refusal).value_or(0.0);
    request.last = TypedNumber(last, field(kSweepLastLabel), separator, refusal).value_or(0.0);
    // Row 1 is the count because Prepare adds that caption second; the same field then holds a
    // count instead of a step.
    if (spacing->currentIndex() == 1) {
        request.spacing = SweepSpacing::Count;
        const std::optional<std::size_t> count = ReadTypedCount(step->text().trimmed().toStdString());
        if (!count && refusal.isEmpty()) refusal = NotACountText(field(kSweepCountChoice), step->text());
        request.count = count.value_or(0);
    } else {
        request.spacing = SweepSpacing::Step;
        request.step = TypedNumber(step, field(kSweepStepChoice), separator, refusal).value_or(0.0);
    }
    return request;
}

void ConditionControls::Prepare() const {
    for (const ConditionKind each : kConditions) kind->addItem(ConditionName(each));
    ListFigures(figure);
    // Capturing *this copies the widget pointers, so the connection does not depend on how long
    // this struct lives, only on the widgets themselves.
    const auto chosen = [*this] {
        const bool bounded = Bounded(kConditions[kind->currentIndex()]);
        figure->setEnabled(bounded);
        bound->setEnabled(bounded);
    };
    QObject::connect(kind, &QComboBox::currentIndexChanged, kind, chosen);
    // The list chose its first row while it was being filled, before the connection existed, so
    // the enabled state has to be set once by hand.
    chosen();
}

ConditionControls::Typed ConditionControls::AsTyped() const {
    return {kind->currentIndex(), figure->currentIndex(), bound->text()};
}

void ConditionControls::Show(const Condition& condition, const std::string& separator) const {
    for (int i = 0; i < static_cast<int>(std::size(kConditions)); ++i) {
        if (kConditions[i] == condition.kind) kind->setCurrentIndex(i);
    }
    figure->setCurrentIndex(FigureIndex(condition.figure));
    bound->setText(ValueText(condition.bound, separator));
}

Condition ConditionControls::Chosen(const QString& name, const std::string& separator, QString& refusal) const {
    Condition condition;
    condition.kind = kConditions[kind->currentIndex()];
    // For the other kinds the bound is not read at all, so unreadable text left in the disabled
    // field cannot refuse the form.
    if (Bounded(condition.kind)) {
        condition.figure = ChosenFigure(figure);
        condition.bound = TypedNumber(bound, name, separator, refusal).value_or(0.0);
    }
    return condition;
}

}  // namespace planner
