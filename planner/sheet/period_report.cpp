// The period report, steps 1 to 50, on a sheet, and here its operating
// section, steps 1 to 36 (financing_steps.cpp has the rest). Each step
// reads boxes, computes through the numeric core and writes a report line;
// several steps read back the caption an earlier step wrote, so a later
// line works with the figure as displayed. Each step begins with Step(n), n
// as the report numbers it, with a word on what it computes; each line
// begins with At(its caption), which the fault message names.
#include "planner/sheet/period_report.h"

#include "numeric/unit_cost.h"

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

}  // namespace

ReportRun RunPeriodReport(Sheet& sheet) {
    LoanTest loans;
    ReportRun run{Recorder::RunSteps(kReportFigures, sheet.figures, sheet.run,
                                     [&](Recorder& recorder) { PeriodReport(sheet, recorder, loans).Steps(); }),
                  loans};
    return run;
}

void PeriodReport::ShowEcho(const Echo& echo) {
    At(echo.caption);
    Step(echo.step);
    const Number typed = Read(echo.box);
    // Runs over the same boxes (a sweep's rows) write the same echo: it
    // may have been written ahead, with this sheet's separator.
    if (const std::string* ahead = run_.EchoAhead(echo.box.box(), boxes_.Text(echo.box))) {
        run_.Show(echo.figure, std::string(*ahead), typed.from);
    } else {
        ShowNumber(echo.figure, typed);
    }
}

// Steps 1 to 18: the figures typed, echoed; revenue, marketing, R&D and
// depreciation.
void PeriodReport::DecisionsAndConditions() {
    At(Caption::FullCapacity);
    Step(1);  // full capacity, units
    ShowNumber(Figure::FullCapacityUnits, Read(Box::Capacity));
    Step(2);  // full capacity, money
    ShowNumber(Figure::FullCapacityMoney, Complete(Expr(Read(Box::Capacity)) * Read(Box::MachineCost)));

    for (const Echo& echo : kDecisionEchoes) ShowEcho(echo);  // steps 3 to 7

    At(Caption::Revenue);
    Step(8);  // revenue
    local_.Revenue = Keep(DoubleValue(Complete(Expr(Read(Box::Price)) * Read(Box::ExpectedSales))));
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
    Set(form_.Depreciation, click_.Depreciation, ToInt32(Complete(Expr(Read(Box::CapitalInvestment)) * 5 / 100)));
    ShowCharge(Figure::Depreciation, click_.Depreciation);
}

// A spending above zero is charged as typed, rounded to a whole number;
// otherwise the line shows 0 and the charge keeps its earlier value.
void PeriodReport::ShowSpending(ReportBox box, std::int32_t& charge, Figure figure) {
    if (Decide(Read(box) > 0.0)) {
        const Traced<std::int32_t> spent = ToInt32(Read(box));
        charge = spent.value;
        ShowCharge(figure, spent);
    } else {
        ShowZero(figure);
    }
}

// Steps 19 to 24: utilisation and unit cost, the stock at the end of the
// period and its storage charge.
void PeriodReport::UnitCostAndStock() {
    At(Caption::UnitCost);
    Step(19);  // utilisation and unit cost
    const Value Firms = ReadValue(Box::Firms);
    local_.Capacity = Keep(ReadValue(Box::Capacity));
    local_.Production = Keep(ReadValue(Box::Production));
    try {
        ComputeUnitCost(Firms, local_.Capacity, local_.Production, click_.CapacityUse, click_.UnitCost);
    } catch (const CalcError&) {
        form_.CapacityUse = click_.CapacityUse.value;
        throw;
    }
    form_.CapacityUse = click_.CapacityUse.value;
    form_.UnitCost = click_.UnitCost.value;
    ShowCurrency(Figure::CapacityUse, click_.CapacityUse);
    ShowCurrency(Figure::UnitCost, click_.UnitCost);

    At(Caption::StockOnHand);
    Step(20);  // closing stock
    const Number production = Read(Box::Production), expectedSales = Read(Box::ExpectedSales);
    if (Decide(production > expectedSales)) {
        local_.ClosingStock =
            Keep(DoubleValue(Complete(Expr(Read(Box::StoredUnits)) + (Expr(production) - expectedSales))));
    } else {
        local_.ClosingStock =
            Keep(DoubleValue(Complete(Expr(Read(Box::StoredUnits)) - (Expr(expectedSales) - production))));
    }
    Step(21);  // stock on hand
    if (Decide(IsGreater(local_.ClosingStock, Int16Value(0)))) {
        ShowValue(Figure::StockOnHand, local_.ClosingStock);
    } else {
        ShowZero(Figure::StockOnHand);
    }

    At(Caption::StorageCost);
    Step(22);  // storage cost
    // Stock that grew is charged on the units stored at the start, stock
    // that shrank on the units left.
    const Traced<bool> chargedOnOpeningStock = IsLess(ReadValue(Box::StoredUnits), local_.ClosingStock);
    if (Decide(chargedOnOpeningStock)) {
        Set(form_.StorageCharge, click_.StorageCharge,
            ToInt32(Complete(Expr(Read(Box::StoredUnits)) * Read(Box::StorageCost))));
        ShowCharge(Figure::StorageCost, click_.StorageCharge);
    } else {
        ShowValue(Figure::StorageCost, Multiply(Negate(local_.ClosingStock), ReadValue(Box::StorageCost)));
    }

    Step(23);  // stock rate
    if (Decide(Read(Box::StoredUnits) == 0.0)) {
        ShowZero(Figure::StorageCost);
        local_.StockRate = Keep(Value(Int16Value(0)));
        local_.UnitStockValue = Keep(Value());  // Empty, as nothing is stored
    } else {
        local_.UnitStockValue = Keep(DoubleValue(Complete(Expr(Read(Box::StoredValue)) / Read(Box::StoredUnits))));
        local_.StockRate = local_.UnitStockValue;
    }

    Step(24);  // shortage
    if (Decide(Complete(Expr(Read(Box::StoredUnits)) + Read(Box::Production)) < Read(Box::ExpectedSales))) {
        ShowZero(Figure::StorageCost);
    }
    // The storage charge that the profit and the cash lines take off is
    // the one the line finally shows, as a positive whole number. It is
    // set on every path, also where it stays as step 22 charged it, so
    // that it remembers what decided it.
    if (Decide(Shows(Figure::StorageCost, "0"))) {
        Set(form_.StorageCharge, click_.StorageCharge, Traced<std::int32_t>(0));
    } else if (!Decide(chargedOnOpeningStock)) {
        Set(form_.StorageCharge, click_.StorageCharge,
            ToInt32(Multiply(local_.ClosingStock, ReadValue(Box::StorageCost))));
    } else {
        Set(form_.StorageCharge, click_.StorageCharge, click_.StorageCharge);
    }
}

