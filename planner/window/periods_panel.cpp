/*
 * Shows either the plan's history or a projection from its open period, as a table over a chart of
 * one chosen line. A change in the document marks the panel stale, and Refresh runs at once if the
 * panel is visible, or else from showEvent. Refresh computes the periods from the current boxes,
 * hands them to the model and then has ShowChart read the model's cells, so the table has to be
 * filled before the chart is drawn. Build makes the controls once, and several of its signals are
 * connected only when what their handlers use is ready.
 */
#include "planner/window/periods_panel.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "common/text/decimal_separator.h"
#include "common/window/click_run.h"
#include "common/window/readable_controls.h"
#include "common/window/window_parts.h"
#include "numeric/number_text.h"
#include "planner/chart/chart_view.h"
#include "planner/plan/plan_document.h"
#include "planner/text/captions.h"
#include "planner/text/season_text.h"
#include "planner/text/trial_text.h"
#include "planner/window/chart_dialog.h"
#include "planner/window/form_rows.h"
#include "planner/window/periods_model.h"
#include "planner/window/sweep_chart.h"

namespace planner {

namespace {

QString Words(const char* text) { return QString::fromUtf8(text); }

// The object names of a panel's controls, by its kind.
struct PanelNames {
    const char* panel;
    const char* notice;
    const char* table;
    const char* copy;
    const char* charted;
    const char* save;
    const char* chart;
};
// The names follow the order of the fields in PanelNames. They are all plain strings, so two
// exchanged still compile, and a control would then answer to another's name.
constexpr PanelNames kHistoryNames{"PeriodsPanel",  "NoHistory",        "PeriodsTable", "CopyPeriods",
                                   "PeriodsFigure", "SavePeriodsChart", "PeriodsChart"};
constexpr PanelNames kProjectionNames{"ProjectionPanel",  "ProjectionNotSaved",  "ProjectionTable", "CopyProjection",
                                      "ProjectionFigure", "SaveProjectionChart", "ProjectionChart"};

// The number of a period's box, where it is a whole one.
std::optional<double> WholeNumber(const BoxTexts& boxes) {
    try {
        // ParseInput reports a text it cannot read by throwing CalcError, which here only means
        // that the period has no usable number.
        const double number = numeric::ParseInput(boxes[common::Slot(Box::PeriodNumber)]);
        // Below 1e15 a double still holds every whole number exactly, so comparing with the floor
        // is reliable: 3 passes, 2.5 does not, its floor being 2. Infinity and NaN fail the first
        // comparison.
        if (std::abs(number) < 1e15 && number == std::floor(number)) return number;
    } catch (const numeric::CalcError&) {
    }
    return std::nullopt;
}

// One unsuitable number changes the whole axis, so numbers and places are never mixed: periods 3,
// 4, 6 keep their numbers, while 3, 4, 4 become 1, 2, 3. Either way the values rise strictly, one
// for each period.
std::vector<double> AxisValues(const std::vector<PeriodShown>& periods) {
    std::vector<double> numbers;
    for (const PeriodShown& period : periods) {
        const std::optional<double> number = WholeNumber(period.boxes);
        if (!number || (!numbers.empty() && *number <= numbers.back())) {
            numbers.clear();
            for (std::size_t i = 0; i < periods.size(); ++i) numbers.push_back(static_cast<double>(i + 1));
            return numbers;
        }
        numbers.push_back(*number);
    }
    return numbers;
}

// RowOf and ColumnOf answer -1 for what the table does not have, and that becomes no number here,
// as does a cell without one. The loan-limit row's true or false comes out as 1.0 or 0.0.
std::optional<double> ChartNumber(const PeriodsModel& model, int row, int column) {
    if (row < 0 || column < 0) return std::nullopt;
    const QVariant value = model.data(model.index(row, column), PeriodsModel::kChartRole);
    return value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

}  // namespace

// The panel keeps a reference to the plan, so the document must outlive it. No periods are
// computed here: stale_ starts as true, and the first showing fills the table.
PeriodsPanel::PeriodsPanel(PlanDocument& plan, Kind kind) : QWidget(nullptr), plan_(plan), kind_(kind) {
    Build();
    // Whatever changes the boxes or the season, the periods shown follow,
    // at once while they are shown and else when they are next shown.
    connect(&plan_, &PlanDocument::changed, this, [this] {
        // Refresh clears the mark, so any number of changes made while the tab is hidden cost one
        // computation when it is shown.
        stale_ = true;
        if (isVisible()) Refresh();
    });
}

void PeriodsPanel::Build() {
    const PanelNames& names = kind_ == Kind::History ? kHistoryNames : kProjectionNames;
    setObjectName(QString::fromLatin1(names.panel));
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    if (kind_ == Kind::Projection) {
        tools->addWidget(new QLabel(Words(kProjectionLabel)));
        count_ = new QSpinBox;
        count_->setObjectName(QStringLiteral("ProjectionCount"));
        count_->setAccessibleName(Words(kProjectionLabel));
        // The range and the first value are set before valueChanged is connected. Setting them
        // emits the signal, and a Refresh at this point would use notes_ and model_, which are
        // made further down.
        count_->setRange(1, static_cast<int>(kMaxProjectedPeriods));
        count_->setValue(kDefaultProjected);
        tools->addWidget(count_);
        countWord_ = new QLabel(PeriodsWord(kDefaultProjected));
        countWord_->setObjectName(QStringLiteral("ProjectionWord"));
        tools->addWidget(countWord_);
        connect(count_, &QSpinBox::valueChanged, this, [this](int count) {
            countWord_->setText(PeriodsWord(count));
            Refresh();
        });
    }
    connect(AddButton(tools, names.copy, kCopyTableButton), &QPushButton::clicked, this, &PeriodsPanel::CopyTable);
    tools->addStretch();
    layout->addLayout(tools);

    notice_ = common::AddNotice(names.notice);
    // Refresh shows or hides this notice for a history, depending on whether the season has
    // periods. For a projection nothing here hides it, so it stays above the table.
    notice_->setText(Words(kind_ == Kind::History ? kNoHistoryText : kProjectionNotSaved));
    layout->addWidget(notice_);
    // notes_ remains null in a history panel, as count_ and countWord_ do, so code that uses them
    // must stay within the projection's branch.
    if (kind_ == Kind::Projection) {
        notes_ = common::AddNotice("ProjectionNotes");
        notes_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
        notes_->hide();
        layout->addWidget(notes_);
    }

    model_ = new PeriodsModel(this);
    table_ = common::AddTable(QString::fromLatin1(names.table),
                              Words(kind_ == Kind::History ? kPeriodsTab : kProjectionTab), model_);
    // A text too wide for its column loses its beginning and keeps its end, with the ellipsis in
    // front.
    table_->setTextElideMode(Qt::ElideLeft);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    // Fixed sizes: fifty periods of three columns are laid out without
    // measuring a cell.
    common::FixRowHeights(table_);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const int figure = common::FigureWidth(table_);
    const int header = table_->fontMetrics().horizontalAdvance(Words(kWidestPeriodHeader));
    // The wider of a figure and the widest header, with 16 pixels to spare: a figure of 90 and a
    // header of 110 give columns of 126.
    table_->horizontalHeader()->setDefaultSectionSize(std::max(figure, header) + 16);

    auto* chartPart = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartPart);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto* chartTools = new QHBoxLayout;
    chartTools->addWidget(new QLabel(Words(kChartedLabel)));
    charted_ = new common::CuttingChoice;
    charted_->setObjectName(QString::fromLatin1(names.charted));
    charted_->setAccessibleName(Words(kChartedLabel));
    // The items stand in the order of SweepFigures, and the chart, its title and the proposed file
    // name use the current index as a position in that span. An item added or moved here alone
    // would make the box name one line and the chart draw another.
    for (const Figure line : SweepFigures()) charted_->addItem(FigureCaption(line));
    const std::span<const Figure> figures = SweepFigures();
    charted_->setCurrentIndex(
        static_cast<int>(std::find(figures.begin(), figures.end(), Figure::NetProfit) - figures.begin()));
    chartTools->addWidget(charted_);
    saveChart_ = AddButton(chartTools, names.save, kSaveChartButton);
    chartTools->addStretch();
    chartLayout->addLayout(chartTools);
    QString failure;
    // Null means that there is no chart module, with the reason left in failure. A label then
    // takes the chart's place, under the same object name, and saving is disabled; the table works
    // as before, and the methods below have to allow for a null chart_.
    chart_ = NewChartView(chartPart, failure);
    if (chart_ != nullptr) {
        chartWidget_ = chart_->widget();
    } else {
        auto* missing = new QLabel(ChartUnavailableText(failure), chartPart);
        missing->setWordWrap(true);
        chartWidget_ = missing;
        saveChart_->setEnabled(false);
    }
    chartWidget_->setObjectName(QString::fromLatin1(names.chart));
    chartLayout->addWidget(chartWidget_, 1);
    // Connected after the items and the first choice are in, so that filling the box does not call
    // ShowChart.
    connect(charted_, &QComboBox::currentIndexChanged, this, &PeriodsPanel::ShowChart);
    connect(saveChart_, &QPushButton::clicked, this, &PeriodsPanel::SaveChartWithDialog);

    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QString::fromLatin1(names.panel) + QStringLiteral("Split"));
    split->addWidget(table_);
    split->addWidget(chartPart);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
}

