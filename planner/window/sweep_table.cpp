/*
 * Lays a second view exactly over the table's first column and turns the selection into text for
 * the clipboard. Both views work on one model and one selection model; widths and row heights pass
 * from the table to the frozen view by signals, and the vertical position passes both ways. A
 * model reset goes through ShowFrozenColumnOnly, which ends in PlaceFrozen, while resizes and
 * geometry updates call PlaceFrozen directly. Cursor moves and scrolling are adjusted for the
 * strip that the frozen view covers.
 */
#include "planner/window/sweep_table.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>

#include <set>
#include <vector>

#include "planner/text/captions.h"
#include "planner/window/sweep_model.h"

namespace planner {

SweepTable::SweepTable(SweepModel* model) : model_(model) {
    setModel(model);
    // The Qt example of a frozen column: a second view of the same model
    // and selection, showing its first column only, over the table's.
    frozen_ = new QTableView(this);
    frozen_->setObjectName(QStringLiteral("SweepValues"));
    frozen_->setModel(model);
    // Must follow setModel, which gives a view a selection model of its own; this one replaces it,
    // so a row selected in either view shows in both.
    frozen_->setSelectionModel(selectionModel());
    // The keyboard focus stays with the table, whose shortcuts below work only while it has the
    // focus.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setFrameShape(QFrame::NoFrame);  // within the table's own frame
    frozen_->verticalHeader()->hide();
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setSelectionBehavior(QAbstractItemView::SelectRows);
    viewport()->stackUnder(frozen_);
    // The scroll bars count pixels: moveCursor adds a pixel distance to the horizontal one, and
    // the two vertical ones exchange values, which needs the same unit in both views.
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    frozen_->setVerticalScrollMode(ScrollPerPixel);
    connect(model, &QAbstractItemModel::modelReset, this, &SweepTable::ShowFrozenColumnOnly);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column == 0) {
            frozen_->setColumnWidth(0, size);
            PlaceFrozen();
        }
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { frozen_->setRowHeight(row, size); });
    // The two connections do not call each other endlessly, since setValue emits valueChanged only
    // when the value differs.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);

    auto* copy = new QAction(QString::fromUtf8(kCopyRowsAction), this);
    copy->setObjectName(QStringLiteral("CopyRows"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &SweepTable::CopySelection);
    auto* all = new QAction(QString::fromUtf8(kSelectAllRowsAction), this);
    all->setObjectName(QStringLiteral("SelectAllRows"));
    all->setShortcut(QKeySequence::SelectAll);
    all->setShortcutContext(Qt::WidgetShortcut);
    connect(all, &QAction::triggered, this, &QTableView::selectAll);
    addActions({copy, all});
    setContextMenuPolicy(Qt::ActionsContextMenu);
    ShowFrozenColumnOnly();
}

// Run again after each model reset, since the number of columns may have changed and new ones
// would show in the frozen view.
void SweepTable::ShowFrozenColumnOnly() {
    for (int column = 1; column < model_->columnCount(); ++column) frozen_->setColumnHidden(column, true);
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setColumnWidth(0, columnWidth(0));
    frozen_->setVisible(model_->columnCount() > 0);
    PlaceFrozen();
}

void SweepTable::PlaceFrozen() {
    if (frozen_ == nullptr) return;  // while the table itself is being set up
    // With a row header 30 wide, a frame of 1, a first column of 80, a viewport 200 high and a
    // column header of 24, this gives x 31, y 1, width 80, height 224.
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                         viewport()->height() + horizontalHeader()->height());
}

void SweepTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    PlaceFrozen();
}

void SweepTable::updateGeometries() {
    // The base class goes first, as it settles the header sizes that PlaceFrozen reads.
    QTableView::updateGeometries();
    PlaceFrozen();
}

// The cursor moved left onto a column under the frozen one scrolls it out
// from under it.
QModelIndex SweepTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    if (action == MoveLeft && current.column() > 0 && visualRect(current).topLeft().x() < frozen_->columnWidth(0)) {
        // Negative here: a cell at x 50 under a frozen column 80 wide gives -30, and scrolling
        // back by 30 puts its left edge at 80.
        const int by = visualRect(current).topLeft().x() - frozen_->columnWidth(0);
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + by);
    }
    return current;
}

void SweepTable::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The first column is always in view; scrolling across for it would
    // hide the columns next to it.
    if (index.column() > 0) {
        QTableView::scrollTo(index, hint);
    } else {
        // The column just right of the frozen one stands in for the first, so that the row is
        // still brought into view.
        QTableView::scrollTo(model_->index(index.row(), horizontalHeader()->logicalIndexAt(columnWidth(0) + 1)), hint);
    }
}

QString SweepTable::SelectionText() const {
    // Sets put rows and columns in ascending order and drop repeats from several ranges. The text
    // covers every chosen row crossed with every chosen column: cells (0, 1) and (2, 3) give rows
    // 0 and 2 with columns 1 and 3, four cells.
    std::set<std::size_t> rows, columns;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) rows.insert(static_cast<std::size_t>(row));
        for (int column = range.left(); column <= range.right(); ++column)
            columns.insert(static_cast<std::size_t>(column));
    }
    if (rows.empty()) return {};
    return model_->Text(std::vector<std::size_t>(rows.begin(), rows.end()),
                        std::vector<std::size_t>(columns.begin(), columns.end()));
}

void SweepTable::CopySelection() {
    const QString text = SelectionText();
    // An empty text leaves the clipboard's contents as they were.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

}  // namespace planner
