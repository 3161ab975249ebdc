// The planner's main window and its loan-limit error window, driven as a
// user drives them. Places are written out in pixels (15 twips a pixel).
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/widget_test/widget_test.h"
#include "planner/window/main_window.h"
#include "planner/window/tests/planner_fixture.h"

using common::Child;

namespace {

// Joins kind and number into an object name, so Name("Text", 3) gives "Text3". The lookups below
// rely on controls being named this way, with no space or padding.
QString Name(const char* kind, int number) { return QString::fromLatin1(kind) + QString::number(number); }

// One row of expectations, shared by two tables. In kCaptioned the caption is the text the control
// itself shows; in kBoxes it is the box's accessible name, since a box shows only what is typed.
struct Captioned {
    const char* name;
    const char* parent;  // "Form1" is the window's client area
    // UTF-8 bytes, so it has to be read with QString::fromUtf8; fromLatin1 would turn every
    // Cyrillic letter into two wrong characters.
    const char* caption;
};

// Frames, buttons and every label that has a caption.
constexpr Captioned kCaptioned[] = {
    {"Frame1", "Form1", "Отчёт"},
    {"Frame2", "Form1", "Начальные"},
    {"Frame3", "Form1", "Решения"},
    {"Frame4", "Form1", "Предположения"},
    {"Frame5", "Form1", "Условия"},
    {"Frame6", "Form1", "Склад"},
    {"Frame7", "Form1", "Баланс"},
    {"Frame8", "Form1", "Общие"},
    {"Frame9", "Form1", "Примерный рассчёт РИФа"},
    {"Command1", "Form1", "Выход"},
    {"Command2", "Form1", "Рассчитать"},
    {"Command3", "Form1", "Сброс"},
    {"Command4", "Frame9", "Рассчитать РИФ"},
    {"Label85", "Form1", "Введите данные"},
    {"Label86", "Frame2", "Число фирм в лиге"},
    {"Label87", "Frame2", "Мощность"},
    {"Label88", "Frame3", "Цена"},
    {"Label89", "Frame3", "Производство"},
    {"Label90", "Frame3", "Маркетинг"},
    {"Label91", "Frame3", "Инвестиции"},
    {"Label92", "Frame3", "НИОКР"},
    {"Label93", "Frame4", "Предполагаемый объём продаж"},
    {"Label94", "Frame5", "Банк. ст. (осн), %"},
    {"Label95", "Frame5", "Предел займа (осн)"},
    {"Label96", "Frame5", "Банк. ст. (экс), %"},
    {"Label97", "Frame5", "Предел займа (экс)"},
    {"Label98", "Frame5", "Ст. нал. на прибыль"},
    {"Label99", "Frame6", "Складировано, шт."},
    {"Label100", "Frame6", "На складе, $"},
    {"Label101", "Frame7", "Наличные средства"},
    {"Label102", "Frame7", "Капвложения"},
    {"Label103", "Frame7", "Займы"},
    {"Label104", "Frame7", "Накопленная приб."},
    {"Label105", "Frame7", "Капитал"},
    {"Label106", "Frame8", "Стоимость хран."},
    {"Label107", "Frame8", "Штраф за увольнение"},
    {"Label111", "Frame8", "Занято в производстве"},
    {"Label112", "Frame8", "Стоимость станка"},
    {"Label110", "Frame9", "Накопленная прибыль нулевого периода"},
    {"Label113", "Frame9", "Номер периода"},
    {"Label114", "Frame9", "Ожидаемая чистая прибыль"},
    {"Label108", "Frame9", "РИФ"},
    {"Label1", "Frame1", "Отчёт о прибыли и убытках :"},
    {"Label2", "Frame1", "Цена"},
    {"Label4", "Frame1", "Производство"},
    {"Label6", "Frame1", "Маркетинг"},
    {"Label8", "Frame1", "Выручка"},
    {"Label10", "Frame1", "СППТ"},
    {"Label12", "Frame1", "Инвестиции"},
    {"Label14", "Frame1", "НИОКР"},
    {"Label16", "Frame1", "Валовый доход"},
    {"Label18", "Frame1", "Маркетинг"},
    {"Label20", "Frame1", "Наличные средства"},
    {"Label22", "Frame1", "НИОКР"},
    {"Label24", "Frame1", "На складе"},
    {"Label26", "Frame1", "Амортизация"},
    {"Label28", "Frame1", "Капвложения"},
    {"Label30", "Frame1", "Штраф за увольнения"},
    {"Label32", "Frame1", "Стоимость хранения"},
    {"Label34", "Frame1", "Суммарный актив"},
    {"Label36", "Frame1", "Банковский процент"},
    {"Label38", "Frame1", "Займы"},
    {"Label40", "Frame1", "Прибыль до налога"},
    {"Label42", "Frame1", "Накопленная прибыль"},
    {"Label44", "Frame1", "Налог"},
    {"Label46", "Frame1", "Капитал"},
    {"Label48", "Frame1", "Чистая прибыль"},
    {"Label50", "Frame1", "Обязат-ва + капитал"},
    {"Label52", "Frame1", "Получено заказов"},
    {"Label54", "Frame1", "На складе"},
    {"Label56", "Frame1", "Полная мощность"},
    {"Label59", "Frame1", "Доп. вложения"},
    {"Label62", "Frame1", "Мощность сл. пер."},
    {"Label65", "Frame1", "Использование мощности"},
    {"Label67", "Frame1", "%"},
    {"Label68", "Frame1", "Ст. производства ед. продукции"},
    {"Label70", "Frame1", "Занято в производстве"},
    {"Label72", "Frame1", "Банк. ставка (осн)"},
    {"Label74", "Frame1", "%"},
    {"Label75", "Frame1", "Предел займа (осн)"},
    {"Label77", "Frame1", "Банк. ставка (экс)"},
    {"Label79", "Frame1", "%"},
    {"Label80", "Frame1", "Предел займа (экс)"},
    {"Label82", "Frame1", "Ставка налога на прибыль"},
    {"Label84", "Frame1", "%"},
};

// The input boxes with the captions a screen reader announces for them.
constexpr Captioned kBoxes[] = {
    {"Text1", "Form1", "Число фирм в лиге"},
    {"Text2", "Form1", "Мощность"},
    {"Text3", "Form1", "Цена"},
    {"Text4", "Form1", "Производство"},
    {"Text5", "Form1", "Маркетинг"},
    {"Text6", "Form1", "Инвестиции"},
    {"Text7", "Form1", "НИОКР"},
    {"Text8", "Form1", "Предполагаемый объём продаж"},
    {"Text9", "Form1", "Банк. ст. (осн), %"},
    {"Text10", "Form1", "Предел займа (осн)"},
    {"Text11", "Form1", "Банк. ст. (экс), %"},
    {"Text12", "Form1", "Предел займа (экс)"},
    {"Text13", "Form1", "Ст. нал. на прибыль"},
    {"Text14", "Form1", "Складировано, шт."},
    {"Text15", "Form1", "На складе, $"},
    {"Text16", "Form1", "Наличные средства"},
    {"Text17", "Form1", "Капвложения"},
    {"Text18", "Form1", "Займы"},
    {"Text19", "Form1", "Накопленная приб."},
    {"Text20", "Form1", "Капитал"},
    {"Text21", "Form1", "Стоимость хран."},
    {"Text22", "Form1", "Штраф за увольнение"},
    {"Text23", "Form1", "Занято в производстве"},
    {"Text24", "Form1", "Стоимость станка"},
    {"Text25", "Frame9", "Накопленная прибыль нулевого периода"},
    {"Text26", "Frame9", "Ожидаемая чистая прибыль"},
    {"Text27", "Frame9", "Номер периода"},
};

using planner::Box;
using planner::Caption;
using planner::Figure;
using planner::kBlackColour;
using planner::kDarkYellowColour;
using planner::kEveryBox;
using planner::kOliveColour;
using planner::kResults;
using planner::kYellowColour;
using planner::Number;

// The widget's rectangle in root's coordinates. geometry() alone is relative to the direct parent,
// which is wrong for a label inside a frame when the picture was taken of the whole client area.
// Root must be an ancestor of the widget, as mapTo requires.
QRect PlaceIn(const QWidget* widget, const QWidget* root) {
    return {widget->mapTo(root, QPoint(0, 0)), widget->size()};
}

// The brightest pixel of the yellow family (red as green, no blue) in a part
// of an image: text in yellow or dark yellow, smoothed onto black, peaks at
// its own colour and never above it.
int BrightestYellow(const QImage& image, const QRect& part) {
    // Zero is also the answer when the part holds no yellow at all: black passes the test below
    // with a red of 0, and other colours are skipped.
    int brightest = 0;
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence <=. A
    // label 17 pixels high with its top at 16 has its bottom at 32.
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Red alone stands for the brightness because green equals it here. Grey such as (128,
            // 128, 128) drops out through its blue.
            if (c.red() == c.green() && c.blue() == 0) brightest = std::max(brightest, c.red());
        }
    }
    return brightest;
}

