#include "planner/window/chart_file.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "planner/text/captions.h"

namespace planner {

std::optional<ChartFile> AskChartFile(QWidget* parent, QString& lastFolder) {
    const QString png = QStringLiteral("Рисунок PNG (*.png)");
    const QString svg = QStringLiteral("Рисунок SVG (*.svg)");
    QString filter = png;
    const QString folder =
        lastFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) : lastFolder;
    QString path = QFileDialog::getSaveFileName(parent, QString::fromUtf8(kSaveChartTitle), folder,
                                                png + QStringLiteral(";;") + svg, &filter);
    if (path.isEmpty()) return std::nullopt;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool asSvg = suffix == QStringLiteral("svg") || (suffix != QStringLiteral("png") && filter == svg);
    if (suffix != QStringLiteral("svg") && suffix != QStringLiteral("png"))
        path += asSvg ? QStringLiteral(".svg") : QStringLiteral(".png");
    lastFolder = QFileInfo(path).absolutePath();
    return ChartFile{path, asSvg};
}

QString ChartNotSavedText(const QString& path) {
    return QStringLiteral("Не удалось сохранить график «%1».").arg(QFileInfo(path).fileName());
}

}  // namespace planner
