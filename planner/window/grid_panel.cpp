/*
 * Lets the user vary two boxes of a plan and see a figure for each pair of values, coloured,
 * searchable and ready to copy. Run reads and checks the form, starts the computation off the
 * window's thread and stores the settings in the plan; Arrived takes the result, fills the model
 * and sets shown_. The controls, written_ (the settings last put into the form or run) and shown_
 * (what the table on screen was made from) can differ, and CheckStale warns when the table no
 * longer matches the form or the plan. progress_ is shared with the computation: the window reads
 * the cells done from it and cancels through it.
 */
#include "planner/window/grid_panel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

#include <algorithm>

#include "common/text/decimal_separator.h"
#include "common/window/click_run.h"
#include "planner/plan/plan_document.h"
#include "planner/season/projection.h"
#include "planner/text/captions.h"
#include "planner/text/grid_text.h"
#include "planner/text/trial_text.h"
#include "planner/trial/grid_best.h"
#include "planner/window/form_rows.h"
#include "planner/window/off_thread.h"
#include "planner/window/trial_form.h"
#include "planner/window/trial_source.h"
#include "planner/window/variants_model.h"

namespace planner {

namespace {

QString Words(const char* text) { return QString::fromUtf8(text); }

// These two kinds compare a figure with a bound; for the others the condition's figure is not used
// here.
bool Bounded(ConditionKind kind) { return kind == ConditionKind::AtLeast || kind == ConditionKind::AtMost; }

// The figures a table keeps: the one shown, and the condition's where it
// is another, so that marking the cells reads what the cells keep.
std::vector<Figure> KeptFigures(const GridSettings& settings) {
    // The shown figure must stay first: ShadeGrid, SetGrid and FindBestCell are all given 0 as the
    // kept figure. When the condition compares that same figure the list has one entry, otherwise
    // two.
    std::vector<Figure> figures{settings.shown};
    if (Bounded(settings.condition.kind) && settings.condition.figure != settings.shown) {
        figures.push_back(settings.condition.figure);
    }
    return figures;
}

using Row = FormRow<GridPanel>;

}  // namespace

// The panel's friend, for the members its rows name: the rows' box, the
// columns' box, where the other boxes come from and the condition, the
// figure shown, then the progress and the notices, then «Найти» and the copy.
struct GridForm {
    // clang-format off
    static constexpr Row kRows[] = {
        {FormKind::Sweep,     "GridRow",         kGridRowsLabel,     Cell(0, 0),       &GridPanel::rows_},
        {FormKind::Sweep,     "GridColumn",      kGridColumnsLabel,  Cell(1, 0),       &GridPanel::columns_},
        {FormKind::Choice,    "GridVariant",     kSweepVariantLabel, Captioned(2, 0),  &GridPanel::variant_},
        {FormKind::Condition, "GridCondition",   kConditionLabel,    Cell(2, 2),       &GridPanel::condition_},
        {FormKind::Choice,    "GridShownFigure", kGridShownLabel,    Captioned(3, 0),  &GridPanel::shownFigure_},
        {FormKind::Field,     "GridPeriods",     kPeriodsOutLabel,   Captioned(3, 2),  &GridPanel::periods_},
        {FormKind::Button,    "RunGrid",         kRunGridButton,     Cell(0, 8, 2, 1), {}, &GridPanel::Run},
        {FormKind::Button,    "CancelGrid",      kCancelButton,      Cell(2, 8),       &GridPanel::cancel_,
                                                                                       &GridPanel::Cancel},
        {FormKind::Progress,  "GridProgress",    kGridProgressName,  kLine,            &GridPanel::progressBar_},
        {FormKind::Notice,    "GridStale",       nullptr,            kLine,            &GridPanel::staleNotice_},
        {FormKind::Notice,    "GridShown",       nullptr,            kLine,            &GridPanel::description_},
        {FormKind::Notice,    "GridLegend",      nullptr,            kLine,            &GridPanel::legend_},
        {FormKind::Choice,    "GridFindExtreme", kFindButton,        Tool(),           &GridPanel::extreme_},
        {FormKind::Button,    "GridFind",        kFindButton,        Tool(),           {}, &GridPanel::Find},
        {FormKind::Notice,    "GridFindResult",  nullptr,            Tool(1),          &GridPanel::found_},
        {FormKind::Button,    "GridCopy",        kCopyTableButton,   Tool(),           &GridPanel::copy_,
                                                                                       &GridPanel::Copy},
    };
    // clang-format on
};
// Checked while compiling because BuildFormRows would show a mistake late: a group's member of the
// wrong type throws from std::get, and any other control of the wrong type is just not kept,
// leaving its pointer unset.
static_assert(std::ranges::all_of(GridForm::kRows, Consistent<GridPanel>),
              "a row of the table's form keeps its control amiss");

GridPanel::GridPanel(PlanDocument& plan) : QWidget(nullptr), plan_(plan) {
    setObjectName(QStringLiteral("GridPanel"));
    BuildForm();
    SetForm(DefaultGridSettings());
    // SetForm has just filled written_, but the defaults come neither from the plan nor from a
    // run, so it is emptied before TrialsChanged compares it with what the plan keeps.
    written_.reset();
    TrialsChanged();
    connect(&plan_, &PlanDocument::changed, this, [this] { CheckStale(); });
}

GridPanel::~GridPanel() {
    // The threads stop at their next cell; what they made is dropped.
    if (progress_) progress_->cancel = true;
}

void GridPanel::BuildForm() {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // This sets the member pointers of the controls, so everything below depends on it having run.
    BuildFormRows<GridPanel>(*this, GridForm::kRows, layout, grid);

    rows_.Prepare();
    columns_.Prepare();
    condition_.Prepare();
    ListFigures(shownFigure_);
    // Find takes index 0 as the largest, so the order of these two items matters.
    extreme_->addItems({Words(kLargestChoice), Words(kSmallestChoice)});
    // ListWhole measures the items, so it comes after the lists are filled. variant_ is left out,
    // as its items arrive later, in TrialsChanged.
    for (QComboBox* combo : {rows_.box, columns_.box, rows_.spacing, columns_.spacing, condition_.kind,
                             condition_.figure, shownFigure_, extreme_}) {
        ListWhole(combo);
    }
    progressBar_->hide();
    cancel_->setEnabled(false);
    copy_->setEnabled(false);
    staleNotice_->setText(StaleGridText());
    staleNotice_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    staleNotice_->hide();
    description_->setText(Words(kNoGridText));
    // The legend's swatches are HTML spans, which is also why ShowLegend escapes the figures'
    // texts.
    legend_->setTextFormat(Qt::RichText);
    legend_->hide();

    model_ = new GridModel(this);
    table_ = common::AddTable(QStringLiteral("GridTable"), Words(kGridTab), model_);
    // A number too wide for its column is cut at its start, so its last digits stay in sight.
    table_->setTextElideMode(Qt::ElideLeft);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Fixed sizes: 250,000 cells are laid out without measuring one.
    common::FixRowHeights(table_);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setDefaultSectionSize(common::FigureWidth(table_));
    layout->addWidget(table_, 1);

    poll_ = new QTimer(this);
    // The bar reads the shared count ten times a second, rather than being told of each cell. The
    // timer runs from Run until Arrived.
    poll_->setInterval(100);
    connect(poll_, &QTimer::timeout, this, [this] {
        if (progress_) progressBar_->setValue(static_cast<int>(progress_->done.load()));
    });

    // extreme_ is not among these: it steers Find alone and changes nothing the table was computed
    // from.
    for (QComboBox* combo : {rows_.box, columns_.box, rows_.spacing, columns_.spacing, variant_, condition_.kind,
                             condition_.figure, shownFigure_}) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { CheckStale(); });
    }
    for (QLineEdit* edit : {rows_.first, rows_.last, rows_.step, columns_.first, columns_.last, columns_.step,
                            condition_.bound, periods_}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { CheckStale(); });
        connect(edit, &QLineEdit::returnPressed, this, &GridPanel::Run);
    }
}