// A shade of olive as the style draws a button face in it: the hue of
// yellow, well saturated, of middle brightness.
bool IsOliveShade(const QColor& c) {
    // The hue of yellow is 60 degrees. Olive (128, 128, 0) has hue 60, saturation 255 and value
    // 128 and passes; full yellow fails on its value of 255, and black or grey fails because Qt
    // gives colours without a hue -1.
    return std::abs(c.hsvHue() - 60) <= 5 && c.hsvSaturation() > 128 && c.value() >= 96 && c.value() <= 200;
}

// Gives each test a new main window that is already shown. Controls are looked up by object name,
// not through the window's own table of controls, so that the first test can compare the two ways
// and the others do not depend on that table.
class Planner : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests use window_ without
    // checking it for null.
    void SetUp() override { ASSERT_TRUE(common::ShowNew(window_)); }

    QWidget* Control(const char* name) const { return Child<QWidget>(window_.get(), name); }
    // The temporary byte array lives until the end of the full expression, so its pointer stays
    // valid during the inner call. It must not be stored.
    QWidget* Control(const QString& name) const { return Control(name.toLatin1().constData()); }
    // "Form1" is the object name of the main window itself, but the controls are children of its
    // client area, so that name is mapped to client() instead of being looked up.
    QWidget* Parent(const char* name) const { return std::string(name) == "Form1" ? window_->client() : Control(name); }
    // A box or a label found by its object name, Textn or Labeln: the names
    // this suite checks.
    QLineEdit* BoxFor(Box box) const {
        return Child<QLineEdit>(window_.get(), Name("Text", Number(box)).toLatin1().constData());
    }
    // Takes a Figure, a Caption or a plain number, since each converts to a LabelId.
    // Figure::Revenue leads to "Label9".
    QLabel* LabelFor(planner::LabelId label) const {
        return Child<QLabel>(window_.get(), Name("Label", label.number).toLatin1().constData());
    }

    // Shows the loan-limit window and waits until it is on screen, so that callers can draw it or
    // send it input. It reports a failure with EXPECT because ASSERT works only in functions
    // returning void; a missing window comes back as null for the caller to check.
    QWidget* OpenErrorWindow() {
        window_->ShowLoanLimitWarning();
        QWidget* error = window_->loanLimitWarning();
        if (error != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(error));
        }
        return error;
    }

    // Owns the window. One test resets it early to watch what goes with it; nothing may use the
    // helpers above after that.
    std::unique_ptr<planner::MainWindow> window_;
};