void PeriodsPanel::showEvent(QShowEvent* event) {
    // Done before the base class has the event, so that the panel does not first appear with
    // outdated periods.
    if (stale_) Refresh();
    QWidget::showEvent(event);
}

void PeriodsPanel::Refresh() {
    stale_ = false;
    // One reading of the separator serves both the computation and the model. The model reads the
    // chart's numbers back from the texts, so the two must agree on it.
    const std::string separator = common::DecimalSeparator();
    const BoxTexts boxes = plan_.CurrentBoxes();
    if (kind_ == Kind::History) {
        notice_->setVisible(plan_.season().periods.empty());
        model_->SetPeriods(HistoryPeriods(plan_.season(), boxes, separator), separator, OpeningRow::Shown);
    } else {
        // The spin box's range starts at 1, so the cast never sees a negative count.
        const Projection projection = Project(boxes, static_cast<std::size_t>(count_->value()), separator);
        const QStringList notes = ProjectionNotes(projection);
        notes_->setText(notes.join(QLatin1Char('\n')));
        notes_->setVisible(!notes.isEmpty());
        model_->SetPeriods(ProjectedPeriods(projection), separator, OpeningRow::Shown);
    }
    // The chart takes its numbers from the model and so comes after SetPeriods. The signal goes
    // out last, when the table and the chart show the same periods.
    ShowChart();
    emit refreshed();
}

