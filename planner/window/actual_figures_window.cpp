/*
 * Shows one period's planned and actual figures with their difference, and lets the user type the
 * actual ones. The model holds a copy of the chosen period and passes each edit to the window,
 * which checks it and writes it into the plan document's season. The document's signals then
 * refresh the table, the period chooser and the offer to carry changed facts into the open period
 * again. The flag typing_ marks the window's own season writes, so that they don't rebuild the
 * window as a replaced season does.
 */
#include "planner/window/actual_figures_window.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "common/text/decimal_separator.h"
#include "common/window/program_icon.h"
#include "common/window/readable_controls.h"
#include "common/window/window_parts.h"
#include "planner/plan/plan_document.h"
#include "planner/text/captions.h"
#include "planner/text/trial_text.h"
#include "planner/window/actual_figures_keeper.h"
#include "planner/window/report_rows.h"

namespace planner {

namespace {

QString Words(const char* text) { return QString::fromUtf8(text); }

// The report's lines under their block headings, and «РИФ».
std::vector<TrialRow> FigureRows() {
    std::vector<TrialRow> rows;
    // With no differing boxes passed, there is no boxes heading to drop. The loan-limit row goes
    // because its cells are words, while the loan headroom stays as an ordinary figure row.
    for (const TrialRow& row : ComparisonRows({})) {
        if (row.kind == TrialRow::Kind::BlockHeading || IsFigureRow(row)) rows.push_back(row);
    }
    return rows;
}

bool IsHeading(const TrialRow& row) { return row.kind == TrialRow::Kind::BlockHeading; }

}  // namespace

// period_ starts with one blank element, so front() and the period index 0 used in Cell are valid
// before the first SetPeriod.
ActualModel::ActualModel(Edit edit, QObject* parent)
    : QAbstractTableModel(parent), edit_(std::move(edit)), rows_(FigureRows()), period_(1) {}

// With other set, the model is reset, which makes the view drop its selection and any open editor.
// Otherwise only dataChanged is sent, so the user's place in the table survives a refresh of the
// same period.
void ActualModel::SetPeriod(PeriodShown period, const std::string& separator, bool other) {
    if (other) beginResetModel();
    period_.front() = std::move(period);
    separator_ = separator;
    if (other) {
        // Text waiting to be corrected belongs to the period just left and must not turn up in the
        // same cell of another.
        pendingAt_ = {};
        pending_.clear();
        endResetModel();
        return;
    }
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
}

// Makes the edit role of one cell return this text instead of the stored fact. An empty text ends
// that, since the invalid index it leaves matches no cell of the table.
void ActualModel::SetPending(const QModelIndex& index, const QString& text) {
    pendingAt_ = text.isEmpty() ? QModelIndex() : index;
    pending_ = text;
}

int ActualModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ActualModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

// Headings are skipped because their figure field carries no meaning. Returns -1 for a figure
// without a row, from which index() makes an invalid index.
int ActualModel::RowOf(Figure figure) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!IsHeading(rows_[i]) && rows_[i].figure == figure) return static_cast<int>(i);
    }
    return -1;
}

QString ActualModel::Cell(const QModelIndex& index) const {
    const TrialRow& row = rows_[static_cast<std::size_t>(index.row())];
    if (IsHeading(row)) return {};
    // Subscripted by column number, so the order here must follow the model's column constants.
    constexpr PeriodColumn::Kind kKinds[] = {PeriodColumn::Kind::Plan, PeriodColumn::Kind::Fact,
                                             PeriodColumn::Kind::Difference};
    return PeriodCell(row, {0, kKinds[index.column()]}, period_, separator_);
}

