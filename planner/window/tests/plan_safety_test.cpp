// What the window does so that no plan is lost: two windows on one plan, a
// disk that fails under Ctrl+S, special files, the save dialog's names, a
// plan too large to open again.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "common/disk/tests/faulty_disk.h"
#include "common/text_test/fifo_watchdog.h"
#include "common/widget_test/file_dialogs.h"
#include "planner/window/save_checks.h"
#include "planner/window/tests/planner_fixture.h"

namespace {

using common::ReadAll;
using common::WriteAll;

using common::PlanJson;

// Looks, from inside whatever event loop runs, for a message box named
// `name` on any window and answers it with `button`; gives up after ten
// seconds and then rejects any modal dialog still open, so that a test
// never hangs on a question nobody answers.
class Answerer {
public:
    Answerer(const char* name, QMessageBox::StandardButton button) : name_(name), button_(button) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
        started_.start();
    }
    int asked() const { return asked_; }
    QString text() const { return text_; }
    QStringList buttons() const { return buttons_; }
    QString defaultButton() const { return defaultButton_; }

private:
    void Look() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = top->objectName() == QLatin1String(name_) ? qobject_cast<QMessageBox*>(top)
                                                                  : top->findChild<QMessageBox*>(QLatin1String(name_));
            if (box == nullptr || !box->isVisible()) continue;
            ++asked_;
            text_ = box->text();
            buttons_.clear();
            for (QAbstractButton* b : box->buttons()) buttons_ << b->text();
            defaultButton_ = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
            box->button(button_)->click();
            return;
        }
        if (started_.elapsed() > 10000) {
            timer_.stop();
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            }
        }
    }
    const char* name_;
    QMessageBox::StandardButton button_;
    QTimer timer_;
    QElapsedTimer started_;
    int asked_ = 0;
    QString text_, defaultButton_;
    QStringList buttons_;
};

// What saving a window's plan as `path` came to, with the question about
// another program's change answered `answer` each time it was asked.
struct Saving {
    bool saved;
    int asked;
    bool operator==(const Saving&) const = default;
};

void PrintTo(const Saving& s, std::ostream* os) { *os << (s.saved ? "saved" : "not saved") << ", asked " << s.asked; }

Saving SaveAnswering(planner::MainWindow& window, const QString& path, QMessageBox::StandardButton answer) {
    const Answerer answerer(planner::kPlanChangedQuestionName, answer);
    const bool saved = window.SavePlan(path);
    return {saved, answerer.asked()};
}

using PlanSafety = PlanFileFixture;

TEST_F(PlanSafety, TwoWindowsOnOnePlanAskBeforeOneSavesOverTheOther) {
    const QString path = Path("plan.zplan");
    WriteAll(path, PlanJson(R"("Text1": "start")"));
    planner::MainWindow other;
    other.show();
    ASSERT_TRUE(window()->OpenPlan(path));
    ASSERT_TRUE(other.OpenPlan(path));

    BoxFor(planner::Box::Firms)->setText("A");
    ASSERT_EQ(SaveAnswering(*window(), path, QMessageBox::No), (Saving{true, 0}))
        << "nothing changed the file since this window opened it";
    const QByteArray saved = ReadAll(path);

    other.controls().text[1]->setText("B");
    {
        const Answerer answerer(planner::kPlanChangedQuestionName, QMessageBox::No);
        EXPECT_FALSE(other.SavePlan(path));
        EXPECT_EQ(answerer.asked(), 1);
        EXPECT_EQ(answerer.text(), "План «plan.zplan» изменён другой программой. Сохранить поверх?");
        EXPECT_EQ(answerer.buttons(), (QStringList{"&Да", "&Нет"}));
        EXPECT_EQ(answerer.defaultButton(), "&Нет");
    }
    // "Нет" leaves the file and the window as they were.
    EXPECT_EQ(ReadAll(path), saved);
    EXPECT_EQ(other.controls().text[1]->text(), "B");
    EXPECT_EQ(other.windowFilePath(), path);
    EXPECT_EQ(PlanMessage(&other), "");
    EXPECT_EQ(SaveAnswering(other, path, QMessageBox::Yes), (Saving{true, 1}))
        << "a question answered no is asked again";
    EXPECT_EQ((*planner::ReadPlanFile(path).boxes)[1], "B");
    // Now the first window's plan is the one changed on disk.
    EXPECT_EQ(SaveAnswering(*window(), path, QMessageBox::No), (Saving{false, 1}));
    EXPECT_EQ((*planner::ReadPlanFile(path).boxes)[1], "B");
}

