// What the planner's window checks before it saves a plan or a chart: that
// another program did not change the plan's file since the window opened or
// saved it, that the save dialog saves the name that was typed, and that a
// dialog starts in a folder that is there.
#pragma once

#include <QFileDialog>
#include <QStandardPaths>
#include <QString>

#include <initializer_list>

#include "common/disk/disk.h"
#include "planner/text/captions.h"

class QWidget;

namespace planner {

// The object names of the question and of the dialog's message, for
// finding them in the window.
inline constexpr char kPlanChangedQuestionName[] = "PlanChangedQuestion";
inline constexpr char kSaveNameMessageName[] = "SaveNameMessage";

// Whether the plan may be saved at path. When path is the file the window
// holds (windowFile, whose bytes known was taken of) and another program
// has changed it since, asks «План «ИМЯ» изменён другой программой.
// Сохранить поверх?»; "Нет", the default, keeps both the file and the window
// as they are.
bool MaySaveOver(QWidget* window, const QString& path, const QString& windowFile, const common::FileStamp& known);

// The folder a file dialog starts in: the one last used, where it is
// still there, else the first of the standard folders that is there, else
// the home folder. A folder that is not there the dialog would take for
// the name of the file, and propose "Pictures" in the home folder.
QString ExistingFolder(const QString& last, std::initializer_list<QStandardPaths::StandardLocation> standard);

// The dialog of "Сохранить как…". Qt's own dialog takes a quote in the name
// for the start of a list of names and would save "plan "3"" as "3.zplan";
// this one keeps the dialog open and says why instead, and
// TypedNameKept tells whether the chosen file is the name typed.
class PlanSaveDialog : public QFileDialog {
public:
    // messageTitle is the title of its message: «Сохранение плана».
    PlanSaveDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                   const QString& messageTitle = QString::fromUtf8(kSavingPlanTitle));

    // Whether path, chosen in the dialog, names the file typed into it (its
    // suffix added); true where no name was typed into Qt's own dialog.
    bool TypedNameKept(const QString& path) const;
    // The name last typed into Qt's own dialog, or empty.
    QString typed() const { return typed_; }

protected:
    void accept() override;

private:
    QString typed_;
    QString messageTitle_;
};

}  // namespace planner