// Checks the tables one way, that each listed control exists with its parent and caption, and then
// the other way by counting, so that an added control fails the test until it is listed here.
TEST_F(Planner, EveryControlStandsInItsParentWithItsCaption) {
    EXPECT_EQ(window_->objectName(), "Form1");
    for (const Captioned& c : kCaptioned) {
        const QWidget* control = Control(c.name);
        EXPECT_EQ(control->parentWidget(), Parent(c.parent)) << c.name;
        // The table does not record the kind of control, so the casts find it out. At most one of
        // them matches; if none does, the caption stays empty and the comparison fails, as no row
        // has an empty caption.
        QString caption;
        if (auto* label = qobject_cast<const QLabel*>(control)) caption = label->text();
        if (auto* frame = qobject_cast<const QGroupBox*>(control)) caption = frame->title();
        if (auto* button = qobject_cast<const QPushButton*>(control)) caption = button->text();
        EXPECT_EQ(caption, QString::fromUtf8(c.caption)) << c.name;
    }
    for (const Captioned& c : kBoxes) {
        const auto* box = Child<QLineEdit>(window_.get(), c.name);
        // Text1 to Text24 are children of the client area although their caption labels sit inside
        // frames; only Text25 to Text27 are children of a frame. Moving a box into its frame would
        // change its coordinates and fail here.
        EXPECT_EQ(box->parentWidget(), Parent(c.parent)) << c.name;
        EXPECT_EQ(box->accessibleName(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(box->text(), "") << c.name;
    }
    for (const Figure figure : kResults) {
        const QLabel* result = LabelFor(figure);
        // Of all the results only the rating estimate belongs to Frame9, which is why the parent
        // is chosen by figure.
        EXPECT_EQ(result->parentWidget(), Control(figure == Figure::RatingEstimate ? "Frame9" : "Frame1"))
            << Number(figure);
        EXPECT_EQ(result->text(), "") << Number(figure);
    }
    for (int n = 1; n <= 13; ++n) EXPECT_EQ(Control(Name("Line", n))->parentWidget(), Control("Frame1")) << n;

    // Nothing more: 27 boxes, 114 labels and the two notices that the report
    // or the estimate is out of date, hidden until then; 9 frames, 4 buttons.
    EXPECT_EQ(window_->findChildren<QLineEdit*>().size(), 27);
    // findChildren searches all levels, so labels inside the frames count as well. The labels of
    // the loan-limit window would not, since that window has no parent.
    EXPECT_EQ(window_->findChildren<QLabel*>().size(), 116);
    EXPECT_EQ(Child<QLabel>(window_.get(), "StaleReport")->parentWidget(), Control("Frame1"));
    EXPECT_EQ(Child<QLabel>(window_.get(), "StaleRating")->parentWidget(), Control("Frame9"));
    // isVisible() is false for any child of a window that is not shown, so this check means
    // something only because SetUp has shown the window.
    EXPECT_FALSE(Child<QLabel>(window_.get(), "StaleReport")->isVisible());
    EXPECT_FALSE(Child<QLabel>(window_.get(), "StaleRating")->isVisible());
    EXPECT_EQ(window_->findChildren<QGroupBox*>().size(), 9);
    EXPECT_EQ(window_->findChildren<QPushButton*>().size(), 4);

    // The calculations find every box and label by its number.
    for (const Box box : kEveryBox) EXPECT_EQ(window_->controls().BoxFor(box), BoxFor(box)) << Number(box);
    // The array is indexed by the label's own number, so Label1 is at index 1. The pointers are
    // compared: both ways must lead to the same object, not just to equal texts.
    for (int n = 1; n <= 114; ++n) EXPECT_EQ(window_->controls().label[n], LabelFor(planner::LabelId(n))) << n;

    const QMenu* file = Child<QMenu>(window_.get(), "File");
    // The whole list is compared, so a second menu in the bar fails too.
    EXPECT_EQ(window_->menuBar()->actions(), QList<QAction*>{file->menuAction()});
    EXPECT_EQ(file->title(), "&Файл");
    EXPECT_FALSE(file->separatorsCollapsible());  // the separator shows
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    // The rows stand in menu order, because the loop below matches them to the actions by
    // position. Moving a menu item means moving its row. The separator has neither text nor
    // shortcut.
    const Item items[] = {
        {"NewPlan", "&Новый план", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Open", "&Открыть…", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Save", "&Сохранить", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"SaveAs", "Сохранить &как…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"CopyReport", "&Копировать отчёт", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        {"RememberVariant", "&Запомнить вариант", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"ShowVariants", "Вар&ианты…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
        {"NextPeriod", "Следующий &период", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {"ActualFigures", "&Фактические данные…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
        {"SeekValue", "Подбор зна&чения…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G)},
        {"line", "", QKeySequence()},
        {"Exit", "&Выход", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    // Fatal on purpose: the loop runs over the menu's actions and uses the same index for items,
    // so a longer menu would read past the end of the array.
    ASSERT_EQ(file->actions().size(), std::ssize(items));
    for (qsizetype i = 0; i < file->actions().size(); ++i) {
        const QAction* action = file->actions()[i];
        EXPECT_EQ(action->objectName(), items[i].name) << i;
        EXPECT_EQ(action->isSeparator(), std::string(items[i].name) == "line") << i;
        EXPECT_EQ(action->text(), QString::fromUtf8(items[i].caption)) << i;
        EXPECT_EQ(action->shortcut(), items[i].shortcut) << i;
    }
}

// Checks a sample of controls of each kind, reading geometry, palette, alignment and font from the
// widgets. What is really painted is checked by BothWindowsAreDrawnInTheirColours.
TEST_F(Planner, ControlsStandAtTheirPlacesInTheirLooks) {
    EXPECT_EQ(window_->windowTitle(), "");
    EXPECT_FALSE(window_->windowIcon().isNull());
    // Tested as a flag, because the window state can carry other bits, such as the one for an
    // active window, at the same time.
    EXPECT_TRUE(window_->windowState() & Qt::WindowMaximized);

    struct Place {
        const char* name;
        QRect pixels;
    };
    // Each rectangle is relative to the control's direct parent. Text26 at (104, 224) lies in
    // Frame9, itself at (216, 216), so it stands at (320, 440) in the client area.
    for (const Place& p : {
             Place{"Frame1", {392, 24, 601, 665}},
             Place{"Frame9", {216, 216, 161, 321}},
             Place{"Text1", {152, 72, 41, 19}},
             Place{"Text24", {328, 168, 41, 19}},
             Place{"Text26", {104, 224, 41, 19}},
             Place{"Label86", {8, 16, 105, 17}},
             Place{"Label110", {8, 160, 89, 57}},
             Place{"Label9", {216, 80, 73, 17}},
             Place{"Label67", {560, 576, 17, 17}},
             Place{"Label68", {328, 600, 169, 17}},
             Place{"Label109", {32, 104, 97, 25}},
             Place{"Command1", {216, 648, 161, 41}},
             Place{"Command4", {24, 24, 113, 33}},
             Place{"Line4", {504, 256, 72, 1}},
             Place{"Line11", {328, 568, 248, 1}},
         }) {
        EXPECT_EQ(Control(p.name)->geometry(), p.pixels) << p.name;
    }

    // The role matters because each kind of control paints from different ones: boxes use Base and
    // Text, labels Window and WindowText, buttons Button. A right colour under the wrong role
    // would not show.
    struct Colour {
        const char* name;
        QPalette::ColorRole role;
        QColor colour;
    };
    for (const Colour& c : {
             Colour{"Text3", QPalette::Base, kBlackColour},
             Colour{"Text3", QPalette::Text, kYellowColour},
             Colour{"Text26", QPalette::Text, kYellowColour},
             Colour{"Label86", QPalette::Window, kBlackColour},
             Colour{"Label86", QPalette::WindowText, kDarkYellowColour},
             Colour{"Label85", QPalette::WindowText, kYellowColour},
             Colour{"Label9", QPalette::WindowText, kDarkYellowColour},
             Colour{"Label109", QPalette::WindowText, kYellowColour},
             Colour{"Frame1", QPalette::Window, kBlackColour},
             Colour{"Frame5", QPalette::WindowText, kYellowColour},
             Colour{"Command2", QPalette::Button, kOliveColour},
             Colour{"Command4", QPalette::Button, kOliveColour},
             Colour{"Line1", QPalette::Window, kDarkYellowColour},
         }) {
        EXPECT_EQ(Control(c.name)->palette().color(c.role), c.colour) << c.name << ' ' << c.role;
    }
    EXPECT_EQ(window_->centralWidget()->palette().color(QPalette::Window), kBlackColour);

    struct Alignment {
        const char* name;
        Qt::AlignmentFlag horizontal;
    };
    for (const Alignment& a :
         {Alignment{"Label85", Qt::AlignHCenter}, Alignment{"Label86", Qt::AlignLeft},
          Alignment{"Label8", Qt::AlignLeft}, Alignment{"Label9", Qt::AlignRight}, Alignment{"Label67", Qt::AlignRight},
          Alignment{"Label108", Qt::AlignHCenter}, Alignment{"Label109", Qt::AlignHCenter}}) {
        // alignment() holds the horizontal and vertical flags together; the mask leaves the
        // horizontal part for an exact comparison. The vertical part is checked for all labels in
        // the next loop.
        EXPECT_EQ(Child<QLabel>(window_.get(), a.name)->alignment() & Qt::AlignHorizontal_Mask, a.horizontal) << a.name;
    }
    for (const QLabel* label : window_->findChildren<QLabel*>()) {
        EXPECT_TRUE(label->wordWrap()) << label->objectName().toStdString();
        EXPECT_TRUE(label->alignment() & Qt::AlignTop) << label->objectName().toStdString();
    }

    for (const char* name : {"Command1", "Command2", "Command3"}) {
        // An exact comparison of floating-point numbers is sound here, since 9.75 has an exact
        // binary form.
        EXPECT_EQ(Control(name)->font().pointSizeF(), 9.75) << name;
        // families() returns what was asked for, not the font the system picked in its place, so
        // this holds on a machine without that font. value(0) gives an empty string for an empty
        // list instead of failing an assertion.
        EXPECT_EQ(Control(name)->font().families().value(0), "MS Sans Serif") << name;
    }
    EXPECT_EQ(Control("Label109")->font().pointSizeF(), 12);
    // Unlike the other three buttons, Command4 keeps the application's font.
    EXPECT_EQ(Control("Command4")->font(), QApplication::font());
    EXPECT_EQ(Control("Label86")->font(), QApplication::font());
}

// The scroll bars of the window that show.
int VisibleScrollBars(const QWidget* window) {
    int shown = 0;
    // Counts by visibility because a scroll area keeps its bars as hidden children when they are
    // not needed. Each true adds 1.
    for (const QScrollBar* bar : window->findChildren<QScrollBar*>()) shown += bar->isVisible();
    return shown;
}

TEST_F(Planner, RestoredWindowShowsItsClientAreaAndNothingMoves) {
    // The window starts maximised, so the size and place it is given for its restored state appear
    // only after this call.
    window_->showNormal();
    // Lets the event loop deliver the move and resize first; measured at once, the sizes could
    // still be those of the maximised window.
    QTest::qWait(10);
    EXPECT_EQ(window_->geometry().topLeft(), QPoint(11, 34));
    EXPECT_EQ(window_->centralWidget()->size(), QSize(699, 502));

    window_->resize(300, 200);
    QTest::qWait(10);
    // The geometry is relative to the client area, so neither the resize nor scrolling may change
    // it. A layout that rearranged the controls to fit 300 by 200 would be caught here.
    EXPECT_EQ(Control("Frame1")->geometry(), QRect(392, 24, 601, 665));
    EXPECT_EQ(BoxFor(Box::Firms)->geometry(), QRect(152, 72, 41, 19));
    EXPECT_EQ(Control("Command1")->geometry(), QRect(216, 648, 161, 41));
    // Smaller than its controls, the client area scrolls.
    EXPECT_EQ(VisibleScrollBars(window_.get()), 2);
}

TEST_F(Planner, AWindowTheControlsFitInShowsNoScrollBarFrameOrMargin) {
    window_->showNormal();
    // The controls reach 392 + 601 = 993 pixels across and 24 + 665 = 689 down, so this size
    // leaves room for them and the menu bar, with some to spare.
    window_->resize(1100, 800);
    QTest::qWait(10);
    EXPECT_EQ(VisibleScrollBars(window_.get()), 0);
    // The client area fills the window below the menu bar, from its corner.
    EXPECT_EQ(window_->client()->mapTo(window_.get(), QPoint(0, 0)), window_->centralWidget()->pos());
    EXPECT_EQ(window_->client()->size(), window_->centralWidget()->size());
    EXPECT_EQ(window_->centralWidget()->geometry(),
              QRect(0, window_->menuBar()->height(), 1100, 800 - window_->menuBar()->height()));
    // With nothing scrolled, the place in the central widget equals the place in the client area.
    EXPECT_EQ(PlaceIn(Control("Command1"), window_->centralWidget()), QRect(216, 648, 161, 41));
    const QImage image = window_->centralWidget()->grab().toImage();
    // Column 1095 is right of the last control, which ends before 993, and close to the window's
    // edge, where a scroll bar or a border would show.
    EXPECT_EQ(image.pixelColor(1095, 2), kBlackColour);
    // The picture begins below the menu bar, so the bar's height is taken off to turn row 780 of
    // the window into a row of the picture.
    EXPECT_EQ(image.pixelColor(2, 780 - window_->menuBar()->height()), kBlackColour);
}

TEST_F(Planner, TabScrollsTheFocusedControlIntoView) {
    window_->showNormal();
    // The button Command1 begins at row 648, so in a window 300 pixels high it can be seen only
    // after scrolling.
    window_->resize(400, 300);
    // QApplication::focusWidget() reports a widget only in the active window; without this the
    // focus checks would find null.
    QApplication::setActiveWindow(window_.get());
    QTest::qWait(10);
    BoxFor(Box::DismissalPenalty)->setFocus();
    QTest::keyClick(BoxFor(Box::DismissalPenalty), Qt::Key_Tab);
    QWidget* exit = Control("Command1");
    ASSERT_EQ(QApplication::focusWidget(), exit);
    const QRect shown = PlaceIn(exit, window_->centralWidget());
    // The whole button has to be in view, not just an edge of it. At 161 by 41 pixels it fits in
    // the area once scrolled.
    EXPECT_TRUE(QRect(QPoint(0, 0), window_->centralWidget()->size()).contains(shown)) << shown.x() << ',' << shown.y();
}

TEST_F(Planner, FocusStartsInText1AndTabFollowsTheOrderBothWays) {
    QApplication::setActiveWindow(window_.get());
    // Fatal because both walks send each key to the widget that has the focus; a wrong start would
    // put every later step off as well.
    ASSERT_EQ(QApplication::focusWidget(), BoxFor(Box::Firms));
    // The full ring: 27 boxes and 4 buttons make 31 stops, and Text1 is repeated at the end to
    // prove that Tab wraps round. The order is not simply by number: the buttons come between
    // Text22 and Text23, and Text27 comes before Text26.
    const std::vector<std::string> order = {
        "Text1",    "Text2",    "Text3",  "Text4",  "Text5",  "Text6",  "Text7",    "Text8",
        "Text9",    "Text10",   "Text11", "Text12", "Text13", "Text14", "Text15",   "Text16",
        "Text17",   "Text18",   "Text19", "Text20", "Text21", "Text22", "Command1", "Command2",
        "Command3", "Command4", "Text23", "Text24", "Text25", "Text27", "Text26",   "Text1"};
    for (std::size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), order[i]) << "Tab from " << order[i - 1];
    }
    // Starts from the last entry, where the forward walk has just ended. The loop stops at i > 0
    // because i is unsigned and order[i - 1] needs a predecessor.
    for (std::size_t i = order.size() - 1; i > 0; --i) {
        // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier still set.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), order[i - 1])
            << "Shift+Tab from " << order[i];
    }
}

// The boxes must not filter or shorten what is typed: text that is no number at all has to stay as
// it was entered.
TEST_F(Planner, BoxesTakeAnyTextWithoutLimitAndNothingRunsWhileTyping) {
    for (const Box box : kEveryBox) {
        EXPECT_EQ(BoxFor(box)->maxLength(), std::numeric_limits<int>::max()) << Number(box);
    }
    for (const char* text : {"abc", "1,5", "-", "12 шт."}) {
        common::TypeInto(BoxFor(Box::Production), QString::fromUtf8(text));
        EXPECT_EQ(BoxFor(Box::Production)->text(), QString::fromUtf8(text));
    }
    // 40000 characters is more than QLineEdit's default limit of 32767, at which setText would cut
    // the text off.
    const QString longText(40000, QLatin1Char('9'));
    BoxFor(Box::ExpectedSales)->setText(longText);
    EXPECT_EQ(BoxFor(Box::ExpectedSales)->text(), longText);
    for (const Figure figure : kResults) EXPECT_EQ(LabelFor(figure)->text(), "") << Number(figure);
}

// Fills everything a reset could touch, presses Command3 twice and checks both what is emptied and
// what must survive: captions, stored values, the open error window and the focus.
TEST_F(Planner, ResetEmptiesBoxesAndResultsAndKeepsEverythingElse) {
    for (const Box box : kEveryBox) BoxFor(box)->setText(Name("box ", Number(box)));
    for (const Figure figure : kResults) LabelFor(figure)->setText(QStringLiteral("123"));
    // Set to figures that are not zero, so that a reset which cleared the stored values would
    // differ from the copy taken below.
    window_->values().CostOfSales = 5000;
    window_->values().RifValue = -3;
    const planner::FormValues valuesBefore = window_->values();
    QWidget* error = OpenErrorWindow();
    // Opening the error window can take the activation away, so the main window is made active
    // again before the focus is placed.
    QApplication::setActiveWindow(window_.get());
    BoxFor(Box::Marketing)->setFocus();

    std::vector<std::string> emptied;
    for (const Box box : kEveryBox) {
        // Connected only after the boxes were filled, so the list records the changes made by the
        // reset alone. textChanged is sent only when the text really differs, so a box that is
        // already empty adds nothing.
        QObject::connect(BoxFor(box), &QLineEdit::textChanged,
                         [&emptied, box] { emptied.push_back("Text" + std::to_string(Number(box))); });
    }
    std::vector<std::string> ascending;
    for (int n = 1; n <= 27; ++n) ascending.push_back("Text" + std::to_string(n));

    // The list is not cleared between presses: after the first it holds 27 names, Text1 to Text27
    // in order, and after the second it must still hold just those.
    for (int press = 1; press <= 2; ++press) {
        Child<QPushButton>(window_.get(), "Command3")->click();
        common::Settle();
        for (const Box box : kEveryBox) EXPECT_EQ(BoxFor(box)->text(), "") << Number(box);
        for (const Figure figure : kResults) EXPECT_EQ(LabelFor(figure)->text(), "") << Number(figure);
        for (const Captioned& c : kCaptioned) {
            // Frames and buttons in the table are skipped; the reset writes to labels, so it is
            // the caption labels that could be emptied along with the results.
            if (auto* label = qobject_cast<QLabel*>(Control(c.name))) {
                EXPECT_EQ(label->text(), QString::fromUtf8(c.caption)) << c.name;
            }
        }
        EXPECT_EQ(window_->values(), valuesBefore);
        EXPECT_EQ(window_->loanLimitWarning(), error);
        EXPECT_TRUE(error->isVisible());
        // click() does not move the focus to the button as a mouse press could, so a lost focus
        // here would come from the reset itself.
        EXPECT_EQ(QApplication::focusWidget(), BoxFor(Box::Marketing));
        EXPECT_EQ(emptied, ascending) << "after press " << press;  // the second press empties nothing more
    }
}

struct ExitCase {
    const char* how;
    // Object name of the control in the main window that gets the focus before act runs, so that a
    // shortcut is tried from a box and from a button.
    const char* focus;
    std::function<void(planner::MainWindow&)> act;
};

// Does without the Planner fixture because every way of leaving uses up its window: each case
// needs a new one, with the error window open as well.
TEST(PlannerExit, EndsTheProgramAtOnceAndClosesTheErrorWindow) {
    const ExitCase cases[] = {
        {"the button Выход", "Text1",
         [](planner::MainWindow& w) { QTest::mouseClick(Child<QPushButton>(&w, "Command1"), Qt::LeftButton); }},
        {"the menu item", "Text1", [](planner::MainWindow& w) { Child<QAction>(&w, "Exit")->trigger(); }},
        {"Ctrl+Q in a box", "Text5",
         [](planner::MainWindow&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier); }},
        {"Ctrl+Q on a button", "Command4",
         [](planner::MainWindow&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier); }},
        {"the close box", "Text1", [](planner::MainWindow& w) { w.close(); }},
        {"Ctrl+Q in the loan-limit window", "Text1",
         [](planner::MainWindow& w) {
             // This case moves the activation from the main window to the error window. That is a
             // top-level window of its own without a parent, so Ctrl+Q has to work there too.
             QWidget* error = w.loanLimitWarning();
             QApplication::setActiveWindow(error);
             QTest::keyClick(error->focusWidget(), Qt::Key_Q, Qt::ControlModifier);
         }},
    };
    for (const ExitCase& c : cases) {
        planner::MainWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.ShowLoanLimitWarning();
        // A QPointer turns null when its widget is destroyed. A plain pointer would dangle after
        // the exit and could not tell a deleted window from a hidden one.
        const QPointer<QWidget> error = window.loanLimitWarning();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(error));
        QApplication::setActiveWindow(&window);
        Child<QWidget>(&window, c.focus)->setFocus();

        EXPECT_TRUE(common::EndsProgram([&] { c.act(window); })) << c.how;
        EXPECT_FALSE(window.isVisible()) << c.how;
        // Being hidden is not enough: the error window must have been destroyed.
        EXPECT_TRUE(error.isNull()) << c.how;
    }
}

TEST_F(Planner, ErrorWindowLooksAsLaidOut) {
    QWidget* error = OpenErrorWindow();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->objectName(), "Form2");
    EXPECT_EQ(error->windowTitle(), "Ошибка");
    EXPECT_TRUE(error->isWindow());
    // Without a parent, Qt does not delete this window together with the main window, so the main
    // window has to see to that itself; AnOpenErrorWindowGoesWithTheMainWindow checks it.
    EXPECT_EQ(error->parentWidget(), nullptr);  // no owner
    EXPECT_EQ(error->windowModality(), Qt::NonModal);
    EXPECT_EQ(error->size(), QSize(318, 220));
    // A window of fixed size has equal minimum and maximum sizes, so a difference shows that the
    // user can resize it.
    EXPECT_LT(error->minimumSize().width(), error->maximumSize().width());  // sizeable
    EXPECT_FALSE(error->windowIcon().isNull());
    EXPECT_EQ(error->palette().color(QPalette::Window), kBlackColour);

    const auto* sign = Child<QLabel>(error, "Image1");
    EXPECT_EQ(sign->geometry(), QRect(48, 72, 32, 32));
    EXPECT_EQ(sign->pixmap().size(), QSize(32, 32));

    // Searched for from the error window, because the main window has its own Label1 and Command1
    // with other texts.
    const auto* message = Child<QLabel>(error, "Label1");
    EXPECT_EQ(message->text(), "Превышен предел займа!!!");
    EXPECT_EQ(message->geometry(), QRect(88, 80, 185, 25));
    EXPECT_EQ(message->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(message->palette().color(QPalette::WindowText), kYellowColour);
    EXPECT_EQ(message->font().pointSizeF(), 9.75);

    const auto* ok = Child<QPushButton>(error, "Command1");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->geometry(), QRect(96, 160, 129, 25));
    // Neither flag may be set. Qt switches autoDefault on by itself for push buttons in a QDialog,
    // so both are checked.
    EXPECT_FALSE(ok->isDefault());
    EXPECT_FALSE(ok->autoDefault());
    EXPECT_EQ(ok->palette().color(QPalette::Button), kOliveColour);
    EXPECT_EQ(ok->font().pointSizeF(), 9.75);
    // Ctrl+Q in PlannerExit is sent to this widget, so that case depends on the error window
    // having a focus widget.
    EXPECT_EQ(error->focusWidget(), ok);
}

TEST_F(Planner, ShowingAgainKeepsTheOneErrorWindowAndBringsItToTheFront) {
    QWidget* first = OpenErrorWindow();
    window_->activateWindow();
    // Waits until the main window really is active; otherwise the error window might still be in
    // front from its first showing, and the check below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->ShowLoanLimitWarning();
    EXPECT_EQ(window_->loanLimitWarning(), first);
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));

    int open = 0;
    // Walks all top-level windows of the program, so a second error window that the main window
    // has lost track of would be counted too.
    for (const QWidget* w : QApplication::topLevelWidgets()) open += w->objectName() == "Form2" && w->isVisible();
    EXPECT_EQ(open, 1);
    EXPECT_TRUE(window_->isVisible());
}

