/*
 * Three guards around saving: MaySaveOver compares the plan's file with the stamp the window
 * holds, ExistingFolder picks a folder that exists, and PlanSaveDialog notes the typed name while
 * it is being accepted. TypedNameKept relies on that note, so it means something only after accept
 * has run.
 */
#include "planner/window/save_checks.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include "common/text/disk_text.h"
#include "common/text/shown_text.h"
#include "common/window/click_run.h"

namespace planner {

bool MaySaveOver(QWidget* window, const QString& path, const QString& windowFile, const common::FileStamp& known) {
    // Only path is made absolute, and the two are compared as strings, so windowFile has to be
    // held in absolute form. Any other target passes here without a question.
    if (windowFile.isEmpty() || QFileInfo(path).absoluteFilePath() != windowFile) return true;
    if (!common::ChangedSince(common::DiskName(path), known)) return true;
    QMessageBox question(QMessageBox::Warning, QString::fromUtf8(kSavingPlanTitle),
                         QString::fromUtf8(kPlanChangedQuestion).arg(common::ShownFileName(QFileInfo(path).fileName())),
                         QMessageBox::Yes | QMessageBox::No, window);
    question.setObjectName(QString::fromLatin1(kPlanChangedQuestionName));
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    question.setAccessibleName(question.windowTitle());
    question.setAccessibleDescription(question.text());
    return question.exec() == QMessageBox::Yes;
}

namespace {

// Qt's own dialog; a dialog of the desktop has no such box.
QLineEdit* TypedNameBox(const QFileDialog* dialog) {
    // The box is found by the object name Qt's own dialog gives it. One that is there but hidden
    // was not typed into, so it counts as absent.
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return box != nullptr && box->isVisible() ? box : nullptr;
}

}  // namespace

QString ExistingFolder(const QString& last, std::initializer_list<QStandardPaths::StandardLocation> standard) {
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    for (const QStandardPaths::StandardLocation location : standard) {
        QString folder = QStandardPaths::writableLocation(location);
        // writableLocation may give an empty string, or a folder that was never created, hence
        // both tests.
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    }
    return QDir::homePath();
}

PlanSaveDialog::PlanSaveDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                               const QString& messageTitle)
    : QFileDialog(parent, caption, folder, filter), messageTitle_(messageTitle) {}

void PlanSaveDialog::accept() {
    const QLineEdit* box = TypedNameBox(this);
    typed_ = box != nullptr ? box->text() : QString();
    if (typed_.contains(QLatin1Char('"'))) {
        common::ShowMessage(this, QString::fromLatin1(kSaveNameMessageName), messageTitle_,
                            QString::fromUtf8(kQuoteInNameText).arg(common::ShownFileName(typed_)));
        return;
    }
    QFileDialog::accept();
}

bool PlanSaveDialog::TypedNameKept(const QString& path) const {
    if (typed_.isEmpty()) return true;
    const QString typedName = QFileInfo(typed_).fileName();
    const QString chosen = QFileInfo(path).fileName();
    // With the default suffix "zplan", a typed "plan" accepts "plan" and "plan.zplan"; a typed
    // "plan.v2" already has a suffix and accepts only itself.
    return chosen == typedName ||
           (QFileInfo(typedName).suffix().isEmpty() && chosen == typedName + QLatin1Char('.') + defaultSuffix());
}

}  // namespace planner
