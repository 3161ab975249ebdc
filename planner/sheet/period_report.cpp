// The period report, steps 1 to 50, on a sheet. Each step reads boxes,
// computes through the numeric core and writes a report line; several steps
// read back the caption an earlier step wrote, so a later line works with
// the figure as displayed. Each step begins with Step(n), n as the report
// numbers it, with a word on what it computes; each line begins with
// At(its caption), which the fault message names.
//
// Naming: the values the report itself names (Revenue, ClosingStock,
// LoansNeeded, the form-level CostOfSales, …) keep those names, in
// capitalised words; a value the report does not name, an intermediate of
// one step, is in lower camel case (netInvestment, mainRate).
#include <array>
#include <limits>
#include <optional>

#include "numeric/number_text.h"
#include "planner/sheet/sheet.h"

using namespace numeric;

namespace planner {

namespace {

// Workers per 100 % of utilisation: the norm of the last row whose
// capacity threshold the capacity exceeds, 84 up to 625.
struct StaffNormRow {
    std::int16_t capacityAbove;
    std::int16_t norm;
};
constexpr std::int16_t kSmallPlantNorm = 84;
// clang-format off
constexpr StaffNormRow kStaffNorms[] = {
    {625, 85},   {750, 86},   {875, 87},   {1000, 88},  {1250, 89},  {1375, 90},  {1500, 91},
    {1625, 92},  {1750, 93},  {1875, 94},  {2000, 95},  {2250, 96},  {2375, 97},  {2500, 98},
    {2625, 99},  {2750, 100}, {2825, 101}, {3000, 102}, {3250, 103}, {3375, 104}, {3500, 105},
    {3625, 106}, {3750, 107}, {3875, 108}, {4000, 109}, {4250, 110},
};
// clang-format on

// A step that shows a box as typed, read as a number.
struct Echo {
    int step;
    Caption caption;
    Box box;
    Figure figure;
};

constexpr Echo kDecisionEchoes[] = {
    {3, Caption::PriceEcho, Box::Price, Figure::PriceEcho},
    {4, Caption::ProductionEcho, Box::Production, Figure::ProductionEcho},
    {5, Caption::MarketingEcho, Box::Marketing, Figure::MarketingEcho},
    {6, Caption::InvestmentEcho, Box::Investment, Figure::InvestmentEcho},
    {7, Caption::ResearchEcho, Box::Research, Figure::ResearchEcho},
};

constexpr Echo kConditionEchoes[] = {
    {11, Caption::OrdersReceived, Box::ExpectedSales, Figure::OrdersReceived},
    {12, Caption::MainRate, Box::MainRate, Figure::MainRate},
    {13, Caption::MainLoanLimit, Box::MainLoanLimit, Figure::MainLoanLimit},
    {14, Caption::ExtraRate, Box::ExtraRate, Figure::ExtraRate},
    {15, Caption::ExtraLoanLimit, Box::ExtraLoanLimit, Figure::ExtraLoanLimit},
    {16, Caption::TaxRate, Box::TaxRate, Figure::TaxRate},
    {17, Caption::Capital, Box::Capital, Figure::Capital},
};

// The steps of one click, over the sheet and the run that records them.
// loanLimitExceeded is set at step 41 when the loans exceed the ceiling; a
// later fault leaves it set.
class PeriodReport {
public:
    PeriodReport(Sheet& sheet, Recorder& run, bool& loanLimitExceeded)
        : sheet_(sheet), form_(sheet.values), run_(run), loanLimitExceeded_(loanLimitExceeded) {}

    void Steps() {
        DecisionsAndConditions();
        UnitCostAndStock();
        CostOfSalesAndGrossIncome();
        Capacity();
        Staffing();
        CashAndLoans();
        ProfitAndTax();
        Balance();
    }

private:
    void At(Caption caption) { run_.At(caption); }
    void Step(int number) { run_.Step(number); }

    // ParseInput of a box, read at the first step that uses it: a box whose
    // number lies beyond the double range faults there and not earlier.
    double Read(Box box) {
        run_.Read(box);
        std::optional<double>& parsed = parsed_[common::Slot(box)];
        if (!parsed) parsed = ParseInput(sheet_.Text(box));
        return *parsed;
    }
    CalcValue ReadValue(Box box) { return DoubleValue(Read(box)); }

