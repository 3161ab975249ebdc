// A plan's changes are kept or let go knowingly: the title marks them, and
// before anything would drop them the window asks whether to save them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <ostream>
#include <string>

#include "common/case_names/case_names.h"
#include "common/widget_test/widget_test.h"
#include "planner/window/grid_panel.h"
#include "planner/window/sweep_panel.h"
#include "planner/window/tests/planner_fixture.h"

namespace {

using common::Child;
using planner::Box;

// What the window is asked and how it is answered.
enum class Answer { None, Save, Discard, Cancel, Escape };

// None and Escape fall to the default too, but WillAnswer presses a key for Escape before any
// button is looked up. The texts must equal those on the question's buttons letter for letter, or
// nothing is clicked.
const char* ButtonText(Answer answer) {
    switch (answer) {
        case Answer::Save: return "Сохранить";
        case Answer::Discard: return "Не сохранять";
        default: return "Отмена";
    }
}

// Each test starts from an open period.zplan with Text1 "6", Text2 "1000", the other boxes empty
// and no changes.
class PlanChanges : public PlannerFixture {
protected:
    // Also called in the middle of a test to start over: the folder stays, and opening the file
    // with WriteOnly empties it first, so a plan saved there by an earlier round is overwritten.
    void SetUp() override {
        PlannerFixture::SetUp();
        ASSERT_TRUE(folder_.isValid());
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"format": "zolvent-plan", "version": 1, "boxes": {"Text1": "6", "Text2": "1000"}})");
        file.close();
        ASSERT_TRUE(window()->OpenPlan(Path()));
        // Qt matches shortcuts in the active window, so the tests that press Ctrl+Q or Ctrl+S need
        // the window to be active.
        QApplication::setActiveWindow(window());
    }
    QString Path(const char* name = "period.zplan") const { return folder_.filePath(QString::fromLatin1(name)); }

    // Answers the question the next action asks, from inside its event
    // loop; question_ tells what it asked.
    void WillAnswer(Answer answer) {
        // Clears what an earlier call recorded, so the checks that follow speak of the next action
        // alone.
        question_.clear();
        defaultAnswer_.clear();
        asked_ = 0;
        // Replacing the timer destroys the one before it along with its connection, so an earlier
        // answer cannot be given to a later question.
        answerer_ = std::make_unique<QTimer>();
        // The timer repeats, since the question may appear only after several ticks. It also goes
        // on after answering: a second question would be answered as well and bring asked_ to 2.
        answerer_->setInterval(10);
        QObject::connect(answerer_.get(), &QTimer::timeout, answerer_.get(), [this, answer] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                // Other message boxes, such as the one about a plan file, are left to the test. A
                // question already answered may still exist while hidden and must not be counted
                // twice.
                if (box == nullptr || !box->isVisible() || box->objectName() != "ChangesQuestion") continue;
                // Everything is read before the key or the click, which closes the box.
                question_ = box->text();
                defaultAnswer_ = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
                ++asked_;
                if (answer == Answer::Escape) {
                    QTest::keyClick(box, Qt::Key_Escape);
                    // Leaves the loop at once: the list of widgets was taken before the key, and
                    // closing the question may have made its pointers stale.
                    return;
                }
                for (QAbstractButton* button : box->buttons()) {
                    if (button->text() == ButtonText(answer)) button->click();
                }
                return;
            }
        });
        answerer_->start();
    }

    QTemporaryDir folder_;
    QString question_;
    QString defaultAnswer_;  // the button Return presses
    int asked_ = 0;          // questions answered
    std::unique_ptr<QTimer> answerer_;
};