QVariant ActualModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const TrialRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole: return Cell(index);
        case Qt::EditRole:
            // The fact as typed, or the text just refused there.
            if (index == pendingAt_) return pending_;
            return QString::fromStdString(period_.front().fact[common::Slot(row.figure)]);
        // A narrow column cuts the text short, so the tooltip gives it whole; an empty cell gets
        // no tooltip.
        case Qt::ToolTipRole: {
            const QString text = Cell(index);
            return text.isEmpty() ? QVariant() : QVariant(text);
        }
        case Qt::AccessibleTextRole:
            return QStringLiteral("%1: %2").arg(RowCaption(row),
                                                headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString());
        case Qt::AccessibleDescriptionRole: return Cell(index);
        case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default: return {};
    }
}

// Stores nothing itself: edit_ decides whether the text is accepted, and the cell shows a new fact
// once SetPeriod brings it in.
bool ActualModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const TrialRow& row = rows_[static_cast<std::size_t>(index.row())];
    return edit_(row.figure, value.toString());
}

Qt::ItemFlags ActualModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rowCount()) return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Block headings have no fact to type, so they stay read-only even in the fact column.
    const bool fact = index.column() == FactColumn && !IsHeading(rows_[static_cast<std::size_t>(index.row())]);
    return fact ? flags | Qt::ItemIsEditable : flags;
}

QVariant ActualModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount()) return {};
        const TrialRow& row = rows_[static_cast<std::size_t>(section)];
        return RowHeaderData(row, IsHeading(row), role);
    }
    if (role != Qt::DisplayRole) return {};
    switch (section) {
        case PlanColumn: return Words(kPlanColumn);
        case FactColumn: return Words(kFactColumn);
        case DeviationColumn: return Words(kDeviationColumn);
        default: return {};
    }
}

// The window keeps a reference to the plan, which must therefore outlive it. The model, the table
// and the notices are all made before SeasonReplaced is called, because that call uses each of
// them.
ActualFiguresWindow::ActualFiguresWindow(PlanDocument& plan) : QWidget(nullptr), plan_(plan) {
    setObjectName(QStringLiteral("ActualFigures"));
    setWindowTitle(Words(kActualTitle));
    setWindowIcon(common::ProgramIcon());
    resize(640, 720);

    auto* layout = new QVBoxLayout(this);
    QLabel* hint = common::AddNotice("ActualHint");
    hint->setText(Words(kActualHint));
    layout->addWidget(hint);
    auto* chooser = new QHBoxLayout;
    chooser->addWidget(new QLabel(Words(kActualPeriodLabel)));
    period_ = new common::CuttingChoice;
    period_->setObjectName(QStringLiteral("ActualPeriod"));
    period_->setAccessibleName(Words(kActualPeriodLabel));
    chooser->addWidget(period_, 1);
    layout->addLayout(chooser);

    model_ = new ActualModel([this](Figure figure, const QString& typed) { return Edited(figure, typed); }, this);
    table_ = common::AddTable(QStringLiteral("ActualTable"), Words(kActualTitle), model_);
    table_->setTextElideMode(Qt::ElideLeft);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(table_, 1);

    refusal_ = common::AddNotice("ActualRefusal");
    refusal_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    refusal_->hide();
    layout->addWidget(refusal_);
    auto* offer = new QHBoxLayout;
    offer_ = common::AddNotice("RecarryOffer");
    offer->addWidget(offer_, 1);
    recarry_ = new QPushButton(Words(kRecarryButton));
    recarry_->setObjectName(QStringLiteral("Recarry"));
    recarry_->setAutoDefault(false);
    offer->addWidget(recarry_);
    layout->addLayout(offer);
    offer_->hide();
    recarry_->hide();
    recarried_ = common::AddNotice("RecarryResult");
    recarried_->hide();
    layout->addWidget(recarried_);
    connect(recarry_, &QPushButton::clicked, this, &ActualFiguresWindow::CarryFactsAgain);
    // Queued because the refusal is raised while the cell's editor is still handing over its text;
    // opening a new editor has to wait until control is back in the event loop.
    connect(this, &ActualFiguresWindow::refused, this, &ActualFiguresWindow::EditAgain, Qt::QueuedConnection);

    // Fills the chooser and the table before the signals below are connected.
    SeasonReplaced();
    connect(period_, &QComboBox::currentIndexChanged, this, [this] { Refresh(true); });
    // Skipped for the window's own writes: a rebuild would reset the table after each typed fact
    // and move the current cell back to revenue.
    connect(&plan_, &PlanDocument::seasonChanged, this, [this] {
        if (!typing_) SeasonReplaced();
    });
    // A box typed or set in the planner: the open period's plan and name,
    // and whether the offer still replaces anything.
    connect(&plan_, &PlanDocument::changed, this, [this] {
        // The open period comes after the closed ones: with 2 closed it is entry 2 of 3. The check
        // on count() covers a chooser not yet refilled for a longer season.
        const std::size_t open = plan_.season().periods.size();
        if (static_cast<int>(open) < period_->count()) {
            period_->setItemText(static_cast<int>(open),
                                 ActualPeriodChoice(PeriodName(plan_.CurrentBoxes(), open), true));
        }
        Refresh(false);
        UpdateOffer();
    });
}

