// The table of a sweep's rows (SweepTable): the swept value's column stays
// in view while the others scroll across it, a view of that column alone
// standing over the table's own, and the selection is copied as
// tab-separated text with the columns' headers (Ctrl+C or the context
// menu; Ctrl+A selects every row), as "Копировать таблицу" copies the
// comparison.
#pragma once

#include <QTableView>

class QAction;

namespace planner {

class SweepModel;

class SweepTable : public QTableView {
    Q_OBJECT

public:
    explicit SweepTable(SweepModel* model);

    // The view of the swept value's column that stands over the table's own.
    QTableView* frozen() const { return frozen_; }
    // The rows and columns selected, as SweepModel::Text writes them.
    QString SelectionText() const;
    // Puts SelectionText on the clipboard; nothing without a selection.
    void CopySelection();

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    void PlaceFrozen();
    void ShowFrozenColumnOnly();

    SweepModel* model_;
    QTableView* frozen_ = nullptr;
};

}  // namespace planner