// The window's own saves are no other program's changes: each save takes
// the stamp of the bytes it wrote, so that the next one asks nothing.
TEST_F(PlanSafety, EditSaveEditSaveAsksNothing) {
    const QString path = Path("plan.zplan");
    WriteAll(path, PlanJson(R"("Text1": "start")"));
    ASSERT_TRUE(window()->OpenPlan(path));
    const Answerer answerer(planner::kPlanChangedQuestionName, QMessageBox::No);
    for (const char* typed : {"A", "B", "C"}) {
        common::TypeInto(BoxFor(planner::Box::Firms), typed);
        QTest::keyClick(BoxFor(planner::Box::Firms), Qt::Key_S, Qt::ControlModifier);
        common::Settle();
        EXPECT_EQ((*planner::ReadPlanFile(path).boxes)[1], typed);
    }
    EXPECT_EQ(answerer.asked(), 0);
    EXPECT_FALSE(window()->isWindowModified());
}

// The question is about the window's own file only. Saved under another
// name, the plan goes over whatever is there (the file dialog has asked
// about overwriting it), even where another program changed the window's
// own file or the other one since the window opened its plan.
TEST_F(PlanSafety, SavingAsAnotherFileAsksNothingAboutWhatAnotherProgramChanged) {
    const QString own = Path("own.zplan");
    const QString other = Path("other.zplan");
    WriteAll(own, PlanJson(R"("Text1": "own")"));
    ASSERT_TRUE(window()->OpenPlan(own));
    const QByteArray changed = PlanJson(R"("Text1": "changed elsewhere")");
    WriteAll(own, changed);
    WriteAll(other, PlanJson(R"("Text1": "other")"));
    BoxFor(planner::Box::Firms)->setText("typed");
    EXPECT_EQ(SaveAnswering(*window(), other, QMessageBox::No), (Saving{true, 0}));
    EXPECT_EQ((*planner::ReadPlanFile(other).boxes)[1], "typed");
    EXPECT_EQ(ReadAll(own), changed);
    EXPECT_EQ(window()->windowFilePath(), other);
    // The first file is another name now.
    EXPECT_EQ(SaveAnswering(*window(), own, QMessageBox::No), (Saving{true, 0}));
    EXPECT_EQ((*planner::ReadPlanFile(own).boxes)[1], "typed");
}

// The disk is simulated full: the file system tests (plan_file_test) run
// the same on a real full disk where they may mount one.
TEST_F(PlanSafety, CtrlSOnAFullDiskSaysSoAndLosesNothing) {
    const QString path = Path("plan.zplan");
    const QByteArray old = PlanJson(R"("Text1": "old")");
    WriteAll(path, old);
    ASSERT_TRUE(window()->OpenPlan(path));
    common::TypeInto(BoxFor(planner::Box::Firms), "typed");
    common::FaultyDisk disk;
    disk.FailWritesBeyond(0, ENOSPC);

    QTest::keyClick(BoxFor(planner::Box::Firms), Qt::Key_S, Qt::ControlModifier);
    common::Settle();
    EXPECT_EQ(PlanMessage(window()),
              QStringLiteral("Не удалось сохранить план «%1»: на диске нет места (при записи). Файл на диске остался "
                             "прежним.")
                  .arg(path));
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(BoxFor(planner::Box::Firms)->text(), "typed");
    EXPECT_EQ(window()->windowFilePath(), path);
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"plan.zplan"});
}

TEST_F(PlanSafety, AFifoIsNeitherWaitedForNorReplaced) {
    const QString fifo = Path("fifo.zplan");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    BoxFor(planner::Box::Firms)->setText("kept");
    bool opened = false, saved = false;
    QString refusal, failure;
    const bool alone = common::ReturnsAtOnce(fifo, [&] {
        opened = window()->OpenPlan(fifo);
        refusal = PlanMessage(window());
        DismissPlanMessage(window());
        saved = window()->SavePlan(fifo);
        failure = PlanMessage(window());
    });

    EXPECT_TRUE(alone) << "the window waited on the FIFO";
    EXPECT_FALSE(opened);
    EXPECT_EQ(refusal,
              QStringLiteral("Не удалось открыть план «%1»: это не обычный файл, а именованный канал.").arg(fifo));
    EXPECT_FALSE(saved);
    EXPECT_EQ(failure,
              QStringLiteral("Не удалось сохранить план «%1»: это не обычный файл, а именованный канал.").arg(fifo));
    struct stat status {};
    ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO was replaced by a file";
    EXPECT_EQ(BoxFor(planner::Box::Firms)->text(), "kept");
}

TEST_F(PlanSafety, APlanTooLargeToOpenAgainIsNotSaved) {
    // A variant's name of 3,000,000 control characters, each written as an
    // escape of six bytes.
    planner::PlanTrials trials;
    trials.variants.push_back({std::string(3'000'000, '\x01'), {}});
    window()->document().SetTrials(trials);
    const QString path = Path("large.zplan");
    EXPECT_FALSE(window()->SavePlan(path));
    EXPECT_TRUE(
        PlanMessage(window()).startsWith(QStringLiteral("Не удалось сохранить план «%1»: план занял бы 180").arg(path)))
        << PlanMessage(window()).toStdString();
    EXPECT_TRUE(
        PlanMessage(window()).endsWith(QStringLiteral("а открываются планы не больше 16777216 байт (16 МиБ).")));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(window()->windowFilePath(), "");
}