    void Show(Figure figure, std::string text) { run_.Show(figure, std::move(text)); }
    void ShowNumber(Figure figure, double x) { Show(figure, FormatDouble(x, sheet_.separator)); }
    void ShowValue(Figure figure, const CalcValue& value) { Show(figure, FormatValue(value, sheet_.separator)); }
    void ShowCurrency(Figure figure, Currency c) { Show(figure, FormatCurrency(c, sheet_.separator)); }
    void ShowInteger(Figure figure, std::int32_t n) { Show(figure, FormatInteger(n)); }
    void ShowZero(Figure figure) { ShowInteger(figure, 0); }
    // A charge held as a positive amount is shown negated; -2147483648 has no
    // 32-bit counterpart and shows its true magnitude.
    void ShowCharge(Figure figure, std::int32_t charge) {
        const bool lowest = charge == std::numeric_limits<std::int32_t>::min();
        Show(figure, lowest ? "2147483648" : FormatInteger(NegateInt32(charge)));
    }

    const std::string& Shown(Figure figure) const { return run_.Shown(figure); }
    double CaptionNumber(Figure figure) const { return ParseCaption(Shown(figure), sheet_.separator); }
    CalcValue CaptionText(Figure figure) const { return TextValue(Shown(figure), sheet_.separator); }

    void ShowEcho(const Echo& echo) {
        At(echo.caption);
        Step(echo.step);
        ShowNumber(echo.figure, Read(echo.box));
    }

    // Steps 1 to 18: the figures typed, echoed; revenue, marketing, R&D and
    // depreciation.
    void DecisionsAndConditions() {
        At(Caption::FullCapacity);
        Step(1);  // full capacity, units
        ShowNumber(Figure::FullCapacityUnits, Read(Box::Capacity));
        Step(2);  // full capacity, money
        ShowNumber(Figure::FullCapacityMoney, Complete(Expr(Read(Box::Capacity)) * Read(Box::MachineCost)));

        for (const Echo& echo : kDecisionEchoes) ShowEcho(echo);  // steps 3 to 7

        At(Caption::Revenue);
        Step(8);  // revenue
        local_.Revenue = DoubleValue(Complete(Expr(Read(Box::Price)) * Read(Box::ExpectedSales)));
        ShowValue(Figure::Revenue, local_.Revenue);

        At(Caption::Marketing);
        Step(9);  // marketing
        ShowSpending(Box::Marketing, form_.MarketingCharge, Figure::Marketing);
        At(Caption::Research);
        Step(10);  // R&D
        ShowSpending(Box::Research, form_.ResearchCharge, Figure::Research);

        for (const Echo& echo : kConditionEchoes) ShowEcho(echo);  // steps 11 to 17

        At(Caption::Depreciation);
        Step(18);  // depreciation
        form_.Depreciation = ToInt32(Complete(Expr(Read(Box::CapitalInvestment)) * 5 / 100));
        ShowCharge(Figure::Depreciation, form_.Depreciation);
    }

    // A spending above zero is charged as typed, rounded to a whole number;
    // otherwise the line shows 0 and the charge keeps its earlier value.
    void ShowSpending(Box box, std::int32_t& charge, Figure figure) {
        if (Read(box) > 0) {
            charge = ToInt32(Read(box));
            ShowCharge(figure, charge);
        } else {
            ShowZero(figure);
        }
    }

