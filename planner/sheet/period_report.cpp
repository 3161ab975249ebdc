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
constexpr StaffNormRow kStaffNorms[] = {
    {625, 85},   {750, 86},   {875, 87},   {1000, 88},  {1250, 89},  {1375, 90},  {1500, 91},
    {1625, 92},  {1750, 93},  {1875, 94},  {2000, 95},  {2250, 96},  {2375, 97},  {2500, 98},
    {2625, 99},  {2750, 100}, {2825, 101}, {3000, 102}, {3250, 103}, {3375, 104}, {3500, 105},
    {3625, 106}, {3750, 107}, {3875, 108}, {4000, 109}, {4250, 110},
};

// A step that shows a box as typed, read as a number.
struct Echo {
    int step;
    Row row;
    Box box;
    Line line;
};

constexpr Echo kDecisionEchoes[] = {
    {3, Row::PriceEcho, Box::Price, Line::PriceEcho},
    {4, Row::ProductionEcho, Box::Production, Line::ProductionEcho},
    {5, Row::MarketingEcho, Box::Marketing, Line::MarketingEcho},
    {6, Row::InvestmentEcho, Box::Investment, Line::InvestmentEcho},
    {7, Row::ResearchEcho, Box::Research, Line::ResearchEcho},
};

constexpr Echo kConditionEchoes[] = {
    {11, Row::OrdersReceived, Box::ExpectedSales, Line::OrdersReceived},
    {12, Row::MainRate, Box::MainRate, Line::MainRate},
    {13, Row::MainLoanLimit, Box::MainLoanLimit, Line::MainLoanLimit},
    {14, Row::ExtraRate, Box::ExtraRate, Line::ExtraRate},
    {15, Row::ExtraLoanLimit, Box::ExtraLoanLimit, Line::ExtraLoanLimit},
    {16, Row::TaxRate, Box::TaxRate, Line::TaxRate},
    {17, Row::Capital, Box::Capital, Line::Capital},
};

class PeriodReport {
public:
    explicit PeriodReport(Sheet& sheet) : sheet_(sheet), form_(sheet.values), run_(kReportResults) {}

    ReportRun Run() && {
        ReportRun result{std::move(run_).Run([this] {
            DecisionsAndConditions();
            UnitCostAndStock();
            CostOfSalesAndGrossIncome();
            Capacity();
            Staffing();
            CashAndLoans();
            ProfitAndTax();
            Balance();
        })};
        result.loanLimitExceeded = loanLimitExceeded_;
        for (const Line line : result.unreached) sheet_.Caption(line).clear();
        return result;
    }

private:
    void At(Row row) { run_.At(row); }
    void Step(int number) { run_.Step(number); }

    // ParseInput of a box, read at the first step that uses it: a box whose
    // number lies beyond the double range faults there and not earlier.
    double Read(Box box) {
        run_.Read(box);
        std::optional<double>& parsed = parsed_[static_cast<std::size_t>(Number(box))];
        if (!parsed) parsed = ParseInput(sheet_.Text(box));
        return *parsed;
    }
    CalcValue ReadValue(Box box) { return DoubleValue(Read(box)); }

    void Show(Line line, std::string text) {
        sheet_.Caption(line) = text;
        run_.Wrote(line, std::move(text));
    }
    void ShowNumber(Line line, double x) { Show(line, FormatDouble(x, sheet_.separator)); }
    void ShowValue(Line line, const CalcValue& value) { Show(line, FormatValue(value, sheet_.separator)); }
    void ShowCurrency(Line line, Currency c) { Show(line, FormatCurrency(c, sheet_.separator)); }
    void ShowInteger(Line line, std::int32_t n) { Show(line, FormatInteger(n)); }
    void ShowZero(Line line) { ShowInteger(line, 0); }
    // A charge held as a positive amount is shown negated; -2147483648 has no
    // 32-bit counterpart and shows its true magnitude.
    void ShowCharge(Line line, std::int32_t charge) {
        const bool lowest = charge == std::numeric_limits<std::int32_t>::min();
        Show(line, lowest ? "2147483648" : FormatInteger(NegateInt32(charge)));
    }

    const std::string& Caption(Line line) const { return sheet_.Caption(line); }
    double CaptionNumber(Line line) const { return ParseCaption(Caption(line), sheet_.separator); }
    CalcValue CaptionText(Line line) const { return TextValue(Caption(line), sheet_.separator); }

    void ShowEcho(const Echo& echo) {
        At(echo.row);
        Step(echo.step);
        ShowNumber(echo.line, Read(echo.box));
    }

