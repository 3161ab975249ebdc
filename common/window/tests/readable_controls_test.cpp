// The parts both windows are built of, alone: result labels that fit or show
// their cut, boxes that mark what is not read, the olive buttons, the
// pictures at a device pixel ratio of 2, the fault message and Qt's own
// texts.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeView>
#include <QWindow>

#include <cmath>
#include <memory>
#include <optional>

#include <sys/resource.h>

#include "common/case_names/case_names.h"
#include "common/text/shown_text.h"
#include "common/widget_test/widget_test.h"
#include "common/window/click_run.h"
#include "common/window/look.h"
#include "common/window/program.h"
#include "common/window/program_icon.h"
#include "common/window/readable_controls.h"
#include "common/window/window_parts.h"

namespace {

const QColor kBlack(0, 0, 0);
const QColor kYellow(255, 255, 0);

// A top-level black window for the parts to stand in.
std::unique_ptr<QWidget> BlackWindow() {
    auto window = std::make_unique<QWidget>();
    common::Paint(window.get(), kBlack, kYellow);
    window->resize(240, 80);
    return window;
}

// The result label "Result" of the given width at (4, 4), one line of 17
// pixels, yellow on black as the report's.
QLabel* AddResultOf(QWidget* window, int width, Qt::Alignment alignment = Qt::AlignRight) {
    return common::AddResult(window, QStringLiteral("Result"), QRect(4, 4, width, 17), QString(), kBlack, kYellow,
                             alignment);
}

// The columns of an image that hold any pixel other than the background.
struct Ink {
    int left = -1, right = -1;
};
Ink InkOf(const QImage& image, const QColor& background) {
    Ink ink;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != background) {
                if (ink.left < 0) ink.left = x;
                ink.right = x;
                break;
            }
        }
    }
    return ink;
}

struct FitCase {
    const char* what;
    const char* text;
    int width;  // of the label, in pixels
    enum { Whole, Smaller, Cut } drawn;
};

class ResultLabel : public testing::TestWithParam<FitCase> {};