// Being modified is a comparison of the present texts with the plan's, not a flag that typing sets
// for good.
TEST_F(PlanChanges, TheTitleMarksChangesOfTheTexts) {
    // windowTitle() returns the raw text, in which Qt keeps the placeholder [*] whether or not the
    // mark is drawn. The mark itself is therefore checked through isWindowModified().
    EXPECT_EQ(window()->windowTitle(), "period.zplan[*]");
    EXPECT_FALSE(window()->isWindowModified());
    common::TypeInto(BoxFor(Box::Price), "5");
    EXPECT_TRUE(window()->isWindowModified());
    // Typed and deleted again: the texts are those of the plan.
    BoxFor(Box::Price)->clear();
    // The file holds no Text3, the price, and a missing box counts as an empty text, so the
    // cleared box equals the plan again.
    EXPECT_FALSE(window()->isWindowModified());
    // "Сброс" empties the boxes: a change like any other.
    QTest::mouseClick(Button("Command3"), Qt::LeftButton);
    EXPECT_TRUE(window()->isWindowModified());
    // Saving under another name makes that file the window's plan and the emptied boxes the texts
    // that later changes are measured against.
    ASSERT_TRUE(window()->SavePlan(Path("other.zplan")));
    EXPECT_FALSE(window()->isWindowModified());
    EXPECT_EQ(window()->windowTitle(), "other.zplan[*]");
}

// A way of leaving the plan or the program.
struct Leaving {
    const char* what;
    // Takes the window as an argument because the table is built before any test has made one.
    std::function<void(planner::MainWindow&)> act;
    // Tells the tests what to expect once nothing holds the act back: true, the window closes;
    // false, it stays open with empty boxes and no file.
    bool endsProgram;
};

const Leaving kLeavings[] = {
    {"the button Exit",
     [](planner::MainWindow& w) { QTest::mouseClick(Child<QPushButton>(&w, "Command1"), Qt::LeftButton); }, true},
    {"the menu item Exit", [](planner::MainWindow& w) { Child<QAction>(&w, "Exit")->trigger(); }, true},
    {"Ctrl+Q in a box",
     [](planner::MainWindow& w) { QTest::keyClick(w.controls().BoxFor(Box::Price), Qt::Key_Q, Qt::ControlModifier); },
     true},
    {"Ctrl+Q in the loan-limit warning",
     [](planner::MainWindow& w) {
         // The warning is a window of its own, so this shows that the shortcut works there too. It
         // must be up and active before the key is sent to the widget holding its focus.
         w.ShowLoanLimitWarning();
         QApplication::setActiveWindow(w.loanLimitWarning());
         QTest::keyClick(w.loanLimitWarning()->focusWidget(), Qt::Key_Q, Qt::ControlModifier);
     },
     true},
    {"the close box", [](planner::MainWindow& w) { w.close(); }, true},
    {"a new plan", [](planner::MainWindow& w) { Child<QAction>(&w, "NewPlan")->trigger(); }, false},
};

// GoogleTest finds this by the argument's type; without it a failing case would be printed as the
// raw bytes of the struct.
void PrintTo(const Leaving& leaving, std::ostream* os) { *os << leaving.what; }

// Each TEST_P below runs once for each entry of kLeavings: 6 ways and 3 tests make 18 cases.
class LeavingChanges : public PlanChanges, public testing::WithParamInterface<Leaving> {};

// Both answers are given in the same window, without a new SetUp, so the second round also shows
// that the first refusal left the window usable.
TEST_P(LeavingChanges, CancelOrEscapeKeepsEverythingAsItWas) {
    for (const Answer answer : {Answer::Cancel, Answer::Escape}) {
        common::TypeInto(BoxFor(Box::Price), "55");
        window()->ShowLoanLimitWarning();
        // A QPointer turns null when its widget is destroyed, which is how the last check can tell
        // that the warning outlived the refused leaving.
        const QPointer<QWidget> warning = loanLimitWarning();
        // Showing the warning may have taken the activation; the act has to start from the main
        // window.
        QApplication::setActiveWindow(window());
        WillAnswer(answer);
        GetParam().act(*window());
        common::Settle();
        // The word after the colon names the part that changed, here the boxes. Other tests below
        // expect the sweep or the table in its place.
        EXPECT_EQ(question_, "Сохранить изменения в плане «period.zplan»: поля?");
        EXPECT_EQ(defaultAnswer_, "Сохранить") << "Return saves";
        EXPECT_TRUE(window()->isVisible());
        EXPECT_EQ(BoxFor(Box::Price)->text(), "55");
        EXPECT_EQ(window()->windowFilePath(), QDir(folder_.path()).absoluteFilePath("period.zplan"));
        EXPECT_TRUE(window()->isWindowModified());
        EXPECT_FALSE(warning.isNull());  // the loan-limit warning too
    }
}