std::size_t ActualFiguresWindow::ChosenPeriod() const {
    // An empty combo box has index -1, which is read here as the first period.
    return static_cast<std::size_t>(std::max(0, period_->currentIndex()));
}

void ActualFiguresWindow::ChoosePeriod(std::size_t period) {
    if (period < static_cast<std::size_t>(period_->count())) period_->setCurrentIndex(static_cast<int>(period));
}

void ActualFiguresWindow::FillChooser() {
    const Season& season = plan_.season();
    // Read before clear() loses it. With 2 closed periods the open one is entry 2 of 3; after a
    // carry there are 4 entries and entry 3 is chosen, while a user on closed entry 1 stays there.
    // The first fill counts as open.
    const bool wasOpen = period_->count() == 0 || period_->currentIndex() + 1 == period_->count();
    const int current = period_->currentIndex();
    // Clearing and refilling change the current index several times, and each change would
    // otherwise refresh the table from a half-filled chooser.
    const QSignalBlocker quiet(period_);
    period_->clear();
    for (std::size_t i = 0; i < season.periods.size(); ++i) {
        period_->addItem(ActualPeriodChoice(PeriodName(season.periods[i].boxes, i), false));
    }
    period_->addItem(ActualPeriodChoice(PeriodName(plan_.CurrentBoxes(), season.periods.size()), true));
    // The open period stays chosen through a carry; a closed one keeps its place.
    period_->setCurrentIndex(wasOpen ? period_->count() - 1 : std::clamp(current, 0, period_->count() - 1));
}

void ActualFiguresWindow::SeasonReplaced() {
    FillChooser();
    const Season& season = plan_.season();
    // The last closed period's facts as they stand now become the base for comparison, so an offer
    // appears only after they are changed from here on.
    carriedFrom_ = season.periods.empty() ? std::nullopt : std::optional<FigureTexts>(season.periods.back().actual);
    refusal_->hide();
    recarried_->hide();
    Refresh(true);
    UpdateOffer();
}

void ActualFiguresWindow::Refresh(bool other) {
    const std::string separator = common::DecimalSeparator();
    const std::vector<PeriodShown> periods = HistoryPeriods(plan_.season(), plan_.CurrentBoxes(), separator);
    // Keeps the subscript in range if the chooser still has more entries than there are periods.
    const std::size_t chosen = std::min(ChosenPeriod(), periods.size() - 1);
    model_->SetPeriod(periods[chosen], separator, other);
    // A reset leaves the view without a current cell, so typing starts at the fact for revenue.
    if (other) table_->setCurrentIndex(model_->index(model_->RowOf(Figure::Revenue), ActualModel::FactColumn));
}

