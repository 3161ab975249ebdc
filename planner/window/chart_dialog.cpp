#include "planner/window/chart_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include <string_view>

#include "common/disk/disk.h"
#include "common/text/disk_text.h"
#include "common/text/shown_text.h"
#include "common/window/click_run.h"
#include "planner/text/captions.h"
#include "planner/text/trial_text.h"
#include "planner/window/save_checks.h"

namespace planner {

namespace {

QString Words(const char* text) { return QString::fromUtf8(text); }

// A file of that name is there already: replace it? "Нет" is the default.
bool MayReplace(QWidget* parent, const QString& path) {
    QMessageBox question(QMessageBox::Question, Words(kSaveChartMessageTitle),
                         Words(kReplaceFileQuestion).arg(common::ShownFileName(QFileInfo(path).fileName())),
                         QMessageBox::Yes | QMessageBox::No, parent);
    question.setObjectName(QStringLiteral("ChartReplaceQuestion"));
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

}  // namespace

std::optional<ChartTarget> AskChartFile(QWidget* parent, QString& lastFolder, const QString& proposed,
                                        const QString& messageName) {
    const QString png = Words(kPngFilter);
    const QString svg = Words(kSvgFilter);
    const QString folder =
        ExistingFolder(lastFolder, {QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation});
    PlanSaveDialog dialog(parent, Words(kSaveChartTitle), QDir(folder).filePath(proposed + QStringLiteral(".png")),
                          png + QStringLiteral(";;") + svg, Words(kSaveChartMessageTitle));
    dialog.setObjectName(QStringLiteral("SaveChartDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the suffix of the kind chosen before it asks about
    // replacing a file: the question is about the file written.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, svg](const QString& filter) {
        dialog.setDefaultSuffix(filter == svg ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    QString path = dialog.selectedFiles().constFirst();
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool svgChosen = dialog.selectedNameFilter() == svg;
    const ChartFormat format = suffix == QStringLiteral("svg")   ? ChartFormat::Svg
                               : suffix == QStringLiteral("png") ? ChartFormat::Png
                               : svgChosen                       ? ChartFormat::Svg
                                                                 : ChartFormat::Png;
    if (suffix.isEmpty()) {
        // A dialog of the desktop that added no suffix: the suffix is added
        // here, and a file of that name is not replaced unasked.
        path += format == ChartFormat::Svg ? QStringLiteral(".svg") : QStringLiteral(".png");
        if (QFileInfo::exists(path) && !MayReplace(parent, path)) return std::nullopt;
    }
    if (!dialog.TypedNameKept(path)) {
        common::ShowMessage(
            parent->window(), messageName, Words(kSaveChartMessageTitle),
            Words(kChartNameNotKept)
                .arg(common::ShownFileName(QFileInfo(path).fileName()), common::ShownFileName(dialog.typed())));
        return std::nullopt;
    }
    lastFolder = QFileInfo(path).absolutePath();
    return ChartTarget{path, format};
}

QString SaveChartPicture(const ChartView& view, const ChartTarget& target, const QString& title, qreal pixelRatio) {
    // Drawn into memory whole, then written as plans are: a failure leaves
    // the file that was there as it was.
    const QByteArray bytes = view.Picture({target.format, title, pixelRatio});
    if (bytes.isEmpty()) return ChartNotSavedText(target.path, Words(kPictureNotDrawnReason));
    const common::FileReplaced replaced =
        common::ReplaceFile(common::DiskName(target.path), std::string_view(bytes.constData(), bytes.size()));
    return replaced.fault.failed() ? ChartNotSavedText(target.path, common::ReplaceFailure(replaced)) : QString();
}

}  // namespace planner