GridPanel::Form GridPanel::CurrentForm() const {
    // The fields are taken as typed, not parsed, so CheckStale can compare them even while one
    // holds half a number.
    return Form{rows_.AsTyped(),      columns_.AsTyped(),           variant_->currentIndex(),
                condition_.AsTyped(), shownFigure_->currentIndex(), periods_->text()};
}

void GridPanel::SetForm(const GridSettings& settings) {
    // The numbers as the trials show them, which the fields read back.
    const std::string separator = common::DecimalSeparator();
    rows_.Show(settings.request.rows, separator);
    columns_.Show(settings.request.columns, separator);
    // A kept variant past the end of the list falls back to the last item: 5 with three sources
    // selects index 2. While the list is still empty, as on the constructor's call, this gives -1,
    // no choice, and Settings reads that as 0.
    variant_->setCurrentIndex(std::min(static_cast<int>(settings.variant), variant_->count() - 1));
    // A condition that compares no figure leaves the net profit in the
    // figure's choice.
    Condition condition = settings.condition;
    if (!Bounded(condition.kind)) condition.figure = Figure::NetProfit;
    condition_.Show(condition, separator);
    shownFigure_->setCurrentIndex(FigureIndex(settings.shown));
    periods_->setText(QString::number(settings.periods));
    // The settings are kept as given, without the net profit put in above for a condition that
    // compares no figure.
    written_ = settings;
}