    // Steps 1 to 18: the figures typed, echoed; revenue, marketing, R&D and
    // depreciation.
    void DecisionsAndConditions() {
        At(Row::FullCapacity);
        Step(1);  // full capacity, units
        ShowNumber(Line::FullCapacityUnits, Read(Box::Capacity));
        Step(2);  // full capacity, money
        ShowNumber(Line::FullCapacityMoney, Complete(Expr(Read(Box::Capacity)) * Read(Box::MachineCost)));

        for (const Echo& echo : kDecisionEchoes) ShowEcho(echo);  // steps 3 to 7

        At(Row::Revenue);
        Step(8);  // revenue
        local_.Revenue = DoubleValue(Complete(Expr(Read(Box::Price)) * Read(Box::ExpectedSales)));
        ShowValue(Line::Revenue, local_.Revenue);

        At(Row::Marketing);
        Step(9);  // marketing
        ShowSpending(Box::Marketing, form_.MarketingCharge, Line::Marketing);
        At(Row::Research);
        Step(10);  // R&D
        ShowSpending(Box::Research, form_.ResearchCharge, Line::Research);

        for (const Echo& echo : kConditionEchoes) ShowEcho(echo);  // steps 11 to 17

        At(Row::Depreciation);
        Step(18);  // depreciation
        form_.Depreciation = ToInt32(Complete(Expr(Read(Box::CapitalInvestment)) * 5 / 100));
        ShowCharge(Line::Depreciation, form_.Depreciation);
    }

    // A spending above zero is charged as typed, rounded to a whole number;
    // otherwise the line shows 0 and the charge keeps its earlier value.
    void ShowSpending(Box box, std::int32_t& charge, Line line) {
        if (Read(box) > 0) {
            charge = ToInt32(Read(box));
            ShowCharge(line, charge);
        } else {
            ShowZero(line);
        }
    }

    // Steps 19 to 24: utilisation and unit cost, the stock at the end of the
    // period and its storage charge.
    void UnitCostAndStock() {
        At(Row::UnitCost);
        Step(19);  // utilisation and unit cost
        const CalcValue Firms = ReadValue(Box::Firms);
        local_.Capacity = ReadValue(Box::Capacity);
        local_.Production = ReadValue(Box::Production);
        run_.ComputeUnitCost(Box::Firms, Box::Capacity, Box::Production, Firms, local_.Capacity, local_.Production,
                             form_.CapacityUse, form_.UnitCost);
        ShowCurrency(Line::CapacityUse, form_.CapacityUse);
        ShowCurrency(Line::UnitCost, form_.UnitCost);

        At(Row::StockOnHand);
        Step(20);  // closing stock
        const double production = Read(Box::Production), expectedSales = Read(Box::ExpectedSales);
        if (production > expectedSales) {
            local_.ClosingStock = DoubleValue(Complete(Expr(Read(Box::StoredUnits)) + (Expr(production) - expectedSales)));
        } else {
            local_.ClosingStock = DoubleValue(Complete(Expr(Read(Box::StoredUnits)) - (Expr(expectedSales) - production)));
        }
        Step(21);  // stock on hand
        if (IsGreater(local_.ClosingStock, Int16Value(0))) {
            ShowValue(Line::StockOnHand, local_.ClosingStock);
        } else {
            ShowZero(Line::StockOnHand);
        }

        At(Row::StorageCost);
        Step(22);  // storage cost
        // Stock that grew is charged on the units stored at the start, stock
        // that shrank on the units left.
        const bool chargedOnOpeningStock = IsLess(ReadValue(Box::StoredUnits), local_.ClosingStock);
        if (chargedOnOpeningStock) {
            form_.StorageCharge = ToInt32(Complete(Expr(Read(Box::StoredUnits)) * Read(Box::StorageCost)));
            ShowCharge(Line::StorageCost, form_.StorageCharge);
        } else {
            ShowValue(Line::StorageCost, Multiply(Negate(local_.ClosingStock), ReadValue(Box::StorageCost)));
        }

        Step(23);  // stock rate
        if (Read(Box::StoredUnits) == 0) {
            ShowZero(Line::StorageCost);
            local_.StockRate = Int16Value(0);
        } else {
            local_.UnitStockValue = DoubleValue(Complete(Expr(Read(Box::StoredValue)) / Read(Box::StoredUnits)));
            local_.StockRate = local_.UnitStockValue;
        }

        Step(24);  // shortage
        if (Complete(Expr(Read(Box::StoredUnits)) + Read(Box::Production)) < Read(Box::ExpectedSales)) {
            ShowZero(Line::StorageCost);
        }
        // The storage charge that the profit and the cash lines take off is
        // the one the line finally shows, as a positive whole number.
        if (Caption(Line::StorageCost) == "0") {
            form_.StorageCharge = 0;
        } else if (!chargedOnOpeningStock) {
            form_.StorageCharge = ToInt32(Multiply(local_.ClosingStock, ReadValue(Box::StorageCost)));
        }
    }