TEST_P(ResultLabel, ShowsItsFirstAndLastCharactersOrALeadingCut) {
    const FitCase& c = GetParam();
    const auto window = BlackWindow();
    for (const Qt::AlignmentFlag alignment : {Qt::AlignRight, Qt::AlignLeft, Qt::AlignHCenter}) {
        QLabel* label = AddResultOf(window.get(), c.width, alignment);
        const QString text = QString::fromUtf8(c.text);
        label->setText(text);
        EXPECT_EQ(label->text(), text);  // the caption the calculations read back

        const auto* fitting = dynamic_cast<const common::FittingLabel*>(label);
        ASSERT_NE(fitting, nullptr);
        const common::FittingLabel::Fit fit = fitting->CurrentFit();
        switch (c.drawn) {
            case FitCase::Whole:
                EXPECT_TRUE(fit.whole);
                EXPECT_EQ(fit.shown, text);
                EXPECT_EQ(fitting->TipText(), "");
                break;
            case FitCase::Smaller:
                EXPECT_FALSE(fit.whole);
                EXPECT_EQ(fit.shown, text);
                EXPECT_LT(fit.font.pointSizeF(), label->font().pointSizeF());
                EXPECT_GE(fit.font.pointSizeF(), common::FittingLabel::kFloorPointSize);
                EXPECT_EQ(fitting->TipText(), text);
                break;
            case FitCase::Cut:
                EXPECT_FALSE(fit.whole);
                EXPECT_EQ(fit.font.pointSizeF(), common::FittingLabel::kFloorPointSize);
                ASSERT_TRUE(fit.shown.startsWith(QChar(0x2026))) << fit.shown.toStdString();
                EXPECT_TRUE(text.endsWith(fit.shown.mid(1))) << fit.shown.toStdString();
                EXPECT_GE(fit.shown.size(), 3);  // some figures, not the cut alone
                EXPECT_EQ(fitting->TipText(), text);
                break;
        }
        // The drawing stays inside the label: a text wider than it would
        // run over the edge where it starts and lose its first characters
        // there, a minus sign among them. So a cut is only ever the "…".
        const Ink ink = InkOf(label->grab().toImage(), kBlack);
        ASSERT_GE(ink.left, 0) << "nothing drawn";
        EXPECT_LE(QFontMetricsF(fit.font).horizontalAdvance(fit.shown), c.width);
        if (alignment == Qt::AlignRight) {
            EXPECT_GT(ink.left, 0);
        }
        if (alignment == Qt::AlignLeft && c.drawn != FitCase::Cut) {
            EXPECT_LT(ink.right, c.width - 1);
        }
        delete label;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ResultLabel,
    testing::Values(FitCase{"a short figure", "6", 57, FitCase::Whole},
                    FitCase{"a figure that just fits", "1234567", 57, FitCase::Whole},
                    FitCase{"the minimum integer with a half shrinks", "-2147483648,5", 57, FitCase::Smaller},
                    FitCase{"a loan limit shrinks in its label", "10000000", 41, FitCase::Smaller},
                    FitCase{"fifteen digits shrink in a wide label", "-123456789012345", 73, FitCase::Smaller},
                    FitCase{"capacity next period is cut", "756.666666666667", 57, FitCase::Cut},
                    FitCase{"added machines are cut", "6.66666666666667", 57, FitCase::Cut},
                    FitCase{"a storage cost is cut", "0,333333333333333", 73, FitCase::Cut},
                    FitCase{"an exponent in a tiny label", "-1,23456789012345E+300", 25, FitCase::Cut}),
    common::NameOf<FitCase>);

TEST(ResultLabelLook, AFigureThatFitsIsDrawnAsAnyLabelDrawsIt) {
    const auto window = BlackWindow();
    QLabel* result = AddResultOf(window.get(), 73);
    QLabel* plain = common::AddLabel(window.get(), QStringLiteral("Plain"), QRect(4, 30, 73, 17), QString(), kBlack,
                                     kYellow, Qt::AlignRight);
    for (const char* text : {"", "83.3333", "-4500"}) {
        result->setText(QString::fromLatin1(text));
        plain->setText(QString::fromLatin1(text));
        EXPECT_EQ(result->grab().toImage(), plain->grab().toImage()) << text;
    }
}

TEST(ResultLabelLook, AFigureThatExactlyFillsItsLabelIsDrawnWholeWithoutATooltip) {
    const auto window = BlackWindow();
    QLabel* label = AddResultOf(window.get(), 57);
    const auto* fitting = dynamic_cast<const common::FittingLabel*>(label);
    ASSERT_NE(fitting, nullptr);
    // A figure as wide as a whole number of pixels: a glyph advances by a
    // multiple of 1/64 pixel, so a run of equal digits reaches whole pixels.
    QString text;
    qreal advance = 0;
    for (int length = 1; length <= 64; ++length) {
        text = QString(length, QLatin1Char('8'));
        advance = QFontMetricsF(label->font()).horizontalAdvance(text);
        if (advance == std::floor(advance)) break;
    }
    ASSERT_EQ(advance, std::floor(advance)) << "no run of digits is a whole number of pixels wide";
    label->setText(text);
    const int width = static_cast<int>(advance);

    label->resize(width, 17);
    ASSERT_EQ(label->contentsRect().width(), width);
    common::FittingLabel::Fit fit = fitting->CurrentFit();
    EXPECT_TRUE(fit.whole) << text.size() << " digits, " << width << " pixels";
    EXPECT_EQ(fit.shown, text);
    EXPECT_EQ(fit.font.pointSizeF(), label->font().pointSizeF());
    EXPECT_EQ(fitting->TipText(), "");

    // A pixel narrower, it no longer fits.
    label->resize(width - 1, 17);
    fit = fitting->CurrentFit();
    EXPECT_FALSE(fit.whole);
    EXPECT_EQ(fitting->TipText(), text);
}

TEST(ResultLabelLook, AFigureThatFitsOnlyAtTheFloorIsDrawnThereUncutWithATooltip) {
    const auto window = BlackWindow();
    QLabel* label = AddResultOf(window.get(), 57);
    const auto* fitting = dynamic_cast<const common::FittingLabel*>(label);
    ASSERT_NE(fitting, nullptr);
    const QString text = QStringLiteral("-123456789012345");
    label->setText(text);
    // As wide as the figure at the floor: half a point above it, it is wider.
    QFont floor = label->font();
    floor.setPointSizeF(common::FittingLabel::kFloorPointSize);
    QFont above = label->font();
    above.setPointSizeF(common::FittingLabel::kFloorPointSize + 0.5);
    const int width = static_cast<int>(std::ceil(QFontMetricsF(floor).horizontalAdvance(text)));
    ASSERT_GT(QFontMetricsF(above).horizontalAdvance(text), width);
    ASSERT_GT(label->font().pointSizeF(), above.pointSizeF());
    label->resize(width, 17);
    ASSERT_EQ(label->contentsRect().width(), width);

    const common::FittingLabel::Fit fit = fitting->CurrentFit();
    EXPECT_FALSE(fit.whole);
    EXPECT_EQ(fit.font.pointSizeF(), common::FittingLabel::kFloorPointSize);
    EXPECT_EQ(fit.shown, text) << "no cut";
    EXPECT_EQ(fitting->TipText(), text);
}

TEST(ResultLabelLook, TheTooltipOfAFigureNotDrawnWholeIsTheWholeFigure) {
    const auto window = BlackWindow();
    QLabel* result = AddResultOf(window.get(), 57);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // A figure drawn whole first: a tooltip once shown takes a while to go.
    for (const auto& [text, tip] : {std::pair{"750", ""}, std::pair{"756.666666666667", "756.666666666667"}}) {
        result->setText(QString::fromLatin1(text));
        QHelpEvent hover(QEvent::ToolTip, QPoint(20, 8), result->mapToGlobal(QPoint(20, 8)));
        QApplication::sendEvent(result, &hover);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), QString::fromLatin1(tip)) << text;
    }
    QToolTip::hideText();
}

