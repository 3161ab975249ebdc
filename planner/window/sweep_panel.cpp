/*
 * Runs a sweep from the form and shows it as a table, a chart and notices. Run reads the controls
 * through Settings, plans the sweep and calculates it off the window's thread; Arrived then stores
 * the result in shown_ and fills the model, the notices and the chart. shown_ keeps the rows
 * together with the form, settings, boxes and separator they came from, and Find, Refine, the
 * chart and its title work from it, not from what the form says by then; the charted figure alone
 * is read from its list. CheckStale compares shown_ with the present form and plan, and written_
 * holds the settings last exchanged with the plan.
 */
#include "planner/window/sweep_panel.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>
#include <variant>

#include "common/text/decimal_separator.h"
#include "common/text/shown_text.h"
#include "common/window/click_run.h"
#include "planner/plan/plan_document.h"
#include "planner/season/projection.h"
#include "planner/text/captions.h"
#include "planner/text/refine_text.h"
#include "planner/text/season_text.h"
#include "planner/text/trial_text.h"
#include "planner/window/chart_dialog.h"
#include "planner/window/form_rows.h"
#include "planner/window/off_thread.h"
#include "planner/window/seek_dialog.h"
#include "planner/window/sweep_chart.h"
#include "planner/window/sweep_model.h"
#include "planner/window/sweep_table.h"
#include "planner/window/trial_form.h"
#include "planner/window/trial_source.h"
#include "planner/window/variants_model.h"

