// The planner's figures as the user sees them: long numbers shrink or show a
// leading cut, never lose characters unseen; the boxes mark what is not
// read; screen readers hear what each result is; the menu draws its
// separator.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "common/case_names/case_names.h"
#include "common/window/readable_controls.h"
#include "planner/window/tests/planner_fixture.h"

namespace {

using planner::Boxes;
using planner::kResults;
using planner::kWorkedExample;

struct LongPlan {
    const char* what;
    Boxes changes;  // to the worked example
    int label;      // the result the change made too wide before
    const char* caption;
};

// The ink columns of a label's own rendering, from the left.
int FirstInkColumn(const QImage& image) {
    const QColor background = image.pixelColor(0, 0);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != background) return x;
        }
    }
    return -1;
}

class LongNumbers : public PlannerFixture, public testing::WithParamInterface<LongPlan> {};

TEST_P(LongNumbers, EveryResultShowsItsEndsOrALeadingCut) {
    const LongPlan& plan = GetParam();
    Boxes boxes = kWorkedExample;
    for (const auto& [n, text] : plan.changes) boxes[n] = text;
    boxes[25] = QStringLiteral("1000");
    boxes[26] = QStringLiteral("500");
    boxes[27] = QStringLiteral("3");
    for (const auto& [n, text] : boxes) Box(n)->setText(text);
    Button("Command2")->click();
    closeLoanLimitWindow();
    common::DismissFaultMessage(window());
    Button("Command4")->click();
    common::DismissFaultMessage(window());
    EXPECT_EQ(Shown(plan.label), QString::fromUtf8(plan.caption));  // the caption itself is whole

    for (const int n : kResults) {
        auto* label = dynamic_cast<common::FittingLabel*>(window()->controls().label[n]);
        ASSERT_NE(label, nullptr) << n;
        const QString text = label->text();
        if (text.isEmpty()) continue;
        const common::FittingLabel::Fit fit = label->CurrentFit();
        const QString where = QStringLiteral("Label%1 \"%2\" drawn as \"%3\"").arg(n).arg(text, fit.shown);
        if (fit.shown != text) {
            EXPECT_TRUE(fit.shown.startsWith(QChar(0x2026)) && text.endsWith(fit.shown.mid(1))) << where.toStdString();
            EXPECT_EQ(label->TipText(), text) << where.toStdString();
        }
        // Read from the rendering: a right-aligned figure wider than its
        // label would start left of it, its first characters unseen.
        if (label->alignment() & Qt::AlignRight) {
            EXPECT_GT(FirstInkColumn(label->grab().toImage()), 0) << where.toStdString();
        }
    }
    const auto* changed = dynamic_cast<const common::FittingLabel*>(window()->controls().label[plan.label]);
    EXPECT_FALSE(changed->CurrentFit().whole) << "the plan no longer needs a smaller size or a cut";
}

INSTANTIATE_TEST_SUITE_P(
    Plans, LongNumbers,
    testing::Values(LongPlan{"a machine cost of 300", {{24, "300"}}, 64, "756.666666666667"},
                    LongPlan{"a machine cost of 300 adds machines", {{24, "300"}}, 61, "6.66666666666667"},
                    LongPlan{"a storage cost of a third", {{21, "0.3333333333333333"}}, 33, "-16.6666666666667"},
                    // The report stops at an overflow further down; the echo
                    // is written before it.
                    LongPlan{
                        "a marketing of the minimum integer and a half", {{5, "-2147483648.5"}}, 7, "-2147483648.5"},
                    LongPlan{"a loan limit of ten million", {{10, "10000000"}}, 76, "10000000"}),
    [](const testing::TestParamInfo<LongPlan>& row) { return common::TestName(row.param.what); });

struct Named {
    int label;
    const char* name;
};

class ResultNames : public PlannerFixture {};

TEST_F(ResultNames, EveryResultIsNamedAfterItsReportLine) {
    for (const Named& n :
         {Named{9, "Выручка"}, Named{19, "Маркетинг (прибыль и убытки)"}, Named{7, "Маркетинг (решения)"},
          Named{25, "На складе (баланс)"}, Named{55, "На складе (заказы и склад)"},
          Named{57, "Полная мощность: деньги"}, Named{58, "Полная мощность: единицы"},
          Named{60, "Доп. вложения: деньги"}, Named{61, "Доп. вложения: единицы"},
          Named{63, "Мощность сл. пер.: деньги"}, Named{64, "Мощность сл. пер.: единицы"},
          Named{66, "Использование мощности"}, Named{76, "Предел займа (осн)"}, Named{109, "РИФ"}}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window()->controls().label[n.label]);
        ASSERT_NE(accessible, nullptr) << n.label;
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(n.name)) << n.label;
    }
    // Every result has a name, and no two share one.
    QStringList names;
    for (const int n : kResults) {
        const QString name =
            QAccessible::queryAccessibleInterface(window()->controls().label[n])->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << n;
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names << name;
    }
    // The figure is the result's value, whole however it is drawn.
    window()->controls().label[64]->setText(QStringLiteral("756.666666666667"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window()->controls().label[64])->text(QAccessible::Value),
              "756.666666666667");
    // A box is announced by its caption, its text as its value.
    Box(3)->setText(QStringLiteral("50"));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Box(3));
    EXPECT_EQ(box->text(QAccessible::Name), "Цена");
    EXPECT_EQ(box->text(QAccessible::Value), "50");
}

class PlannerBoxes : public PlannerFixture {};

TEST_F(PlannerBoxes, MarkWhatTheReportDoesNotRead) {
    common::ScopedLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    common::TypeInto(Box(3), QStringLiteral("1,5"));
    common::TypeInto(Box(4), QStringLiteral("600"));
    EXPECT_TRUE(dynamic_cast<common::InputBox*>(Box(3))->marked());
    EXPECT_EQ(Box(3)->toolTip(), "Прочитано: 1; не учтено: «,5»");
    EXPECT_FALSE(dynamic_cast<common::InputBox*>(Box(4))->marked());
    EXPECT_EQ(Box(4)->toolTip(), "");
    // The price echo shows what the report read.
    Button("Command2")->click();
    closeLoanLimitWindow();
    common::DismissFaultMessage(window());
    EXPECT_EQ(Shown(3), "1");
}

TEST_F(PlannerBoxes, TheFileMenuDrawsItsLeadingSeparatorAboveExit) {
    QMenu* file = common::Child<QMenu>(window(), "File");
    file->popup(window()->mapToGlobal(QPoint(0, window()->menuBar()->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    QAction* line = common::Child<QAction>(window(), "line");
    QAction* exit = common::Child<QAction>(window(), "Exit");
    const QRect linePlace = file->actionGeometry(line);
    EXPECT_LE(linePlace.bottom(), file->actionGeometry(exit).top());
    const QImage image = file->grab().toImage();
    const int x = linePlace.center().x();
    const QColor background = image.pixelColor(x, file->actionGeometry(exit).bottom() - 1);
    int drawnRows = 0;
    for (int y = std::max(linePlace.top(), 1); y <= linePlace.bottom(); ++y)
        drawnRows += image.pixelColor(x, y) != background;
    EXPECT_GE(drawnRows, 1);
    file->close();
}

}  // namespace