// A choice narrower than its text draws the text's start and "…", as a
// plain choice would draw that shorter text, and gives the whole text as
// its tooltip; a wide one is drawn as any choice, without a tooltip. Wide
// first: a tooltip once shown takes a while to go.
TEST(CutChoice, ShowsItsTextWholeOrItsStartAndACutWithTheWholeAsTooltip) {
    const QString text = QString::fromUtf8("без превышения предела займа");
    for (const int width : {400, 110}) {
        QWidget window;
        auto* choice = new common::CuttingChoice(&window);
        choice->addItem(text);
        auto* plain = new QComboBox(&window);
        // Neither has the focus nor the pointer over it, which only one
        // would draw.
        choice->setFocusPolicy(Qt::NoFocus);
        plain->setFocusPolicy(Qt::NoFocus);
        choice->setGeometry(0, 40, width, choice->sizeHint().height());
        plain->setGeometry(0, 80, width, choice->height());
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QString shown = choice->ShownText();
        if (width == 400) {
            EXPECT_EQ(shown, text);
        } else {
            ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(text.startsWith(shown.chopped(1))) << shown.toStdString();
            EXPECT_GT(shown.size(), 5) << shown.toStdString();
        }
        plain->addItem(shown);
        EXPECT_EQ(choice->grab().toImage(), plain->grab().toImage()) << width;

        QHelpEvent hover(QEvent::ToolTip, QPoint(20, 8), choice->mapToGlobal(QPoint(20, 8)));
        QApplication::sendEvent(choice, &hover);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), width == 400 ? QString() : text) << width;
    }
    QToolTip::hideText();
}