std::optional<GridSettings> GridPanel::Settings(QString& refusal) const {
    const std::string separator = common::DecimalSeparator();
    // Each field named with its box's side in a refusal: «Строки: поле, От».
    GridSettings settings;
    settings.request.rows = rows_.Chosen(Words(kGridRowsLabel), separator, refusal);
    settings.request.columns = columns_.Chosen(Words(kGridColumnsLabel), separator, refusal);
    settings.variant = static_cast<std::size_t>(std::max(0, variant_->currentIndex()));
    settings.condition = condition_.Chosen(Words(kConditionLabel), separator, refusal);
    settings.shown = ChosenFigure(shownFigure_);
    const std::optional<std::size_t> periods = TypedPeriodsOut(periods_, refusal);
    settings.periods = periods.value_or(1);
    // The refusal must be empty on entry. The parts above all report into the same text, and
    // whatever stands in it here rejects the whole form.
    if (!refusal.isEmpty()) return std::nullopt;
    return settings;
}

void GridPanel::Refuse(const QString& text) {
    common::ShowMessage(window(), QStringLiteral("GridMessage"), Words(kGridMessageTitle), text);
}

void GridPanel::Run() {
    QString refusal;
    const std::optional<GridSettings> settings = Settings(refusal);
    if (!settings) {
        Refuse(refusal);
        return;
    }
    // The fields can each be valid and still make no table together, so the request is checked as
    // a whole too. Both refusals return before the running table is cancelled, so a form refused
    // here leaves that computation going.
    const GridPlanning planning = PlanGrid(settings->request);
    if (planning.problem != GridProblem::None) {
        Refuse(GridProblemText(planning));
        return;
    }
    // A table still being computed is superseded: its threads stop.
    if (progress_) progress_->cancel = true;
    // Each run gets its own progress: a cancel raised on the old one stays with the old run, and
    // its late counts do not reach the new bar. The work holds a share of it, so it outlives the
    // panel if need be.
    auto progress = std::make_shared<GridProgress>();
    progress_ = progress;
    // The form, the source's boxes and the separator are taken now, since the user may go on
    // editing while the table is computed. Arrived stores this copy as shown_, and the table is
    // judged stale against it.
    Shown next{CurrentForm(), *settings, SourceBoxesOf(plan_, settings->variant), common::DecimalSeparator()};
    progressBar_->setRange(0, static_cast<int>(planning.plan.Cells()));
    progressBar_->setValue(0);
    progressBar_->show();
    cancel_->setEnabled(true);
    poll_->start();

    // The first function runs off the window's thread, so it captures copies and its share of the
    // progress, not the panel. The second one uses the panel and hands the result to Arrived.
    RunNewest(
        running_, this,
        [plan = planning.plan, base = next.base, separator = next.separator, figures = KeptFigures(*settings),
         condition = settings->condition, progress,
         // The period itself: the table's own evaluator.
         evaluate = settings->periods > 1 ? PeriodsOut(settings->periods, next.separator) : Evaluate()] {
            auto grid =
                std::make_shared<const Grid>(RunGrid(plan, base, separator, figures, progress.get(), 0, evaluate));
            // Shading a cancelled table is of no use: it is not shown.
            GridShading shading = grid->complete() ? ShadeGrid(*grid, 0, condition) : GridShading{};
            return Computed{std::move(grid), std::move(shading)};
        },
        [this, next](Computed computed) mutable { Arrived(std::move(next), std::move(computed)); });

    // The plan keeps the last table asked for.
    written_ = *settings;
    // The trials are copied, changed in the grid part alone and put back, so the plan's other
    // trials stay as they are. written_ is set before this, so anything that SetTrials sets off
    // already finds these settings as the form's own.
    PlanTrials trials = plan_.trials();
    trials.grid = *settings;
    plan_.SetTrials(std::move(trials));
}

void GridPanel::Cancel() {
    // This only raises the flag; the bar, the timer and the button are put back in Arrived, once
    // the computation has ended.
    if (progress_) progress_->cancel = true;
}

