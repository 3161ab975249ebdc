// The period report on a sheet: steps 1 to 50 over the box texts, without a
// window. The figures are worked out by hand from the report's formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/case_names/case_names.h"
#include "planner/sheet/sheet.h"
#include "planner/sheet/tests/readable_names.h"
#include "planner/sheet/tests/worked_example.h"

namespace common {
static void PrintTo(const Write<planner::Figure>& w, std::ostream* os) {
    *os << "Label" << planner::Number(w.figure) << "=\"" << w.text << "\"";
}
}  // namespace common

namespace {

using numeric::FaultKind;
using planner::Box;
using planner::Caption;
using planner::Figure;
using planner::ReportRun;
using planner::Sheet;
using planner::SheetWrite;

using Boxes = std::vector<std::pair<Box, std::string>>;
using Captions = std::vector<std::pair<Figure, std::string>>;

// The worked example (worked_example.h) as this suite's boxes and writes.
const Boxes kWorkedExample = [] {
    Boxes boxes;
    for (const auto& [box, text] : planner::kWorkedExampleBoxes) boxes.emplace_back(box, text);
    return boxes;
}();
const std::vector<SheetWrite> kWorkedExampleWrites = [] {
    std::vector<SheetWrite> writes;
    for (const auto& [figure, text] : planner::kWorkedExampleFigures) writes.push_back({figure, text});
    return writes;
}();

// A second plan, apart from the worked example, whose production, sales,
// stock and storage cost the cases type: for the cases at the edges of a
// step's comparison.
// clang-format off
const Boxes kPlanB = {
    {Box::Firms, "6"},            {Box::Capacity, "1000"},          {Box::Price, "50"},
    {Box::Marketing, "3000"},     {Box::Investment, "3000"},        {Box::Research, "2000"},
    {Box::MainRate, "11"},        {Box::MainLoanLimit, "10000"},    {Box::ExtraRate, "19"},
    {Box::ExtraLoanLimit, "5000"}, {Box::TaxRate, "20"},            {Box::StoredValue, "2000"},
    {Box::Cash, "20000"},         {Box::CapitalInvestment, "20000"}, {Box::Loans, "5000"},
    {Box::AccumulatedProfit, "7000"}, {Box::Capital, "30000"},      {Box::DismissalPenalty, "100"},
    {Box::StaffEmployed, "65"},   {Box::MachineCost, "10"},
};
// clang-format on

// No box typed: a case that names every box it types.
const Boxes kNoBoxes = {};

void Fill(Sheet& sheet, const Boxes& boxes) {
    for (std::string& text : sheet.boxes) text.clear();
    for (const auto& [box, text] : boxes) sheet.Text(box) = text;
}

Boxes With(Boxes boxes, const Boxes& changes) {
    for (const auto& change : changes) {
        const auto& [box, text] = change;
        const auto it =
            std::find_if(boxes.begin(), boxes.end(), [&](const auto& b) { return b.first == change.first; });
        if (it == boxes.end()) {
            boxes.emplace_back(box, text);
        } else {
            it->second = text;
        }
    }
    return boxes;
}

ReportRun Report(Sheet& sheet, const Boxes& boxes) {
    Fill(sheet, boxes);
    return planner::RunPeriodReport(sheet);
}

// The texts written to one line, in order.
std::vector<std::string> WritesTo(const ReportRun& run, Figure figure) {
    std::vector<std::string> texts;
    for (const SheetWrite& w : run.written) {
        if (w.figure == figure) texts.push_back(w.text);
    }
    return texts;
}

void ExpectCaptions(const Sheet& sheet, const Captions& expected) {
    for (const auto& [line, text] : expected) {
        EXPECT_EQ(sheet.Shown(line), text) << "Label" << planner::Number(line);
    }
}

using common::NameOf;

std::string Number17(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

// ---------------------------------------------------------------------------
// The worked example.

TEST(PeriodReportSheet, WorkedExampleToTheDigit) {
    Sheet sheet;
    const ReportRun run = Report(sheet, kWorkedExample);

    EXPECT_EQ(run.written, kWorkedExampleWrites);
    for (const Figure figure : planner::kReportFigures) {
        const auto it = std::find_if(kWorkedExampleWrites.begin(), kWorkedExampleWrites.end(),
                                     [&](const SheetWrite& w) { return w.figure == figure; });
        ASSERT_NE(it, kWorkedExampleWrites.end()) << "Label" << planner::Number(figure);
        EXPECT_EQ(sheet.Shown(figure), it->text) << "Label" << planner::Number(figure);
    }
    EXPECT_FALSE(run.fault.has_value());
    EXPECT_TRUE(run.unreached.empty());
    EXPECT_FALSE(run.loanLimitExceeded);

    const planner::FormValues& v = sheet.values;
    EXPECT_EQ(v.UnitCost.count, 250000);
    EXPECT_EQ(v.CapacityUse.count, 800000);
    EXPECT_EQ(v.CostOfSales, 16000);
    EXPECT_EQ(v.GrossIncome, 16499);
    EXPECT_EQ(v.Depreciation, 1000);
    EXPECT_EQ(v.FiringPenalty, -600);
    EXPECT_EQ(v.StorageCharge, 200);
    EXPECT_EQ(v.StaffNeeded, 85);
    EXPECT_EQ(v.BankInterest, 228);
    EXPECT_EQ(v.ProfitBeforeTax, 9471);
    EXPECT_EQ(v.ProfitTax, 1894);
    EXPECT_EQ(v.StockValue, 1000);
    EXPECT_EQ(v.StockValueCalc, 1000);
    EXPECT_EQ(v.MarketingCharge, 3000);
    EXPECT_EQ(v.ResearchCharge, 2000);
    EXPECT_EQ(v.RifValue, 0);
}

TEST(PeriodReportSheet, ReadsNoBoxBeyondTheReportAndChangesNone) {
    Sheet sheet;
    Fill(sheet, kWorkedExample);
    sheet.Text(Box::PeriodZeroProfit) = "1e999";  // the rating's boxes are no input of the report
    sheet.Text(Box::ExpectedNetProfit) = "x";
    const auto boxes = sheet.boxes;
    const ReportRun run = planner::RunPeriodReport(sheet);
    EXPECT_FALSE(run.fault.has_value());
    EXPECT_EQ(sheet.boxes, boxes);
}

TEST(PeriodReportSheet, StorageLineRecordsEveryWriteInOrder) {
    Sheet sheet;
    // Stock that shrank to a shortage: step 22 charges what is left, step
    // 24 finds the sales beyond stock and production.
    ReportRun run = Report(sheet, With(kWorkedExample, {{Box::StoredUnits, "10"}}));
    EXPECT_EQ(WritesTo(run, Figure::StorageCost), (std::vector<std::string>{"160", "0"}));
    EXPECT_EQ(sheet.Shown(Figure::StorageCost), "0");
    EXPECT_EQ(sheet.values.StorageCharge, 0);

    // Nothing stored as well: step 23 writes its 0 before step 24 does.
    run = Report(sheet, With(kWorkedExample, {{Box::StoredUnits, "0"}}));
    EXPECT_EQ(WritesTo(run, Figure::StorageCost), (std::vector<std::string>{"200", "0", "0"}));
    EXPECT_EQ(sheet.Shown(Figure::StorageCost), "0");
    EXPECT_EQ(sheet.values.StorageCharge, 0);
    EXPECT_FALSE(run.fault.has_value());
}

TEST(PeriodReportSheet, EachEchoShowsItsOwnBox) {
    // Every decision box differs from the others, the investment from the
    // marketing in particular.
    Sheet sheet;
    Report(sheet, With(kWorkedExample, {{Box::Investment, "4000"}}));
    ExpectCaptions(sheet, {{Figure::PriceEcho, "50"},
                           {Figure::ProductionEcho, "600"},
                           {Figure::MarketingEcho, "3000"},
                           {Figure::InvestmentEcho, "4000"},
                           {Figure::ResearchEcho, "2000"},
                           {Figure::OrdersReceived, "650"},
                           {Figure::MainRate, "11"},
                           {Figure::MainLoanLimit, "10000"},
                           {Figure::ExtraRate, "19"},
                           {Figure::ExtraLoanLimit, "5000"},
                           {Figure::TaxRate, "20"},
                           {Figure::Capital, "30000"}});
}

// ---------------------------------------------------------------------------
// Changes to the worked example and the captions they give.

struct ReportCase {
    const char* what;
    Boxes changes;  // to the plan
    Captions expected;
    const Boxes* plan = &kWorkedExample;
    std::optional<bool> loanLimitExceeded = {};  // checked where given
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.what; }

class PeriodReportLines : public testing::TestWithParam<ReportCase> {};

TEST_P(PeriodReportLines, ShowsTheExpectedCaptions) {
    const ReportCase& c = GetParam();
    Sheet sheet;
    const ReportRun run = Report(sheet, With(*c.plan, c.changes));
    ExpectCaptions(sheet, c.expected);
    EXPECT_FALSE(run.fault.has_value());
    EXPECT_TRUE(run.unreached.empty());  // the report ran to its end
    if (c.loanLimitExceeded) {
        EXPECT_EQ(run.loanLimitExceeded, *c.loanLimitExceeded);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Operating, PeriodReportLines,
    testing::Values(
        ReportCase{"marketing not above zero shows 0",
                   {{Box::Marketing, "-5"}, {Box::Research, "0.4"}},
                   {{Figure::Marketing, "0"}, {Figure::Research, "0"}}},
        ReportCase{"halves go to the even whole number",
                   {{Box::Marketing, "2.5"}, {Box::Research, "3.5"}},
                   {{Figure::Marketing, "-2"}, {Figure::Research, "-4"}}},
        ReportCase{"stock that grew is charged on the opening stock",
                   {{Box::StoredUnits, "100"},
                    {Box::Production, "500"},
                    {Box::ExpectedSales, "450"},
                    {Box::StorageCost, "2"},
                    {Box::Capacity, "625"}},
                   {{Figure::StockOnHand, "150"}, {Figure::StorageCost, "-200"}}},
        ReportCase{"stock that shrank is charged on what is left",
                   {{Box::StoredUnits, "100"},
                    {Box::Production, "400"},
                    {Box::ExpectedSales, "450"},
                    {Box::StorageCost, "2"},
                    {Box::Capacity, "500"},
                    {Box::StoredValue, "2000"}},
                   {{Figure::StockOnHand, "50"},
                    {Figure::StorageCost, "-100"},
                    {Figure::CapacityUse, "80"},
                    {Figure::UnitCost, "36"},
                    {Figure::CostOfSales, "-15401"}}},
        // The stock at the end equals the stock at the start: charged on
        // what is left, unrounded (on the opening stock it would be -2).
        ReportCase{"stock unchanged is charged on what is left",
                   {{Box::Production, "650"}, {Box::StoredUnits, "10"}, {Box::StorageCost, "0.25"}},
                   {{Figure::StockOnHand, "10"}, {Figure::StorageCost, "-2.5"}}},
        ReportCase{"an unrounded storage charge",
                   {{Box::StoredUnits, "10"}, {Box::Production, "0"}, {Box::ExpectedSales, "5"},
                    {Box::StorageCost, "0.25"}},
                   {{Figure::StockOnHand, "5"}, {Figure::StorageCost, "-1.25"}}},
        ReportCase{"nothing stored no storage cost of sales at unit cost only",
                   {{Box::StoredUnits, "0"},
                    {Box::Production, "400"},
                    {Box::ExpectedSales, "450"},
                    {Box::Capacity, "500"},
                    {Box::StoredValue, "0"}},
                   {{Figure::StockOnHand, "0"},
                    {Figure::StorageCost, "0"},
                    {Figure::UnitCost, "36"},
                    {Figure::CostOfSales, "-14401"},
                    {Figure::StockValue, "0"}}},
        ReportCase{"a shortage shows no storage",
                   {{Box::StoredUnits, "10"}, {Box::Production, "600"}, {Box::ExpectedSales, "650"}},
                   {{Figure::StockOnHand, "0"}, {Figure::StorageCost, "0"}}},
        // Stock and production that just cover the sales are no shortage:
        // the stock left, -10, is charged at 1.
        ReportCase{"stock and production that just cover the sales keep the storage cost",
                   {{Box::Production, "20"}, {Box::ExpectedSales, "10"}, {Box::StoredUnits, "-10"},
                    {Box::StorageCost, "1"}},
                   {{Figure::StorageCost, "10"}, {Figure::ProfitBeforeTax, "-12328"}}, &kPlanB},
        ReportCase{"no expected sales",
                   {{Box::ExpectedSales, ""}},
                   {{Figure::Revenue, "0"}, {Figure::CostOfSales, "-1"}, {Figure::GrossIncome, "-1"}}},
        ReportCase{"no dismissals when all are needed", {{Box::StaffEmployed, "85"}}, {{Figure::FiringPenalty, "0"}}},
        // 87 needed at 80 % of 1000 and 87 employed: the penalty box, beyond
        // the double range, is not read.
        ReportCase{"staff needed equal to those employed read no penalty",
                   {{Box::Firms, "6"}, {Box::Capacity, "1000"}, {Box::Production, "800"}, {Box::ExpectedSales, "800"},
                    {Box::DismissalPenalty, "1e400"}, {Box::StaffEmployed, "87"}, {Box::MachineCost, "10"}},
                   {{Figure::StaffNeeded, "87"}, {Figure::FiringPenalty, "0"}}, &kNoBoxes},
        ReportCase{"a penalty of half a unit",
                   {{Box::StaffEmployed, "88"}, {Box::DismissalPenalty, "1.5"}},
                   {{Figure::FiringPenalty, "-4.5"}}},
        ReportCase{"five surplus workers",
                   {{Box::StaffEmployed, "90"}, {Box::DismissalPenalty, "1000"}},
                   {{Figure::FiringPenalty, "-5000"}}},
        ReportCase{"norm 110 at full use gives 138",
                   {{Box::Capacity, "5000"}, {Box::Production, "5000"}, {Box::Firms, "6"}},
                   {{Figure::CapacityUse, "100"}, {Figure::StaffNeeded, "138"}}},
        ReportCase{"norm 84 at half use gives 52",
                   {{Box::Capacity, "600"}, {Box::Production, "300"}, {Box::Firms, "6"}},
                   {{Figure::CapacityUse, "50"}, {Figure::StaffNeeded, "52"}}},
        // 23 / 640 is a hair below 0.0359375 as a double, so a hundred
        // times it rounds down to 3.5937; 2300 / 640 would be 3.59375
        // exactly and round to the even 3.5938, the unit cost the other way.
        ReportCase{"utilisation divides before it takes a hundredfold",
                   {{Box::Firms, "6"}, {Box::Capacity, "640"}, {Box::Production, "23"}},
                   {{Figure::CapacityUse, "3.5937"}, {Figure::UnitCost, "59.6678"}}}),
    NameOf<ReportCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Financing, PeriodReportLines,
    testing::Values(
        // The cash after spending of the worked example is -2600, so the
        // loans needed are the opening loans plus 2600.
        ReportCase{"loans at the ceiling", {{Box::Loans, "12410"}},
                   {{Figure::Loans, "15010"}, {Figure::BankInterest, "-538"}}, &kWorkedExample, false},
        ReportCase{"loans above the main limit bear the extra rate", {{Box::Loans, "13400"}},
                   {{Figure::Loans, "16000"}, {Figure::BankInterest, "-585"}}, &kWorkedExample, true},
        // The ceiling 2^60 - 96 + 10 rounds to 2^60 - 128, below the loans:
        // an addend 54 binary places below the other still counts.
        ReportCase{"a small negative extra limit lowers a ceiling of two to the sixtieth",
                   {{Box::Firms, "6"}, {Box::Capacity, "1000"}, {Box::MainRate, "-1"},
                    {Box::MainLoanLimit, "1152921504606846976"}, {Box::ExtraLoanLimit, "-96"},
                    {Box::Loans, "1152921504606846976"}, {Box::MachineCost, "10"}},
                   {{Figure::Loans, "1.15292150460685E+18"}, {Figure::BankInterest, "0"}}, &kNoBoxes, true},
        ReportCase{"loans at the main limit", {{Box::Loans, "7400"}},
                   {{Figure::Loans, "10000"}, {Figure::BankInterest, "-300"}}},
        // 3 % of 7620 is 228.6: rounded, not cut.
        ReportCase{"main loan interest is rounded", {{Box::Loans, "5020"}},
                   {{Figure::Loans, "7620"}, {Figure::BankInterest, "-229"}}},
        ReportCase{"cash left over earns the raised main rate", {{Box::Loans, "-4600"}},
                   {{Figure::Loans, "-2000"}, {Figure::BankInterest, "60"}, {Figure::ProfitBeforeTax, "9759"}}},
        ReportCase{"no profit no tax", {{Box::Price, "0"}, {Box::ExpectedSales, "0"}}, {{Figure::ProfitTax, "0"}}},
        // An interest of -2 on cash of 66.7 is the whole profit of 1; 60 % of
        // it rounds to a tax of 1.
        ReportCase{"a profit of one pays its tax",
                   {{Box::Firms, "6"}, {Box::Capacity, "1000"}, {Box::MainRate, "11"}, {Box::TaxRate, "60"},
                    {Box::Cash, "66.7"}, {Box::MachineCost, "10"}},
                   {{Figure::ProfitBeforeTax, "1"}, {Figure::ProfitTax, "-1"}, {Figure::NetProfit, "0"}}, &kNoBoxes},
        ReportCase{"a tax that rounds to nothing", {{Box::TaxRate, "0.0001"}},
                   {{Figure::ProfitTax, "0"}, {Figure::NetProfit, "9471"}}},
        ReportCase{"production equal to sales shows the stored value",
                   {{Box::Production, "650"}, {Box::StoredValue, "2000.5"}}, {{Figure::StockValue, "2000.5"}}},
        ReportCase{"production above sales adds stock at unit cost",
                   {{Box::Production, "800"}, {Box::Capacity, "1000"}, {Box::Firms, "2.8636363636363638"}},
                   {{Figure::UnitCost, "25"}, {Figure::StockValue, "5750"}}},
        ReportCase{"sales above stock and production",
                   {{Box::Production, "500"}, {Box::ExpectedSales, "700"}, {Box::Capacity, "625"}},
                   {{Figure::StockValue, "-2000"}}}),
    NameOf<ReportCase>);
// clang-format on

TEST(PeriodReportSheet, UtilisationAndUnitCostShowFourDecimalsAndNoExponent) {
    // Both are written as currency: all integer digits and up to four
    // decimals, where a double would show 15 digits (21297887217717.6).
    Sheet sheet;
    ReportRun run = Report(
        sheet,
        With(kWorkedExample, {{Box::Firms, "-1e-20"}, {Box::Capacity, "1"}, {Box::Production, "212978872177.17618"}}));
    EXPECT_EQ(sheet.Shown(Figure::CapacityUse), "21297887217717.616");
    ASSERT_TRUE(run.fault.has_value());  // the cost of sales is beyond 32 bits
    EXPECT_EQ(run.fault->line, Caption::CostOfSales);

    // A utilisation of 10000000 %: a surcharge of 9999920 squared over 72,
    // on the base cost of 25.
    run = Report(sheet, With(kWorkedExample, {{Box::Production, "75000000"}}));
    EXPECT_EQ(sheet.Shown(Figure::CapacityUse), "10000000");
    EXPECT_EQ(sheet.Shown(Figure::UnitCost), "1388866666780.5556");
}

// ---------------------------------------------------------------------------
// The staffing norm: the norm of the last threshold the capacity exceeds.

struct NormCase {
    std::string what;
    double capacity;
    std::string norm;
};

void PrintTo(const NormCase& c, std::ostream* os) { *os << c.what; }

// Each threshold of the norm table with the norm above it; 84 up to 625.
struct Threshold {
    int capacity;
    int norm;
};
constexpr Threshold kNormThresholds[] = {
    {625, 85},   {750, 86},   {875, 87},   {1000, 88},  {1250, 89},  {1375, 90},  {1500, 91},  {1625, 92},  {1750, 93},
    {1875, 94},  {2000, 95},  {2250, 96},  {2375, 97},  {2500, 98},  {2625, 99},  {2750, 100}, {2825, 101}, {3000, 102},
    {3250, 103}, {3375, 104}, {3500, 105}, {3625, 106}, {3750, 107}, {3875, 108}, {4000, 109}, {4250, 110},
};

std::vector<NormCase> NormCases() {
    std::vector<NormCase> cases;
    int below = 84;
    for (const Threshold& t : kNormThresholds) {
        const std::string at = std::to_string(t.capacity);
        cases.push_back(
            {"capacity " + at + " keeps norm " + std::to_string(below), double(t.capacity), std::to_string(below)});
        cases.push_back({"capacity " + at + " and a half gives norm " + std::to_string(t.norm), t.capacity + 0.5,
                         std::to_string(t.norm)});
        below = t.norm;
    }
    cases.push_back({"capacity 1200 between thresholds", 1200, "88"});
    cases.push_back({"capacity 2800 between thresholds", 2800, "100"});
    return cases;
}

class StaffingNorm : public testing::TestWithParam<NormCase> {};

TEST_P(StaffingNorm, WorkersNeededAtEightyPercentEqualTheNorm) {
    // Production at 80 % of the capacity: the workers needed equal the norm.
    Sheet sheet;
    const double capacity = GetParam().capacity;
    Report(sheet,
           With(kWorkedExample, {{Box::Capacity, Number17(capacity)}, {Box::Production, Number17(capacity * 0.8)}}));
    EXPECT_EQ(sheet.Shown(Figure::CapacityUse), "80");
    EXPECT_EQ(sheet.Shown(Figure::StaffNeeded), GetParam().norm);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Thresholds, StaffingNorm, testing::ValuesIn(NormCases()), NameOf<NormCase>);
// clang-format on

// ---------------------------------------------------------------------------
// Profit and tax.

TEST(PeriodReportSheet, LossShowsNoTaxAndTheLossAsNetProfit) {
    Sheet sheet;
    Report(sheet, kWorkedExample);  // a tax of 1894 from an earlier plan
    const ReportRun run = Report(sheet, With(kWorkedExample, {{Box::Price, "1"}}));
    EXPECT_FALSE(run.fault.has_value());
    EXPECT_EQ(sheet.Shown(Figure::ProfitTax), "0");
    EXPECT_EQ(sheet.Shown(Figure::NetProfit), sheet.Shown(Figure::ProfitBeforeTax));
    EXPECT_EQ(sheet.Shown(Figure::ProfitBeforeTax).front(), '-');
    EXPECT_EQ(sheet.values.ProfitTax, 0);
}

TEST(PeriodReportSheet, ProfitOfExactlyZeroPaysNoTax) {
    // A storage charge of 50 x 193.42 = 9671 takes the profit of the worked
    // example (9471 after a charge of 200) to exactly 0; it touches neither
    // the loans nor the interest.
    Sheet sheet;
    Report(sheet, kWorkedExample);
    const ReportRun run = Report(sheet, With(kWorkedExample, {{Box::StorageCost, "193.42"}}));
    EXPECT_FALSE(run.fault.has_value());
    ExpectCaptions(sheet, {{Figure::StorageCost, "-9671"},
                           {Figure::BankInterest, "-228"},
                           {Figure::ProfitBeforeTax, "0"},
                           {Figure::ProfitTax, "0"},
                           {Figure::NetProfit, "0"},
                           // 32500 less depreciation 1000, storage 9671 and interest 228.
                           {Figure::Cash, "21601"}});
    EXPECT_EQ(sheet.values.ProfitBeforeTax, 0);
    EXPECT_EQ(sheet.values.ProfitTax, 0);
}

// ---------------------------------------------------------------------------
// The loans.

TEST(PeriodReportSheet, LoansAboveTheCeilingAreShownAndAskForTheWarning) {
    Sheet sheet;
    ReportRun run = Report(sheet, With(kWorkedExample, {{Box::Loans, "12410.5"}}));
    EXPECT_TRUE(run.loanLimitExceeded);
    EXPECT_EQ(sheet.Shown(Figure::Loans), "15010.5");
    EXPECT_FALSE(run.fault.has_value());
    EXPECT_TRUE(run.unreached.empty());  // the report is finished all the same
    EXPECT_EQ(sheet.Shown(Figure::CapitalInvestment), "22000");

    run = Report(sheet, With(kWorkedExample, {{Box::Loans, "12410"}}));
    EXPECT_FALSE(run.loanLimitExceeded);
    EXPECT_EQ(sheet.Shown(Figure::Loans), "15010");
}

TEST(PeriodReportSheet, LoansAboveTheCeilingCountInTheLiabilities) {
    // An interest of 585 leaves a profit of 9114 and a net profit of 7291;
    // 16000 of loans, 7000 accumulated, 7291, 30000 of capital and 1.
    Sheet sheet;
    const ReportRun run = Report(sheet, With(kWorkedExample, {{Box::Loans, "13400"}}));
    EXPECT_TRUE(run.loanLimitExceeded);
    ExpectCaptions(sheet,
                   {{Figure::Loans, "16000"}, {Figure::NetProfit, "7291"}, {Figure::LiabilitiesAndCapital, "60292"}});
}

// ---------------------------------------------------------------------------
// The form-level values from run to run.

TEST(PeriodReportSheet, SpendingNotAboveZeroKeepsTheEarlierCharge) {
    Sheet sheet;
    Report(sheet, kWorkedExample);
    ASSERT_EQ(sheet.values.MarketingCharge, 3000);
    ASSERT_EQ(sheet.values.ResearchCharge, 2000);
    Report(sheet, With(kWorkedExample, {{Box::Marketing, "0"}, {Box::Research, "-7"}}));
    EXPECT_EQ(sheet.Shown(Figure::Marketing), "0");
    EXPECT_EQ(sheet.Shown(Figure::Research), "0");
    EXPECT_EQ(sheet.values.MarketingCharge, 3000);
    EXPECT_EQ(sheet.values.ResearchCharge, 2000);
    Report(sheet, With(kWorkedExample, {{Box::Marketing, "1200.4"}}));
    EXPECT_EQ(sheet.values.MarketingCharge, 1200);
}

TEST(PeriodReportSheet, AStorageLineOfZeroChargesNothingWhateverTheLastClickCharged) {
    // The first click charges 100 stored units at 2; the second has nothing
    // stored and a shortage, so its line shows 0 and its profit bears no
    // charge of the first.
    Sheet sheet;
    Report(sheet, With(kPlanB, {{Box::Production, "500"},
                                {Box::ExpectedSales, "450"},
                                {Box::StoredUnits, "100"},
                                {Box::StorageCost, "2"}}));
    ASSERT_EQ(sheet.values.StorageCharge, 200);
    const ReportRun run = Report(sheet, With(kPlanB, {{Box::Production, "400"},
                                                      {Box::ExpectedSales, "450"},
                                                      {Box::StoredUnits, "0"},
                                                      {Box::StorageCost, "2"}}));
    EXPECT_FALSE(run.fault.has_value());
    EXPECT_EQ(sheet.Shown(Figure::StorageCost), "0");
    EXPECT_EQ(sheet.values.StorageCharge, 0);
    EXPECT_EQ(sheet.Shown(Figure::ProfitBeforeTax), "4468");
}

TEST(PeriodReportSheet, StockValueAsStoredKeepsTheEarlierCalculatedValue) {
    Sheet sheet;
    Report(sheet, kWorkedExample);
    ASSERT_EQ(sheet.values.StockValueCalc, 1000);
    Report(sheet, With(kWorkedExample, {{Box::Production, "650"}, {Box::StoredValue, "2000.5"}}));
    EXPECT_EQ(sheet.Shown(Figure::StockValue), "2000.5");
    EXPECT_EQ(sheet.values.StockValue, 2000);  // read back, the half to the even 2000
    EXPECT_EQ(sheet.values.StockValueCalc, 1000);
}

// ---------------------------------------------------------------------------
// The comma locale: captions are written and read back with ",", boxes
// still read ".".

TEST(PeriodReportSheet, CommaLocaleWritesAndReadsBackCommas) {
    Sheet sheet;
    sheet.separator = ",";
    ReportRun run = Report(sheet, With(kWorkedExample, {{Box::Price, "0.5"}, {Box::ExpectedSales, "25"}}));
    EXPECT_FALSE(run.fault.has_value());
    EXPECT_EQ(sheet.Shown(Figure::Revenue), "12,5");
    EXPECT_EQ(sheet.Shown(Figure::GrossIncome), "-613,5");  // 12,5 read back, less 25 x 25, less 1
    EXPECT_EQ(sheet.values.GrossIncome, -614);

    run = Report(sheet, With(kWorkedExample, {{Box::StoredUnits, "10"},
                                              {Box::Production, "0"},
                                              {Box::ExpectedSales, "5"},
                                              {Box::StorageCost, "0.25"}}));
    EXPECT_FALSE(run.fault.has_value());
    EXPECT_EQ(sheet.Shown(Figure::StorageCost), "-1,25");

    // A penalty of 4,5 read back into the cash and the profit.
    run = Report(sheet, With(kWorkedExample, {{Box::StaffEmployed, "88"}, {Box::DismissalPenalty, "1.5"}}));
    EXPECT_FALSE(run.fault.has_value());
    EXPECT_EQ(sheet.Shown(Figure::FiringPenalty), "-4,5");
    EXPECT_EQ(sheet.values.FiringPenalty, -4);
    EXPECT_TRUE(run.unreached.empty());
}

TEST(PeriodReportSheet, CommaLocaleGivesTheWorkedExample) {
    Sheet sheet;
    sheet.separator = ",";
    const ReportRun run = Report(sheet, kWorkedExample);
    EXPECT_EQ(run.written, kWorkedExampleWrites);
    EXPECT_FALSE(run.fault.has_value());
}

// ---------------------------------------------------------------------------
// Small things.

TEST(PeriodReportSheet, NegatingTheLowestInt32ShowsItsMagnitude) {
    // Depreciation of -2147483648: 5 % of -42949672960.
    Sheet sheet;
    Report(sheet, With(kWorkedExample, {{Box::CapitalInvestment, "-42949672960"}}));
    EXPECT_EQ(sheet.Shown(Figure::Depreciation), "2147483648");
    EXPECT_EQ(sheet.values.Depreciation, std::numeric_limits<std::int32_t>::min());
}

TEST(PeriodReportSheet, EveryBoxEmptyShowsZeroUpToTheUnitCost) {
    Sheet sheet;
    const ReportRun run = Report(sheet, {});
    ASSERT_EQ(run.written.size(), 18u);
    for (const SheetWrite& w : run.written) EXPECT_EQ(w.text, "0") << "Label" << planner::Number(w.figure);
    EXPECT_EQ(run.written.front().figure, Figure::FullCapacityUnits);
    EXPECT_EQ(run.written.back().figure, Figure::Depreciation);
}

TEST(PeriodReportSheet, BalancedOpeningBalanceGivesTotalsWithinThree) {
    std::mt19937 rng(42);
    const auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    const auto text = [](double x) {
        char t[32];
        std::snprintf(t, sizeof t, "%.15g", x);
        return std::string(t);
    };
    int exceeded = 0;
    for (int plan = 0; plan < 300; ++plan) {
        const int capacity = uniform(200, 5000);
        const int stored = uniform(1, 1000);
        const int storedValue = stored * uniform(1, 60);
        const int cash = uniform(0, 50000), plant = uniform(1000, 200000), loans = uniform(0, 60000);
        const int accumulated = uniform(-20000, 50000);
        const int capital = storedValue + cash + plant - loans - accumulated;
        const Boxes boxes = {
            {Box::Firms, text(uniform(2, 12))},
            {Box::Capacity, text(capacity)},
            {Box::Price, text(uniform(100, 20000) / 10.0)},
            {Box::Production, text(uniform(0, capacity * 6 / 5))},
            {Box::Marketing, text(uniform(0, 10000))},
            {Box::Investment, text(uniform(0, 30000))},
            {Box::Research, text(uniform(0, 10000))},
            {Box::ExpectedSales, text(uniform(0, capacity * 13 / 10))},
            {Box::MainRate, text(uniform(0, 30))},
            {Box::MainLoanLimit, text(uniform(0, 50000))},
            {Box::ExtraRate, text(uniform(0, 40))},
            {Box::ExtraLoanLimit, text(uniform(0, 50000))},
            {Box::TaxRate, text(uniform(0, 50))},
            {Box::StoredUnits, text(stored)},
            {Box::StoredValue, text(storedValue)},
            {Box::Cash, text(cash)},
            {Box::CapitalInvestment, text(plant)},
            {Box::Loans, text(loans)},
            {Box::AccumulatedProfit, text(accumulated)},
            {Box::Capital, text(capital)},
            {Box::StorageCost, text(uniform(0, 20))},
            {Box::DismissalPenalty, text(uniform(0, 500))},
            {Box::StaffEmployed, text(uniform(0, 300))},
            {Box::MachineCost, text(uniform(10, 500))},
        };
        Sheet sheet;
        const ReportRun run = Report(sheet, boxes);
        ASSERT_FALSE(run.fault.has_value()) << "plan " << plan;
        if (run.loanLimitExceeded) ++exceeded;
        const double assets = std::stod(sheet.Shown(Figure::TotalAssets));
        const double liabilities = std::stod(sheet.Shown(Figure::LiabilitiesAndCapital));
        ASSERT_LE(std::abs(assets - liabilities), 3) << "plan " << plan << ": " << assets << " against " << liabilities;
    }
    EXPECT_GT(exceeded, 0);  // loans above the ceiling balance too
}

// ---------------------------------------------------------------------------
// Faults: the run stops at the faulting step; what it wrote stays, what it
// did not reach is emptied.

struct FaultCase {
    const char* what;
    Boxes boxes;
    FaultKind kind;
    Caption line;
    int step;
    std::vector<Box> faultBoxes;
    Figure lastWritten;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class PeriodReportFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(PeriodReportFaults, StopAtTheStepAndEmptyWhatWasNotReached) {
    const FaultCase& c = GetParam();
    Sheet sheet;
    Report(sheet, kWorkedExample);  // every result shows a figure of an earlier plan
    sheet.values.RifValue = 90;
    sheet.Shown(Figure::RatingEstimate) = "90";
    Fill(sheet, c.boxes);
    const auto boxes = sheet.boxes;

    const ReportRun run = planner::RunPeriodReport(sheet);

    ASSERT_TRUE(run.fault.has_value());
    EXPECT_EQ(run.fault->kind, c.kind);
    EXPECT_EQ(run.fault->line, c.line);
    EXPECT_EQ(run.fault->step, c.step);
    EXPECT_EQ(run.fault->boxes, c.faultBoxes);
    ASSERT_FALSE(run.written.empty());
    EXPECT_EQ(run.written.back().figure, c.lastWritten);

    // What was written stays; the rest is listed in the order of the
    // results and emptied.
    std::vector<Figure> notWritten;
    for (const Figure figure : planner::kReportFigures) {
        const auto last = std::find_if(run.written.rbegin(), run.written.rend(),
                                       [&](const SheetWrite& w) { return w.figure == figure; });
        if (last == run.written.rend()) {
            notWritten.push_back(figure);
            EXPECT_EQ(sheet.Shown(figure), "") << "Label" << planner::Number(figure);
        } else {
            EXPECT_EQ(sheet.Shown(figure), last->text) << "Label" << planner::Number(figure);
        }
    }
    EXPECT_EQ(run.unreached, notWritten);
    EXPECT_FALSE(run.unreached.empty());
    EXPECT_EQ(sheet.boxes, boxes);
    EXPECT_EQ(sheet.values.RifValue, 90);
    EXPECT_EQ(sheet.Shown(Figure::RatingEstimate), "90");
}

// The boxes of the worked example that feed its profit before tax: every box
// of the period but the extra loan's rate and limit (its loans stay below
// the main limit), the tax rate, the accumulated profit, the capital and the
// machine cost.
const std::vector<Box> kProfitBoxes = {
    Box::Firms,       Box::Capacity,         Box::Price,         Box::Production,        Box::Marketing,
    Box::Investment,  Box::Research,         Box::ExpectedSales, Box::MainRate,          Box::MainLoanLimit,
    Box::StoredUnits, Box::StoredValue,      Box::Cash,          Box::CapitalInvestment, Box::Loans,
    Box::StorageCost, Box::DismissalPenalty, Box::StaffEmployed};
// And the tax takes its rate.
const std::vector<Box> kTaxBoxes = {Box::Firms,         Box::Capacity,      Box::Price,
                                    Box::Production,    Box::Marketing,     Box::Investment,
                                    Box::Research,      Box::ExpectedSales, Box::MainRate,
                                    Box::MainLoanLimit, Box::TaxRate,       Box::StoredUnits,
                                    Box::StoredValue,   Box::Cash,          Box::CapitalInvestment,
                                    Box::Loans,         Box::StorageCost,   Box::DismissalPenalty,
                                    Box::StaffEmployed};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodReportFaults,
    testing::Values(
        // The base cost divides 63000 by the firms: the capacity has not
        // come in yet.
        FaultCase{"every box empty", {}, FaultKind::DivisionByZero, Caption::UnitCost, 19, {Box::Firms},
                  Figure::Depreciation},
        // A division by zero names the divisor's boxes first.
        FaultCase{"no capacity", With(kWorkedExample, {{Box::Capacity, "0"}}), FaultKind::DivisionByZero,
                  Caption::UnitCost, 19, {Box::Capacity, Box::Firms}, Figure::Depreciation},
        FaultCase{"no machine price", With(kWorkedExample, {{Box::MachineCost, "0"}}), FaultKind::DivisionByZero,
                  Caption::AddedInvestment, 28, {Box::MachineCost, Box::Investment, Box::CapitalInvestment},
                  Figure::GrossIncome},
        FaultCase{"an accumulated profit beyond the double range",
                  With(kWorkedExample, {{Box::AccumulatedProfit, "1e999"}}), FaultKind::Overflow,
                  Caption::AccumulatedProfit, 46, {Box::AccumulatedProfit}, Figure::Cash},
        // The price is first read where the decisions are echoed, before
        // the revenue: the echo's line, after the full capacity.
        FaultCase{"a price beyond the double range", With(kWorkedExample, {{Box::Price, "1e999"}}),
                  FaultKind::Overflow, Caption::PriceEcho, 3, {Box::Price}, Figure::FullCapacityMoney},
        FaultCase{"a marketing spend beyond 32 bits", With(kWorkedExample, {{Box::Marketing, "3e9"}}),
                  FaultKind::Overflow, Caption::Marketing, 9, {Box::Marketing}, Figure::Revenue},
        FaultCase{"a utilisation too high for the staffing norm",
                  With(kWorkedExample, {{Box::Production, "300000"}, {Box::ExpectedSales, "0"}}), FaultKind::Overflow,
                  Caption::StaffNeeded, 34, {Box::Capacity, Box::Production}, Figure::NextCapacity},
        FaultCase{"a huge price times a huge volume",
                  With(kWorkedExample, {{Box::Price, "1e200"}, {Box::ExpectedSales, "1e200"}}), FaultKind::Overflow,
                  Caption::Revenue, 8, {Box::Price, Box::ExpectedSales}, Figure::ResearchEcho},
        FaultCase{"depreciation beyond 32 bits", With(kWorkedExample, {{Box::CapitalInvestment, "1e11"}}),
                  FaultKind::Overflow, Caption::Depreciation, 18, {Box::CapitalInvestment}, Figure::Capital},
        FaultCase{"a storage charge beyond 32 bits on the opening stock",
                  With(kWorkedExample,
                       {{Box::Production, "700"}, {Box::StoredUnits, "1e6"}, {Box::StorageCost, "1e4"}}),
                  FaultKind::Overflow, Caption::StorageCost, 22,
                  // The production and the sales decided that the opening stock is charged.
                  {Box::Production, Box::ExpectedSales, Box::StoredUnits, Box::StorageCost}, Figure::StockOnHand},
        FaultCase{"a storage charge beyond 32 bits on the stock left",
                  With(kWorkedExample, {{Box::StoredUnits, "1e6"}, {Box::StorageCost, "1e4"}}), FaultKind::Overflow,
                  Caption::StorageCost, 24, {Box::Production, Box::ExpectedSales, Box::StoredUnits, Box::StorageCost},
                  Figure::StorageCost},
        // Sales of exactly the production are all at unit cost: nothing
        // comes from the store, so neither stored box feeds the cost. The
        // utilisation of 133333 % makes a unit cost of some 2.5e8.
        FaultCase{"a cost of sales beyond 32 bits on sales of exactly the production",
                  With(kWorkedExample, {{Box::Production, "1e6"}, {Box::ExpectedSales, "1e6"}}),
                  FaultKind::Overflow, Caption::CostOfSales, 25,
                  {Box::Firms, Box::Capacity, Box::Production, Box::ExpectedSales}, Figure::StorageCost},
        FaultCase{"a cost of sales beyond 32 bits", With(kWorkedExample, {{Box::ExpectedSales, "1e9"}}),
                  FaultKind::Overflow, Caption::CostOfSales, 25,
                  // The production at unit cost and the rest from the store at its value a unit.
                  {Box::Firms, Box::Capacity, Box::Production, Box::ExpectedSales, Box::StoredUnits, Box::StoredValue},
                  Figure::StorageCost},
        // The loans come from the opening loans and cash and the period's
        // spending: marketing, R&D, production at unit cost, the dismissal
        // penalty and the investment net of depreciation.
        FaultCase{"an interest beyond 32 bits", With(kWorkedExample, {{Box::MainRate, "1e9"}}), FaultKind::Overflow,
                  Caption::BankInterest, 42,
                  {Box::Firms, Box::Capacity, Box::Production, Box::Marketing, Box::Investment, Box::Research,
                   Box::MainRate, Box::MainLoanLimit, Box::Cash, Box::CapitalInvestment, Box::Loans,
                   Box::DismissalPenalty, Box::StaffEmployed},
                  Figure::Loans},
        // Loans of exactly the main limit bear the main rate alone: the
        // fault names no extra rate.
        FaultCase{"an interest beyond 32 bits on loans of exactly the main limit",
                  {{Box::Firms, "6"}, {Box::Capacity, "1000"}, {Box::MainRate, "11"}, {Box::MainLoanLimit, "1e12"},
                   {Box::Loans, "1e12"}, {Box::MachineCost, "10"}},
                  FaultKind::Overflow, Caption::BankInterest, 42,
                  // No penalty: the workers needed are at least those employed.
                  {Box::Firms, Box::Capacity, Box::Production, Box::Marketing, Box::Investment, Box::Research,
                   Box::MainRate, Box::MainLoanLimit, Box::Cash, Box::CapitalInvestment, Box::Loans,
                   Box::StaffEmployed},
                  Figure::Loans},
        // The profit before tax takes every charge of the period.
        FaultCase{"a profit beyond 32 bits", With(kWorkedExample, {{Box::Marketing, "-3e9"}}), FaultKind::Overflow,
                  Caption::ProfitBeforeTax, 43, kProfitBoxes, Figure::BankInterest},
        FaultCase{"a negative tax rate on a large profit", With(kWorkedExample, {{Box::TaxRate, "-1e8"}}),
                  FaultKind::Overflow, Caption::ProfitTax, 44, kTaxBoxes, Figure::ProfitBeforeTax},
        // A tax of -2147478218 fits 32 bits; the profit after it does not.
        FaultCase{"a net profit beyond 32 bits", With(kWorkedExample, {{Box::TaxRate, "-22674250"}}),
                  FaultKind::Overflow, Caption::NetProfit, 44, kTaxBoxes, Figure::ProfitTax},
        // The workers needed come from the utilisation and the capacity.
        FaultCase{"a firing penalty beyond the double range",
                  With(kWorkedExample, {{Box::DismissalPenalty, "1e308"}, {Box::StaffEmployed, "200"}}),
                  FaultKind::Overflow, Caption::FiringPenalty, 35,
                  {Box::Capacity, Box::Production, Box::DismissalPenalty, Box::StaffEmployed}, Figure::StaffNeeded},
        // Capacity and new machines each near the top of the double range:
        // the next capital is written, their sum is not.
        FaultCase{"a next capacity beyond the double range",
                  With(kWorkedExample,
                       {{Box::Capacity, "1.7e308"}, {Box::Investment, "1.7e308"}, {Box::MachineCost, "1"}}),
                  FaultKind::Overflow, Caption::NextCapacity, 31,
                  {Box::Capacity, Box::Investment, Box::CapitalInvestment, Box::MachineCost}, Figure::NextCapital},
        // The next capital is the largest double; its caption, rounded to
        // 15 digits, reads back beyond the range. The cash box as large
        // keeps the loans small.
        FaultCase{"a next capital read back beyond the double range",
                  With(kWorkedExample, {{Box::Investment, "1.7976931348623157e308"},
                                        {Box::Cash, "1.7976931348623157e308"},
                                        {Box::MachineCost, "1"}}),
                  FaultKind::Overflow, Caption::TotalAssets, 49,
                  // The next capital and the stock value.
                  {Box::Production, Box::Investment, Box::ExpectedSales, Box::StoredUnits, Box::StoredValue,
                   Box::CapitalInvestment, Box::MachineCost},
                  Figure::LiabilitiesAndCapital},
        // The two lines captioned "На складе": the units at step 20, the
        // value at step 47.
        FaultCase{"stored units beyond the double range", With(kWorkedExample, {{Box::StoredUnits, "1e999"}}),
                  FaultKind::Overflow, Caption::StockOnHand, 20, {Box::Production, Box::ExpectedSales, Box::StoredUnits},
                  Figure::UnitCost},
        // The stock line is written before its figure is read back.
        FaultCase{"a stored value beyond 32 bits",
                  With(kWorkedExample, {{Box::Production, "650"}, {Box::StoredValue, "3e9"}}), FaultKind::Overflow,
                  Caption::StockValue, 47, {Box::Production, Box::ExpectedSales, Box::StoredValue}, Figure::StockValue}),
    NameOf<FaultCase>);
// clang-format on

TEST(PeriodReportSheet, NextCapacityFaultLeavesTheNextCapitalWritten) {
    Sheet sheet;
    Report(sheet, kWorkedExample);
    const ReportRun run = Report(
        sheet,
        With(kWorkedExample, {{Box::Capacity, "1.7e308"}, {Box::Investment, "1.7e308"}, {Box::MachineCost, "1"}}));
    ASSERT_TRUE(run.fault.has_value());
    EXPECT_EQ(run.fault->line, Caption::NextCapacity);
    EXPECT_EQ(sheet.Shown(Figure::NextCapital), "1.7E+308");
    EXPECT_EQ(sheet.Shown(Figure::NextCapacity), "");
    const auto unreached = [&](Figure figure) {
        return std::find(run.unreached.begin(), run.unreached.end(), figure) != run.unreached.end();
    };
    EXPECT_FALSE(unreached(Figure::NextCapital));
    EXPECT_TRUE(unreached(Figure::NextCapacity));
}

TEST(PeriodReportSheet, NetProfitFaultLeavesTheTaxWritten) {
    Sheet sheet;
    const ReportRun run = Report(sheet, With(kWorkedExample, {{Box::TaxRate, "-22674250"}}));
    ASSERT_TRUE(run.fault.has_value());
    EXPECT_EQ(run.fault->line, Caption::NetProfit);
    EXPECT_EQ(sheet.Shown(Figure::ProfitTax), "2147478218");
    EXPECT_EQ(sheet.Shown(Figure::NetProfit), "");
}

}  // namespace
