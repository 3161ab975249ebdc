#include "planner/window/variants_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "common/text/decimal_separator.h"
#include "common/window/program_icon.h"
#include "common/window/window_parts.h"
#include "planner/plan/plan_document.h"
#include "planner/text/captions.h"
#include "planner/window/form_rows.h"
#include "planner/window/grid_panel.h"
#include "planner/window/periods_panel.h"
#include "planner/window/sweep_panel.h"
#include "planner/window/variant_edits.h"
#include "planner/window/variants_keeper.h"
#include "planner/window/variants_model.h"

namespace planner {

VariantsWindow::VariantsWindow(PlanDocument& plan) : QWidget(nullptr), plan_(plan) {
    setObjectName(QStringLiteral("Variants"));
    setWindowTitle(QString::fromUtf8(kVariantsTitle));
    setWindowIcon(common::ProgramIcon());

    // The tabs in a frameless scroll area, which scrolls only on a screen
    // smaller than the tabs' smallest layout.
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("VariantsArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("Tabs"));
    area->setWidget(tabs_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(area);

    auto* comparison = new QWidget;
    comparison->setObjectName(QStringLiteral("Comparison"));
    auto* column = new QVBoxLayout(comparison);
    auto* buttons = new QHBoxLayout;
    connect(AddButton(buttons, "Remember", kRememberButton), &QPushButton::clicked, this, &VariantsWindow::Remember);
    load_ = AddButton(buttons, "Load", kLoadButton);
    rename_ = AddButton(buttons, "Rename", kRenameButton);
    delete_ = AddButton(buttons, "Delete", kDeleteButton);
    makeBase_ = AddButton(buttons, "MakeBase", kMakeBaseButton);
    copy_ = AddButton(buttons, "CopyTable", kCopyTableButton);
    buttons->addStretch();
    connect(load_, &QPushButton::clicked, this, &VariantsWindow::Load);
    connect(rename_, &QPushButton::clicked, this, &VariantsWindow::Rename);
    connect(delete_, &QPushButton::clicked, this, &VariantsWindow::Delete);
    connect(makeBase_, &QPushButton::clicked, this, &VariantsWindow::MakeBase);
    connect(copy_, &QPushButton::clicked, this, &VariantsWindow::CopyTable);
    column->addLayout(buttons);

    empty_ = new QLabel(QString::fromUtf8(kNoVariantsText));
    empty_->setObjectName(QStringLiteral("NoVariants"));
    empty_->setWordWrap(true);
    column->addWidget(empty_);

    model_ = new VariantsModel(this);
    table_ = common::AddTable(QStringLiteral("VariantsTable"), QString::fromUtf8(kVariantsTitle), model_);
    // A figure wider than its column is cut at its left, where the "…"
    // shows; its tooltip gives it whole.
    table_->setTextElideMode(Qt::ElideLeft);
    table_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows of one line each: measured, every row would ask every variant.
    common::FixRowHeights(table_);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // A column as wide as its longest figure or its header, the header's
    // name being cut after VariantsModel::kShownNameCharacters; columns are
    // measured as they come into view, as their variants are evaluated.
    table_->horizontalHeader()->setDefaultSectionSize(common::FigureWidth(table_) + 12);
    table_->horizontalHeader()->setMaximumSectionSize(table_->fontMetrics().horizontalAdvance(
        QString(VariantsModel::kShownNameCharacters / 2 + 16, QLatin1Char('n'))));
    column->addWidget(table_);
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { SizeShownColumns(); });
    table_->viewport()->installEventFilter(this);
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateButtons(); });
    // A row's header sorts the variants by it, the base staying first; the
    // variant current stays current.
    connect(table_->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const std::optional<std::size_t> current = CurrentVariant();
        if (!model_->SortBy(section)) return;
        sized_.assign(static_cast<std::size_t>(model_->columnCount()), false);
        SizeShownColumns();
        if (current) SelectVariant(*current);
    });
    connect(table_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        SelectVariant(model_->VariantOf(section));
        Rename();
    });
    tabs_->addTab(comparison, QString::fromUtf8(kComparisonTab));

    sweep_ = new SweepPanel(plan_);
    tabs_->addTab(sweep_, QString::fromUtf8(kSweepTab));
    periods_ = new PeriodsPanel(plan_, PeriodsPanel::Kind::History);
    tabs_->addTab(periods_, QString::fromUtf8(kPeriodsTab));
    projection_ = new PeriodsPanel(plan_, PeriodsPanel::Kind::Projection);
    tabs_->addTab(projection_, QString::fromUtf8(kProjectionTab));
    grid_ = new GridPanel(plan_);
    tabs_->addTab(grid_, QString::fromUtf8(kGridTab));

    connect(&plan_, &PlanDocument::trialsChanged, this, &VariantsWindow::TrialsChanged);
    TrialsChanged();
}

std::optional<std::size_t> VariantsWindow::CurrentVariant() const {
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid() || model_->variants().empty()) return std::nullopt;
    return model_->VariantOf(current.column());
}

void VariantsWindow::SelectVariant(std::size_t variant) {
    if (variant >= model_->variants().size()) return;
    const int column = model_->ColumnOf(variant);
    table_->setCurrentIndex(model_->index(0, column));
    table_->selectColumn(column);
    // In view even while the window is hidden, when the view itself does not scroll.
    table_->scrollTo(model_->index(0, column));
    SizeShownColumns();
}