void GridPanel::Arrived(Shown arrived, Computed computed) {
    // «Отмена» pressed after the last cell was done, while the table was on
    // its way to the window, cancels it all the same.
    const bool stopped = !computed.grid->complete() || (progress_ && progress_->cancel);
    // Dropped only after its cancel flag has been read above; from here on nothing counts as
    // running.
    progress_.reset();
    poll_->stop();
    progressBar_->hide();
    cancel_->setEnabled(false);
    // A cancelled run leaves the earlier table, its description and shown_ untouched, so what is
    // on screen still belongs together.
    if (stopped) {
        found_->setText(Words(kGridCancelledText));
        emit cancelled();
        return;
    }
    // Set before the rest, because the description, ShowLegend and CheckStale below read shown_;
    // `arrived` is moved from and must not be used after this.
    shown_ = std::move(arrived);
    model_->SetGrid(std::move(computed.grid), 0, std::move(computed.shading));
    QString description = GridDescription(model_->grid()->plan(), shown_->settings.shown, shown_->settings.condition,
                                          SourceNameOf(plan_, shown_->settings.variant), shown_->separator);
    if (const QString out = PeriodsOutText(shown_->settings.periods); !out.isEmpty()) {
        description += QStringLiteral("; ") + out;
    }
    description_->setText(description);
    // The last search result spoke of the table just replaced.
    found_->clear();
    copy_->setEnabled(true);
    ShowLegend();
    CheckStale();
    emit shown();
}

void GridPanel::ShowLegend() {
    const GridShading& shading = model_->shading();
    // The lowest text is empty when no cell holds a number, and then there is no scale to explain.
    if (shading.lowest.isEmpty()) {
        legend_->hide();
        return;
    }
    const auto swatch = [](const QColor& colour) {
        return QStringLiteral("<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span>").arg(colour.name());
    };
    // Five samples, from 0 to 1 in steps of 0.25, show both halves of the scale and the middle
    // colour where they meet.
    QString text = GridLegendLow(shading.lowest.toHtmlEscaped()) + QLatin1Char(' ') +
                   swatch(GridModel::ScaleColour(0)) + swatch(GridModel::ScaleColour(0.25)) +
                   swatch(GridModel::ScaleColour(0.5)) + swatch(GridModel::ScaleColour(0.75)) +
                   swatch(GridModel::ScaleColour(1)) + QLatin1Char(' ') +
                   GridLegendHigh(shading.highest.toHtmlEscaped());
    // Grey is a failed condition, and several periods out also a projection
    // that broke the ceiling or stopped on the way.
    const QString grey =
        GridLegendGrey(shown_->settings.condition.kind != ConditionKind::None, shown_->settings.periods > 1);
    if (!grey.isEmpty()) text += QStringLiteral("; ") + swatch(GridModel::FailsColour()) + QLatin1Char(' ') + grey;
    legend_->setText(text);
    // A screen reader hears the words without the swatches.
    QString said = GridLegendLow(shading.lowest) + QLatin1Char(' ') + GridLegendHigh(shading.highest);
    if (!grey.isEmpty()) said += QStringLiteral("; ") + GridLegendGreySaid(grey);
    legend_->setAccessibleName(said);
    legend_->show();
}

void GridPanel::Find() {
    if (!shown_ || model_->grid() == nullptr) return;
    const Grid& grid = *model_->grid();
    const Extreme extreme = extreme_->currentIndex() == 0 ? Extreme::Largest : Extreme::Smallest;
    // The condition is the one the shown table was made with, not the form's, which may have been
    // edited since; only the choice of largest or smallest is read from the controls now.
    const Condition& condition = shown_->settings.condition;
    const std::optional<GridBest> best = FindBestCell(grid, 0, condition, extreme);
    found_->setText(
        GridBestText(best, grid, condition, HoldsAnywhere(grid, condition), shown_->settings.shown, extreme));
    // With no cell found the message above still says so, and the table's selection stays where it
    // was.
    if (!best) return;
    const QModelIndex cell = model_->index(static_cast<int>(best->row), static_cast<int>(best->column));
    table_->setCurrentIndex(cell);
    table_->scrollTo(cell, QAbstractItemView::PositionAtCenter);
}

void GridPanel::Copy() {
    if (model_->grid() == nullptr) return;
    QGuiApplication::clipboard()->setText(model_->Text());
}

void GridPanel::TrialsChanged() {
    const PlanTrials& trials = plan_.trials();
    // The list is renewed first, because SetForm, where FollowKept calls it, selects the variant
    // by its index in this list.
    ListSources(variant_, trials);
    FollowKept(trials.grid, written_, shown_, variant_, [this](const GridSettings& settings) { SetForm(settings); });
    CheckStale();
}

void GridPanel::CheckStale() {
    const bool stale = OutOfDate(plan_, shown_, CurrentForm());
    stale_ = stale;
    staleNotice_->setVisible(stale);
    // The red notice is for the eye; the table's description tells a screen reader the same, and
    // is emptied once form and table agree again.
    table_->setAccessibleDescription(stale ? StaleGridText() : QString());
}

}  // namespace planner