    // Steps 19 to 24: utilisation and unit cost, the stock at the end of the
    // period and its storage charge.
    void UnitCostAndStock() {
        At(Caption::UnitCost);
        Step(19);  // utilisation and unit cost
        const CalcValue Firms = ReadValue(Box::Firms);
        local_.Capacity = ReadValue(Box::Capacity);
        local_.Production = ReadValue(Box::Production);
        run_.ComputeUnitCost(Box::Firms, Box::Capacity, Box::Production, Firms, local_.Capacity, local_.Production,
                             form_.CapacityUse, form_.UnitCost);
        ShowCurrency(Figure::CapacityUse, form_.CapacityUse);
        ShowCurrency(Figure::UnitCost, form_.UnitCost);

        At(Caption::StockOnHand);
        Step(20);  // closing stock
        const double production = Read(Box::Production), expectedSales = Read(Box::ExpectedSales);
        if (production > expectedSales) {
            local_.ClosingStock =
                DoubleValue(Complete(Expr(Read(Box::StoredUnits)) + (Expr(production) - expectedSales)));
        } else {
            local_.ClosingStock =
                DoubleValue(Complete(Expr(Read(Box::StoredUnits)) - (Expr(expectedSales) - production)));
        }
        Step(21);  // stock on hand
        if (IsGreater(local_.ClosingStock, Int16Value(0))) {
            ShowValue(Figure::StockOnHand, local_.ClosingStock);
        } else {
            ShowZero(Figure::StockOnHand);
        }

        At(Caption::StorageCost);
        Step(22);  // storage cost
        // Stock that grew is charged on the units stored at the start, stock
        // that shrank on the units left.
        const bool chargedOnOpeningStock = IsLess(ReadValue(Box::StoredUnits), local_.ClosingStock);
        if (chargedOnOpeningStock) {
            form_.StorageCharge = ToInt32(Complete(Expr(Read(Box::StoredUnits)) * Read(Box::StorageCost)));
            ShowCharge(Figure::StorageCost, form_.StorageCharge);
        } else {
            ShowValue(Figure::StorageCost, Multiply(Negate(local_.ClosingStock), ReadValue(Box::StorageCost)));
        }

        Step(23);  // stock rate
        if (Read(Box::StoredUnits) == 0) {
            ShowZero(Figure::StorageCost);
            local_.StockRate = Int16Value(0);
        } else {
            local_.UnitStockValue = DoubleValue(Complete(Expr(Read(Box::StoredValue)) / Read(Box::StoredUnits)));
            local_.StockRate = local_.UnitStockValue;
        }

        Step(24);  // shortage
        if (Complete(Expr(Read(Box::StoredUnits)) + Read(Box::Production)) < Read(Box::ExpectedSales)) {
            ShowZero(Figure::StorageCost);
        }
        // The storage charge that the profit and the cash lines take off is
        // the one the line finally shows, as a positive whole number.
        if (Shown(Figure::StorageCost) == "0") {
            form_.StorageCharge = 0;
        } else if (!chargedOnOpeningStock) {
            form_.StorageCharge = ToInt32(Multiply(local_.ClosingStock, ReadValue(Box::StorageCost)));
        }
    }

    // Steps 25 to 27.
    void CostOfSalesAndGrossIncome() {
        At(Caption::CostOfSales);
        Step(25);  // cost of sales
        const CalcValue Sales = ReadValue(Box::ExpectedSales);
        const CalcValue unitCost = CurrencyValue(form_.UnitCost);
        if (IsLessOrEqual(Sales, local_.Production)) {
            form_.CostOfSales = ToInt32(Multiply(Sales, unitCost));
        } else {
            // Units sold beyond the production come from the store at its
            // value per unit.
            const CalcValue produced = Multiply(local_.Production, unitCost);
            const CalcValue fromStore = Multiply(Subtract(Sales, local_.Production), local_.UnitStockValue);
            form_.CostOfSales = ToInt32(Add(produced, fromStore));
        }
        Step(26);  // the cost of sales line
        ShowInteger(Figure::CostOfSales, NegateInt32(AddInt32(form_.CostOfSales, 1)));

        At(Caption::GrossIncome);
        Step(27);  // gross income
        ShowNumber(Figure::GrossIncome, Complete(Expr(CaptionNumber(Figure::Revenue)) - form_.CostOfSales - 1));
        form_.GrossIncome = ToInt32(CaptionNumber(Figure::GrossIncome));
    }

    // Steps 28 to 31: the machines the investment adds beyond depreciation,
    // and the capacity of the next period.
    void Capacity() {
        At(Caption::AddedInvestment);
        Step(28);  // added machines
        local_.NewMachines = DoubleValue(Complete(
            (Expr(Read(Box::Investment)) - Expr(Read(Box::CapitalInvestment)) * 5 / 100) / Read(Box::MachineCost)));
        ShowValue(Figure::AddedMachines, local_.NewMachines);
        Step(29);  // added investment
        ShowValue(Figure::AddedInvestment, Multiply(local_.NewMachines, ReadValue(Box::MachineCost)));

        At(Caption::NextCapacity);
        Step(30);  // capital next period
        ShowValue(Figure::NextCapital,
                  Add(ReadValue(Box::CapitalInvestment), Multiply(local_.NewMachines, ReadValue(Box::MachineCost))));
        local_.NextCapitalText = CaptionText(Figure::NextCapital);
        Step(31);  // capacity next period
        ShowValue(Figure::NextCapacity, Add(ReadValue(Box::Capacity), local_.NewMachines));
    }

