/*
 * Copies the carried boxes of a Carry into a read-only table model and builds the dialog that
 * shows them. The constructor does nearly all the work, and its order matters: the model is filled
 * before the table is fitted to it, and the opening width is summed from the fitted columns. The
 * buttons only accept or reject; no box is written here, so acting on the answer is left to the
 * caller.
 */
#include "planner/window/carry_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "common/window/window_parts.h"
#include "planner/text/captions.h"
#include "planner/text/season_text.h"

namespace planner {

namespace {

QString Words(const char* text) { return QString::fromUtf8(text); }

// The label is created without a parent; the layout gives it to the dialog, which then owns and
// deletes it.
QLabel* AddNotice(QLayout* layout, const char* name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    return label;
}

// The row may not belong to a widget yet: the button gets its parent once the row is added to the
// dialog's layout.
QPushButton* AddButton(QLayout* row, const char* name, const char* caption) {
    auto* button = new QPushButton(Words(caption));
    button->setObjectName(QString::fromLatin1(name));
    row->addWidget(button);
    return button;
}

}  // namespace

// The rows are copied, so the model doesn't need the caller's carry to outlive the constructor.
CarryModel::CarryModel(const Carry& carry, QObject* parent) : QAbstractTableModel(parent), rows_(carry.carried) {}

// The table is flat: a valid parent is a cell, and cells have no children.
int CarryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CarryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

// The row is not checked here, so callers must pass one below rowCount(); data() does so first.
QString CarryModel::Cell(int row, int column) const {
    const CarriedBox& carried = rows_[static_cast<std::size_t>(row)];
    switch (column) {
        case BoxColumn: return Words(BoxCaption(carried.rule.box));
        case BeforeColumn: return QString::fromStdString(carried.before);
        case AfterColumn: return QString::fromStdString(carried.after);
        case SourceColumn: return CarrySourceText(carried);
        default: return {};
    }
}

// The tooltip repeats the cell's text, so that a text cut off by a narrow column can still be read
// whole.
QVariant CarryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: return Cell(index.row(), index.column());
        case Qt::TextAlignmentRole: {
            const bool figure = index.column() == BeforeColumn || index.column() == AfterColumn;
            return QVariant((figure ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        default: return {};
    }
}

QVariant CarryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case BoxColumn: return Words(kCarryBoxColumn);
        case BeforeColumn: return Words(kCarryBeforeColumn);
        case AfterColumn: return Words(kCarryAfterColumn);
        case SourceColumn: return Words(kCarrySourceColumn);
        default: return {};
    }
}

CarryDialog::CarryDialog(QWidget* parent, const Carry& carry, const BoxTexts& boxes, std::size_t place)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CarryDialog"));
    setWindowTitle(Words(kCarryTitle));
    // Nothing else of the program changes the boxes while it asks.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    AddNotice(layout, "CarryIntro", CarryIntroText(carry, boxes, place));
    const QStringList warnings = CarryWarnings(carry);
    // Created even when there are no warnings and then hidden, so warnings() never returns null
    // after construction. Several warnings take a line each.
    warnings_ = AddNotice(layout, "CarryWarnings", warnings.join(QLatin1Char('\n')));
    warnings_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    warnings_->setVisible(!warnings.isEmpty());

    model_ = new CarryModel(carry, this);
    table_ = common::AddTable(QStringLiteral("CarryTable"), Words(kCarryTitle), model_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->resizeColumnsToContents();
    layout->addWidget(table_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    carry_ = AddButton(buttons, "CarryButton", kCarryButton);
    cancel_ = AddButton(buttons, "CancelCarry", kCancelAnswer);
    layout->addLayout(buttons);
    connect(carry_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Over the loan limit Return answers the question the safe way.
    (carry.evaluation.loanLimitExceeded ? cancel_ : carry_)->setDefault(true);

    // Widths summing to 700 open the dialog 740 wide; a sum of 500 would give 540, so the floor of
    // 640 applies.
    int width = table_->verticalHeader()->width() + 4;
    for (int column = 0; column < model_->columnCount(); ++column) width += table_->columnWidth(column);
    resize(std::max(width + 40, 640), 480);
}

}  // namespace planner