// For each way of closing, the old window must be gone, the main window must have forgotten it,
// and the next showing must produce a working window again.
TEST_F(Planner, OkOrTheCloseBoxReleasesTheErrorWindowAndTheNextShowMakesItAfresh) {
    const std::function<void(QWidget*)> closings[] = {
        [](QWidget* error) { QTest::mouseClick(Child<QPushButton>(error, "Command1"), Qt::LeftButton); },
        [](QWidget* error) { error->close(); },
    };
    for (const auto& close : closings) {
        const QPointer<QWidget> error = OpenErrorWindow();
        close(error);
        common::Settle();
        EXPECT_TRUE(error.isNull());
        // The main window must drop its own pointer as well, or the next showing would reach for a
        // deleted window.
        EXPECT_EQ(window_->loanLimitWarning(), nullptr);
        EXPECT_TRUE(window_->isVisible());

        QWidget* again = OpenErrorWindow();
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->isVisible());
        // Closed again so that the next round starts with no error window; an open one would be
        // reused instead of made afresh.
        again->close();
        common::Settle();
    }
}

TEST_F(Planner, AnOpenErrorWindowGoesWithTheMainWindow) {
    const QPointer<QWidget> error = OpenErrorWindow();
    // Destroys the main window inside the test body, while the QPointer can still be asked what
    // became of the error window.
    window_.reset();
    EXPECT_TRUE(error.isNull());
}