    // Steps 32 to 36: workers needed for the utilisation shown, and the
    // penalty for those dismissed.
    void Staffing() {
        At(Caption::StaffNeeded);
        Step(32);  // workers employed
        const CalcValue StaffEmployed = ReadValue(Box::StaffEmployed);
        Step(33);  // staffing norm
        CalcValue StaffNorm = Int16Value(kSmallPlantNorm);
        for (const StaffNormRow& row : kStaffNorms) {
            if (IsGreater(local_.Capacity, Int16Value(row.capacityAbove))) StaffNorm = Int16Value(row.norm);
        }
        Step(34);  // workers needed
        const CalcValue d = DoubleValue(Complete(Expr(CaptionNumber(Figure::CapacityUse)) / 100 * 525 / 5 / 84));
        form_.StaffNeeded = ToInt16(Multiply(d, StaffNorm));
        ShowInteger(Figure::StaffNeeded, form_.StaffNeeded);

        At(Caption::FiringPenalty);
        Step(35);  // dismissal penalty
        const CalcValue staffNeeded = Int16Value(form_.StaffNeeded);
        if (IsGreaterOrEqual(staffNeeded, StaffEmployed)) {
            ShowZero(Figure::FiringPenalty);
        } else {
            const CalcValue dismissed = Subtract(StaffEmployed, staffNeeded);
            ShowValue(Figure::FiringPenalty, Negate(Multiply(dismissed, ReadValue(Box::DismissalPenalty))));
        }
        Step(36);  // the penalty read back
        form_.FiringPenalty = ToInt32(CaptionNumber(Figure::FiringPenalty));
    }

    // Steps 37 to 41: what the period's spending leaves of the cash, the
    // loans that cover the rest, and the test against the loan limits.
    void CashAndLoans() {
        At(Caption::Loans);
        Step(37);  // opening cash
        const CalcValue Cash = ReadValue(Box::Cash);
        Step(38);  // cash after spending
        CalcValue CashAfterSpending = Subtract(Cash, ReadValue(Box::Marketing));
        CashAfterSpending = Subtract(CashAfterSpending, ReadValue(Box::Research));
        CashAfterSpending = Subtract(CashAfterSpending, Multiply(local_.Production, CurrencyValue(form_.UnitCost)));
        CashAfterSpending = Add(CashAfterSpending, CaptionText(Figure::FiringPenalty));
        const double netInvestment = Complete(Expr(Read(Box::Investment)) + CaptionNumber(Figure::Depreciation));
        CashAfterSpending = Subtract(CashAfterSpending, DoubleValue(netInvestment));

        Step(39);  // loans needed
        local_.LoansNeeded = Subtract(ReadValue(Box::Loans), CashAfterSpending);
        Step(40);  // loan ceiling
        const CalcValue LoanCeiling =
            DoubleValue(Complete(Expr(Read(Box::MainLoanLimit)) + Read(Box::ExtraLoanLimit) + 10));
        Step(41);  // loan limit
        // The loans are shown above the ceiling too: the totals below count
        // them, and the error window says that they are too many.
        ShowValue(Figure::Loans, local_.LoansNeeded);
        if (!IsLessOrEqual(local_.LoansNeeded, LoanCeiling)) loanLimitExceeded_ = true;
    }

    // Steps 42 to 44.
    void ProfitAndTax() {
        At(Caption::BankInterest);
        Step(42);  // bank interest
        // Loans up to the main limit bear the main rate raised by one point,
        // the part above it the extra rate; both are yearly rates, taken for
        // a quarter.
        if (IsLessOrEqual(local_.LoansNeeded, ReadValue(Box::MainLoanLimit))) {
            const CalcValue mainRate = DoubleValue(Complete((Expr(Read(Box::MainRate)) + 1) / 4 / 100));
            form_.BankInterest = ToInt32(Multiply(local_.LoansNeeded, mainRate));
        } else {
            const CalcValue mainInterest =
                DoubleValue(Complete((Expr(Read(Box::MainRate)) + 1) / 4 / 100 * Read(Box::MainLoanLimit)));
            const CalcValue extraRate = DoubleValue(Complete(Expr(Read(Box::ExtraRate)) / 4 / 100));
            const CalcValue extraLoans = Subtract(local_.LoansNeeded, ReadValue(Box::MainLoanLimit));
            form_.BankInterest = ToInt32(Add(mainInterest, Multiply(extraRate, extraLoans)));
        }
        ShowCharge(Figure::BankInterest, form_.BankInterest);

        At(Caption::ProfitBeforeTax);
        Step(43);  // profit before tax
        form_.ProfitBeforeTax =
            ToInt32(Complete(Expr(form_.GrossIncome) - Read(Box::Marketing) - Read(Box::Research) - form_.Depreciation +
                             form_.FiringPenalty - form_.StorageCharge - form_.BankInterest));
        ShowInteger(Figure::ProfitBeforeTax, form_.ProfitBeforeTax);

        At(Caption::ProfitTax);
        Step(44);  // profit tax and net profit
        if (form_.ProfitBeforeTax > 0) {
            form_.ProfitTax = ToInt32(Complete(Expr(Read(Box::TaxRate)) / 100 * form_.ProfitBeforeTax));
            ShowCharge(Figure::ProfitTax, form_.ProfitTax);
            At(Caption::NetProfit);
            ShowInteger(Figure::NetProfit, SubtractInt32(form_.ProfitBeforeTax, form_.ProfitTax));
        } else {
            form_.ProfitTax = 0;
            ShowZero(Figure::ProfitTax);
            ShowInteger(Figure::NetProfit, form_.ProfitBeforeTax);
        }
        local_.NetProfitText = CaptionText(Figure::NetProfit);
    }