    // Steps 25 to 27.
    void CostOfSalesAndGrossIncome() {
        At(Row::CostOfSales);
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
        ShowInteger(Line::CostOfSales, NegateInt32(AddInt32(form_.CostOfSales, 1)));

        At(Row::GrossIncome);
        Step(27);  // gross income
        ShowNumber(Line::GrossIncome, Complete(Expr(CaptionNumber(Line::Revenue)) - form_.CostOfSales - 1));
        form_.GrossIncome = ToInt32(CaptionNumber(Line::GrossIncome));
    }

    // Steps 28 to 31: the machines the investment adds beyond depreciation,
    // and the capacity of the next period.
    void Capacity() {
        At(Row::AddedInvestment);
        Step(28);  // added machines
        local_.NewMachines = DoubleValue(Complete(
            (Expr(Read(Box::Investment)) - Expr(Read(Box::CapitalInvestment)) * 5 / 100) / Read(Box::MachineCost)));
        ShowValue(Line::AddedMachines, local_.NewMachines);
        Step(29);  // added investment
        ShowValue(Line::AddedInvestment, Multiply(local_.NewMachines, ReadValue(Box::MachineCost)));

        At(Row::NextCapacity);
        Step(30);  // capital next period
        ShowValue(Line::NextCapital,
                  Add(ReadValue(Box::CapitalInvestment), Multiply(local_.NewMachines, ReadValue(Box::MachineCost))));
        local_.NextCapitalText = CaptionText(Line::NextCapital);
        Step(31);  // capacity next period
        ShowValue(Line::NextCapacity, Add(ReadValue(Box::Capacity), local_.NewMachines));
    }

    // Steps 32 to 36: workers needed for the utilisation shown, and the
    // penalty for those dismissed.
    void Staffing() {
        At(Row::StaffNeeded);
        Step(32);  // workers employed
        const CalcValue StaffEmployed = ReadValue(Box::StaffEmployed);
        Step(33);  // staffing norm
        CalcValue StaffNorm = Int16Value(kSmallPlantNorm);
        for (const StaffNormRow& row : kStaffNorms) {
            if (IsGreater(local_.Capacity, Int16Value(row.capacityAbove))) StaffNorm = Int16Value(row.norm);
        }
        Step(34);  // workers needed
        const CalcValue d = DoubleValue(Complete(Expr(CaptionNumber(Line::CapacityUse)) / 100 * 525 / 5 / 84));
        form_.StaffNeeded = ToInt16(Multiply(d, StaffNorm));
        ShowInteger(Line::StaffNeeded, form_.StaffNeeded);

        At(Row::FiringPenalty);
        Step(35);  // dismissal penalty
        const CalcValue staffNeeded = Int16Value(form_.StaffNeeded);
        if (IsGreaterOrEqual(staffNeeded, StaffEmployed)) {
            ShowZero(Line::FiringPenalty);
        } else {
            const CalcValue dismissed = Subtract(StaffEmployed, staffNeeded);
            ShowValue(Line::FiringPenalty, Negate(Multiply(dismissed, ReadValue(Box::DismissalPenalty))));
        }
        Step(36);  // the penalty read back
        form_.FiringPenalty = ToInt32(CaptionNumber(Line::FiringPenalty));
    }

    // Steps 37 to 41: what the period's spending leaves of the cash, the
    // loans that cover the rest, and the test against the loan limits.
    void CashAndLoans() {
        At(Row::Loans);
        Step(37);  // opening cash
        const CalcValue Cash = ReadValue(Box::Cash);
        Step(38);  // cash after spending
        CalcValue CashAfterSpending = Subtract(Cash, ReadValue(Box::Marketing));
        CashAfterSpending = Subtract(CashAfterSpending, ReadValue(Box::Research));
        CashAfterSpending = Subtract(CashAfterSpending, Multiply(local_.Production, CurrencyValue(form_.UnitCost)));
        CashAfterSpending = Add(CashAfterSpending, CaptionText(Line::FiringPenalty));
        const double netInvestment = Complete(Expr(Read(Box::Investment)) + CaptionNumber(Line::Depreciation));
        CashAfterSpending = Subtract(CashAfterSpending, DoubleValue(netInvestment));

        Step(39);  // loans needed
        local_.LoansNeeded = Subtract(ReadValue(Box::Loans), CashAfterSpending);
        Step(40);  // loan ceiling
        const CalcValue LoanCeiling =
            DoubleValue(Complete(Expr(Read(Box::MainLoanLimit)) + Read(Box::ExtraLoanLimit) + 10));
        Step(41);  // loan limit
        // The loans are shown above the ceiling too: the totals below count
        // them, and the error window says that they are too many.
        ShowValue(Line::Loans, local_.LoansNeeded);
        if (!IsLessOrEqual(local_.LoansNeeded, LoanCeiling)) loanLimitExceeded_ = true;
    }

