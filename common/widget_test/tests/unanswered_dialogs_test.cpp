// A dialog nobody answers fails its test within seconds, named, and goes,
// so that the suite runs on; a dialog answered in time, or one that waits
// for nobody, is left alone.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "common/case_names/case_names.h"
#include "common/widget_test/unanswered_dialogs.h"

namespace {

using namespace std::chrono_literals;

// Short, so that the cases here take a moment each.
constexpr std::chrono::milliseconds kShortPatience = 300ms;

// Closes whatever modal dialog is still open after ten seconds: a watch
// that does not work fails these tests instead of hanging them.
class Rescue {
public:
    Rescue() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
        });
        timer_.start(10000);
    }

private:
    QTimer timer_;
};

TEST(UnansweredDialogs, TheSuitesOwnWatchFailsTheTestNamingTheBoxAndAnswersEscape) {
    QWidget window;
    window.show();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Сохранение плана"), QStringLiteral("Сохранить поверх?"),
                    QMessageBox::Yes | QMessageBox::No, &window);
    box.setObjectName(QStringLiteral("PlanChangedQuestion"));
    const Rescue rescue;
    QElapsedTimer waited;
    waited.start();
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(
        answer = box.exec(),
        "QMessageBox \"PlanChangedQuestion\", title \"Сохранение плана\", text \"Сохранить поверх?\"");
    EXPECT_EQ(answer, QMessageBox::No);
    EXPECT_LT(waited.elapsed(), (common::UnansweredDialogs::kPatience + 1s).count());
}

struct DialogCase {
    const char* what;
    std::function<std::unique_ptr<QDialog>(QWidget*)> make;
    const char* named;    // what the failure says of the dialog
    const char* clicked;  // the button of a message box that closed it, or "" for none
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.what; }

// A message box as the programs build their questions, and its own
// buttons, each of its role.
struct MessageBoxRow {
    QMessageBox::Icon icon;
    const char* name;
    const char* title;
    const char* text;
};
struct ButtonRow {
    const char* text;
    QMessageBox::ButtonRole role;
};

std::function<std::unique_ptr<QDialog>(QWidget*)> Made(MessageBoxRow row, std::vector<ButtonRow> buttons) {
    return [row, buttons = std::move(buttons)](QWidget* parent) {
        auto box = std::make_unique<QMessageBox>(row.icon, QString::fromUtf8(row.title), QString::fromUtf8(row.text),
                                                 QMessageBox::NoButton, parent);
        box->setObjectName(QString::fromUtf8(row.name));
        for (const ButtonRow& button : buttons) box->addButton(QString::fromUtf8(button.text), button.role);
        return box;
    };
}

const DialogCase kDialogs[] = {
    {"a question with a cancel",
     Made({QMessageBox::Question, "ChangesQuestion", "", "Сохранить?"},
          {{"Сохранить", QMessageBox::AcceptRole}, {"Отмена", QMessageBox::RejectRole}}),
     "QMessageBox \"ChangesQuestion\", title \"\", text \"Сохранить?\"", "Отмена"},
    {"a box that Escape does not close",
     Made({QMessageBox::Information, "Box", "Заголовок", "Текст"},
          {{"Да", QMessageBox::AcceptRole}, {"Ещё раз", QMessageBox::AcceptRole}}),
     "QMessageBox \"Box\", title \"Заголовок\", text \"Текст\"", ""},
    {"a file dialog",
     [](QWidget* parent) {
         auto dialog = std::make_unique<QFileDialog>(parent, QStringLiteral("Открыть план"));
         dialog->setObjectName(QStringLiteral("Chooser"));
         return dialog;
     },
     "QFileDialog \"Chooser\", title \"Открыть план\"", ""},
};

class UnansweredDialog : public testing::TestWithParam<DialogCase> {};

TEST_P(UnansweredDialog, FailsTheTestNamedAndIsClosed) {
    QWidget window;
    window.show();
    const std::unique_ptr<QDialog> dialog = GetParam().make(&window);
    const common::UnansweredDialogs watch(kShortPatience);
    const Rescue rescue;
    QElapsedTimer waited;
    waited.start();
    EXPECT_NONFATAL_FAILURE(dialog->exec(), GetParam().named);
    EXPECT_LT(waited.elapsed(), (kShortPatience + 1s).count()) << "closed by the rescue, not by the watch";
    EXPECT_FALSE(dialog->isVisible());
    if (const auto* box = qobject_cast<const QMessageBox*>(dialog.get())) {
        const QAbstractButton* clicked = box->clickedButton();
        EXPECT_EQ(clicked != nullptr ? clicked->text() : QString(), QString::fromUtf8(GetParam().clicked));
    } else {
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, UnansweredDialog, testing::ValuesIn(kDialogs), common::NameOf<DialogCase>);

TEST(UnansweredDialogs, LeaveADialogAnsweredInTimeOrOneThatKeepsNobodyWaiting) {
    QWidget window;
    window.show();
    const common::UnansweredDialogs watch(kShortPatience);
    const Rescue rescue;
    // Answered a moment after it came, as the tests that expect a question answer it.
    QMessageBox question(QMessageBox::Question, QString(), QStringLiteral("Сохранить?"),
                         QMessageBox::Yes | QMessageBox::No, &window);
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, &question, [&question] { question.button(QMessageBox::Yes)->click(); });
    answer.start(kShortPatience / 3);
    EXPECT_EQ(question.exec(), QMessageBox::Yes);

    // A message opened with open() returns at once and stays until its OK.
    QMessageBox message(QMessageBox::Critical, QStringLiteral("Ошибка"), QStringLiteral("Текст"), QMessageBox::Ok,
                        &window);
    message.open();
    QTest::qWait(static_cast<int>((kShortPatience * 3).count()));
    EXPECT_TRUE(message.isVisible());
    message.button(QMessageBox::Ok)->click();
}

}  // namespace