namespace planner {

namespace {

QString Words(const char* text) { return QString::fromUtf8(text); }

// The form above the table as a table (SweepForm::kRows, form_rows.h).
using Row = FormRow<SweepPanel>;

// A sweep as the window holds it: once nothing shows or refines it any
// more, on whichever thread let it go last, its rows go to `room` for the
// next sweep to write over (RunSweep's room): sweeping again and again, the
// panel writes into one sweep's rows beside those it shows instead of
// faulting in fresh memory and freeing the old rows text by text.
std::shared_ptr<const Sweep> Held(Sweep&& sweep, std::shared_ptr<SweepRoom> room) {
    // The deleter holds its own share of the room, so a sweep let go after the panel is gone still
    // has somewhere to leave its rows.
    return std::shared_ptr<Sweep>(new Sweep(std::move(sweep)), [room = std::move(room)](Sweep* done) {
        // Moved out before the delete, which would otherwise free them.
        room->Keep(std::move(done->rows));
        delete done;
    });
}

}  // namespace

// The panel's friend, for the members its rows name.
struct SweepForm {
    // clang-format off
    static constexpr Row kRows[] = {
        {FormKind::Sweep,     "Sweep",           kSweepBoxLabel,     Cell(0, 0),       &SweepPanel::swept_},
        {FormKind::Choice,    "SweepVariant",    kSweepVariantLabel, Captioned(1, 0),  &SweepPanel::variant_},
        {FormKind::Condition, "Condition",       kConditionLabel,    Cell(1, 2),       &SweepPanel::condition_},
        {FormKind::Button,    "RunSweep",        kRunSweepButton,    Cell(0, 8, 2, 1), {}, &SweepPanel::Run},
        {FormKind::Field,     "RefinePrecision", kPrecisionLabel,    Captioned(2, 0),  &SweepPanel::precision_},
        {FormKind::Button,    "Refine",          kRefineButton,      Cell(2, 2, 1, 2), {}, &SweepPanel::Refine},
        {FormKind::Button,    "SeekValue",       kSeekButton,        Cell(2, 4, 1, 3), {}, &SweepPanel::SeekValue},
        {FormKind::Field,     "SweepPeriods",    kPeriodsOutLabel,   Captioned(3, 0),  &SweepPanel::periods_},
        {FormKind::Notice,    "SweepBusy",       nullptr,            kLine,            &SweepPanel::busyNotice_},
        {FormKind::Notice,    "SweepStale",      nullptr,            kLine,            &SweepPanel::staleNotice_},
        {FormKind::Notice,    "SweepShown",      nullptr,            kLine,            &SweepPanel::description_},
        {FormKind::Notice,    "SweepNote",       nullptr,            kLine,            &SweepPanel::note_},
        {FormKind::Notice,    "SweepIntervals",  nullptr,            kLine,            &SweepPanel::intervals_},
        {FormKind::Choice,    "ChartedFigure",   kChartedLabel,      CaptionedTool(),  &SweepPanel::charted_},
        {FormKind::Choice,    "FindExtreme",     kFindButton,        Tool(),           &SweepPanel::extreme_},
        {FormKind::Button,    "Find",            kFindButton,        Tool(),           {}, &SweepPanel::Find},
        {FormKind::Notice,    "FindResult",      nullptr,            Tool(1),          &SweepPanel::found_},
        {FormKind::Button,    "SaveChart",       kSaveChartButton,   Tool(),           &SweepPanel::saveChart_,
                                                                                       &SweepPanel::SaveChartWithDialog},
    };
    // clang-format on
};
// Tested while compiling, so a row that does not fit its control stops the build.
static_assert(std::ranges::all_of(SweepForm::kRows, Consistent<SweepPanel>),
              "a row of the sweep form keeps its control amiss");

// The plan is held by reference and has to outlive the panel. The room is shared, since sweeps
// still held elsewhere return their rows to it.
SweepPanel::SweepPanel(PlanDocument& plan) : QWidget(nullptr), plan_(plan), room_(std::make_shared<SweepRoom>()) {
    setObjectName(QStringLiteral("SweepPanel"));
    // Comes first: TrialsChanged fills the list of variants and ends in CheckStale, which uses the
    // table and the chart made here.
    BuildForm();
    TrialsChanged();
    // Whatever a box of the plan changes, a sweep of its boxes knows it.
    connect(&plan_, &PlanDocument::changed, this, [this] { CheckStale(); });
}

void SweepPanel::BuildForm() {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // Makes the controls behind the members that kRows names; the lines below set them through
    // those members.
    BuildFormRows<SweepPanel>(*this, SweepForm::kRows, layout, grid);

    swept_.Prepare();
    // The boxes are numbered from 1 and the list from 0, hence the 1 taken off; SeekValue adds it
    // back.
    swept_.box->setCurrentIndex(Number(Box::Production) - 1);
    swept_.first->setText(QStringLiteral("0"));
    swept_.last->setText(QStringLiteral("1000"));
    swept_.step->setText(QStringLiteral("25"));
    periods_->setText(QStringLiteral("1"));
    condition_.Prepare();
    condition_.figure->setCurrentIndex(FigureIndex(Figure::NetProfit));
    ListFigures(charted_);
    charted_->setCurrentIndex(FigureIndex(Figure::NetProfit));
    extreme_->addItems({Words(kLargestChoice), Words(kSmallestChoice)});
    for (QComboBox* combo : {swept_.box, swept_.spacing, condition_.kind, condition_.figure, charted_, extreme_}) {
        ListWhole(combo);
    }
    // There is no chart to save until Arrived has drawn one.
    saveChart_->setEnabled(false);
    // The words of the busy, stale and price notices are set once, here; afterwards these notices
    // are just shown and hidden.
    busyNotice_->setText(Words(kSweepBusyText));
    busyNotice_->hide();
    staleNotice_->setText(StaleSweepText());
    staleNotice_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    staleNotice_->hide();
    description_->setText(Words(kNoSweepText));
    note_->setText(Words(kPriceSweepNote));
    note_->hide();

    model_ = new SweepModel(this);
    auto* table = new SweepTable(model_);
    table_ = table;
    table_->setObjectName(QStringLiteral("SweepTable"));
    table_->setAccessibleName(Words(kSweepTab));
    for (QTableView* view : {table_, table->frozen()}) {
        // Cut at the left, a text too wide for its column keeps its end. The table and its frozen
        // view get the same settings, so that they look and select alike.
        view->setTextElideMode(Qt::ElideLeft);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    // Fixed sizes: ten thousand rows are laid out without measuring a cell.
    common::FixRowHeights(table_);
    // Arrived reads this width back as the least width of a column.
    table_->horizontalHeader()->setDefaultSectionSize(common::FigureWidth(table_));
    auto* chartPart = new QWidget;
    // The chart keeps a reference to the model and listens for its reset, so the model has to
    // exist by now.
    chart_ = new SweepChart(chartPart, *model_);
    point_ = common::AddNotice("SweepPoint");
    auto* chartLayout = new QVBoxLayout(chartPart);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(chart_->widget(), 1);
    chartLayout->addWidget(point_);
    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("SweepSplit"));
    split->addWidget(table_);
    split->addWidget(chartPart);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    layout->addWidget(split, 1);

    // Connected after the first values are set: until the table and the chart exist, a change
    // reaching CheckStale would go through pointers not yet filled.
    connect(charted_, &QComboBox::currentIndexChanged, this, [this] { ChartedChanged(); });
    connect(chart_, &SweepChart::pointed, point_, &QLabel::setText);
    // The charted figure, the choice of extreme and the precision are left out here and below:
    // they change what is drawn, found or refined, not the rows, and so do not put the sweep out
    // of date.
    for (QComboBox* combo : {swept_.box, swept_.spacing, variant_, condition_.kind, condition_.figure}) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { CheckStale(); });
    }
    for (QLineEdit* edit : {swept_.first, swept_.last, swept_.step, condition_.bound, periods_}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { CheckStale(); });
        connect(edit, &QLineEdit::returnPressed, this, &SweepPanel::Run);
    }
}

SweepPanel::Form SweepPanel::CurrentForm() const {
    // The fields go in as typed, unparsed, so a half-written number can be compared with the form
    // of the sweep shown as well as a whole one.
    return Form{swept_.AsTyped(), variant_->currentIndex(), condition_.AsTyped(), periods_->text()};
}

void SweepPanel::SetForm(const SweepSettings& settings) {
    const std::string separator = common::DecimalSeparator();
    swept_.Show(settings.request, separator);
    // An index past the end of the list falls to its last entry: variant 3 in a list of two
    // selects index 1.
    variant_->setCurrentIndex(std::min(static_cast<int>(settings.variant), variant_->count() - 1));
    condition_.Show(settings.condition, separator);
    // A change of index runs ChartedChanged. Where these settings are the plan's own, the figure
    // already matches there and nothing is written back.
    charted_->setCurrentIndex(FigureIndex(settings.charted));
    periods_->setText(QString::number(settings.periods));
    written_ = settings;
}

// refusal has to come in empty: it is what decides at the end, and a text left in it from before
// would turn good settings down.
std::optional<SweepSettings> SweepPanel::Settings(QString& refusal) const {
    const std::string separator = common::DecimalSeparator();
    SweepSettings settings;
    settings.request = swept_.Chosen({}, separator, refusal);
    settings.variant = static_cast<std::size_t>(std::max(0, variant_->currentIndex()));
    settings.condition = condition_.Chosen(Words(kConditionLabel), separator, refusal);
    settings.charted = ChosenFigure(charted_);
    const std::optional<std::size_t> periods = TypedPeriodsOut(periods_, refusal);
    // Where no count came back, 1 holds the place; if a refusal was the reason, the test below
    // drops the settings anyway.
    settings.periods = periods.value_or(1);
    if (!refusal.isEmpty()) return std::nullopt;
    return settings;
}

void SweepPanel::Refuse(const QString& text) {
    common::ShowMessage(window(), QStringLiteral("SweepMessage"), Words(kSweepMessageTitle), text);
}

void SweepPanel::Run() {
    QString refusal;
    const std::optional<SweepSettings> settings = Settings(refusal);
    if (!settings) {
        Refuse(refusal);
        return;
    }
    // Planned on the window's thread, so that a range that cannot be swept is refused at once and
    // the sweep shown stays as it is.
    const SweepPlanning planning = PlanSweep(settings->request);
    if (planning.problem != SweepProblem::None) {
        Refuse(SweepProblemText(planning.problem));
        return;
    }
    // Taken before the work starts, so that edits made meanwhile do not mix into what the rows are
    // said to come from. The two empty places are the sweep and its intervals, filled when the
    // rows arrive.
    Shown next{CurrentForm(), *settings, SourceBoxesOf(plan_, settings->variant),
               nullptr,       {},        common::DecimalSeparator()};
    busyNotice_->show();

    // The period itself on the sweep's own evaluator, which reads the base's
    // boxes once for every row; further out each row is a projection.
    RunNewest(
        running_, this,
        [plan = planning.plan, base = next.base, separator = next.separator, periods = settings->periods,
         room = room_->Take()]() mutable {
            // One period takes the separator alone; 3 periods take the evaluator that PeriodsOut
            // makes for 3. The room is moved on into the sweep, which is why the lambda is
            // mutable.
            return periods > 1 ? RunSweep(plan, base, PeriodsOut(periods, separator), 0, std::move(room))
                               : RunSweep(plan, base, separator, 0, std::move(room));
        },
        [this, next](Sweep sweep) mutable {
            // From here on the rows are constant and shared: shown_, the model and a running
            // refinement hold the same sweep without copying it.
            next.sweep = Held(std::move(sweep), room_);
            Arrived(std::move(next));
        });

    // The plan keeps the last sweep asked for.
    written_ = *settings;
    // A copy with its sweep replaced, so that the plan's other trials stay as they were.
    PlanTrials trials = plan_.trials();
    trials.sweep = *settings;
    plan_.SetTrials(std::move(trials));
}

void SweepPanel::Arrived(Shown arrived) {
    // Refine notes this number when it starts and compares it when it ends, so that the ends of an
    // earlier sweep are not written under this one.
    shownGeneration_ = running_.newest();
    busyNotice_->hide();
    // Found before the move below, which empties arrived.
    arrived.intervals = WhereHolds(arrived.sweep->rows, arrived.settings.condition);
    shown_ = std::move(arrived);
    // The reset inside clears the chart, so ShowChart has to come after it.
    model_->SetSweep(shown_->sweep, shown_->intervals);
    // Every header whole: a column as wide as its header or a long figure;
    // the swept values', the warning's and the note's as their longest text.
    QHeaderView* header = table_->horizontalHeader();
    const int figureWidth = header->defaultSectionSize();
    const std::span<const SweepColumn> columns = SweepColumns();
    for (int column = 0; column < model_->columnCount(); ++column) {
        const QString text = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        const QString longest = column == SweepModel::ValueColumn()
                                    ? SweepLongestValue(*shown_->sweep)
                                    : SweepColumnLongest(columns[static_cast<std::size_t>(column)]);
        const int cells = table_->fontMetrics().horizontalAdvance(longest) + 12;
        // The widest of the three wins: with a figure width of 90, a header of 120 and a longest
        // text of 100, the column is max(90, 136, 112) = 136 pixels wide.
        header->resizeSection(column,
                              std::max({figureWidth, header->fontMetrics().horizontalAdvance(text) + 16, cells}));
    }
    QString description = SweepDescription(shown_->sweep->plan, shown_->settings.condition,
                                           SourceNameOf(plan_, shown_->settings.variant), shown_->separator);
    if (const QString out = PeriodsOutText(shown_->settings.periods); !out.isEmpty()) {
        description += QStringLiteral("; ") + out;
    }
    description_->setText(description);
    note_->setVisible(shown_->sweep->salesFixedWhilePriceSwept);
    intervals_->setText(IntervalsText(shown_->intervals, shown_->settings.condition, shown_->separator));
    // The answer of the last search was about the rows just replaced.
    found_->clear();
    ShowChart();
    // Where the chart module did not load, a notice stands in the chart's place and there is no
    // picture to save.
    saveChart_->setEnabled(chart_->available());
    // The form may have been edited while the rows were calculated: a last value changed from 1000
    // to 2000 meanwhile puts this sweep out of date as it appears.
    CheckStale();
    emit shown();
}

void SweepPanel::ShowChart() {
    if (!shown_) return;
    const Figure figure = ChosenFigure(charted_);
    // The mark is a value of production, so it has a place on the axis just when production is
    // swept. A capacity of 500 in the boxes of this sweep puts it at 400.
    const std::optional<double> eighty =
        shown_->settings.request.box == Box::Production ? EightyPercentProduction(shown_->base) : std::nullopt;
    chart_->Show(figure, eighty);
    // The text named a row's figures on the chart before this one.
    point_->clear();
}

void SweepPanel::ChartedChanged() {
    // The rows hold the evaluations for the listed figures, so another figure is drawn from them
    // without a new sweep.
    ShowChart();
    found_->clear();
    const Figure figure = ChosenFigure(charted_);
    const PlanTrials& trials = plan_.trials();
    // Without a sweep in the plan there is nothing to update, and an equal figure is not written
    // again; this also ends the round when SetForm has set the list from the plan.
    if (trials.sweep && trials.sweep->charted != figure) {
        // A copy, since trials refers to the plan's own and is not to be changed behind its back.
        PlanTrials changed = trials;
        changed.sweep->charted = figure;
        written_ = changed.sweep;
        plan_.SetTrials(std::move(changed));
    }
}

void SweepPanel::Find() {
    if (!shown_) return;
    const Figure figure = ChosenFigure(charted_);
    // Index 0 is the largest, by the order in which BuildForm adds the two choices.
    const Extreme extreme = extreme_->currentIndex() == 0 ? Extreme::Largest : Extreme::Smallest;
    const std::optional<Best> best = FindBest(shown_->sweep->rows, shown_->settings.condition, figure, extreme);
    // Called with an empty result too, so that a search without a find also gets its words; the
    // selection in the table then stays where it was.
    found_->setText(BestText(best, shown_->settings.condition, !shown_->intervals.empty(), figure, extreme,
                             shown_->sweep->plan.box, shown_->separator));
    if (!best) return;
    // The model shows the rows in the sweep's order, so the row found is the model's row as well.
    const QModelIndex row = model_->index(static_cast<int>(best->row), 0);
    table_->setCurrentIndex(row);
    table_->selectRow(row.row());
    table_->scrollTo(row, QAbstractItemView::PositionAtCenter);
}

void SweepPanel::Refine() {
    if (!shown_) return;
    QString refusal;
    const std::optional<double> typed = TypedPrecision(precision_, DefaultPrecision(shown_->sweep->plan), refusal);
    if (!typed) {
        Refuse(refusal);
        return;
    }
    const double precision = *typed;
    // Each end takes a few dozen reports, and ten thousand rows can make
    // thousands of ends: off the window's thread, as the sweep itself.
    const std::uint64_t generation = shownGeneration_;
    // Holds the number of the sweep being refined until the result arrives, and 0 afterwards.
    refining_ = generation;
    // A second «Уточнить» before the first ends, at another precision, is
    // the one shown, whichever ends last.
    RunNewest(
        refinements_, this,
        [sweep = shown_->sweep, intervals = shown_->intervals, base = shown_->base,
         condition = shown_->settings.condition, precision,
         evaluate = PeriodsOut(shown_->settings.periods, shown_->separator)] {
            // Works on its own copies and its own share of the sweep, so a new sweep may replace
            // shown_ meanwhile.
            return RefineIntervals(*sweep, intervals, base, condition, precision, evaluate);
        },
        [this, generation, precision](const std::vector<RefinedInterval>& ends) {
            // Reset before the test below, so that ends which are dropped do not leave the panel
            // marked as refining.
            refining_ = 0;
            // The sweep shown is still the one refined.
            if (!shown_ || generation != shownGeneration_) return;
            // Takes the place of the intervals that Arrived wrote from the rows themselves.
            intervals_->setText(RefinedIntervalsText(ends, shown_->settings.condition, precision, shown_->separator));
            emit refined();
        });
}

