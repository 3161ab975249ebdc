// «Подбор значения…»: opened from the planner's menu and from the sweep's
// tab; the value found meets the target and the value one precision
// further in does not, each checked against a fresh report; where nothing
// in the range meets it, or «равно» has no exact value, it says so with
// the closest and the two values around; «Подставить» writes the value
// into the box through the plan; a precision that is no positive number is
// refused.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QThreadPool>

#include <string>

#include "common/case_names/case_names.h"
#include "common/text/decimal_separator.h"
#include "planner/season/projection.h"
#include "planner/window/seek_dialog.h"
#include "planner/window/tests/variants_fixture.h"

namespace {

using common::Child;
using planner::Box;
using planner::Figure;
using planner::SeekResult;
using trial_test::With;
using trial_test::WorkedExample;

double NumberOf(std::string text) {
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    return std::stod(text);
}

// The net profit of a fresh report of the worked example at a production.
double Profit(double production) {
    return NumberOf(
        planner::EvaluateVariant(With(WorkedExample(), Box::Production, planner::SweepValueText(production)),
                                 common::DecimalSeparator())
            .Text(Figure::NetProfit));
}

class Seeks : public VariantsFixture {
protected:
    void SetUp() override {
        VariantsFixture::SetUp();
        planner().document().SetBoxes(WorkedExample());
        Child<QAction>(&planner(), "SeekValue")->trigger();
        dialog_ = qobject_cast<planner::SeekDialog*>(planner().seekDialog());
        ASSERT_NE(dialog_, nullptr);
    }
    planner::SeekDialog& Dialog() { return *dialog_; }
    template <class T>
    T* Control(const char* name) {
        return Child<T>(dialog_, name);
    }