// Checks the painted pixels, which a style can draw differently from what the palettes say. Text
// is judged by its brightest pixel, since smoothing leaves darker shades around it.
TEST_F(Planner, BothWindowsAreDrawnInTheirColours) {
    QWidget* client = window_->centralWidget();
    // Coordinates of widgets are used directly as coordinates in the picture, which holds while
    // one widget unit is one pixel, that is, at a device pixel ratio of 1.
    const QImage image = client->grab().toImage();
    EXPECT_EQ(image.pixelColor(2, 2), kBlackColour);
    // The limit of 200 separates the two text colours: dark yellow cannot exceed 192, while yellow
    // can reach 255.
    EXPECT_GT(BrightestYellow(image, PlaceIn(LabelFor(Caption::InputHeading), client)), 200);  // yellow
    const int captionPeak = BrightestYellow(image, PlaceIn(Control("Label86"), client));       // a box's caption
    EXPECT_GT(captionPeak, 100);                                                               // dark-yellow caption
    // Together with the check for more than 100, this places the peak between 101 and 192: text
    // was drawn, and not in full yellow.
    EXPECT_LE(captionPeak, 192);
    // Takes 50 pixels off the bottom, leaving the upper part of the frame, where a group box draws
    // its title.
    const QRect frameCaption = PlaceIn(Control("Frame2"), client).adjusted(0, 0, 0, -50);
    EXPECT_GT(BrightestYellow(image, frameCaption), 200);
    const QRect button = PlaceIn(Control("Command2"), client);
    // Six pixels in from the left at mid-height lies inside the border and clear of the centred
    // caption, so the colour read is that of the button's face.
    EXPECT_TRUE(IsOliveShade(image.pixelColor(button.left() + 6, button.center().y())));

    // The report area reaches beyond the screen; its own picture is whole.
    QWidget* report = Control("Frame1");
    const QImage reportImage = report->grab().toImage();
    EXPECT_EQ(reportImage.pixelColor(PlaceIn(Control("Line1"), report).center()), kDarkYellowColour);
    // Two pixels below the middle of the line the background must already show, so the line is
    // drawn thin.
    EXPECT_EQ(reportImage.pixelColor(PlaceIn(Control("Line1"), report).center() + QPoint(0, 2)), kBlackColour);
    EXPECT_LE(BrightestYellow(reportImage, PlaceIn(LabelFor(Caption::Revenue), report)), 192);
    EXPECT_GT(BrightestYellow(reportImage, PlaceIn(LabelFor(Caption::Revenue), report)), 100);

    QWidget* error = OpenErrorWindow();
    const QImage errorImage = error->grab().toImage();
    EXPECT_EQ(errorImage.pixelColor(2, 2), kBlackColour);
    EXPECT_GT(BrightestYellow(errorImage, PlaceIn(Child<QLabel>(error, "Label1"), error)), 200);
    const QRect sign = PlaceIn(Child<QLabel>(error, "Image1"), error);
    // The sign is 32 pixels square, so this point is a quarter of the way in at mid-height, while
    // sign.center() below lies 15 pixels in from the left and the top.
    EXPECT_EQ(errorImage.pixelColor(sign.left() + 8, sign.top() + 16), kYellowColour);  // the disc, beside the mark
    EXPECT_EQ(errorImage.pixelColor(sign.center()), kBlackColour);                      // the mark
    const QRect ok = PlaceIn(Child<QPushButton>(error, "Command1"), error);
    EXPECT_TRUE(IsOliveShade(errorImage.pixelColor(ok.left() + 6, ok.center().y())));
}

}  // namespace
