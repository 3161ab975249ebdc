// The planner with its variants window, for the tests of the comparison and
// of the sweeps: the window opened from the planner's menu, its controls
// found by their object names, the planner's trials set or read through the
// planner's own calls.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QThreadPool>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/widget_test/widget_test.h"
#include "planner/text/trial_text.h"
#include "planner/trial/tests/trial_test_support.h"
#include "planner/window/main_window.h"
#include "planner/window/sweep_panel.h"
#include "planner/window/variants_model.h"
#include "planner/window/variants_window.h"

class VariantsFixture : public testing::Test {
protected:
    void SetUp() override {
        planner_ = std::make_unique<planner::MainWindow>();
        planner_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(planner_.get()));
    }
    void TearDown() override {
        // A message a test left open goes with its window.
        common::Settle();
    }

    planner::MainWindow& planner() { return *planner_; }

    // The variants window, opened from the menu as the player opens it.
    planner::VariantsWindow& Window() {
        common::Child<QAction>(planner_.get(), "ShowVariants")->trigger();
        auto* window = qobject_cast<planner::VariantsWindow*>(planner_->variantsWindow());
        if (window == nullptr) throw std::runtime_error("the variants window did not open");
        return *window;
    }
    planner::VariantsModel& Model() { return *Window().model(); }

    void Keep(const std::vector<planner::Variant>& variants) {
        planner::PlanTrials trials = planner_->document().trials();
        trials.variants = variants;
        planner_->document().SetTrials(trials);
    }

    // Answers the open name dialog of the window with the text, or cancels it.
    static void Answer(QWidget* window, const std::optional<QString>& name) {
        auto* dialog = common::Child<QInputDialog>(window, "VariantName");
        if (name) {
            dialog->setTextValue(*name);
            dialog->accept();
        } else {
            dialog->reject();
        }
        common::Settle();
    }

    // Answers the open question before «Удалить» with «Удалить» or «Отмена».
    static void AnswerDelete(QWidget* window, bool remove) {
        auto* question = common::Child<QMessageBox>(window, "DeleteQuestion");
        const QString answer = remove ? QStringLiteral("Удалить") : QStringLiteral("Отмена");
        for (QAbstractButton* button : question->buttons()) {
            if (button->text() == answer) {
                button->click();
                break;
            }
        }
        common::Settle();
    }

    // The text of the message of that name shown under `root`, closed with
    // "OK"; empty, and the test failed, where none is shown.
    static QString TakeMessage(const QWidget* root, const char* name) {
        auto* message = root->findChild<QMessageBox*>(QString::fromLatin1(name));
        if (message == nullptr) {
            ADD_FAILURE() << "no message " << name;
            return {};
        }
        QString text = message->text();
        message->button(QMessageBox::Ok)->click();
        common::Settle();
        return text;
    }
    // Presses `button` and takes the message of that name it showed under
    // `root`, as TakeMessage does.
    static QString MessageOnPressing(QAbstractButton* button, const QWidget* root, const char* name) {
        button->click();
        common::Settle();
        return TakeMessage(root, name);
    }

    // What a control of the form is and says and where it stands: its class,
    // object name and words (a label's or a button's text, a field's or a
    // choice's accessible name), then its cell of the form's grid, or its line
    // in the panel's column and its place in the bar of tools there.
    static QString Described(QWidget* panel, QWidget* control) {
        const bool button = qobject_cast<QPushButton*>(control) != nullptr;
        const bool caption = qobject_cast<QLabel*>(control) != nullptr && control->objectName().isEmpty();
        const QString words = button || caption ? control->property("text").toString() : control->accessibleName();
        const QString text =
            QStringLiteral("%1 %2 «%3»")
                .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName(), words);
        auto* column = qobject_cast<QBoxLayout*>(panel->layout());
        for (int line = 0; column != nullptr && line < column->count(); ++line) {
            QLayoutItem* item = column->itemAt(line);
            if (item->widget() == control) return text + QStringLiteral(" line %1").arg(line);
            if (auto* grid = qobject_cast<QGridLayout*>(item->layout())) {
                const int at = grid->indexOf(control);
                if (at < 0) continue;
                int row = 0, cell = 0, rows = 0, cells = 0;
                grid->getItemPosition(at, &row, &cell, &rows, &cells);
                return text +
                       QStringLiteral(" line %1 grid %2,%3 %4×%5").arg(line).arg(row).arg(cell).arg(rows).arg(cells);
            }
            if (auto* bar = qobject_cast<QBoxLayout*>(item->layout())) {
                const int at = bar->indexOf(control);
                if (at < 0) continue;
                return text + QStringLiteral(" line %1 bar %2 stretch %3").arg(line).arg(at).arg(bar->stretch(at));
            }
        }
        return text + QStringLiteral(" nowhere");
    }

    // A cell's text as the table shows it.
    static QString Shown(const QAbstractItemModel& model, int row, int column) {
        return model.data(model.index(row, column), Qt::DisplayRole).toString();
    }

    // The row of a report figure in the comparison.
    static int RowOf(const planner::VariantsModel& model, planner::Figure figure) {
        const std::vector<planner::TrialRow>& rows = model.rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].kind != planner::TrialRow::Kind::Box && rows[i].figure == figure) return static_cast<int>(i);
        }
        return -1;
    }
    static int RowOf(const planner::VariantsModel& model, planner::TrialRow::Kind kind) {
        const std::vector<planner::TrialRow>& rows = model.rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].kind == kind) return static_cast<int>(i);
        }
        return -1;
    }