void PeriodsPanel::CopyTable() {
    // A hidden panel may still hold the periods from before the last change, and a copy would then
    // put old figures on the clipboard.
    if (stale_) Refresh();
    QGuiApplication::clipboard()->setText(model_->Text());
}

void PeriodsPanel::ShowChart() {
    // Set before the test for a view, so that chartX() is right for the periods shown even where
    // no chart can be drawn.
    chartX_ = AxisValues(model_->periods());
    if (chart_ == nullptr) return;
    // A box with nothing chosen has the index -1, which would turn into a huge position when cast;
    // the first line is taken instead.
    const Figure figure = SweepFigures()[static_cast<std::size_t>(std::max(0, charted_->currentIndex()))];
    const int row = model_->RowOf(figure);
    const int loanLimit = model_->RowOf(TrialRow::Kind::LoanLimit);
    ChartData drawn;
    drawn.x = chartX_;
    // The facts get an entry for each period, empty where there is none, because values are
    // matched to the axis by position. With facts for the second of three periods alone, the
    // series is a gap, a number and a gap.
    ChartLine facts{{}, Words(kFactSeries), false};
    bool anyFact = false;
    for (std::size_t period = 0; period < model_->periods().size(); ++period) {
        const int plan = model_->ColumnOf(period, PeriodColumn::Kind::Plan);
        drawn.y.push_back(ChartNumber(*model_, row, plan));
        // The flag is 1.0 or 0.0, and a cell that is not there counts as within the limit.
        drawn.overLimit.push_back(ChartNumber(*model_, loanLimit, plan).value_or(0.0) != 0.0);
        facts.y.push_back(ChartNumber(*model_, row, model_->ColumnOf(period, PeriodColumn::Kind::Fact)));
        anyFact = anyFact || facts.y.back().has_value();
    }
    // Without a single fact the series is left out, so the chart gets no line made only of gaps.
    if (anyFact) drawn.lines.push_back(std::move(facts));
    drawn.xTitle = Words(kPeriodAxis);
    drawn.yTitle = FigureCaption(figure);
    drawn.lineName = Words(kPlanSeries);
    drawn.overLimitName = Words(kOverLoanLimitSeries);
    // True for both kinds of axis, since AxisValues gives either whole period numbers or places
    // counted from 1.
    drawn.wholeX = true;
    chart_->Show(drawn);
}

// «Чистая прибыль по периодам», and the plan's file where it has one.
QString PeriodsPanel::ChartTitleText() const {
    const Figure figure = SweepFigures()[static_cast<std::size_t>(std::max(0, charted_->currentIndex()))];
    QString title = Words(kByPeriodsTitle).arg(FigureCaption(figure));
    if (!plan_.path().isEmpty())
        title += QLatin1Char('\n') + Words(kPlanFileLine).arg(QFileInfo(plan_.path()).fileName());
    return title;
}

void PeriodsPanel::SaveChartWithDialog() {
    if (chart_ == nullptr) return;
    const Figure figure = SweepFigures()[static_cast<std::size_t>(std::max(0, charted_->currentIndex()))];
    // Only the last suffix is dropped, so a plan file named a.b.c contributes "a.b". A plan
    // without a file adds nothing to the proposed name.
    const QString planName =
        plan_.path().isEmpty() ? QString() : QFileInfo(plan_.path()).completeBaseName() + QStringLiteral(" — ");
    const QString proposed = SafeFileName(planName + Words(kByPeriodsTitle).arg(FigureCaption(figure)));
    const std::optional<ChartTarget> target =
        AskChartFile(this, lastFolder_, proposed, QStringLiteral("PeriodsMessage"));
    // Without a target nothing is written and no message is shown.
    if (target) SaveChart(target->path, target->format == ChartFormat::Svg);
}

// The outcome is carried as text: empty means saved, anything else is shown in a message before
// false is returned. A missing view takes the same way with a reason of its own, so chart_ is
// dereferenced only where it exists.
bool PeriodsPanel::SaveChart(const QString& path, bool svg) {
    const QString failure = chart_ == nullptr
                                ? ChartNotSavedText(path, Words(kChartMissingReason))
                                : SaveChartPicture(*chart_, {path, svg ? ChartFormat::Svg : ChartFormat::Png},
                                                   ChartTitleText(), devicePixelRatioF());
    if (failure.isEmpty()) return true;
    common::ShowMessage(window(), QStringLiteral("PeriodsMessage"), Words(kSaveChartTitle), failure);
    return false;
}

}  // namespace planner
