/*
 * Builds the seek's form from a table of rows, turns its fields into a SeekRequest and runs the
 * search off the window's thread. Run starts a seek, Arrived shows its answer and stores it, and
 * Apply writes the stored value into the plan. Each run has its own cancel flag, shared between
 * the dialog and the work; cancel_ is set exactly while a seek is under way, which is what busy
 * reports. The request and its result are stored together, so Apply does not depend on what the
 * form shows by then.
 */
#include "planner/window/seek_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "common/text/decimal_separator.h"
#include "common/window/click_run.h"
#include "planner/plan/plan_document.h"
#include "planner/season/projection.h"
#include "planner/text/captions.h"
#include "planner/text/refine_text.h"
#include "planner/text/trial_text.h"
#include "planner/trial/trial_tables.h"
#include "planner/window/form_rows.h"
#include "planner/window/off_thread.h"
#include "planner/window/trial_form.h"

namespace planner {

namespace {

QString Words(const char* text) { return QString::fromUtf8(text); }

// Indexed by the current row of relation_, so the order must match the items the constructor adds
// to that list.
constexpr Relation kRelations[] = {Relation::AtLeast, Relation::AtMost, Relation::Equal};

// The precision where none is typed: 1 where both ends are whole numbers,
// else a thousandth of a step of the seek's grid.
double DefaultSeekPrecision(double from, double to) {
    // Infinity equals its own floor, so without the isfinite test it would count as whole. A range
    // of 0 to 1000 gives a precision of 1; 0.5 to 2.5 gives 2 / kSeekGrid / 1000.
    const auto whole = [](double value) { return std::isfinite(value) && value == std::floor(value); };
    if (whole(from) && whole(to)) return 1.0;
    return std::abs(to - from) / static_cast<double>(kSeekGrid) / 1000.0;
}

using Row = FormRow<SeekDialog>;

}  // namespace

// The dialog's friend, for the members its rows name: the box, the figure,
// the target, the range, the precision, which end and how many periods
// out; the answer; then «Подобрать», «Отмена», «Подставить» and «Закрыть».
struct SeekForm {
    // clang-format off
    static constexpr Row kRows[] = {
        {FormKind::Choice, "SeekBox",       kSweepBoxLabel,   Captioned(0, 0, 1, 3), &SeekDialog::box_},
        {FormKind::Choice, "SeekFigure",    kSeekFigureLabel, Captioned(1, 0, 1, 3), &SeekDialog::figure_},
        {FormKind::Choice, "SeekRelation",  kSeekTargetLabel, Captioned(2, 0),       &SeekDialog::relation_},
        {FormKind::Field,  "SeekTarget",    kSeekTargetLabel, Cell(2, 2),            &SeekDialog::target_},
        {FormKind::Field,  "SeekFrom",      kSeekRangeLabel,  Captioned(3, 0),       &SeekDialog::from_},
        {FormKind::Field,  "SeekTo",        kSeekEndLabel,    Captioned(3, 2),       &SeekDialog::to_},
        {FormKind::Field,  "SeekPrecision", kPrecisionLabel,  Captioned(4, 0),       &SeekDialog::precision_},
        {FormKind::Choice, "SeekWhich",     kSeekWhichLabel,  Captioned(5, 0, 1, 3), &SeekDialog::which_},
        {FormKind::Field,  "SeekPeriods",   kPeriodsOutLabel, Captioned(6, 0),       &SeekDialog::periods_},
        {FormKind::Notice, "SeekAnswer",    nullptr,          kLine,                 &SeekDialog::answer_},
        {FormKind::Button, "SeekRun",       kSeekRunButton,   Tool(),                {}, &SeekDialog::Run},
        {FormKind::Button, "SeekCancel",    kCancelButton,    Tool(),                &SeekDialog::cancelButton_,
                                                                                     &SeekDialog::Cancel},
        {FormKind::Button, "SeekApply",     kSeekApplyButton, Tool(),                &SeekDialog::apply_,
                                                                                     &SeekDialog::Apply},
        {FormKind::Button, "SeekClose",     kSeekCloseButton, Tool(),                {}, &SeekDialog::Close},
    };
    // clang-format on
};
static_assert(std::ranges::all_of(SeekForm::kRows, Consistent<SeekDialog>),
              "a row of the seek's form keeps its control amiss");

SeekDialog::SeekDialog(QWidget* parent, PlanDocument& plan, Start start)
    : QDialog(parent), plan_(plan), base_(std::move(start.base)) {
    setObjectName(QStringLiteral("SeekDialog"));
    setWindowTitle(Words(kSeekTitle));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    layout->addLayout(form);
    // The control pointers are null until the rows are built, so everything that fills or connects
    // a control has to come after this call.
    BuildFormRows<SeekDialog>(*this, SeekForm::kRows, layout, form);

    ListBoxes(box_);
    ListFigures(figure_);
    relation_->addItems({Words(kSeekAtLeast), Words(kSeekAtMost), Words(kSeekEqual)});
    // The second item stands for the largest value: Request tests for index 1.
    which_->addItems({Words(kSmallestChoice), Words(kLargestChoice)});
    for (QComboBox* combo : {box_, figure_, relation_, which_}) ListWhole(combo);
    // Boxes are numbered from 1 and the list's rows from 0: box 3 is row 2. Request adds the 1
    // back.
    box_->setCurrentIndex(Number(start.box) - 1);
    figure_->setCurrentIndex(FigureIndex(start.figure));
    target_->setText(QStringLiteral("0"));
    from_->setText(start.from);
    to_->setText(start.to);
    periods_->setText(start.periods);
    cancelButton_->setEnabled(false);
    apply_->setEnabled(false);

    // An answer belongs to the request it came from: a change to the form
    // leaves nothing to put into the box.
    for (QComboBox* combo : {box_, figure_, relation_, which_}) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { apply_->setEnabled(false); });
    }
    for (QLineEdit* edit : {target_, from_, to_, precision_, periods_}) {
        // textEdited fires for the user's typing but not for setText, unlike currentIndexChanged
        // above, which also fires when code picks a row.
        connect(edit, &QLineEdit::textEdited, this, [this] { apply_->setEnabled(false); });
        connect(edit, &QLineEdit::returnPressed, this, &SeekDialog::Run);
    }
}