// Steps 25 to 27.
void PeriodReport::CostOfSalesAndGrossIncome() {
    At(Caption::CostOfSales);
    Step(25);  // cost of sales
    const Value Sales = ReadValue(Box::ExpectedSales);
    const Value unitCost = CurrencyValue(click_.UnitCost);
    if (Decide(IsLessOrEqual(Sales, local_.Production))) {
        Set(form_.CostOfSales, click_.CostOfSales, ToInt32(Multiply(Sales, unitCost)));
    } else {
        // Units sold beyond the production come from the store at its
        // value per unit.
        const Value produced = Multiply(local_.Production, unitCost);
        const Value fromStore = Multiply(Subtract(Sales, local_.Production), local_.UnitStockValue);
        Set(form_.CostOfSales, click_.CostOfSales, ToInt32(Add(produced, fromStore)));
    }
    Step(26);  // the cost of sales line
    ShowInteger(Figure::CostOfSales, NegateInt32(AddInt32(click_.CostOfSales, 1)));

    At(Caption::GrossIncome);
    Step(27);  // gross income
    ShowNumber(Figure::GrossIncome, Complete(Expr(CaptionNumber(Figure::Revenue)) - click_.CostOfSales - 1));
    Set(form_.GrossIncome, click_.GrossIncome, ToInt32(CaptionNumber(Figure::GrossIncome)));
}

// Steps 28 to 31: the machines the investment adds beyond depreciation,
// and the capacity of the next period.
void PeriodReport::Capacity() {
    At(Caption::AddedInvestment);
    Step(28);  // added machines
    local_.NewMachines = Keep(DoubleValue(Complete(
        (Expr(Read(Box::Investment)) - Expr(Read(Box::CapitalInvestment)) * 5 / 100) / Read(Box::MachineCost))));
    ShowValue(Figure::AddedMachines, local_.NewMachines);
    Step(29);  // added investment
    ShowValue(Figure::AddedInvestment, Multiply(local_.NewMachines, ReadValue(Box::MachineCost)));

    At(Caption::NextCapacity);
    Step(30);  // capital next period
    ShowValue(Figure::NextCapital,
              Add(ReadValue(Box::CapitalInvestment), Multiply(local_.NewMachines, ReadValue(Box::MachineCost))));
    local_.NextCapitalText = Keep(CaptionText(Figure::NextCapital));
    Step(31);  // capacity next period
    ShowValue(Figure::NextCapacity, Add(ReadValue(Box::Capacity), local_.NewMachines));
}

// Steps 32 to 36: workers needed for the utilisation shown, and the
// penalty for those dismissed.
void PeriodReport::Staffing() {
    At(Caption::StaffNeeded);
    Step(32);  // workers employed
    const Value StaffEmployed = Keep(ReadValue(Box::StaffEmployed));
    Step(33);  // staffing norm
    std::int16_t norm = kSmallPlantNorm;
    for (const StaffNormRow& row : kStaffNorms) {
        if (Decide(IsGreater(local_.Capacity, Int16Value(row.capacityAbove)))) norm = row.norm;
    }
    // The capacity decided the norm.
    const Value StaffNorm = Keep(Value(Int16Value(norm)));
    Step(34);  // workers needed
    const Value d = DoubleValue(Complete(Expr(CaptionNumber(Figure::CapacityUse)) / 100 * 525 / 5 / 84));
    Set(form_.StaffNeeded, click_.StaffNeeded, ToInt16(Multiply(d, StaffNorm)));
    ShowInteger(Figure::StaffNeeded, click_.StaffNeeded);

    At(Caption::FiringPenalty);
    Step(35);  // dismissal penalty
    const Value staffNeeded = Int16Value(click_.StaffNeeded);
    if (Decide(IsGreaterOrEqual(staffNeeded, StaffEmployed))) {
        ShowZero(Figure::FiringPenalty);
    } else {
        const Value dismissed = Subtract(StaffEmployed, staffNeeded);
        ShowValue(Figure::FiringPenalty, Negate(Multiply(dismissed, ReadValue(Box::DismissalPenalty))));
    }
    Step(36);  // the penalty read back
    Set(form_.FiringPenalty, click_.FiringPenalty, ToInt32(CaptionNumber(Figure::FiringPenalty)));
}

}  // namespace planner
