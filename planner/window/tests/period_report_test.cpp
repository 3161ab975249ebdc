#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <map>
#include <ostream>
#include <vector>

#include "common/case_names/case_names.h"
#include "common/widget_test/random_box_texts.h"
#include "common/widget_test/widget_test.h"
#include "planner/window/tests/planner_fixture.h"

namespace {

using planner::Box;
using planner::Boxes;
using planner::Figure;
using planner::kWorkedExample;
using Captions = std::map<Figure, QString>;

// The report's figures are tested on the sheet; these tests drive the
// window: its boxes go in, the captions, the loan-limit window and the fault
// message come out.

Boxes With(Boxes boxes, const Boxes& changes) {
    for (const auto& [box, text] : changes) boxes[box] = text;
    return boxes;
}

class PeriodReport : public PlannerFixture {
protected:
    // Types the boxes into the report's boxes, Text1 to Text24, the others
    // emptied, and clicks "Рассчитать".
    void Calculate(const Boxes& boxes) {
        for (const Box box : planner::kReportBoxes) {
            const auto it = boxes.find(box);
            BoxFor(box)->setText(it == boxes.end() ? QString() : it->second);
        }
        QTest::mouseClick(Button("Command2"), Qt::LeftButton);
    }
    void ExpectCaptions(const Captions& expected) {
        for (const auto& [figure, text] : expected)
            EXPECT_EQ(Shown(figure), text) << "Label" << planner::Number(figure);
    }
};

TEST_F(PeriodReport, WorkedExampleToTheDigit) {
    Calculate(kWorkedExample);
    for (const auto& [figure, text] : planner::kWorkedExampleFigures) {
        EXPECT_EQ(Shown(figure), QString::fromLatin1(text)) << "Label" << planner::Number(figure);
    }
    // The form-level values the window keeps are the run's.
    EXPECT_EQ(values().UnitCost.count, 250000);
    EXPECT_EQ(values().GrossIncome, 16499);
    EXPECT_EQ(values().StockValue, 1000);
    EXPECT_EQ(FaultText(), "");
    EXPECT_EQ(loanLimitWarning(), nullptr);
}

TEST_F(PeriodReport, LoansAboveTheCeilingAreShownAndOpenTheErrorWindow) {
    Calculate(kWorkedExample);
    ASSERT_EQ(Shown(Figure::Loans), "7600");
    Calculate(With(kWorkedExample, {{Box::Loans, "12410.5"}}));
    // The totals below count these loans, so the line shows them too.
    EXPECT_EQ(Shown(Figure::Loans), "15010.5");
    ASSERT_NE(loanLimitWarning(), nullptr);
    EXPECT_TRUE(loanLimitWarning()->isVisible());
    EXPECT_EQ(Shown(Figure::CapitalInvestment), "22000");
    // A plan within the limits leaves the open window open.
    Calculate(kWorkedExample);
    EXPECT_EQ(Shown(Figure::Loans), "7600");
    EXPECT_NE(loanLimitWarning(), nullptr);
    closeLoanLimitWindow();
    // At the ceiling no window opens.
    Calculate(With(kWorkedExample, {{Box::Loans, "12410"}}));
    EXPECT_EQ(Shown(Figure::Loans), "15010");
    EXPECT_EQ(loanLimitWarning(), nullptr);
}

// The loans say in their tooltip how far they stand from the ceiling of
// 10000 + 5000 + 10 the report tested them against: 7600 leave 7410; loans
// of 15042,79 are over it by 32,79, written with the locale's comma and
// exact (the doubles differ by 32.79000000000087). A fault before the
// loans and a reset empty it.
TEST_F(PeriodReport, LoansTellTheirHeadroomInTheirTooltip) {
    Calculate(kWorkedExample);
    EXPECT_EQ(LabelFor(Figure::Loans)->toolTip(), "Предел займа 15010; запас 7410");
    // A fault before the loans leaves no headroom to tell.
    Calculate(With(kWorkedExample, {{Box::Firms, "0"}}));
    EXPECT_EQ(Shown(Figure::Loans), "");
    EXPECT_EQ(LabelFor(Figure::Loans)->toolTip(), "");
    common::DismissFaultMessage(window());
    {
        common::ScopedLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
        Calculate(With(kWorkedExample, {{Box::Loans, "12442.79"}}));
        EXPECT_EQ(Shown(Figure::Loans), "15042,79");
        EXPECT_EQ(LabelFor(Figure::Loans)->toolTip(), "Предел займа 15010; превышен на 32,79");
        closeLoanLimitWindow();
    }
    QTest::mouseClick(Button("Command3"), Qt::LeftButton);
    EXPECT_EQ(LabelFor(Figure::Loans)->toolTip(), "");
}

TEST_F(PeriodReport, CommaLocaleWritesAndReadsBackCommas) {
    common::ScopedLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    Calculate(With(kWorkedExample, {{Box::Price, "0.5"}, {Box::ExpectedSales, "25"}}));
    EXPECT_EQ(Shown(Figure::Revenue), "12,5");
    // 12,5 read back, less a cost of sales of 25 x 25, less 1.
    EXPECT_EQ(Shown(Figure::GrossIncome), "-613,5");
    EXPECT_EQ(values().GrossIncome, -614);
    EXPECT_EQ(FaultText(), "");
}

TEST_F(PeriodReport, HexadecimalLeadingZerosDoNotWidenTheNumber) {
    Calculate(With(kWorkedExample, {{Box::Price, "&H000000032"}, {Box::Marketing, "&H00000000BB8"}}));
    EXPECT_EQ(Shown(Figure::PriceEcho), "50");
    EXPECT_EQ(Shown(Figure::MarketingEcho), "3000");
    EXPECT_EQ(Shown(Figure::Revenue), "32500");
    EXPECT_EQ(FaultText(), "");
    Calculate(With(kWorkedExample, {{Box::Price, "&H123456789"}}));
    EXPECT_EQ(FaultText(), "Переполнение: «Цена». Проверьте: «Цена»");
}

struct FaultCase {
    const char* what;
    Boxes boxes;
    const char* message;
    Figure lastWritten;           // a result the click wrote before the fault
    std::vector<Figure> emptied;  // results the click had not reached
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class PeriodReportFaults : public PeriodReport, public testing::WithParamInterface<FaultCase> {};

TEST_P(PeriodReportFaults, NameTheLineAndTheBoxesAndEmptyWhatWasNotReached) {
    const FaultCase& c = GetParam();
    Calculate(kWorkedExample);  // every result shows a figure of an earlier plan
    const planner::FormValues before = values();
    Calculate(c.boxes);
    EXPECT_EQ(FaultText(), c.message);
    EXPECT_NE(Shown(c.lastWritten), "") << "Label" << planner::Number(c.lastWritten);
    for (const Figure figure : c.emptied) EXPECT_EQ(Shown(figure), "") << "Label" << planner::Number(figure);
    for (const auto& [box, text] : c.boxes) EXPECT_EQ(BoxFor(box)->text(), text) << "Text" << planner::Number(box);
    EXPECT_EQ(values().RifValue, before.RifValue);
    common::DismissFaultMessage(window());
    EXPECT_TRUE(window()->isVisible());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodReportFaults,
    testing::Values(
        FaultCase{"every box empty", {},
                  "Деление на ноль: «Ст. производства ед. продукции». Проверьте: «Число фирм в лиге»",
                  Figure::Depreciation,
                  {Figure::CapacityUse, Figure::UnitCost, Figure::StockOnHand, Figure::CapitalInvestment,
                   Figure::TotalAssets}},
        FaultCase{"no machine price", With(kWorkedExample, {{Box::MachineCost, "0"}}),
                  "Деление на ноль: «Доп. вложения». Проверьте: «Стоимость станка», «Инвестиции», «Капвложения»",
                  Figure::GrossIncome,
                  {Figure::AddedMachines, Figure::AddedInvestment, Figure::NextCapital, Figure::NextCapacity,
                   Figure::StaffNeeded, Figure::FiringPenalty, Figure::Loans, Figure::CapitalInvestment}},
        FaultCase{"a gross income beyond 32 bits",
                  With(kWorkedExample, {{Box::Price, "1e7"}, {Box::ExpectedSales, "1e3"}}),
                  // The revenue read back, and the cost of sales.
                  "Переполнение: «Валовый доход». Проверьте: «Число фирм в лиге», «Мощность», «Цена», «Производство», "
                  "«Предполагаемый объём продаж», «Складировано, шт.», «На складе, $»",
                  Figure::GrossIncome,
                  {Figure::AddedMachines, Figure::CapitalInvestment}},
        FaultCase{"a marketing spend beyond 32 bits", With(kWorkedExample, {{Box::Marketing, "3e9"}}),
                  "Переполнение: «Маркетинг» (прибыль и убытки). Проверьте: «Маркетинг»", Figure::Revenue,
                  {Figure::Marketing, Figure::Research, Figure::Depreciation, Figure::CapacityUse}},
        // The stock line is written before its figure is read back.
        FaultCase{"a stored value beyond 32 bits",
                  With(kWorkedExample, {{Box::Production, "650"}, {Box::StoredValue, "3e9"}}),
                  "Переполнение: «На складе» (баланс). Проверьте: «Производство», «Предполагаемый объём продаж», "
                  "«На складе, $»",
                  Figure::StockValue, {Figure::LiabilitiesAndCapital, Figure::TotalAssets, Figure::CapitalInvestment}}),
    common::NameOf<FaultCase>);
// clang-format on

TEST_F(PeriodReport, AnyTextsEndWithTheReportOrANamedFault) {
    common::RandomBoxTexts texts(20261222);
    QList<QLineEdit*> boxes;
    for (const Box box : planner::kReportBoxes) boxes.append(BoxFor(box));
    bool sawReport = false;
    bool sawFault = false;
    for (int click = 0; click < 300; ++click) {
        if (common::ClickWithRandomTexts(window(), boxes, Button("Command2"), texts)) {
            sawFault = true;
        } else {
            sawReport = true;
            EXPECT_NE(Shown(Figure::CapitalInvestment), "") << click;
        }
        closeLoanLimitWindow();
    }
    EXPECT_TRUE(sawReport);
    EXPECT_TRUE(sawFault);
}

}  // namespace