// A screen reader names a result by its accessible name and reads the
// figure as its value. A result given no name on purpose is named by its
// figure, as any label is by its text.
TEST(ResultLabelAccessibility, IsNamedByItsAccessibleNameOrElseByItsFigure) {
    const auto window = BlackWindow();
    QLabel* named = common::AddResult(window.get(), QStringLiteral("Named"), QRect(4, 4, 57, 17),
                                      QStringLiteral("Выручка"), kBlack, kYellow, Qt::AlignRight);
    QLabel* unnamed = common::AddResult(window.get(), QStringLiteral("Unnamed"), QRect(4, 30, 57, 17), QString(),
                                        kBlack, kYellow, Qt::AlignRight);
    ASSERT_EQ(unnamed->accessibleName(), "");
    for (QLabel* label : {named, unnamed}) label->setText(QStringLiteral("756.666666666667"));
    QAccessibleInterface* withName = QAccessible::queryAccessibleInterface(named);
    QAccessibleInterface* withoutName = QAccessible::queryAccessibleInterface(unnamed);
    ASSERT_NE(withName, nullptr);
    ASSERT_NE(withoutName, nullptr);
    EXPECT_EQ(withName->text(QAccessible::Name), "Выручка");
    EXPECT_EQ(withoutName->text(QAccessible::Name), "756.666666666667");
    for (QAccessibleInterface* accessible : {withName, withoutName}) {
        EXPECT_EQ(accessible->text(QAccessible::Value), "756.666666666667");
        EXPECT_EQ(accessible->text(QAccessible::Description), "");
    }
}

TEST(ResultLabelLook, AShrunkFigureStandsOnTheBaselineOfItsOwnFont) {
    const auto window = BlackWindow();
    QLabel* result = AddResultOf(window.get(), 57);
    QLabel* plain = common::AddLabel(window.get(), QStringLiteral("Plain"), QRect(4, 30, 57, 17), QStringLiteral("7"),
                                     kBlack, kYellow, Qt::AlignRight);
    result->setText(QStringLiteral("756.666666666667"));
    // The lowest row of ink: digits sit on the baseline.
    const auto bottom = [](const QImage& image) {
        for (int y = image.height() - 1; y >= 0; --y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != kBlack) return y;
            }
        }
        return -1;
    };
    EXPECT_EQ(bottom(result->grab().toImage()), bottom(plain->grab().toImage()));
}

struct BoxCase {
    const char* what;
    const char* text;
    bool marked;
    const char* pointTip;  // the tooltip with "." as the decimal separator
    const char* commaTip;  // with ","
};

class MarkedBox : public testing::TestWithParam<BoxCase> {};

TEST_P(MarkedBox, MarksATextNotReadWholeAndSaysWhatWasRead) {
    const BoxCase& c = GetParam();
    for (const bool comma : {false, true}) {
        common::ScopedLocale locale(comma ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c());
        const auto window = BlackWindow();
        QLineEdit* box = common::AddBox(window.get(), QStringLiteral("Box"), QRect(8, 8, 41, 19),
                                        common::BoxColours{kBlack, kYellow});
        QLineEdit plain(window.get());
        plain.setGeometry(8, 40, 41, 19);
        plain.setPalette(box->palette());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

        common::TypeInto(box, QString::fromUtf8(c.text));
        plain.setText(box->text());
        plain.setCursorPosition(box->cursorPosition());
        window->setFocus();  // no cursor in either box
        const auto* input = dynamic_cast<const common::InputBox*>(box);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->marked(), c.marked) << comma;
        EXPECT_EQ(box->toolTip(), QString::fromUtf8(comma ? c.commaTip : c.pointTip)) << comma;

        const QImage image = box->grab().toImage();
        const QPoint mark(box->width() - 3, 2);
        if (c.marked) {
            EXPECT_EQ(image.pixelColor(mark), common::InputBox::MarkColour());
        } else {
            // Exactly as a box without marks draws the same text.
            EXPECT_EQ(image, plain.grab().toImage());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MarkedBox,
    testing::Values(
        BoxCase{"an empty box", "", false, "", ""}, BoxCase{"a number read whole", "750", false, "", ""},
        BoxCase{"a decimal point read whole", "3.5", false, "", ""},
        BoxCase{"spaces are skipped", "1 000", false, "", ""},
        BoxCase{"a decimal comma", "1,5", true, "Прочитано: 1; не учтено: «,5»",
                "Прочитано: 1; не учтено: «,5»\nМеню правой кнопки → «Записать с точкой»: «1.5»"},
        BoxCase{"a unit after the number", "12.5 шт.", true, "Прочитано: 12.5; не учтено: «шт.»",
                "Прочитано: 12,5; не учтено: «шт.»"},
        BoxCase{"no number at all", "abc", true, "Прочитано: 0; не учтено: «abc»", "Прочитано: 0; не учтено: «abc»"},
        BoxCase{"fullwidth digits", "１２", true, "Прочитано: 0; не учтено: «１２»", "Прочитано: 0; не учтено: «１２»"},
        BoxCase{"arabic-indic digits", "٣٤", true, "Прочитано: 0; не учтено: «٣٤»", "Прочитано: 0; не учтено: «٣٤»"},
        BoxCase{"a number wider than the box", "0.3333333333333333", false, "0.3333333333333333",
                "0.3333333333333333"}),
    common::NameOf<BoxCase>);

TEST(MarkedBoxFollows, TheMarkComesAndGoesWithTheText) {
    const auto window = BlackWindow();
    auto* box = dynamic_cast<common::InputBox*>(
        common::AddBox(window.get(), QStringLiteral("Box"), QRect(8, 8, 41, 19), common::BoxColours{kBlack, kYellow}));
    ASSERT_NE(box, nullptr);
    window->show();
    for (const auto& [text, marked] : {std::pair{"1", false}, std::pair{"1,", true}, std::pair{"1,5", true},
                                       std::pair{"1.5", false}, std::pair{"", false}}) {
        common::TypeInto(box, QString::fromUtf8(text));
        EXPECT_EQ(box->marked(), marked) << text;
    }
}

TEST(MarkedBoxFollows, ATagInTheTextIsShownAsTypedNotAsHtml) {
    const auto window = BlackWindow();
    QLineEdit* box =
        common::AddBox(window.get(), QStringLiteral("Box"), QRect(8, 8, 41, 19), common::BoxColours{kBlack, kYellow});
    window->show();
    for (const auto& [text, shown] :
         {std::pair{QStringLiteral("1<b>2</b>"), QStringLiteral("Прочитано: 1; не учтено: «<b>2</b>»")},
          std::pair{QStringLiteral("1&lt;"), QStringLiteral("Прочитано: 1; не учтено: «&lt;»")}}) {
        common::TypeInto(box, text);
        // As a tooltip draws it: as HTML when Qt takes it for HTML.
        const QString tip = box->toolTip();
        QTextDocument drawn;
        if (Qt::mightBeRichText(tip)) {
            drawn.setHtml(tip);
        } else {
            drawn.setPlainText(tip);
        }
        EXPECT_EQ(drawn.toPlainText(), shown) << text.toStdString();
    }
}

// A figure copied from the report in a comma locale: the box reads
// 15032 of «15032,79». Its context menu offers «Записать с точкой», which
// writes «15032.79» as an edit Ctrl+Z takes back, and the mark's tooltip
// says so; a paste of such a figure, by the keys or by the menu, is written
// with "." at once; anything else pastes as it is; and typing is never
// changed under the player's fingers.
class PointWrittenBox : public testing::Test {
protected:
    void SetUp() override {
        window_ = BlackWindow();
        box_ = dynamic_cast<common::InputBox*>(common::AddBox(window_.get(), QStringLiteral("Box"), QRect(8, 8, 80, 19),
                                                              common::BoxColours{kBlack, kYellow}));
        ASSERT_NE(box_, nullptr);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        box_->setFocus();
    }
    QAction* Action(QMenu& menu, const char* name) {
        for (QAction* action : menu.actions()) {
            if (action->objectName() == QString::fromLatin1(name)) return action;
        }
        return nullptr;
    }

    common::ScopedLocale russian_{QLocale(QLocale::Russian, QLocale::Russia)};
    std::unique_ptr<QWidget> window_;
    common::InputBox* box_ = nullptr;
};

TEST_F(PointWrittenBox, IsOfferedInTheMenuAndTheTooltipAndUndone) {
    QTest::keyClicks(box_, QStringLiteral("15032,79"));
    EXPECT_EQ(box_->text(), "15032,79");  // as typed
    EXPECT_TRUE(box_->marked());
    EXPECT_EQ(box_->toolTip(),
              "Прочитано: 15032; не учтено: «,79»\nМеню правой кнопки → «Записать с точкой»: «15032.79»");
    const std::unique_ptr<QMenu> menu(box_->ContextMenu());
    QAction* write = Action(*menu, "WriteWithPoint");
    ASSERT_NE(write, nullptr);
    EXPECT_EQ(write->text(), "Записать с точкой");
    EXPECT_EQ(menu->actions().value(0), write);
    write->trigger();
    EXPECT_EQ(box_->text(), "15032.79");
    EXPECT_FALSE(box_->marked());
    QTest::keyClick(box_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box_->text(), "15032,79");

    // Not offered where it would write nothing: a unit after the number.
    box_->setText(QStringLiteral("12,5 шт"));
    const std::unique_ptr<QMenu> other(box_->ContextMenu());
    EXPECT_EQ(Action(*other, "WriteWithPoint"), nullptr);
    EXPECT_FALSE(box_->toolTip().contains("Записать с точкой"));
}

TEST_F(PointWrittenBox, APastedFigureIsWrittenWithAPointAndAnythingElseAsItIs) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("15032,79"));
    QTest::keyClick(box_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box_->text(), "15032.79");

    box_->clear();
    clipboard->setText(QStringLiteral("12,5 шт"));
    QTest::keyClick(box_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box_->text(), "12,5 шт");

    // Qt's own paste in the menu does the same.
    box_->clear();
    clipboard->setText(QStringLiteral("-16001,5"));
    const std::unique_ptr<QMenu> menu(box_->ContextMenu());
    QAction* paste = Action(*menu, "edit-paste");
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    EXPECT_EQ(box_->text(), "-16001.5");
    clipboard->clear();
}