SeekDialog::~SeekDialog() {
    // The work holds its own share of the flag, so the flag outlives the dialog and a seek still
    // running sees the cancel.
    if (cancel_) *cancel_ = true;
}

std::optional<SeekDialog::Asked> SeekDialog::Request(QString& refusal) const {
    const std::string separator = common::DecimalSeparator();
    const auto number = [&](const QLineEdit* edit, const char* field) {
        // A field that cannot be read stands as 0.0 for the moment, so the reading goes on; the
        // refusal text, not the value, tells that it failed.
        return TypedNumber(edit, Words(field), separator, refusal).value_or(0.0);
    };
    SeekRequest request;
    request.box = static_cast<Box>(box_->currentIndex() + 1);
    request.figure = ChosenFigure(figure_);
    request.relation = kRelations[relation_->currentIndex()];
    request.target = number(target_, kSeekTargetLabel);
    request.from = number(from_, kSeekRangeLabel);
    request.to = number(to_, kSeekEndLabel);
    request.largest = which_->currentIndex() == 1;
    const std::optional<std::size_t> periods = TypedPeriodsOut(periods_, refusal);
    // This one test covers every field read so far. The periods are dereferenced below on the
    // strength of it, so TypedPeriodsOut must leave a text in refusal whenever it returns nothing.
    if (!refusal.isEmpty()) return std::nullopt;
    // The precision is read last because its default is worked out from both ends of the range,
    // which are known to be good only now.
    const std::optional<double> precision =
        TypedPrecision(precision_, DefaultSeekPrecision(request.from, request.to), refusal);
    if (!precision) return std::nullopt;
    request.precision = *precision;
    return Asked{request, *periods};
}

void SeekDialog::Run() {
    QString refusal;
    const std::optional<Asked> asked = Request(refusal);
    if (!asked) {
        common::ShowMessage(this, QStringLiteral("SeekMessage"), Words(kSeekTitle), refusal);
        return;
    }
    // Starting again while a seek runs cancels the older one. The new run gets a fresh flag,
    // because setting the old one back to false would let the older seek carry on.
    if (cancel_) *cancel_ = true;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    cancel_ = cancel;
    answer_->setText(Words(kSeekBusyText));
    apply_->setEnabled(false);
    cancelButton_->setEnabled(true);
    const std::string separator = common::DecimalSeparator();
    // A cancelled seek stops at its next evaluation: each one after the
    // cancel is made of nothing, and its answer is dropped.
    const Evaluate periodsOut = PeriodsOut(asked->periods, separator);
    Evaluate evaluate = [periodsOut, cancel](const BoxTexts& boxes) {
        return *cancel ? Evaluation{} : periodsOut(boxes);
    };
    // base_() is called while the capture is built, here in Run, so the other boxes are read once,
    // on the window's thread. The work itself uses only its own copies and never touches the
    // dialog.
    RunNewest(
        running_, this,
        [request = asked->request, base = base_(), evaluate = std::move(evaluate)] {
            Answer answer{Seek(request, base, evaluate), {}};
            if (answer.result.kind == SeekResult::Kind::Found) {
                BoxTexts boxes = base;
                // The found value goes in as the same text Apply would type, so the projection is
                // made from what the box would hold. Box numbers start at 1 and the array at 0.
                boxes[static_cast<std::size_t>(Number(request.box))] = SweepValueText(answer.result.found.value);
                answer.onTheWay = OnTheWayText(evaluate(boxes));
            }
            return answer;
        },
        [this, asked = *asked](const Answer& answer) { Arrived(asked, answer); });
}

void SeekDialog::Cancel() {
    if (!cancel_) return;
    *cancel_ = true;
    // Dropping the dialog's share makes busy false and a second Cancel do nothing. The work still
    // holds the flag, already set to true.
    cancel_.reset();
    // The flag only empties the evaluations, and the run still comes to an end; superseding it
    // keeps its answer from replacing the cancelled text.
    running_.Supersede();
    cancelButton_->setEnabled(false);
    answer_->setText(Words(kSeekCancelledText));
}

void SeekDialog::Arrived(const Asked& asked, const Answer& answer) {
    const SeekResult& result = answer.result;
    cancel_.reset();
    cancelButton_->setEnabled(false);
    // Kept from the request that was run, not read from the form again: the user may have chosen
    // another box meanwhile, and the value belongs to the one searched.
    request_ = asked.request;
    result_ = result;
    QString said = PeriodsOutLead(asked.periods) + SeekResultText(result, asked.request, common::DecimalSeparator());
    if (!answer.onTheWay.isEmpty()) said += QStringLiteral(" (%1)").arg(answer.onTheWay);
    answer_->setText(said);
    apply_->setEnabled(result.kind == SeekResult::Kind::Found);
    emit answered();
}

void SeekDialog::Apply() {
    // Apply is public and can be called without the button, so the button being disabled is not
    // enough to rely on.
    if (!request_ || !result_ || result_->kind != SeekResult::Kind::Found) return;
    // The text the seek wrote into the box, which the report reads back as
    // exactly the value found.
    plan_.TypeIntoBox(request_->box, QString::fromStdString(SweepValueText(result_->found.value)));
}

}  // namespace planner
