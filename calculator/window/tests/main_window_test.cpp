/*
 * Drives the calculator's window as a user does: it types into the boxes, presses the button or a
 * key and reads the result labels back, and it also checks layout, focus order, accessible names
 * and the ways of ending the program. Controls are found by object name under the window, so a
 * renamed control fails here even if the window still works. Each test runs on a fixture of its
 * own with a newly shown window, and Calculate() does the typing and the click in one call. A
 * fault stays on the window as a message, so a test that provokes one looks for it afterwards and
 * the fixture clears it at the end.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "calculator/sheet/tests/typed_boxes.h"
#include "calculator/window/main_window.h"
#include "common/widget_test/random_box_texts.h"
#include "common/widget_test/widget_test.h"
#include "common/window/click_run.h"
#include "common/window/readable_controls.h"

using calculator::Box;
using calculator::Figure;
using calculator_test::TypedBoxes;
using common::Child;

namespace {

QByteArray Numbered(const char* kind, int number) { return QByteArray(kind) + QByteArray::number(number); }

class Calculator : public testing::Test {
protected:
    // A fatal failure here makes the test body be skipped, so the tests use window_ without
    // checking it.
    void SetUp() override { ASSERT_TRUE(common::ShowNew(window_)); }
    // Runs while window_ still exists, also after a failed assertion, so a message left open is
    // dealt with before its window is destroyed.
    void TearDown() override { common::DismissFaultMessage(window_.get()); }

    // A box, a result or a caption label by its object name: Textn, Labeln.
    QLineEdit* BoxFor(Box box) {
        // The temporary name, such as "Text2" for number 2, lives until the end of the full
        // expression, so constData() stays valid for the whole lookup.
        return Child<QLineEdit>(window_.get(), Numbered("Text", static_cast<int>(box)).constData());
    }
    QLabel* LabelFor(Figure figure) {
        return Child<QLabel>(window_.get(), Numbered("Label", static_cast<int>(figure)).constData());
    }
    QString Shown(Figure figure) { return LabelFor(figure)->text(); }
    QString Shown(const char* name) { return Child<QLabel>(window_.get(), name)->text(); }
    void Calculate(const TypedBoxes& typed) {
        common::TypeInto(BoxFor(Box::Firms), QString::fromUtf8(typed.firms));
        common::TypeInto(BoxFor(Box::Capacity), QString::fromUtf8(typed.capacity));
        common::TypeInto(BoxFor(Box::Production), QString::fromUtf8(typed.production));
        // The call comes back after a faulting click too; tests then look for the message that the
        // click left open.
        QTest::mouseClick(Child<QPushButton>(window_.get(), "Cal"), Qt::LeftButton);
    }

    std::unique_ptr<calculator::MainWindow> window_;
};

TEST_F(Calculator, WindowAsTheTableLaysItOut) {
    EXPECT_EQ(window_->objectName(), "Form1");
    EXPECT_EQ(window_->windowTitle(), "Calculate");
    // At 15 twips to the pixel, 2160 / 15 = 144 and 5715 / 15 = 381.
    EXPECT_EQ(window_->centralWidget()->size(), QSize(144, 381));  // 2160 x 5715 twips
    EXPECT_FALSE(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window_->windowFlags() & Qt::WindowCloseButtonHint);
    // Equal limits are what keep the user from resizing the window.
    EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
    EXPECT_FALSE(window_->windowIcon().isNull());

    EXPECT_EQ(Child<QLineEdit>(window_.get(), "Text2")->geometry(), QRect(16, 80, 105, 25));
    EXPECT_EQ(Child<QPushButton>(window_.get(), "Cal")->geometry(), QRect(16, 168, 105, 49));
    EXPECT_EQ(Child<QPushButton>(window_.get(), "Cal")->text(), "Рассчитать");
    EXPECT_EQ(Child<QLabel>(window_.get(), "Label6")->geometry(), QRect(24, 224, 97, 33));
    EXPECT_EQ(Shown("Label3"), "Число фирм в лиге");
    EXPECT_EQ(Shown("Label4"), "Мощность");
    EXPECT_EQ(Shown("Label5"), "Производство");
    EXPECT_EQ(Shown("Label6"), "Использование мощности (%)");
    EXPECT_EQ(Shown("Label7"), "Себестоимость");
    // Both results start empty, so a figure seen later can only come from something done in the
    // test.
    EXPECT_EQ(Shown("Label1"), "");
    EXPECT_EQ(Shown("Label2"), "");
    const QLabel* label = Child<QLabel>(window_.get(), "Label7");
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 0, 0));
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);

    QMenu* file = Child<QMenu>(window_.get(), "File");
    EXPECT_EQ(file->title(), "Файл");
    QAction* exit = Child<QAction>(window_.get(), "Exit");
    EXPECT_EQ(exit->text(), "Выход");
    EXPECT_EQ(exit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

TEST_F(Calculator, BoxesAndResultsAreNamedAfterTheirCaptions) {
    struct Named {
        const char* control;
        const char* name;
    };
    // Label2 and Label1 hold no text before the first click, so their accessible names have to
    // come from the captions Label6 and Label7.
    for (const Named& n :
         {Named{"Text1", "Число фирм в лиге"}, Named{"Text2", "Мощность"}, Named{"Text3", "Производство"},
          Named{"Label2", "Использование мощности (%)"}, Named{"Label1", "Себестоимость"}}) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(Child<QWidget>(window_.get(), n.control));
        ASSERT_NE(accessible, nullptr) << n.control;
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(n.name)) << n.control;
    }
}

TEST_F(Calculator, BoxesMarkWhatIsNotReadAndResultsShowTheirCut) {
    common::ScopedLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    Calculate({"6", "1000,5", "700 шт."});
    // The same figure as for 6, 1000 and 700: reading stops at the comma and at the blank, even in
    // a locale that writes decimals with a comma.
    EXPECT_EQ(Shown(Figure::UnitCost), "14,1897");
    const auto marked = [this](Box box) { return dynamic_cast<common::InputBox*>(BoxFor(box))->marked(); };
    EXPECT_FALSE(marked(Box::Firms));
    EXPECT_TRUE(marked(Box::Capacity));
    EXPECT_EQ(BoxFor(Box::Capacity)->toolTip(),
              "Прочитано: 1000; не учтено: «,5»\nМеню правой кнопки → «Записать с точкой»: «1000.5»");
    EXPECT_TRUE(marked(Box::Production));
    EXPECT_EQ(BoxFor(Box::Production)->toolTip(), "Прочитано: 700; не учтено: «шт.»");

    // A long result is drawn to fit; its caption stays whole.
    LabelFor(Figure::UnitCost)->setText(QStringLiteral("-1,23456789012345E+300"));
    auto* cost = dynamic_cast<common::FittingLabel*>(LabelFor(Figure::UnitCost));
    ASSERT_NE(cost, nullptr);
    EXPECT_NE(dynamic_cast<common::FittingLabel*>(LabelFor(Figure::CapacityUse)), nullptr);
    const common::FittingLabel::Fit fit = cost->CurrentFit();
    EXPECT_FALSE(fit.whole);
    // The number is either drawn complete or cut with the ellipsis (U+2026) in front. A cut at the
    // end could hide the exponent and make a huge figure pass for a small one.
    EXPECT_TRUE(fit.shown == cost->text() || fit.shown.startsWith(QChar(0x2026)));
    EXPECT_EQ(cost->TipText(), "-1,23456789012345E+300");
}

TEST_F(Calculator, FocusStartsInText1AndTabVisitsTheButtonSecond) {
    // QApplication::focusWidget() is null while no window of the program is active.
    QApplication::setActiveWindow(window_.get());
    EXPECT_EQ(QApplication::focusWidget(), BoxFor(Box::Firms));
    // Four steps from Text1 lead back to Text1, which shows that the cycle holds no other control.
    for (const char* next : {"Cal", "Text2", "Text3", "Text1"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
    }
}

// Results are kept as the text the labels show, with up to four decimals and no trailing zeros, as
// in "70" and "13.5".
struct Example {
    TypedBoxes typed;
    const char* capacityUse;
    const char* unitCost;
};

TEST_F(Calculator, ShowsTheWorkedExamples) {
    // Capacity use is production / capacity * 100: 1000 / 1200 gives 83.3333, and an empty
    // production box counts as 0. The last row shows that "1000,5" is read as 1000. Keep it last,
    // or adjust the check after the loop, which presses again with its texts.
    for (const Example& e :
         {Example{{"6", "1000", "700"}, "70", "14.1897"}, Example{{"6", "1000", "900"}, "90", "14.8889"},
          Example{{"6", "1000", "800"}, "80", "13.5"}, Example{{"5", "1200", "1000"}, "83.3333", "13.6543"},
          Example{{"6", "1000", ""}, "0", "57.6379"}, Example{{"3", "2", "2"}, "100", "10508.5556"},
          Example{{"6", "1000,5", "700"}, "70", "14.1897"}}) {
        Calculate(e.typed);
        EXPECT_EQ(Shown(Figure::CapacityUse), e.capacityUse) << e.typed;
        EXPECT_EQ(Shown(Figure::UnitCost), e.unitCost);
        EXPECT_EQ(common::FaultMessage(window_.get()), nullptr);
    }
    // A second press with the same boxes shows the same captions.
    QTest::mouseClick(Child<QPushButton>(window_.get(), "Cal"), Qt::LeftButton);
    EXPECT_EQ(Shown(Figure::UnitCost), "14.1897");
}

TEST_F(Calculator, CommaLocaleWritesACommaAndBoxesStillTakeThePoint) {
    common::ScopedLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    Calculate({"5", "1200", "1000"});
    EXPECT_EQ(Shown(Figure::CapacityUse), "83,3333");
    EXPECT_EQ(Shown(Figure::UnitCost), "13,6543");
    Calculate({"6", "1000", "800.0006"});
    // 800.0006 / 1000 * 100 = 80.00006, shown to four decimals as 80,0001. Had reading stopped at
    // the point, the result would be 80.
    EXPECT_EQ(Shown(Figure::CapacityUse), "80,0001");
}

TEST_F(Calculator, AFaultEmptiesBothResultsAndKeepsTheBoxes) {
    // A good click comes first so that both labels hold figures; otherwise finding them empty
    // after the fault would prove nothing.
    Calculate({"6", "1000", "700"});
    ASSERT_EQ(Shown(Figure::UnitCost), "14.1897");
    // The empty firms box counts as 0 and becomes a divisor. "700 шт." is still read as 700, so
    // the message does not name that box.
    Calculate({"", "1000", "700 шт."});

    QMessageBox* message = common::FaultMessage(window_.get());
    ASSERT_NE(message, nullptr);
    // The message names the boxes the faulting part of the model reads.
    EXPECT_EQ(message->text(), "Деление на ноль. Проверьте: «Число фирм в лиге»");
    EXPECT_TRUE(message->isModal());
    EXPECT_EQ(Shown(Figure::UnitCost), "");
    EXPECT_EQ(Shown(Figure::CapacityUse), "");
    // The modal message blocks input to the window, so it has to go before the next click.
    common::DismissFaultMessage(window_.get());

    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(BoxFor(Box::Firms)->text(), "");
    EXPECT_EQ(BoxFor(Box::Production)->text(), "700 шт.");
    // The window goes on working.
    Calculate({"6", "1000", "900"});
    EXPECT_EQ(Shown(Figure::UnitCost), "14.8889");
}

TEST_F(Calculator, OverflowIsNamedWithTheBoxesItDependsOn) {
    // 1e20 / 1 * 100 is far beyond what the result can hold. The number of firms plays no part in
    // that figure, so its box is not named.
    Calculate({"6", "1", "1e20"});
    ASSERT_NE(common::FaultMessage(window_.get()), nullptr);
    EXPECT_EQ(common::FaultMessage(window_.get())->text(), "Переполнение. Проверьте: «Мощность», «Производство»");
}

TEST_F(Calculator, BoxesKeepATextLongerThanTheToolkitsDefaultLimit) {
    // QLineEdit cuts texts at 32767 characters by default, so 40000 would come back shorter unless
    // the limit was raised.
    const QString longText(40000, QLatin1Char('7'));
    for (const Box box : {Box::Firms, Box::Capacity, Box::Production}) {
        BoxFor(box)->setText(longText);
        EXPECT_EQ(BoxFor(box)->text(), longText) << static_cast<int>(box);
    }
}

TEST_F(Calculator, AnyBoxTextsEndWithBothResultsOrANamedFault) {
    common::RandomBoxTexts texts(20261222);
    const QList<QLineEdit*> boxes = {BoxFor(Box::Firms), BoxFor(Box::Capacity), BoxFor(Box::Production)};
    bool sawResults = false;
    bool sawFault = false;
    for (int click = 0; click < 400; ++click) {
        // True means that the click faulted; the result labels are then not checked.
        if (common::ClickWithRandomTexts(window_.get(), boxes, Child<QPushButton>(window_.get(), "Cal"), texts)) {
            sawFault = true;
            continue;
        }
        sawResults = true;
        EXPECT_NE(Shown(Figure::CapacityUse), "") << click;
        EXPECT_NE(Shown(Figure::UnitCost), "") << click;
    }
    // The texts reach both ends of a click.
    EXPECT_TRUE(sawResults);
    // Without these two flags the loop could pass on faults alone and never check a result.
    EXPECT_TRUE(sawFault);
}

TEST_F(Calculator, ReturnOrEnterInABoxOrOnTheButtonCalculates) {
    struct Press {
        const char* control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Qt tells Return on the main keyboard from Enter on the keypad, so both are tried. The Cal
    // rows stay last because the focus check after the loop expects the button.
    for (const Press& press :
         {Press{"Text1", Qt::Key_Return, Qt::NoModifier}, Press{"Text2", Qt::Key_Enter, Qt::KeypadModifier},
          Press{"Text3", Qt::Key_Return, Qt::NoModifier}, Press{"Cal", Qt::Key_Return, Qt::NoModifier},
          Press{"Cal", Qt::Key_Enter, Qt::KeypadModifier}}) {
        common::TypeInto(BoxFor(Box::Firms), "6");
        common::TypeInto(BoxFor(Box::Capacity), "1000");
        // The button's rows use another production, so they expect 13.5 where the boxes' rows
        // expect 14.1897.
        common::TypeInto(BoxFor(Box::Production), QString::fromLatin1(press.control) == "Cal" ? "800" : "700");
        // Emptied so that a key which does nothing cannot pass on the figure of the row before.
        LabelFor(Figure::UnitCost)->clear();
        QWidget* control = Child<QWidget>(window_.get(), press.control);
        control->setFocus();
        QTest::keyClick(control, press.key, press.modifiers);
        EXPECT_EQ(Shown(Figure::UnitCost), QString::fromLatin1(press.control) == "Cal" ? "13.5" : "14.1897")
            << press.control << ' ' << press.key;
    }
    // The keys do not move the focus: the order stays Text1, Cal, Text2, Text3.
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(window_.get(), "Cal"));
}

TEST_F(Calculator, TheResultsCanBeSelectedAndCopied) {
    for (const Figure figure : {Figure::CapacityUse, Figure::UnitCost}) {
        EXPECT_TRUE(LabelFor(figure)->textInteractionFlags() & Qt::TextSelectableByMouse);
        // ClickFocus lets the mouse select text but keeps the labels out of the Tab order.
        EXPECT_EQ(LabelFor(figure)->focusPolicy(), Qt::ClickFocus);
    }
}

TEST_F(Calculator, SpaceOnTheFocusedButtonCalculates) {
    common::TypeInto(BoxFor(Box::Firms), "6");
    common::TypeInto(BoxFor(Box::Capacity), "1000");
    auto* cal = Child<QPushButton>(window_.get(), "Cal");
    cal->setFocus();
    QTest::keyClick(cal, Qt::Key_Space);
    // Production was left empty, so the use is 0 / 1000. The label was blank before, so even "0"
    // proves that a calculation ran.
    EXPECT_EQ(Shown(Figure::CapacityUse), "0");
}

TEST_F(Calculator, CtrlQEndsTheProgramFromABox) {
    QApplication::setActiveWindow(window_.get());
    // The shortcut has to work while a text box holds the focus and receives the keys first.
    BoxFor(Box::Capacity)->setFocus();
    EXPECT_TRUE(
        common::EndsProgram([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier); }));
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(Calculator, TheMenuItemEndsTheProgram) {
    EXPECT_TRUE(common::EndsProgram([this] { Child<QAction>(window_.get(), "Exit")->trigger(); }));
}

TEST_F(Calculator, TheCloseBoxEndsTheProgram) {
    // This setting belongs to the whole application, so it is turned off again below; otherwise
    // closing a window in a later test could end the program. The check between is not fatal, so
    // the reset runs even when it fails.
    QApplication::setQuitOnLastWindowClosed(true);
    EXPECT_TRUE(common::EndsProgram([this] { window_->close(); }));
    QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace
