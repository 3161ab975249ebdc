// The period report's financing, profit and balance: steps 37 to 50, which
// follow the operating section of period_report.cpp in the same click.
#include "planner/sheet/period_report.h"

using namespace numeric;

namespace planner {

// Steps 37 to 41: what the period's spending leaves of the cash, the
// loans that cover the rest, and the test against the loan limits.
void PeriodReport::CashAndLoans() {
    At(Caption::Loans);
    Step(37);  // opening cash
    const Value Cash = Keep(ReadValue(Box::Cash));
    Step(38);  // cash after spending
    Value CashAfterSpending = Subtract(Cash, ReadValue(Box::Marketing));
    CashAfterSpending = Subtract(CashAfterSpending, ReadValue(Box::Research));
    CashAfterSpending = Subtract(CashAfterSpending, Multiply(local_.Production, CurrencyValue(click_.UnitCost)));
    CashAfterSpending = Add(CashAfterSpending, CaptionText(Figure::FiringPenalty));
    const Number netInvestment = Complete(Expr(Read(Box::Investment)) + CaptionNumber(Figure::Depreciation));
    CashAfterSpending = Keep(Subtract(CashAfterSpending, DoubleValue(netInvestment)));

    Step(39);  // loans needed
    local_.LoansNeeded = Keep(Subtract(ReadValue(Box::Loans), CashAfterSpending));
    Step(40);  // loan ceiling
    const Number ceiling = Complete(Expr(Read(Box::MainLoanLimit)) + Read(Box::ExtraLoanLimit) + 10);
    const Value LoanCeiling = Keep(DoubleValue(ceiling));
    loans_.loanCeiling = ceiling.value;
    Step(41);  // loan limit
    // The loans are shown above the ceiling too: the totals below count
    // them, and the warning says that they are too many.
    ShowValue(Figure::Loans, local_.LoansNeeded);
    if (Decide(!IsLessOrEqual(local_.LoansNeeded, LoanCeiling))) loans_.loanLimitExceeded = true;
}

// Steps 42 to 44.
void PeriodReport::ProfitAndTax() {
    At(Caption::BankInterest);
    Step(42);  // bank interest
    // Loans up to the main limit bear the main rate raised by one point,
    // the part above it the extra rate; both are yearly rates, taken for
    // a quarter.
    if (Decide(IsLessOrEqual(local_.LoansNeeded, ReadValue(Box::MainLoanLimit)))) {
        const Value mainRate = DoubleValue(Complete((Expr(Read(Box::MainRate)) + 1) / 4 / 100));
        Set(form_.BankInterest, click_.BankInterest, ToInt32(Multiply(local_.LoansNeeded, mainRate)));
    } else {
        const Value mainInterest =
            DoubleValue(Complete((Expr(Read(Box::MainRate)) + 1) / 4 / 100 * Read(Box::MainLoanLimit)));
        const Value extraRate = DoubleValue(Complete(Expr(Read(Box::ExtraRate)) / 4 / 100));
        const Value extraLoans = Subtract(local_.LoansNeeded, ReadValue(Box::MainLoanLimit));
        Set(form_.BankInterest, click_.BankInterest, ToInt32(Add(mainInterest, Multiply(extraRate, extraLoans))));
    }
    ShowCharge(Figure::BankInterest, click_.BankInterest);

    At(Caption::ProfitBeforeTax);
    Step(43);  // profit before tax
    Set(form_.ProfitBeforeTax, click_.ProfitBeforeTax,
        ToInt32(Complete(Expr(click_.GrossIncome) - Read(Box::Marketing) - Read(Box::Research) - click_.Depreciation +
                         click_.FiringPenalty - click_.StorageCharge - click_.BankInterest)));
    ShowInteger(Figure::ProfitBeforeTax, click_.ProfitBeforeTax);

    At(Caption::ProfitTax);
    Step(44);  // profit tax and net profit
    if (Decide(IsGreater(Int32Value(click_.ProfitBeforeTax), Int16Value(0)))) {
        Set(form_.ProfitTax, click_.ProfitTax,
            ToInt32(Complete(Expr(Read(Box::TaxRate)) / 100 * click_.ProfitBeforeTax)));
        ShowCharge(Figure::ProfitTax, click_.ProfitTax);
        At(Caption::NetProfit);
        ShowInteger(Figure::NetProfit, SubtractInt32(click_.ProfitBeforeTax, click_.ProfitTax));
    } else {
        Set(form_.ProfitTax, click_.ProfitTax, Traced<std::int32_t>(0));
        ShowZero(Figure::ProfitTax);
        ShowInteger(Figure::NetProfit, click_.ProfitBeforeTax);
    }
    local_.NetProfitText = Keep(CaptionText(Figure::NetProfit));
}

// Steps 45 to 50: the balance column.
void PeriodReport::Balance() {
    At(Caption::Cash);
    Step(45);  // cash
    Value cash = Subtract(local_.Revenue, Int32Value(click_.Depreciation));
    cash = Subtract(cash, Int32Value(click_.StorageCharge));
    cash = Subtract(cash, Int32Value(click_.BankInterest));
    cash = Subtract(cash, Int32Value(click_.ProfitTax));
    ShowValue(Figure::Cash, cash);
    const Value CashText = Keep(CaptionText(Figure::Cash));

    At(Caption::AccumulatedProfit);
    Step(46);  // accumulated profit
    ShowValue(Figure::AccumulatedProfit, Add(ReadValue(Box::AccumulatedProfit), local_.NetProfitText));

    At(Caption::StockValue);
    Step(47);  // stock value
    const Number production = Read(Box::Production), expectedSales = Read(Box::ExpectedSales);
    if (Decide(production == expectedSales)) {
        ShowNumber(Figure::StockValue, Read(Box::StoredValue));
    } else if (Decide(production > expectedSales)) {
        const Number unitCost = CurrencyToDouble(click_.UnitCost);
        Set(form_.StockValueCalc, click_.StockValueCalc,
            ToInt32(Complete(Expr(unitCost) * (Expr(production) - expectedSales) + Read(Box::StoredValue))));
        ShowInteger(Figure::StockValue, click_.StockValueCalc);
    } else {
        const Value stockChange = DoubleValue(Complete(Expr(Read(Box::StoredUnits)) + production - expectedSales));
        Set(form_.StockValueCalc, click_.StockValueCalc, ToInt32(Multiply(local_.StockRate, stockChange)));
        ShowInteger(Figure::StockValue, click_.StockValueCalc);
    }
    Set(form_.StockValue, click_.StockValue, ToInt32(CaptionNumber(Figure::StockValue)));

    At(Caption::LiabilitiesAndCapital);
    Step(48);  // liabilities plus capital
    Value liabilities = Add(local_.LoansNeeded, ReadValue(Box::AccumulatedProfit));
    liabilities = Add(liabilities, local_.NetProfitText);
    liabilities = Add(liabilities, ReadValue(Box::Capital));
    liabilities = Add(liabilities, Int16Value(1));
    ShowValue(Figure::LiabilitiesAndCapital, liabilities);

    At(Caption::TotalAssets);
    Step(49);  // total assets
    ShowValue(Figure::TotalAssets, Add(Add(Int32Value(click_.StockValue), local_.NextCapitalText), CashText));

    At(Caption::CapitalInvestment);
    Step(50);  // capital investments
    ShowValue(Figure::CapitalInvestment, local_.NextCapitalText);
}

}  // namespace planner