TEST(OliveButton, IsFilledFlatAndShowsPressAndFocus) {
    const auto window = BlackWindow();
    QPushButton* button = common::AddButton(window.get(), QStringLiteral("Button"), QRect(8, 8, 129, 25),
                                            QStringLiteral("OK"), common::TableColour(common::kOlive));
    auto* other = new QPushButton(window.get());
    other->setGeometry(8, 40, 20, 20);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    other->setFocus();

    const QColor olive(128, 128, 0);
    const QImage normal = button->grab().toImage();
    // The face in the table's colour, left of the caption and inside the
    // place of the focus frame.
    for (const QPoint p : {QPoint(6, 12), QPoint(20, 6), QPoint(120, 18)})
        EXPECT_EQ(normal.pixelColor(p), olive) << p.x();

    button->setDown(true);
    const QImage pressed = button->grab().toImage();
    button->setDown(false);
    EXPECT_NE(pressed, normal);
    EXPECT_NE(pressed.pixelColor(0, 0), normal.pixelColor(0, 0));  // the bevel turns over

    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = button->grab().toImage();
    // A two-pixel frame in the caption's colour, black on olive, all round.
    const int in = common::FaceButton::kFocusInset;
    for (const QPoint p : {QPoint(in, 12), QPoint(in + 1, 12), QPoint(64, in), QPoint(64, in + 1), QPoint(128 - in, 12),
                           QPoint(64, 24 - in)}) {
        EXPECT_EQ(focused.pixelColor(p), kBlack) << p.x() << ',' << p.y();
        EXPECT_EQ(normal.pixelColor(p), olive) << p.x() << ',' << p.y();
    }
}