void VariantsWindow::SizeShownColumns() {
    QHeaderView* header = table_->horizontalHeader();
    const int columns = model_->columnCount();
    if (columns == 0 || sized_.size() != static_cast<std::size_t>(columns)) return;
    // Each column in view once: a column made wider or narrower moves the
    // next ones, so the columns in view are looked for again after each.
    for (int column = std::max(0, header->logicalIndexAt(0)); column < columns; ++column) {
        if (header->sectionViewportPosition(column) >= table_->viewport()->width()) break;
        if (sized_[static_cast<std::size_t>(column)]) continue;
        sized_[static_cast<std::size_t>(column)] = true;
        table_->resizeColumnToContents(column);
    }
}

bool VariantsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_->viewport() && event->type() == QEvent::Resize) SizeShownColumns();
    return QWidget::eventFilter(watched, event);
}

void VariantsWindow::PlaceOn(const QScreen* screen) {
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // Wider where a tab's form needs it to show its choices whole.
    const QMargins margins = layout()->contentsMargins();
    const QSize wanted =
        kPreferredSize.expandedTo(QSize(tabs_->sizeHint().width() + margins.left() + margins.right(), 0));
    const QSize size = wanted.boundedTo(area.size() - kFrameAllowance).expandedTo(QSize(1, 1));
    resize(size);
    const QSize room = area.size() - size - kFrameAllowance;
    move(area.topLeft() + QPoint(std::max(0, room.width() / 2), std::max(0, room.height() / 2)));
}

void VariantsWindow::TrialsChanged() {
    const std::optional<std::size_t> current = CurrentVariant();
    const std::vector<Variant>& before = model_->variants();
    const std::vector<Variant>& after = plan_.trials().variants;
    // The column of the variant just kept after the others, or the place
    // that was current; a new set of variants (a plan opened, the window
    // first filled) opens at the base.
    const bool oneKept =
        !before.empty() && after.size() == before.size() + 1 && std::equal(before.begin(), before.end(), after.begin());
    std::optional<std::size_t> select;
    if (oneKept) {
        select = after.size() - 1;
    } else if (!after.empty()) {
        select = current && *current < after.size() && after.size() <= before.size() ? *current : 0;
    }
    model_->SetVariants(after, common::DecimalSeparator());
    const std::vector<Variant>& variants = model_->variants();
    sized_.assign(static_cast<std::size_t>(model_->columnCount()), false);
    SizeShownColumns();
    if (select) SelectVariant(*select);
    empty_->setVisible(variants.empty());
    sweep_->TrialsChanged();
    grid_->TrialsChanged();
    UpdateButtons();
}

void VariantsWindow::UpdateButtons() {
    const bool chosen = CurrentVariant().has_value();
    for (QPushButton* button : {load_, rename_, delete_}) button->setEnabled(chosen);
    makeBase_->setEnabled(chosen && *CurrentVariant() != 0);
    copy_->setEnabled(!model_->variants().empty());
}

void VariantsWindow::Remember() { RememberBoxes(this, plan_); }

void VariantsWindow::Load() {
    const std::optional<std::size_t> variant = CurrentVariant();
    if (!variant) return;
    const BoxTexts loaded = plan_.trials().variants[*variant].boxes;
    plan_.SetTrials(KeptBeforeLoad(plan_.trials(), plan_.CurrentBoxes(), *variant));
    plan_.SetBoxes(loaded);
}

void VariantsWindow::Rename() {
    const std::optional<std::size_t> variant = CurrentVariant();
    if (!variant) return;
    const QString name = QString::fromStdString(plan_.trials().variants[*variant].name);
    AskVariantName(this, {QString::fromUtf8(kRenameTitle), QString::fromUtf8(kRenameLabel), name},
                   [this, variant, name](const QString& typed) {
                       // The variant by its name: it may have moved while the dialog was open.
                       const std::vector<Variant>& variants = plan_.trials().variants;
                       if (*variant < variants.size() && variants[*variant].name == name.toStdString()) {
                           plan_.SetTrials(Renamed(plan_.trials(), *variant, typed));
                       }
                   });
}

void VariantsWindow::Delete() {
    const std::optional<std::size_t> variant = CurrentVariant();
    if (!variant) return;
    const Variant asked = plan_.trials().variants[*variant];
    AskToDelete(this, ShownVariantName(asked.name), [this, asked] {
        // The variant as it was asked about: it may have moved while the
        // question was open, or gone.
        const std::vector<Variant>& variants = plan_.trials().variants;
        const auto at = std::find(variants.begin(), variants.end(), asked);
        if (at == variants.end()) return;
        const auto place = static_cast<std::size_t>(at - variants.begin());
        plan_.SetTrials(Deleted(plan_.trials(), place));
        if (!model_->variants().empty()) SelectVariant(std::min(place, model_->variants().size() - 1));
    });
}

void VariantsWindow::MakeBase() {
    const std::optional<std::size_t> variant = CurrentVariant();
    if (!variant) return;
    plan_.SetTrials(MadeBase(plan_.trials(), *variant));
    SelectVariant(0);
}

void VariantsWindow::CopyTable() {
    if (model_->variants().empty()) return;
    QGuiApplication::clipboard()->setText(model_->Text());
}

void VariantsWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window, as it does a dialog; it comes back as it was.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VariantsKeeper::Show(PlanDocument& plan, const QWidget* near) {
    if (window_ == nullptr) {
        auto* window = new VariantsWindow(plan);
        window->PlaceOn(near != nullptr ? near->screen() : nullptr);
        window_ = window;
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace planner