    // Steps 42 to 44.
    void ProfitAndTax() {
        At(Row::BankInterest);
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
        ShowCharge(Line::BankInterest, form_.BankInterest);

        At(Row::ProfitBeforeTax);
        Step(43);  // profit before tax
        form_.ProfitBeforeTax =
            ToInt32(Complete(Expr(form_.GrossIncome) - Read(Box::Marketing) - Read(Box::Research) - form_.Depreciation +
                             form_.FiringPenalty - form_.StorageCharge - form_.BankInterest));
        ShowInteger(Line::ProfitBeforeTax, form_.ProfitBeforeTax);

        At(Row::ProfitTax);
        Step(44);  // profit tax and net profit
        if (form_.ProfitBeforeTax > 0) {
            form_.ProfitTax = ToInt32(Complete(Expr(Read(Box::TaxRate)) / 100 * form_.ProfitBeforeTax));
            ShowCharge(Line::ProfitTax, form_.ProfitTax);
            At(Row::NetProfit);
            ShowInteger(Line::NetProfit, SubtractInt32(form_.ProfitBeforeTax, form_.ProfitTax));
        } else {
            form_.ProfitTax = 0;
            ShowZero(Line::ProfitTax);
            ShowInteger(Line::NetProfit, form_.ProfitBeforeTax);
        }
        local_.NetProfitText = CaptionText(Line::NetProfit);
    }

    // Steps 45 to 50: the balance column.
    void Balance() {
        At(Row::Cash);
        Step(45);  // cash
        CalcValue cash = Subtract(local_.Revenue, Int32Value(form_.Depreciation));
        cash = Subtract(cash, Int32Value(form_.StorageCharge));
        cash = Subtract(cash, Int32Value(form_.BankInterest));
        cash = Subtract(cash, Int32Value(form_.ProfitTax));
        ShowValue(Line::Cash, cash);
        const CalcValue CashText = CaptionText(Line::Cash);

        At(Row::AccumulatedProfit);
        Step(46);  // accumulated profit
        ShowValue(Line::AccumulatedProfit, Add(ReadValue(Box::AccumulatedProfit), local_.NetProfitText));

        At(Row::StockValue);
        Step(47);  // stock value
        const double production = Read(Box::Production), expectedSales = Read(Box::ExpectedSales);
        if (production == expectedSales) {
            ShowNumber(Line::StockValue, Read(Box::StoredValue));
        } else if (production > expectedSales) {
            const double unitCost = CurrencyToDouble(form_.UnitCost);
            form_.StockValueCalc =
                ToInt32(Complete(Expr(unitCost) * (Expr(production) - expectedSales) + Read(Box::StoredValue)));
            ShowInteger(Line::StockValue, form_.StockValueCalc);
        } else {
            const CalcValue stockChange =
                DoubleValue(Complete(Expr(Read(Box::StoredUnits)) + production - expectedSales));
            form_.StockValueCalc = ToInt32(Multiply(local_.StockRate, stockChange));
            ShowInteger(Line::StockValue, form_.StockValueCalc);
        }
        form_.StockValue = ToInt32(CaptionNumber(Line::StockValue));

        At(Row::LiabilitiesAndCapital);
        Step(48);  // liabilities plus capital
        CalcValue liabilities = Add(local_.LoansNeeded, ReadValue(Box::AccumulatedProfit));
        liabilities = Add(liabilities, local_.NetProfitText);
        liabilities = Add(liabilities, ReadValue(Box::Capital));
        liabilities = Add(liabilities, Int16Value(1));
        ShowValue(Line::LiabilitiesAndCapital, liabilities);

        At(Row::TotalAssets);
        Step(49);  // total assets
        ShowValue(Line::TotalAssets, Add(Add(Int32Value(form_.StockValue), local_.NextCapitalText), CashText));

        At(Row::CapitalInvestment);
        Step(50);  // capital investments
        ShowValue(Line::CapitalInvestment, local_.NextCapitalText);
    }

    Sheet& sheet_;
    PlannerValues& form_;
    sheet::Recorder<Box, Line, Row> run_;
    std::array<std::optional<double>, kBoxCount + 1> parsed_{};
    bool loanLimitExceeded_ = false;

    // The click's local values that more than one block uses; each is Empty
    // at the start of the click.
    struct {
        CalcValue Revenue, Capacity, Production, ClosingStock, UnitStockValue, StockRate;
        CalcValue NewMachines, NextCapitalText, LoansNeeded, NetProfitText;
    } local_;
};

}  // namespace

ReportRun RunPeriodReport(Sheet& sheet) { return PeriodReport(sheet).Run(); }

}  // namespace planner