TEST(Pictures, AreDrawnAtTheDevicePixelRatioNotScaledUp) {
    const QPixmap icon = common::ProgramIcon().pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(icon.devicePixelRatio(), 2.0);
    const QImage sharp = common::TrefoilImage(64).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage drawn = icon.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(1);
    EXPECT_EQ(drawn, sharp);
    // What the test tells apart: a 32-pixel picture blown up is not it.
    EXPECT_NE(common::TrefoilImage(32).scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), sharp);

    QImage sign = common::WarningSignPixmap(32, 2.0).toImage();
    EXPECT_EQ(sign.size(), QSize(64, 64));
    sign.setDevicePixelRatio(1);
    EXPECT_EQ(sign, common::WarningSignPixmap(64).toImage());

    // Every size a desktop asks for, drawn at that size.
    for (const int side : {16, 24, 48, 256}) EXPECT_EQ(common::ProgramIcon().pixmap(side).size(), QSize(side, side));
}

TEST(FaultMessage, TakesTheKeyboardBackWhenItsWindowIsActivated) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        const auto window = BlackWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        common::ShowFaultMessage(window.get(), QStringLiteral("Деление на ноль"));
        const QPointer<QMessageBox> message = common::FaultMessage(window.get());
        ASSERT_NE(message, nullptr);
        // Until the message has settled as the active window: an activation
        // of the window before that would be overtaken by the message's own.
        for (int wait = 0; wait < 100 && QApplication::activeWindow() != message; ++wait) QTest::qWait(10);
        ASSERT_EQ(QApplication::activeWindow(), message.data());
        QTest::qWait(50);

        // A window manager lets a click activate the window under the
        // message: the platform window takes the focus.
        window->windowHandle()->requestActivate();
        QTest::qWait(50);
        EXPECT_EQ(QApplication::activeWindow(), message.data()) << key;
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->window(), message.data());

        QTest::keyClick(QApplication::focusWidget(), key);
        common::Settle();
        EXPECT_TRUE(message.isNull()) << key;
    }
}

TEST(FaultMessage, ItsTextReachesAssistiveTechnology) {
    const auto window = BlackWindow();
    window->show();
    const QString text = QStringLiteral("Переполнение: «Выручка». Проверьте: «Цена»");
    common::ShowFaultMessage(window.get(), text);
    QMessageBox* message = common::FaultMessage(window.get());
    ASSERT_NE(message, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(message);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Ошибка вычисления");
    EXPECT_EQ(accessible->text(QAccessible::Description), text);
    common::DismissFaultMessage(window.get());
}

TEST(QtTexts, AreInRussian) {
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << action->text();
    }
    ASSERT_FALSE(texts.isEmpty());
    // Undo, redo, cut, copy, paste, delete, select all: none in English.
    for (const QString& text : texts) {
        const QString caption = text.section(QLatin1Char('\t'), 0, 0);  // the shortcut after a tab stays Latin
        EXPECT_FALSE(caption.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << text.toStdString();
    }
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), "&Отменить действие");
}

