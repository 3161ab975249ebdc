#include "planner/window/variants_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "common/text/decimal_separator.h"
#include "common/window/program_icon.h"
#include "planner/plan/plan_document.h"
#include "planner/text/captions.h"
#include "planner/window/periods_panel.h"
#include "planner/window/sweep_panel.h"
#include "planner/window/variant_edits.h"
#include "planner/window/variants_keeper.h"
#include "planner/window/variants_model.h"

namespace planner {

namespace {

QPushButton* AddButton(QLayout* row, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption));
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

}  // namespace

VariantsWindow::VariantsWindow(PlanDocument& plan) : QWidget(nullptr), plan_(plan) {
    setObjectName(QStringLiteral("Variants"));
    setWindowTitle(QString::fromUtf8(kVariantsTitle));
    setWindowIcon(common::ProgramIcon());
    resize(960, 640);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Tabs"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);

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
    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("VariantsTable"));
    table_->setAccessibleName(QString::fromUtf8(kVariantsTitle));
    table_->setModel(model_);
    // A figure wider than its column is cut at its left, where the "…"
    // shows; its tooltip gives it whole.
    table_->setTextElideMode(Qt::ElideLeft);
    table_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    column->addWidget(table_);
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateButtons(); });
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
}

void VariantsWindow::TrialsChanged() {
    const std::optional<std::size_t> current = CurrentVariant();
    const std::size_t before = model_->variants().size();
    model_->SetVariants(plan_.trials().variants, common::DecimalSeparator());
    const std::vector<Variant>& variants = model_->variants();
    // The column of the variant just kept, or the place that was current.
    std::optional<std::size_t> select;
    if (variants.size() > before) {
        select = variants.size() - 1;
    } else if (!variants.empty()) {
        select = current && *current < variants.size() ? *current : 0;
    }
    table_->resizeColumnsToContents();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (select) SelectVariant(*select);
    empty_->setVisible(variants.empty());
    sweep_->TrialsChanged();
    UpdateButtons();
}

void VariantsWindow::UpdateButtons() {
    const bool chosen = CurrentVariant().has_value();
    for (QPushButton* button : {load_, rename_, delete_}) button->setEnabled(chosen);
    makeBase_->setEnabled(chosen && *CurrentVariant() != 0);
    copy_->setEnabled(!model_->variants().empty());
}

void VariantsWindow::Remember() {
    const BoxTexts boxes = plan_.CurrentBoxes();
    AskVariantName(this,
                   {QString::fromUtf8(kVariantNameTitle), QString::fromUtf8(kVariantNameLabel),
                    NewVariantName(plan_.trials().variants)},
                   [this, boxes](const QString& name) { plan_.SetTrials(WithVariant(plan_.trials(), name, boxes)); });
}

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
    plan_.SetTrials(Deleted(plan_.trials(), *variant));
    if (!model_->variants().empty()) SelectVariant(std::min(*variant, model_->variants().size() - 1));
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

VariantsKeeper::~VariantsKeeper() { delete window_.data(); }

void VariantsKeeper::Show(PlanDocument& plan) {
    if (window_ == nullptr) window_ = new VariantsWindow(plan);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace planner