// The name typed into "Сохранить как…" is the name saved, or the dialog
// says why not and stays open.
TEST_F(PlanSafety, TheSaveDialogSavesTheNameTypedOrSaysWhyNot) {
    // The dialog starts in this folder, where no file is there to select or
    // to be asked about.
    WriteAll(Path("start.zplan"), PlanJson(R"("Text1": "6")"));
    ASSERT_TRUE(window()->OpenPlan(Path("start.zplan")));
    ASSERT_TRUE(QFile::remove(Path("start.zplan")));
    QString message;
    QStringList unexpected;  // the texts of any other message that came up
    bool stayedOpen = false;
    int step = 0;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        QFileDialog* dialog = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QFileDialog*>(top); d != nullptr && d->isVisible()) dialog = d;
            auto* box = qobject_cast<QMessageBox*>(top);
            if (box != nullptr && box->isVisible() &&
                box->objectName() != QLatin1String(planner::kSaveNameMessageName)) {
                unexpected << box->text();
                box->reject();
            }
        }
        if (ticks > 750) {  // fifteen seconds: whatever is still open goes, and the test fails
            if (dialog != nullptr) dialog->reject();
            timer.stop();
            return;
        }
        if (dialog == nullptr || ticks < 10) return;  // the dialog has listed its folder
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (step == 0) {
            name->setText(QStringLiteral("plan \"3\""));
            QMetaObject::invokeMethod(dialog, "accept");
            step = 1;
        } else if (step == 1) {
            auto* box = dialog->findChild<QMessageBox*>(QString::fromLatin1(planner::kSaveNameMessageName));
            if (box == nullptr || !box->isVisible()) return;
            message = box->text();
            box->button(QMessageBox::Ok)->click();
            stayedOpen = dialog->isVisible();
            name->setText(QStringLiteral("plan 3"));
            // From the event loop, as a click would.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            step = 2;
        }
    });
    timer.start();
    common::Child<QAction>(window(), "SaveAs")->trigger();
    timer.stop();
    common::Settle();

    EXPECT_EQ(message,
              "Имя «plan \"3\"» не сохранить: в этом окне кавычка \" разделяет имена нескольких файлов. "
              "Уберите из имени кавычки.");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(unexpected, QStringList{});
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"plan 3.zplan"});
    EXPECT_EQ(window()->windowFilePath(), Path("plan 3.zplan"));
}

// A dialog (of the desktop, say) that gives another file than the name
// typed into it: nothing is saved, and the window says which name it got
// instead of the one typed. Qt's own dialog is made to do so here: a file
// selected in its list, then another name put into its name box without
// the box telling the list, and the dialog's question whether to replace
// the file selected answered "Да".
TEST_F(PlanSafety, ADialogThatGivesAnotherNameThanTheOneTypedSavesNothing) {
    WriteAll(Path("start.zplan"), PlanJson(R"("Text1": "6")"));
    ASSERT_TRUE(window()->OpenPlan(Path("start.zplan")));
    ASSERT_TRUE(QFile::remove(Path("start.zplan")));
    const QByteArray other = PlanJson(R"("Text1": "other")");
    WriteAll(Path("other.zplan"), other);
    bool accepted = false;
    common::AnswerFileDialogs(
        [&] { common::Child<QAction>(window(), "SaveAs")->trigger(); },
        [&](QFileDialog& dialog, int ticks) {
            // The dialog's own question whether to replace the file selected.
            if (auto* replace = dialog.findChild<QMessageBox*>(); replace != nullptr && replace->isVisible()) {
                replace->button(QMessageBox::Yes)->click();
                return;
            }
            if (accepted || ticks < 10) return;  // the dialog has listed its folder
            auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
            auto* files = qobject_cast<QFileSystemModel*>(list->model());
            list->selectionModel()->select(files->index(Path("other.zplan")),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            {
                const QSignalBlocker quiet(name);
                name->setText(QStringLiteral("typed"));
            }
            // Not listed yet.
            if (dialog.selectedFiles() != QStringList{Path("other.zplan")}) return;
            accepted = true;
            QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
        });

    EXPECT_TRUE(accepted);
    EXPECT_EQ(PlanMessage(window()),
              "План не сохранён: окно выбора файла дало имя «other.zplan» вместо набранного «typed».");
    EXPECT_EQ(ReadAll(Path("other.zplan")), other);
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"other.zplan"});
    EXPECT_EQ(window()->windowFilePath(), Path("start.zplan"));
}

}  // namespace