// Qt's file dialog (its own, as the programs show it where the desktop has
// none) in Russian, «Папка» for a folder included, which Qt's translation
// lacks; and every column but the name's as wide as its header and the
// texts in it.
TEST(QtTexts, TheFileDialogIsInRussianWithColumnsWideEnough) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("папка")));
    QFile file(folder.filePath(QStringLiteral("план.zplan")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{}");
    file.close();
    QFileDialog dialog(nullptr, QStringLiteral("Открыть план"), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    // Qt sizes the columns for English samples in the font the dialog is
    // made with; a larger font stands for texts wider than those.
    QFont large = dialog.font();
    large.setPointSize(18);
    dialog.setFont(large);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.show();
    ASSERT_TRUE(loaded.wait(5000));
    common::Settle();
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(tree, nullptr);
    const QModelIndex root = tree->rootIndex();
    // A file's type is the system's description of its media type, in the
    // system's language.
    EXPECT_EQ(model->index(model->index(folder.filePath(QStringLiteral("папка"))).row(), 2, root).data().toString(),
              "Папка");
    // As wide as the header's own measure of its title (its margins and
    // sort mark included) and the view's of the texts below it.
    QHeaderView* header = tree->header();
    const QAbstractItemView* view = tree;
    for (int column = 1; column < header->count(); ++column) {
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        EXPECT_FALSE(title.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << title.toStdString();
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << title.toStdString();
        EXPECT_GE(header->sectionSize(column), view->sizeHintForColumn(column)) << title.toStdString();
    }
    dialog.close();
}

TEST(Menu, ALeadingSeparatorIsDrawn) {
    QMenu menu;
    common::ShowSeparators(&menu);
    QAction* line = menu.addSeparator();
    menu.addAction(QStringLiteral("Выход"));
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QRect place = menu.actionGeometry(line);
    const QImage image = menu.grab().toImage();
    const QColor background = image.pixelColor(place.center().x(), place.bottom() + 4);  // inside the item below
    // A row of the separator's place, below the menu's border, holds a line
    // across the middle of the menu.
    bool drawn = false;
    for (int y = std::max(place.top(), 1); y <= place.bottom(); ++y) {
        drawn = drawn || image.pixelColor(place.center().x(), y) != background;
    }
    EXPECT_TRUE(drawn);
    menu.close();
}

// Qt measures a box's whole text each time it draws it, and the cursor's
// blink draws it twice a second: in the planner a focused box of a million
// characters cost a quarter of a core while nothing happened. Such a box
// holds its cursor steady.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST(LongBox, AFocusedBoxOfAMillionCharactersLeavesItsWindowIdle) {
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    ASSERT_GT(flashTime, 0) << "the cursor blinks on this platform";
    const auto window = BlackWindow();
    QLineEdit* longBox = common::AddBox(window.get(), QStringLiteral("Long"), QRect(8, 8, 41, 19), std::nullopt);
    QLineEdit* shortBox = common::AddBox(window.get(), QStringLiteral("Short"), QRect(8, 40, 41, 19), std::nullopt);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    shortBox->setFocus();
    {
        // A box of an ordinary text blinks, as any box does.
        common::PaintCounter counter(shortBox);
        QTest::qWait(1600);
        EXPECT_GE(counter.paints, 2);
    }
    longBox->setText(QString(1000000, QLatin1Char('7')));
    longBox->setFocus();
    longBox->repaint();  // what the change draws, before the window is left alone
    {
        common::PaintCounter counter(longBox);
        const double before = CpuSeconds();
        QTest::qWait(1600);
        EXPECT_EQ(counter.paints, 0);
        EXPECT_LT(CpuSeconds() - before, 0.2);
    }
    EXPECT_EQ(longBox->toolTip().remove(QLatin1Char('\n')),
              QString(common::kTipCharacters, QLatin1Char('7')) + QChar(0x2026))
        << "the first characters and a cut";
    // The blink's pace is the program's: it comes back when the focus goes
    // and when the text is short again.
    shortBox->setFocus();
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);
    longBox->setFocus();
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    longBox->setText("7");
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);
    longBox->setText(QString(1000000, QLatin1Char('7')));
    longBox->clearFocus();
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);
}

}  // namespace