bool ActualFiguresWindow::Edited(Figure figure, const QString& typed) {
    const QString text = typed.trimmed();
    const std::size_t chosen = ChosenPeriod();
    // Empty text passes, which is how a fact is cleared. Anything else must read as a number with
    // the current decimal separator.
    if (!text.isEmpty() && !ReadActual(text.toStdString(), common::DecimalSeparator())) {
        refusal_->setText(NotANumberText(FigureCaption(figure), typed));
        refusal_->show();
        // The cell opens again with the text, once its editor has closed.
        emit refused(model_->RowOf(figure), static_cast<int>(chosen), typed);
        return false;
    }
    refusal_->hide();
    recarried_->hide();
    Season season = plan_.season();
    // The chooser index one past the closed periods means the open one, whose facts lie in the
    // season itself. The text is stored as typed, trimmed, not as a converted number.
    FigureTexts& facts = chosen < season.periods.size() ? season.periods[chosen].actual : season.actual;
    facts[common::Slot(figure)] = text.toStdString();
    // The flag covers just the signals delivered while SetSeason runs, so it must be set before
    // the call and cleared straight after.
    typing_ = true;
    plan_.SetSeason(std::move(season));
    typing_ = false;
    return true;
}

void ActualFiguresWindow::EditAgain(int row, int period, const QString& typed) {
    // The call arrives late through the event queue; if another period was chosen meanwhile, the
    // refused text has no place there.
    if (static_cast<int>(ChosenPeriod()) != period) return;
    const QModelIndex cell = model_->index(row, ActualModel::FactColumn);
    // The editor takes its starting text from the edit role as it opens, so the refused text is
    // set before edit() and removed right after. A later edit then starts from the stored fact.
    model_->SetPending(cell, typed);
    table_->setCurrentIndex(cell);
    table_->edit(cell);
    model_->SetPending(cell, QString());
}

// Works out the carry afresh from the current season and boxes. There is nothing to offer without
// a closed period, while its facts equal those last carried, or when carrying them would replace
// no box.
std::optional<Recarry> ActualFiguresWindow::Pending() const {
    const Season& season = plan_.season();
    if (season.periods.empty() || !carriedFrom_ || season.periods.back().actual == *carriedFrom_) return std::nullopt;
    std::optional<Recarry> recarry =
        CarryAgain(season.periods.back(), *carriedFrom_, plan_.CurrentBoxes(), common::DecimalSeparator());
    if (!recarry || recarry->replaced.none()) return std::nullopt;
    return recarry;
}

void ActualFiguresWindow::UpdateOffer() {
    const std::optional<Recarry> recarry = Pending();
    if (recarry) {
        const Season& season = plan_.season();
        const std::size_t open = season.periods.size();
        offer_->setText(RecarryOfferText(PeriodName(season.periods.back().boxes, open - 1),
                                         PeriodName(plan_.CurrentBoxes(), open), recarry->replaced));
    }
    offer_->setVisible(recarry.has_value());
    recarry_->setVisible(recarry.has_value());
}

void ActualFiguresWindow::CarryFactsAgain() {
    // Worked out again at the click, so what is applied fits the boxes as they are now and not as
    // they were when the offer was shown.
    const std::optional<Recarry> recarry = Pending();
    if (!recarry) return;
    Season season = plan_.season();
    season.periods.back().fromActual = recarry->fromActual;
    // Moved up to the present facts before the season is set, so an UpdateOffer run by the signals
    // below no longer finds a difference. This and the period count must be read before season is
    // moved away.
    carriedFrom_ = season.periods.back().actual;
    const std::size_t open = season.periods.size();
    typing_ = true;
    plan_.SetSeason(std::move(season));
    typing_ = false;
    plan_.SetBoxes(recarry->boxes);
    // Shown after both writes, because a handler of their signals may hide this notice.
    recarried_->setText(RecarriedText(PeriodName(recarry->boxes, open), recarry->replaced, recarry->boxes));
    recarried_->show();
    UpdateOffer();
}

void ActualFiguresWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window as it does a dialog; shown again, it comes
    // back as it was.
    if (!common::ClosedByEscape(this, event)) QWidget::keyPressEvent(event);
}

void ActualFiguresKeeper::Show(PlanDocument& plan) {
    // The plan counts only on the first call; later calls show the same window, still tied to the
    // plan it was made with.
    if (window_ == nullptr) window_ = new ActualFiguresWindow(plan);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace planner