    // Steps 45 to 50: the balance column.
    void Balance() {
        At(Caption::Cash);
        Step(45);  // cash
        CalcValue cash = Subtract(local_.Revenue, Int32Value(form_.Depreciation));
        cash = Subtract(cash, Int32Value(form_.StorageCharge));
        cash = Subtract(cash, Int32Value(form_.BankInterest));
        cash = Subtract(cash, Int32Value(form_.ProfitTax));
        ShowValue(Figure::Cash, cash);
        const CalcValue CashText = CaptionText(Figure::Cash);

        At(Caption::AccumulatedProfit);
        Step(46);  // accumulated profit
        ShowValue(Figure::AccumulatedProfit, Add(ReadValue(Box::AccumulatedProfit), local_.NetProfitText));

        At(Caption::StockValue);
        Step(47);  // stock value
        const double production = Read(Box::Production), expectedSales = Read(Box::ExpectedSales);
        if (production == expectedSales) {
            ShowNumber(Figure::StockValue, Read(Box::StoredValue));
        } else if (production > expectedSales) {
            const double unitCost = CurrencyToDouble(form_.UnitCost);
            form_.StockValueCalc =
                ToInt32(Complete(Expr(unitCost) * (Expr(production) - expectedSales) + Read(Box::StoredValue)));
            ShowInteger(Figure::StockValue, form_.StockValueCalc);
        } else {
            const CalcValue stockChange =
                DoubleValue(Complete(Expr(Read(Box::StoredUnits)) + production - expectedSales));
            form_.StockValueCalc = ToInt32(Multiply(local_.StockRate, stockChange));
            ShowInteger(Figure::StockValue, form_.StockValueCalc);
        }
        form_.StockValue = ToInt32(CaptionNumber(Figure::StockValue));

        At(Caption::LiabilitiesAndCapital);
        Step(48);  // liabilities plus capital
        CalcValue liabilities = Add(local_.LoansNeeded, ReadValue(Box::AccumulatedProfit));
        liabilities = Add(liabilities, local_.NetProfitText);
        liabilities = Add(liabilities, ReadValue(Box::Capital));
        liabilities = Add(liabilities, Int16Value(1));
        ShowValue(Figure::LiabilitiesAndCapital, liabilities);

        At(Caption::TotalAssets);
        Step(49);  // total assets
        ShowValue(Figure::TotalAssets, Add(Add(Int32Value(form_.StockValue), local_.NextCapitalText), CashText));

        At(Caption::CapitalInvestment);
        Step(50);  // capital investments
        ShowValue(Figure::CapitalInvestment, local_.NextCapitalText);
    }

    Sheet& sheet_;
    FormValues& form_;
    Recorder& run_;
    std::array<std::optional<double>, kBoxSlots> parsed_{};
    bool& loanLimitExceeded_;

    // The click's local values that more than one block uses; each is Empty
    // at the start of the click.
    struct {
        CalcValue Revenue, Capacity, Production, ClosingStock, UnitStockValue, StockRate;
        CalcValue NewMachines, NextCapitalText, LoansNeeded, NetProfitText;
    } local_;
};

}  // namespace

ReportRun RunPeriodReport(Sheet& sheet) {
    bool loanLimitExceeded = false;
    ReportRun run{Recorder::RunSteps(kReportFigures, sheet.figures, [&](Recorder& recorder) {
        PeriodReport(sheet, recorder, loanLimitExceeded).Steps();
    })};
    run.loanLimitExceeded = loanLimitExceeded;
    return run;
}

}  // namespace planner