    // Production from 0 to 1000 against the net profit, the relation as
    // the form lists them (не меньше, не больше, равно), the smallest or
    // the largest; waits for the answer.
    const SeekResult& Seek(int relation, const QString& target, bool largest, const QString& precision = {},
                           const QString& periods = QStringLiteral("1")) {
        Control<QComboBox>("SeekBox")->setCurrentIndex(planner::Number(Box::Production) - 1);
        Control<QComboBox>("SeekFigure")->setCurrentText(QStringLiteral("Чистая прибыль"));
        Control<QComboBox>("SeekRelation")->setCurrentIndex(relation);
        Control<QLineEdit>("SeekTarget")->setText(target);
        Control<QLineEdit>("SeekFrom")->setText(QStringLiteral("0"));
        Control<QLineEdit>("SeekTo")->setText(QStringLiteral("1000"));
        Control<QLineEdit>("SeekPrecision")->setText(precision);
        Control<QComboBox>("SeekWhich")->setCurrentIndex(largest ? 1 : 0);
        Control<QLineEdit>("SeekPeriods")->setText(periods);
        QSignalSpy answered(dialog_, &planner::SeekDialog::answered);
        Control<QPushButton>("SeekRun")->click();
        EXPECT_TRUE(answered.wait(20000));
        return *Dialog().result();
    }

private:
    planner::SeekDialog* dialog_ = nullptr;
};

// The form's controls in the order of the focus chain, which Tab follows
// (and in which they are the dialog's children), each where it stands.
TEST_F(Seeks, LayTheirFormOutAsEver) {
    QWidget* dialog = &Dialog();
    QStringList controls;
    for (QWidget* w = dialog->nextInFocusChain(); w != dialog; w = w->nextInFocusChain()) {
        if (w->parentWidget() == dialog) controls << Described(dialog, w);
    }
    const QStringList expected = {
        "QLabel  «Поле» line 0 grid 0,0 1×1",
        "QComboBox SeekBox «Поле» line 0 grid 0,1 1×3",
        "QLabel  «Показатель» line 0 grid 1,0 1×1",
        "QComboBox SeekFigure «Показатель» line 0 grid 1,1 1×3",
        "QLabel  «Цель» line 0 grid 2,0 1×1",
        "QComboBox SeekRelation «Цель» line 0 grid 2,1 1×1",
        "QLineEdit SeekTarget «Цель» line 0 grid 2,2 1×1",
        "QLabel  «Искать от» line 0 grid 3,0 1×1",
        "QLineEdit SeekFrom «Искать от» line 0 grid 3,1 1×1",
        "QLabel  «до» line 0 grid 3,2 1×1",
        "QLineEdit SeekTo «до» line 0 grid 3,3 1×1",
        "QLabel  «Точность» line 0 grid 4,0 1×1",
        "QLineEdit SeekPrecision «Точность» line 0 grid 4,1 1×1",
        "QLabel  «Значение поля» line 0 grid 5,0 1×1",
        "QComboBox SeekWhich «Значение поля» line 0 grid 5,1 1×3",
        "QLabel  «Периодов вперёд» line 0 grid 6,0 1×1",
        "QLineEdit SeekPeriods «Периодов вперёд» line 0 grid 6,1 1×1",
        "QLabel SeekAnswer «» line 1",
        "QPushButton SeekRun «Подобрать» line 2 bar 0 stretch 0",
        "QPushButton SeekCancel «Отмена» line 2 bar 1 stretch 0",
        "QPushButton SeekApply «Подставить» line 2 bar 2 stretch 0",
        "QPushButton SeekClose «Закрыть» line 2 bar 3 stretch 0",
    };
    EXPECT_EQ(controls, expected);
}

// The profit rises from 2846 at 300 to its highest near 620 and falls
// after: the smallest production at which it is at least 7000 holds and
// one less does not; the largest, to half a unit, holds and half a unit
// more does not.
TEST_F(Seeks, FindTheEndValueThatMeetsTheTargetBesideOneThatDoesNot) {
    const double target = 7000;
    ASSERT_LT(Profit(300), target);
    const SeekResult& least = Seek(0, QStringLiteral("7000"), false);
    ASSERT_EQ(least.kind, SeekResult::Kind::Found);
    const double smallest = least.found.value;
    EXPECT_GT(smallest, 300);
    EXPECT_GE(Profit(smallest), target);
    EXPECT_LT(Profit(smallest - 1), target);
    EXPECT_EQ(NumberOf(least.found.figure), Profit(smallest));
    EXPECT_TRUE(Control<QLabel>("SeekAnswer")->text().startsWith(QStringLiteral("Наименьшее значение «Производство»")))
        << Control<QLabel>("SeekAnswer")->text().toStdString();

    const QString half = QString::fromStdString("0" + common::DecimalSeparator() + "5");
    const SeekResult& most = Seek(0, QStringLiteral("7000"), true, half);
    ASSERT_EQ(most.kind, SeekResult::Kind::Found);
    const double largest = most.found.value;
    EXPECT_GT(largest, smallest);
    EXPECT_LT(largest, 1000);
    EXPECT_GE(Profit(largest), target);
    EXPECT_LT(Profit(largest + 0.5), target);
}

// Nothing in the range meets a target beyond reach: it says so and shows
// the closest the figure came; nothing is there to put into the box.
TEST_F(Seeks, SayWhenNothingMeetsTheTargetAndShowTheClosest) {
    const SeekResult& result = Seek(0, QStringLiteral("99999999"), false);
    ASSERT_EQ(result.kind, SeekResult::Kind::Nowhere);
    double highest = -1e300;
    for (int production = 0; production <= 1000; ++production) highest = std::max(highest, Profit(production));
    EXPECT_EQ(NumberOf(result.closest.figure), highest);
    EXPECT_TRUE(Control<QLabel>("SeekAnswer")
                    ->text()
                    .startsWith(QStringLiteral(
                        "Условие «Чистая прибыль» не меньше 99999999 не выполняется ни при одном значении от 0 до "
                        "1000. Ближе всего: «Производство» = ")))
        << Control<QLabel>("SeekAnswer")->text().toStdString();
    EXPECT_FALSE(Control<QPushButton>("SeekApply")->isEnabled());
}

// The profit is written in hundredths: a target of thousandths between two
// neighbouring values is never met exactly, and the two values around it
// are shown, the figure below the target at one and above it at the other.
TEST_F(Seeks, SayWhenNoValueGivesTheTargetExactlyAndShowTheTwoAround) {
    const double target = (Profit(300) + Profit(301)) / 2 + 0.001;
    const SeekResult& result = Seek(2, QString::number(target, 'f', 3), false);
    ASSERT_EQ(result.kind, SeekResult::Kind::NoExactValue);
    const double below = NumberOf(result.below.figure), above = NumberOf(result.above.figure);
    EXPECT_TRUE((below < target && target < above) || (above < target && target < below));
    EXPECT_EQ(below, Profit(result.below.value));
    EXPECT_EQ(above, Profit(result.above.value));
    EXPECT_LE(std::abs(result.above.value - result.below.value), 1.0);
    EXPECT_TRUE(Control<QLabel>("SeekAnswer")
                    ->text()
                    .startsWith(QStringLiteral("Ни при одном значении от 0 до 1000 показатель не равен цели точно")));
}

// «Подставить» writes the value found into the planner's box, as the
// report reads it back exactly, as an edit the box's undo takes back.
TEST_F(Seeks, PutTheValueFoundIntoTheBox) {
    const SeekResult& result = Seek(0, QStringLiteral("7000"), false);
    ASSERT_EQ(result.kind, SeekResult::Kind::Found);
    ASSERT_TRUE(Control<QPushButton>("SeekApply")->isEnabled());
    Control<QPushButton>("SeekApply")->click();
    const QString written = QString::fromStdString(planner::SweepValueText(result.found.value));
    EXPECT_EQ(planner().document().boxes()[planner::Number(Box::Production)], written);
    QLineEdit* box = planner().controls().BoxFor(Box::Production);
    EXPECT_EQ(box->text(), written);
    // An edit of the box like typing: its undo takes it back, in the plan too.
    ASSERT_TRUE(box->isUndoAvailable());
    box->undo();
    EXPECT_EQ(box->text(), QString::fromUtf8(WorkedExample()[common::Slot(Box::Production)].c_str()));
    EXPECT_EQ(planner().document().boxes()[planner::Number(Box::Production)], box->text());
    // A changed form has no answer to put in.
    Control<QLineEdit>("SeekTarget")->setText(QStringLiteral("1"));
    QTest::keyClick(Control<QLineEdit>("SeekTarget"), Qt::Key_0);
    EXPECT_FALSE(Control<QPushButton>("SeekApply")->isEnabled());
}

// «Отмена» drops the seek running, and a seek asked again supersedes the
// one before: neither's answer is ever shown, even once its thread ends.
TEST_F(Seeks, ShowNeitherACancelledNorASupersededSeek) {
    const auto allEnded = [this] {
        return QThreadPool::globalInstance()->waitForDone(20000) &&
               QTest::qWaitFor([this] { return Dialog().findChildren<QFutureWatcherBase*>().isEmpty(); }, 10000);
    };
    Control<QLineEdit>("SeekTarget")->setText(QStringLiteral("7000"));
    QSignalSpy answered(&Dialog(), &planner::SeekDialog::answered);
    Control<QPushButton>("SeekRun")->click();
    Control<QPushButton>("SeekCancel")->click();
    EXPECT_FALSE(Dialog().busy());
    ASSERT_TRUE(allEnded());
    EXPECT_EQ(answered.size(), 0);
    EXPECT_FALSE(Dialog().result().has_value());
    EXPECT_EQ(Control<QLabel>("SeekAnswer")->text(), QStringLiteral("Подбор отменён."));
    EXPECT_FALSE(Control<QPushButton>("SeekApply")->isEnabled());

    // The largest asked first, the smallest then: only the smallest shows.
    Control<QComboBox>("SeekWhich")->setCurrentIndex(1);
    Control<QPushButton>("SeekRun")->click();
    Control<QComboBox>("SeekWhich")->setCurrentIndex(0);
    Control<QPushButton>("SeekRun")->click();
    ASSERT_TRUE(answered.wait(20000));
    ASSERT_TRUE(allEnded());
    common::Settle();
    EXPECT_EQ(answered.size(), 1);
    EXPECT_TRUE(Control<QLabel>("SeekAnswer")->text().startsWith(QStringLiteral("Наименьшее значение «Производство»")))
        << Control<QLabel>("SeekAnswer")->text().toStdString();
}

TEST_F(Seeks, RefuseAPrecisionThatIsNoPositiveNumber) {
    Control<QLineEdit>("SeekPrecision")->setText(QStringLiteral("0"));
    Control<QPushButton>("SeekRun")->click();
    common::Settle();
    auto* message = Dialog().findChild<QMessageBox*>("SeekMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(
        message->text(),
        QStringLiteral("«Точность»: «0» — не положительное число. Введите точность больше нуля, например 1 или 0,01."));
    message->button(QMessageBox::Ok)->click();
    common::Settle();
    EXPECT_FALSE(Dialog().busy());
    EXPECT_FALSE(Dialog().result().has_value());
}

// The net profit of the second period of the projection of the worked
// example as a season's third period, at a production.
double ProfitTwoPeriodsOut(const planner::BoxTexts& base, double production) {
    const planner::Projection projection = planner::Project(
        With(base, Box::Production, planner::SweepValueText(production)), 2, common::DecimalSeparator());
    EXPECT_EQ(projection.periods.size(), 2u);
    return NumberOf(projection.periods.back().evaluation.Text(Figure::NetProfit));
}

// Two periods out, the value found meets the target in the second period
// of its projection and one less does not there; the open period's profit
// says otherwise at that value, so a seek of the open period shows here.
TEST_F(Seeks, FindTheValueThatMeetsTheTargetTwoPeriodsOut) {
    const planner::BoxTexts base = With(With(WorkedExample(), Box::PeriodNumber, "3"), Box::PeriodZeroProfit, "1000");
    planner().document().SetBoxes(base);
    // The profit two periods out falls from its height at no production:
    // the smallest production at which it is at most that at 600.
    const double target = ProfitTwoPeriodsOut(base, 600);
    ASSERT_GT(ProfitTwoPeriodsOut(base, 0), target);
    const QString typed = QString::fromStdString(planner::SweepValueText(target));
    const SeekResult& found = Seek(1, typed, false, {}, QStringLiteral("2"));
    ASSERT_EQ(found.kind, SeekResult::Kind::Found);
    const double value = found.found.value;
    EXPECT_LE(ProfitTwoPeriodsOut(base, value), target);
    EXPECT_GT(ProfitTwoPeriodsOut(base, value - 1), target);
    const auto openProfit = [&](double production) {
        return NumberOf(planner::EvaluateVariant(With(base, Box::Production, planner::SweepValueText(production)),
                                                 common::DecimalSeparator())
                            .Text(Figure::NetProfit));
    };
    EXPECT_FALSE(openProfit(value) <= target && openProfit(value - 1) > target)
        << "the open period would give the same answer";
    EXPECT_TRUE(Control<QLabel>("SeekAnswer")->text().startsWith(QStringLiteral("Через 2 периода: ")))
        << Control<QLabel>("SeekAnswer")->text().toStdString();
}

// A value found whose projection broke the loan limit on the way says so,
// naming the period: the worked example three periods out has loans of
// 25000 only over the ceiling.
TEST_F(Seeks, MarkAValueFoundWhoseProjectionBrokeTheLimitOnTheWay) {
    const planner::BoxTexts base = With(With(WorkedExample(), Box::PeriodNumber, "3"), Box::PeriodZeroProfit, "1000");
    planner().document().SetBoxes(base);
    Control<QComboBox>("SeekBox")->setCurrentIndex(planner::Number(Box::Production) - 1);
    Control<QComboBox>("SeekFigure")->setCurrentText(QStringLiteral("Займы"));
    Control<QComboBox>("SeekRelation")->setCurrentIndex(0);
    Control<QLineEdit>("SeekTarget")->setText(QStringLiteral("25000"));
    Control<QLineEdit>("SeekFrom")->setText(QStringLiteral("0"));
    Control<QLineEdit>("SeekTo")->setText(QStringLiteral("1000"));
    Control<QLineEdit>("SeekPeriods")->setText(QStringLiteral("3"));
    QSignalSpy answered(&Dialog(), &planner::SeekDialog::answered);
    Control<QPushButton>("SeekRun")->click();
    ASSERT_TRUE(answered.wait(20000));
    ASSERT_EQ(Dialog().result()->kind, SeekResult::Kind::Found);
    const planner::Projection projection =
        planner::Project(With(base, Box::Production, planner::SweepValueText(Dialog().result()->found.value)), 3,
                         common::DecimalSeparator());
    ASSERT_TRUE(projection.firstOverLimit.has_value());
    const QString answer = Control<QLabel>("SeekAnswer")->text();
    EXPECT_TRUE(answer.startsWith(QStringLiteral("Через 3 периода: "))) << answer.toStdString();
    EXPECT_TRUE(
        answer.endsWith(QStringLiteral(" (предел займа превышен в периоде %1)").arg(*projection.firstOverLimit + 1)))
        << answer.toStdString();
}

// Periods out that are no whole number from 1 to 50 are refused, and no
// seek runs.
TEST_F(Seeks, RefusePeriodsOutThatAreNoWholeNumberFromOneToFifty) {
    for (const char* typed : {"0", "51", "1,5", "пять"}) {
        SCOPED_TRACE(typed);
        Control<QLineEdit>("SeekPeriods")->setText(QString::fromUtf8(typed));
        EXPECT_EQ(MessageOnPressing(Control<QPushButton>("SeekRun"), &Dialog(), "SeekMessage"),
                  QStringLiteral("«Периодов вперёд»: «%1» — не целое число от 1 до 50. Введите, "
                                 "например, 3: показатели третьего периода.")
                      .arg(QString::fromUtf8(typed)));
        EXPECT_FALSE(Dialog().busy());
        EXPECT_FALSE(Dialog().result().has_value());
    }
}

// From the sweep's tab the dialog starts with the sweep's box, range and
// charted figure.
TEST_F(Seeks, OpenFromTheSweepWithItsBoxAndRange) {
    Window().tabs()->setCurrentWidget(Window().sweep());
    Child<QComboBox>(Window().sweep(), "SweepBox")->setCurrentIndex(planner::Number(Box::Marketing) - 1);
    Child<QLineEdit>(Window().sweep(), "SweepFirst")->setText(QStringLiteral("100"));
    Child<QLineEdit>(Window().sweep(), "SweepLast")->setText(QStringLiteral("900"));
    Child<QPushButton>(Window().sweep(), "SeekValue")->click();
    QWidget* dialog = Window().sweep()->seekDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Child<QComboBox>(dialog, "SeekBox")->currentIndex(), planner::Number(Box::Marketing) - 1);
    EXPECT_EQ(Child<QLineEdit>(dialog, "SeekFrom")->text(), QStringLiteral("100"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "SeekTo")->text(), QStringLiteral("900"));
    EXPECT_EQ(Child<QComboBox>(dialog, "SeekFigure")->currentText(), QStringLiteral("Чистая прибыль"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "SeekPeriods")->text(), QStringLiteral("1"));
}

}  // namespace
