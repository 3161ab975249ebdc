// A table of two boxes as a table model: a row a value of the first box, a
// column a value of the second, each cell the figure as the report wrote
// it. A cell's colour says where its figure stands between the lowest and
// the highest of the table, on a scale from warm to cool (GridShading, made
// off the window's thread with the table); the cells where the condition
// fails are greyed, their text too, and say so to the mouse and to a
// screen reader.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "planner/trial/condition.h"
#include "planner/trial/grid.h"

namespace planner {

// What the colours of a table come from: each cell's place on the scale
// from 0 (the lowest figure) to 1 (the highest), or none where the figure
// is no number; whether the condition fails there; and the lowest and the
// highest figure's texts, which the legend names.
struct GridShading {
    std::vector<float> place;  // NaN where none
    std::vector<bool> fails;
    QString lowest, highest;
};
GridShading ShadeGrid(const Grid& grid, std::size_t kept, const Condition& condition);

class GridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The colour of a place on the scale, from 0 to 1; the colour of a
    // cell where the condition fails, and of its text.
    static QColor ScaleColour(double place);
    static QColor FailsColour();
    static QColor FailsTextColour();

    // The table shown, the figure of it kept k-th, and its shading.
    void SetGrid(std::shared_ptr<const Grid> grid, std::size_t kept, GridShading shading);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const Grid* grid() const { return grid_.get(); }
    std::size_t kept() const { return kept_; }
    const GridShading& shading() const { return shading_; }
    bool Fails(int row, int column) const;
    // The table as tab-separated text with its headers (GridText).
    QString Text() const;

private:
    std::shared_ptr<const Grid> grid_;
    std::size_t kept_ = 0;
    GridShading shading_;
};

}  // namespace planner