private:
    std::unique_ptr<planner::MainWindow> planner_;
};

// A tab of the variants window, which `tab` gives, for the tests of a panel
// that runs off the window's thread: its controls by their object names,
// in the order Tab takes them, and the wait for every run it started.
template <class Tab, Tab* (planner::VariantsWindow::*tab)() const>
class TabFixture : public VariantsFixture {
protected:
    Tab& Panel() { return *(Window().*tab)(); }
    template <class T>
    T* Control(const char* name) {
        return common::Child<T>(&Panel(), name);
    }
    QString Text(const char* label) { return Control<QLabel>(label)->text(); }

    // The panel's own controls in the order of its focus chain, which Tab
    // follows.
    QList<QWidget*> FocusChain() {
        QWidget* panel = &Panel();
        QList<QWidget*> controls;
        for (QWidget* w = panel->nextInFocusChain(); w != panel; w = w->nextInFocusChain()) {
            if (w->parentWidget() == panel) controls << w;
        }
        return controls;
    }

    // Each of those controls as Described says it, in that order.
    QStringList DescribedFocusChain() {
        QStringList controls;
        for (QWidget* w : FocusChain()) controls << Described(&Panel(), w);
        return controls;
    }

    // The tab's variant moved in the list is the same variant: the form and
    // the results shown follow it; its boxes gone, the tab takes the base
    // and the results shown say they are out of date. `run` chooses «Б»,
    // the second of «А» and «Б», in the form's `choice` and shows its
    // results; `kept` reads the tab's variant in the plan's trials; `stale`
    // is the label that says the results are out of date.
    void ExpectToFollowItsVariant(const char* choice, const char* stale, const std::function<void()>& run,
                                  const std::function<std::size_t(const planner::PlanTrials&)>& kept) {
        Keep({{"А", trial_test::WorkedExample()},
              {"Б", trial_test::With(trial_test::WorkedExample(), planner::Box::Price, "60")}});
        run();
        const auto staleShown = [&] { return !Control<QLabel>(stale)->isHidden(); };
        planner::VariantsWindow& window = Window();
        window.SelectVariant(1);
        common::Child<QPushButton>(&window, "MakeBase")->click();
        EXPECT_EQ(planner().document().trials().variants[0].name, "Б");
        EXPECT_EQ(kept(planner().document().trials()), 0u);
        EXPECT_EQ(Control<QComboBox>(choice)->currentText(), "Б");
        EXPECT_FALSE(staleShown());

        window.SelectVariant(0);
        common::Child<QPushButton>(&window, "Delete")->click();
        AnswerDelete(&window, true);
        EXPECT_EQ(Control<QComboBox>(choice)->currentText(), "А");
        EXPECT_TRUE(staleShown());
    }

    // Every run the panel started has ended and its result has come back to
    // the panel, shown or dropped; false where that took too long.
    bool RunsEnded() {
        return QThreadPool::globalInstance()->waitForDone(20000) &&
               QTest::qWaitFor([&] { return Panel().template findChildren<QFutureWatcherBase*>().isEmpty(); }, 10000);
    }
};