TEST_P(LeavingChanges, DiscardGoesOnAndSaveSavesFirst) {
    for (const Answer answer : {Answer::Discard, Answer::Save}) {
        SetUp();  // a fresh window on the plan as it was on the disk
        common::TypeInto(BoxFor(Box::Price), "55");
        WillAnswer(answer);
        if (GetParam().endsProgram) {
            EXPECT_TRUE(common::EndsProgram([&] { GetParam().act(*window()); }));
            EXPECT_FALSE(window()->isVisible());
        } else {
            GetParam().act(*window());
            EXPECT_EQ(BoxFor(Box::Price)->text(), "");
            EXPECT_EQ(window()->windowFilePath(), "");
        }
        // The answerer is still ticking, so a second question during the close would have made
        // this 2.
        EXPECT_EQ(asked_, 1);  // once answered, the window closes without asking again
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // One check for both answers: the file written by SetUp has only Text1 and Text2, so Text3
        // can be there only if the window saved it. It must be found after Save and be absent
        // after Discard.
        EXPECT_EQ(file.readAll().contains(R"("Text3": "55")"), answer == Answer::Save);
    }
}

TEST_P(LeavingChanges, WithoutChangesNothingIsAsked) {
    // Armed although no question is expected: an unexpected one would otherwise hold the test in
    // its event loop. Answered here, it leaves its text in question_ and fails the check below.
    WillAnswer(Answer::Cancel);
    if (GetParam().endsProgram) {
        EXPECT_TRUE(common::EndsProgram([&] { GetParam().act(*window()); }));
    } else {
        GetParam().act(*window());
    }
    EXPECT_TRUE(question_.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingChanges, testing::ValuesIn(kLeavings), common::NameOf<Leaving>);

// Choosing to save is no leave to drop the changes: when the write fails, the new plan must not be
// started and the typed text must stay.
TEST_F(PlanChanges, ASaveThatFailsDoesNotGoOn) {
    common::TypeInto(BoxFor(Box::Price), "55");
    // The plan's folder is gone: the save cannot be made.
    ASSERT_TRUE(folder_.remove());
    WillAnswer(Answer::Save);
    Child<QAction>(window(), "NewPlan")->trigger();
    common::DismissFaultMessage(window());
    if (auto* message = window()->findChild<QMessageBox*>("PlanMessage")) message->button(QMessageBox::Ok)->click();
    common::Settle();
    // Shows that the text was kept after a question and a failed save, not because the action did
    // nothing.
    EXPECT_FALSE(question_.isEmpty());
    EXPECT_EQ(BoxFor(Box::Price)->text(), "55");
    EXPECT_TRUE(window()->isWindowModified());
}

// "Открыть…" asks about the changes before its file dialog: "Отмена" opens
// no dialog, "Не сохранять" goes on to it.
TEST_F(PlanChanges, OpenAsksAboutTheChangesBeforeItsFileDialog) {
    common::TypeInto(BoxFor(Box::Price), "55");
    int dialogs = 0;
    // -1 stands for no dialog seen. 0 would mean that the file dialog came up before any question
    // was answered.
    int askedBeforeTheDialog = -1;
    QTimer cancel;  // the file dialog, cancelled
    // The dialog runs its own event loop inside trigger(), so only a timer started beforehand can
    // reach it and close it.
    QObject::connect(&cancel, &QTimer::timeout, &cancel, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
                ++dialogs;
                askedBeforeTheDialog = asked_;
                dialog->reject();
            }
        }
    });
    cancel.start(10);
    // Cancel has to come first: askedBeforeTheDialog is not reset between the rounds, and its -1
    // is expected only while no dialog has yet been seen.
    for (const Answer answer : {Answer::Cancel, Answer::Discard}) {
        dialogs = 0;
        WillAnswer(answer);
        Child<QAction>(window(), "Open")->trigger();
        common::Settle();
        EXPECT_EQ(question_, "Сохранить изменения в плане «period.zplan»: поля?");
        EXPECT_EQ(dialogs, answer == Answer::Discard ? 1 : 0);
        EXPECT_EQ(askedBeforeTheDialog, answer == Answer::Discard ? 1 : -1) << "the question came first";
        // No plan was chosen: the boxes stay as typed.
        EXPECT_EQ(BoxFor(Box::Price)->text(), "55");
    }
}

