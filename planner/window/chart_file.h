// The file a chart is saved into, asked with the save dialog, for the
// sweep's chart and the periods' alike: PNG or SVG as the suffix typed
// says, else as the filter chosen, whose suffix is then added.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace planner {

struct ChartFile {
    QString path;
    bool svg = false;
};

// The file chosen, or nothing where the dialog was cancelled. The dialog
// opens in lastFolder, else the pictures folder, and lastFolder then
// becomes the chosen file's.
std::optional<ChartFile> AskChartFile(QWidget* parent, QString& lastFolder);

// What says that the chart could not be written into the file.
QString ChartNotSavedText(const QString& path);

}  // namespace planner