QWidget* SweepPanel::seekDialog() const { return seek_.data(); }

void SweepPanel::SeekValue() {
    // The form's entries are handed over when a dialog is made; one already open is brought to the
    // front with its own entries untouched.
    if (seek_ == nullptr) {
        SeekDialog::Start start;
        start.box = static_cast<Box>(swept_.box->currentIndex() + 1);
        start.from = swept_.first->text();
        start.to = swept_.last->text();
        start.figure = ChosenFigure(charted_);
        start.periods = periods_->text();
        const auto variant = static_cast<std::size_t>(std::max(0, variant_->currentIndex()));
        // A function, not a copy: it reads the boxes from the plan whenever it is called, while
        // the variant stays the one chosen when the dialog was made.
        start.base = [this, variant] { return SourceBoxesOf(plan_, variant); };
        auto* dialog = new SeekDialog(this, plan_, std::move(start));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        seek_ = dialog;
    }
    seek_->show();
    seek_->raise();
    seek_->activateWindow();
}

void SweepPanel::TrialsChanged() {
    const PlanTrials& trials = plan_.trials();
    // The list is renewed before the form follows the plan: SetForm picks the variant by its index
    // and cuts it to the list's length, so an old, shorter list could select the wrong one.
    ListSources(variant_, trials);
    FollowKept(trials.sweep, written_, shown_, variant_, [this](const SweepSettings& settings) { SetForm(settings); });
    CheckStale();
}

void SweepPanel::CheckStale() {
    const bool stale = OutOfDate(plan_, shown_, CurrentForm());
    stale_ = stale;
    staleNotice_->setVisible(stale);
    // The notice is for the eye; the table and the chart carry the same words for a screen reader,
    // and an empty text takes them away once the sweep is up to date again.
    table_->setAccessibleDescription(stale ? StaleSweepText() : QString());
    chart_->widget()->setAccessibleDescription(stale ? StaleSweepText() : QString());
}

QString SweepPanel::ChartTitleText() const {
    if (!shown_) return {};
    const Figure figure = ChosenFigure(charted_);
    const QString planFile = plan_.path().isEmpty() ? QString() : QFileInfo(plan_.path()).fileName();
    // Tells of the sweep shown, not of the form: its box, condition and intervals. The separator
    // is that of the first row, or the present one where there are no rows.
    return ChartTitle(
        figure, shown_->sweep->plan.box, planFile, SourceNameOf(plan_, shown_->settings.variant),
        shown_->settings.condition, shown_->intervals,
        shown_->sweep->rows.empty() ? common::DecimalSeparator() : shown_->sweep->rows.front().evaluation.separator);
}

QString SweepPanel::ProposedChartName() const {
    if (!shown_) return {};
    const Figure figure = ChosenFigure(charted_);
    // Drops the folder and the last suffix alone, so "north.may.plan" gives "north.may"; the title
    // keeps the file's whole name.
    const QString planName = plan_.path().isEmpty() ? QString() : QFileInfo(plan_.path()).completeBaseName();
    // Looked up in the boxes the sweep was made from. With no period number there, the name is
    // proposed with an empty period.
    const bool numbered = !shown_->base[common::Slot(Box::PeriodNumber)].empty();
    const QString period = numbered ? PeriodName(shown_->base, plan_.season().periods.size()) : QString();
    return ChartFileName(figure, shown_->sweep->plan.box, planName, period);
}

void SweepPanel::SaveChartWithDialog() {
    if (!shown_) return;
    const std::optional<ChartTarget> target =
        AskChartFile(this, lastFolder_, ProposedChartName(), QStringLiteral("SweepMessage"));
    // No target means there is nowhere to write, and nothing is reported.
    if (!target) return;
    // The window's pixel ratio goes along to the picture. An empty answer means that it was
    // written; any other is the message to show.
    const QString failure = chart_->Save(target->path, target->format, ChartTitleText(), devicePixelRatioF());
    if (!failure.isEmpty()) Refuse(failure);
}

}  // namespace planner