// Uses no fixture, since the fixture opens a plan. No answerer is armed, because texts in a window
// without a plan are not counted as changes.
TEST(PlanChangesOfNoPlan, AWindowWithoutAPlanEndsAtOnce) {
    planner::MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.controls().BoxFor(Box::Price)->setText("50");
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_TRUE(
        common::EndsProgram([&] { QTest::mouseClick(Child<QPushButton>(&window, "Command1"), Qt::LeftButton); }));
}

TEST_F(PlanChanges, ANewPlanForgetsTheFileAndTheNextSaveAsksForAName) {
    // The fixture's plan is unchanged here, so the action asks nothing and needs no answer
    // prepared.
    Child<QAction>(window(), "NewPlan")->trigger();
    EXPECT_EQ(window()->windowFilePath(), "");
    EXPECT_EQ(window()->windowTitle(), "");
    EXPECT_EQ(BoxFor(Box::Firms)->text(), "");
    common::TypeInto(BoxFor(Box::Firms), "7");
    bool asked = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
                asked = true;
                dialog->reject();
            }
        }
    });
    answer.start(10);
    // Without a file path, saving has to open the file dialog. The key click returns only after
    // the timer has rejected that dialog, so asked can be read straight away.
    QTest::keyClick(BoxFor(Box::Firms), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(asked);
    // The old plan keeps its texts.
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(R"("Text1": "6")"));
}

// A variant of the plan's boxes with more production, and a sweep of it.
planner::PlanTrials SomeTrials() {
    planner::PlanTrials trials;
    // The name mixes Cyrillic, quotation marks and a character outside the Basic Multilingual
    // Plane, which takes two UTF-16 units in a QString, so the round trip through the file is
    // tested on more than plain letters.
    trials.variants.push_back({"Больше «станков» 😀", {}});
    trials.variants[0].boxes[1] = "6";
    trials.variants[0].boxes[4] = "700";
    planner::SweepSettings sweep;
    sweep.request = {Box::Production, 0, 1000, planner::SweepSpacing::Step, 25, 2};
    sweep.condition.kind = planner::ConditionKind::WithinLoanLimit;
    trials.sweep = sweep;
    return trials;
}

TEST_F(PlanChanges, VariantsAndTheSweepAreChangesThatASaveKeepsAndOpeningBringsBack) {
    window()->document().SetTrials(SomeTrials());
    EXPECT_TRUE(window()->isWindowModified());
    // period.zplan keeps no trials, so empty ones equal what was opened and the change is gone.
    window()->document().SetTrials({});
    EXPECT_FALSE(window()->isWindowModified()) << "the plan's own trials again";
    window()->document().SetTrials(SomeTrials());
    ASSERT_TRUE(window()->SavePlan(Path("kept.zplan")));
    EXPECT_FALSE(window()->isWindowModified());

    Child<QAction>(window(), "NewPlan")->trigger();
    // The trials must be gone before the file is opened; otherwise finding them afterwards would
    // not prove that they came from the file.
    EXPECT_TRUE(window()->document().trials().variants.empty());
    EXPECT_FALSE(window()->document().trials().sweep.has_value());
    ASSERT_TRUE(window()->OpenPlan(Path("kept.zplan")));
    EXPECT_TRUE(window()->document().trials() == SomeTrials());
    EXPECT_EQ(BoxFor(Box::Capacity)->text(), "1000");
    EXPECT_FALSE(window()->isWindowModified());
    // A plan that keeps none drops those of the plan before.
    ASSERT_TRUE(window()->OpenPlan(Path()));
    EXPECT_FALSE(window()->document().trials().Kept());
}

