// Saving a chart from a window, the sweep's and the periods' alike: the
// dialog that asks for the file (its default suffix switched with the kind
// chosen, so that the replace question is about the file written; a name
// proposed in a folder that is there), and the picture written as plans
// are written, through a temporary file, so that a failure leaves the file
// that was there as it was.
#pragma once

#include <QString>

#include <optional>

#include "planner/chart/chart_view.h"

class QWidget;

namespace planner {

struct ChartTarget {
    QString path;
    ChartFormat format = ChartFormat::Png;
};

// The file chosen, or nothing where the dialog was cancelled or gave
// another name than the one typed (which a message then says, under
// messageName). The dialog opens in lastFolder, else the pictures folder,
// else the documents folder, else home, proposing `proposed` and ".png";
// lastFolder then becomes the chosen file's.
std::optional<ChartTarget> AskChartFile(QWidget* parent, QString& lastFolder, const QString& proposed,
                                        const QString& messageName);

// The view's picture with its title into the file; the failure's words,
// naming the file and the reason, or empty.
QString SaveChartPicture(const ChartView& view, const ChartTarget& target, const QString& title, qreal pixelRatio);

}  // namespace planner