// Unlike box texts, trials count as something to lose even when the window has no plan.
TEST_F(PlanChanges, VariantsKeptInAWindowWithoutAPlanAreNotLostUnasked) {
    Child<QAction>(window(), "NewPlan")->trigger();
    window()->document().SetTrials(SomeTrials());
    WillAnswer(Answer::Cancel);
    QTest::mouseClick(Button("Command1"), Qt::LeftButton);
    common::Settle();
    // There is no file to name, so the question offers to save the trials in a plan instead of
    // speaking of changes to one.
    EXPECT_EQ(question_, "Сохранить в плане запомненные варианты и настройки ряда значений?");
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(window()->document().trials() == SomeTrials());
    // Armed anew because the timer from before would go on answering Cancel.
    WillAnswer(Answer::Discard);
    EXPECT_TRUE(common::EndsProgram([&] { QTest::mouseClick(Button("Command1"), Qt::LeftButton); }));
}

// The question names only what changed; a sweep run as the form opens
// changes nothing, one of other settings does.
TEST_F(PlanChanges, ASweepRunAsTheFormOpensIsNoChange) {
    Child<QAction>(window(), "NewPlan")->trigger();
    Child<QAction>(window(), "ShowVariants")->trigger();
    auto* panel = Child<planner::SweepPanel>(window()->variantsWindow(), "SweepPanel");
    // The sweep reports its end by a signal, and wait() counts only signals that arrive while it
    // is waiting. The spy is made before the click and then waits up to 5 seconds.
    QSignalSpy shown(panel, &planner::SweepPanel::shown);
    Child<QPushButton>(panel, "RunSweep")->click();
    ASSERT_TRUE(shown.wait(5000));
    ASSERT_TRUE(window()->document().trials().sweep.has_value());
    EXPECT_EQ(*window()->document().trials().sweep, planner::DefaultSweepSettings());
    // The document does hold a sweep now, but one with the default settings is treated like none
    // at all, so leaving asks nothing.
    EXPECT_FALSE(window()->document().HasChanges());
    EXPECT_TRUE(common::EndsProgram([&] { QTest::mouseClick(Button("Command1"), Qt::LeftButton); }));
}

TEST_F(PlanChanges, TheQuestionNamesTheSweepAloneWhenOnlyItsSettingsChanged) {
    // Saved under a name of its own, which the question is then expected to show.
    ASSERT_TRUE(window()->SavePlan(Path("sweep.zplan")));
    planner::PlanTrials trials = window()->document().trials();
    trials.sweep = planner::DefaultSweepSettings();
    window()->document().SetTrials(trials);
    EXPECT_FALSE(window()->isWindowModified());
    // One field away from the defaults is enough to make the sweep a change.
    trials.sweep->request.last = 500;
    window()->document().SetTrials(trials);
    EXPECT_TRUE(window()->isWindowModified());
    WillAnswer(Answer::Cancel);
    QTest::mouseClick(Button("Command1"), Qt::LeftButton);
    common::Settle();
    EXPECT_EQ(question_, "Сохранить изменения в плане «sweep.zplan»: настройки ряда значений?");
}

// The periods out of the sweep and of the table, typed into their forms and
// run, are each a change the question on leaving names by its part.
TEST_F(PlanChanges, ThePeriodsOutChangedAreAskedAboutOnLeaving) {
    ASSERT_TRUE(window()->SavePlan(Path("periods.zplan")));
    Child<QAction>(window(), "ShowVariants")->trigger();
    auto* sweep = Child<planner::SweepPanel>(window()->variantsWindow(), "SweepPanel");
    Child<QLineEdit>(sweep, "SweepPeriods")->setText(QStringLiteral("3"));
    QSignalSpy swept(sweep, &planner::SweepPanel::shown);
    Child<QPushButton>(sweep, "RunSweep")->click();
    ASSERT_TRUE(swept.wait(10000));
    EXPECT_TRUE(window()->isWindowModified());
    WillAnswer(Answer::Cancel);
    QTest::mouseClick(Button("Command1"), Qt::LeftButton);
    common::Settle();
    EXPECT_EQ(question_, "Сохранить изменения в плане «periods.zplan»: настройки ряда значений?");

    // Makes the 3 periods of the sweep part of the saved plan. Without this save the next question
    // would have to name the sweep as well as the table.
    ASSERT_TRUE(window()->SavePlan(Path("periods.zplan")));
    auto* grid = Child<planner::GridPanel>(window()->variantsWindow(), "GridPanel");
    Child<QLineEdit>(grid, "GridPeriods")->setText(QStringLiteral("2"));
    QSignalSpy tabled(grid, &planner::GridPanel::shown);
    Child<QPushButton>(grid, "RunGrid")->click();
    ASSERT_TRUE(tabled.wait(20000));
    // Also clears question_, so the sweep's question from before cannot stand in for the table's.
    WillAnswer(Answer::Cancel);
    QTest::mouseClick(Button("Command1"), Qt::LeftButton);
    common::Settle();
    EXPECT_EQ(question_, "Сохранить изменения в плане «periods.zplan»: настройки таблицы двух полей?");
}

// A drop of files on the window.
void Drop(QWidget* window, const QList<QUrl>& urls) {
    auto* data = new QMimeData;  // the drop event does not own it
    data->setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent calls the handler directly and returns when it is done. The drop is therefore
    // delivered even if the enter event was refused, and data stays alive for both.
    QApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    delete data;
}

// The same file is dropped twice: Cancel leaves Text1 at the "6" of period.zplan, Discard replaces
// it with the "9" of other.zplan.
TEST_F(PlanChanges, ADroppedPlanOpensAfterTheQuestion) {
    QFile other(Path("other.zplan"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(R"({"format": "zolvent-plan", "version": 1, "boxes": {"Text1": "9"}})");
    other.close();
    common::TypeInto(BoxFor(Box::Price), "55");
    WillAnswer(Answer::Cancel);
    Drop(window(), {QUrl::fromLocalFile(Path("other.zplan"))});
    EXPECT_FALSE(question_.isEmpty());
    EXPECT_EQ(BoxFor(Box::Firms)->text(), "6");
    WillAnswer(Answer::Discard);
    Drop(window(), {QUrl::fromLocalFile(Path("other.zplan"))});
    EXPECT_EQ(BoxFor(Box::Firms)->text(), "9");
    EXPECT_EQ(window()->windowTitle(), "other.zplan[*]");
}

TEST_F(PlanChanges, AnythingElseDroppedIsRefusedAndChangesNothing) {
    // Notes that hold a plan's very words are still no plan: only a
    // *.zplan opens.
    QFile notes(Path("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write(R"({"format": "zolvent-plan", "version": 1, "boxes": {"Text1": "9"}})");
    notes.close();
    struct Dropped {
        QList<QUrl> urls;
        // The path when a single local file is dropped; an ellipsis for several files or for an
        // address that is not a local file.
        QString named;  // in the message
    };
    for (const Dropped& dropped : {Dropped{{QUrl::fromLocalFile(Path("notes.txt"))}, Path("notes.txt")},
                                   Dropped{{QUrl::fromLocalFile(Path()), QUrl::fromLocalFile(Path())}, "…"},
                                   Dropped{{QUrl("https://example.org/plan.zplan")}, "…"}}) {
        Drop(window(), dropped.urls);
        // Drop has returned with the message still open, so it is found as a child of the window.
        auto* message = window()->findChild<QMessageBox*>("PlanMessage");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(),
                  QStringLiteral("Не удалось открыть «%1»: это не план (*.zplan); открыть можно один план.")
                      .arg(dropped.named));
        // Closed before the next round, which would otherwise find this message and compare the
        // wrong text.
        message->button(QMessageBox::Ok)->click();
        common::Settle();
        // Still the "6" of the open plan; the "9" in the notes would show that they had been read
        // as one.
        EXPECT_EQ(BoxFor(Box::Firms)->text(), "6");
        EXPECT_EQ(window()->windowTitle(), "period.zplan[*]");
    }
}

}  // namespace
