// The period report. Each step reads boxes, computes through the numeric
// core and writes one report line; several steps read back the caption an
// earlier step wrote, so a later line works with the figure as displayed.
// The steps are numbered as the report is computed, and grouped by the
// block of the report they fill.
#include "planner/period_report.h"

#include <QLabel>
#include <QLineEdit>

#include <array>
#include <limits>
#include <optional>

#include "common/click_run.h"
#include "common/program.h"
#include "numeric/number_text.h"
#include "numeric/unit_cost.h"
#include "planner/report_layout.h"

using namespace numeric;

namespace {

// The rating estimate is the one result Reset empties that the report does
// not write.
constexpr int kRatingEstimate = 109;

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

class PeriodReport {
public:
    PeriodReport(QWidget* window, const PlannerControls& controls, PlannerValues& values,
                 const std::function<void()>& showLoanLimitError)
        : controls_(controls),
          form_(values),
          showLoanLimitError_(showLoanLimitError),
          run_(window, ReportResults(controls)) {}

    void Run() {
        run_.Run([this] {
            DecisionsAndConditions();
            UnitCostAndStock();
            CostOfSalesAndGrossIncome();
            Capacity();
            Staffing();
            CashAndLoans();
            ProfitAndTax();
            Balance();
        });
    }

private:
    static QList<QLabel*> ReportResults(const PlannerControls& c) {
        QList<QLabel*> results;
        for (int n : planner_layout::kResetResults) {
            if (n != kRatingEstimate) results.append(c.label[n]);
        }
        return results;
    }

    // ParseInput of a box, read at the first step that uses it: a box whose
    // number lies beyond the double range faults there and not earlier.
    double Box(int n) {
        if (!boxes_[n]) boxes_[n] = ParseInput(controls_.text[n]->text().toStdString());
        return *boxes_[n];
    }
    CalcValue BoxValue(int n) { return DoubleValue(Box(n)); }

    void At(int lineCaption) { run_.At(controls_.label[lineCaption]); }
    void Show(int label, const std::string& text) { run_.Show(controls_.label[label], text); }
    void ShowNumber(int label, double x) { Show(label, FormatDouble(x, ui::DecimalSeparator())); }
    void ShowValue(int label, const CalcValue& value) { Show(label, FormatValue(value, ui::DecimalSeparator())); }
    void ShowInteger(int label, std::int32_t n) { Show(label, FormatInteger(n)); }
    void ShowZero(int label) { ShowInteger(label, 0); }
    // A charge held as a positive amount is shown negated; -2147483648 has no
    // 32-bit counterpart and shows its true magnitude.
    void ShowCharge(int label, std::int32_t charge) {
        const bool lowest = charge == std::numeric_limits<std::int32_t>::min();
        Show(label, lowest ? "2147483648" : FormatInteger(NegateInt32(charge)));
    }

    std::string Caption(int label) const { return ui::ClickRun::Caption(controls_.label[label]); }
    double CaptionNumber(int label) const { return ParseCaption(Caption(label), ui::DecimalSeparator()); }
    CalcValue CaptionText(int label) const { return TextValue(Caption(label), ui::DecimalSeparator()); }

    // Steps 1 to 18: the figures typed, echoed; revenue, marketing, R&D and
    // depreciation.
    void DecisionsAndConditions() {
        At(56);  // "Полная мощность"
        ShowNumber(58, Box(2));
        ShowNumber(57, Complete(Expr(Box(2)) * Box(24)));

        constexpr struct { int box, result, line; } kEchoes[] = {
            {3, 3, 2}, {4, 5, 4}, {5, 7, 6}, {6, 13, 12}, {7, 15, 14},  // decisions
        };
        for (const auto& e : kEchoes) {
            At(e.line);
            ShowNumber(e.result, Box(e.box));
        }

        At(8);  // "Выручка"
        local_.Revenue = DoubleValue(Complete(Expr(Box(3)) * Box(8)));
        ShowValue(9, local_.Revenue);

        At(18);  // "Маркетинг"
        ShowSpending(5, form_.MarketingCharge, 19);
        At(22);  // "НИОКР"
        ShowSpending(7, form_.ResearchCharge, 23);

        constexpr struct { int box, result, line; } kConditions[] = {
            {8, 53, 52},  {9, 73, 72},  {10, 76, 75}, {11, 78, 77},
            {12, 81, 80}, {13, 83, 82}, {20, 47, 46},
        };
        for (const auto& e : kConditions) {
            At(e.line);
            ShowNumber(e.result, Box(e.box));
        }

        At(26);  // "Амортизация"
        form_.Depreciation = ToInt32(Complete(Expr(Box(17)) * 5 / 100));
        ShowCharge(27, form_.Depreciation);
    }

    // A spending above zero is charged as typed, rounded to a whole number;
    // otherwise the line shows 0 and the charge keeps its earlier value.
    void ShowSpending(int box, std::int32_t& charge, int label) {
        if (Box(box) > 0) {
            charge = ToInt32(Box(box));
            ShowCharge(label, charge);
        } else {
            ShowZero(label);
        }
    }

    // Steps 19 to 24: utilisation and unit cost, the stock at the end of the
    // period and its storage charge.
    void UnitCostAndStock() {
        At(68);  // "Ст. производства ед. продукции"
        const CalcValue Firms = BoxValue(1);
        local_.Capacity = BoxValue(2);
        local_.Production = BoxValue(4);
        ComputeUnitCost(Firms, local_.Capacity, local_.Production, form_.CapacityUse, form_.UnitCost);
        Show(66, FormatCurrency(form_.CapacityUse, ui::DecimalSeparator()));
        Show(69, FormatCurrency(form_.UnitCost, ui::DecimalSeparator()));

        At(54);  // "На складе"
        if (Box(4) > Box(8)) {
            local_.ClosingStock = DoubleValue(Complete(Expr(Box(14)) + (Expr(Box(4)) - Box(8))));
        } else {
            local_.ClosingStock = DoubleValue(Complete(Expr(Box(14)) - (Expr(Box(8)) - Box(4))));
        }
        if (IsGreater(local_.ClosingStock, Int16Value(0))) {
            ShowValue(55, local_.ClosingStock);
        } else {
            ShowZero(55);
        }

        At(32);  // "Стоимость хранения"
        // Stock that grew is charged on the units stored at the start, stock
        // that shrank on the units left.
        const bool chargedOnOpeningStock = IsLess(BoxValue(14), local_.ClosingStock);
        if (chargedOnOpeningStock) {
            form_.StorageCharge = ToInt32(Complete(Expr(Box(14)) * Box(21)));
            ShowCharge(33, form_.StorageCharge);
        } else {
            ShowValue(33, Multiply(Negate(local_.ClosingStock), BoxValue(21)));
        }

        if (Box(14) == 0) {
            ShowZero(33);
            local_.StockRate = Int16Value(0);
        } else {
            local_.UnitStockValue = DoubleValue(Complete(Expr(Box(15)) / Box(14)));
            local_.StockRate = local_.UnitStockValue;
        }

        if (Complete(Expr(Box(14)) + Box(4)) < Box(8)) ShowZero(33);

        // The storage charge that the profit and the cash lines take off is
        // the one the line finally shows, as a positive whole number.
        if (Caption(33) == "0") {
            form_.StorageCharge = 0;
        } else if (!chargedOnOpeningStock) {
            form_.StorageCharge = ToInt32(Multiply(local_.ClosingStock, BoxValue(21)));
        }
    }

    // Steps 25 to 27.
    void CostOfSalesAndGrossIncome() {
        At(10);  // "СППТ"
        const CalcValue Sales = BoxValue(8);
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
        ShowInteger(11, NegateInt32(AddInt32(form_.CostOfSales, 1)));

        At(16);  // "Валовый доход"
        ShowNumber(17, Complete(Expr(CaptionNumber(9)) - form_.CostOfSales - 1));
        form_.GrossIncome = ToInt32(CaptionNumber(17));
    }

    // Steps 28 to 31: the machines the investment adds beyond depreciation,
    // and the capacity of the next period.
    void Capacity() {
        At(59);  // "Доп. вложения"
        local_.NewMachines = DoubleValue(Complete((Expr(Box(6)) - Expr(Box(17)) * 5 / 100) / Box(24)));
        ShowValue(61, local_.NewMachines);
        ShowValue(60, Multiply(local_.NewMachines, BoxValue(24)));

        At(62);  // "Мощность сл. пер."
        ShowValue(63, Add(BoxValue(17), Multiply(local_.NewMachines, BoxValue(24))));
        local_.NextCapitalText = CaptionText(63);
        ShowValue(64, Add(BoxValue(2), local_.NewMachines));
    }

    // Steps 32 to 36: workers needed for the utilisation shown, and the
    // penalty for those dismissed.
    void Staffing() {
        At(70);  // "Занято в производстве"
        const CalcValue StaffEmployed = BoxValue(23);
        CalcValue StaffNorm = Int16Value(kSmallPlantNorm);
        for (const StaffNormRow& row : kStaffNorms) {
            if (IsGreater(local_.Capacity, Int16Value(row.capacityAbove))) StaffNorm = Int16Value(row.norm);
        }
        const CalcValue d = DoubleValue(Complete(Expr(CaptionNumber(66)) / 100 * 525 / 5 / 84));
        form_.StaffNeeded = ToInt16(Multiply(d, StaffNorm));
        ShowInteger(71, form_.StaffNeeded);

        At(30);  // "Штраф за увольнения"
        const CalcValue staffNeeded = Int16Value(form_.StaffNeeded);
        if (IsGreaterOrEqual(staffNeeded, StaffEmployed)) {
            ShowZero(31);
        } else {
            const CalcValue dismissed = Subtract(StaffEmployed, staffNeeded);
            ShowValue(31, Negate(Multiply(dismissed, BoxValue(22))));
        }
        form_.FiringPenalty = ToInt32(CaptionNumber(31));
    }

    // Steps 37 to 41: what the period's spending leaves of the cash, the
    // loans that cover the rest, and the test against the loan limits.
    void CashAndLoans() {
        At(38);  // "Займы"
        const CalcValue Cash = BoxValue(16);
        CalcValue CashAfterSpending = Subtract(Cash, BoxValue(5));
        CashAfterSpending = Subtract(CashAfterSpending, BoxValue(7));
        CashAfterSpending = Subtract(CashAfterSpending, Multiply(local_.Production, CurrencyValue(form_.UnitCost)));
        CashAfterSpending = Add(CashAfterSpending, CaptionText(31));
        const double netInvestment = Complete(Expr(Box(6)) + CaptionNumber(27));
        CashAfterSpending = Subtract(CashAfterSpending, DoubleValue(netInvestment));

        local_.LoansNeeded = Subtract(BoxValue(18), CashAfterSpending);
        const CalcValue LoanCeiling = DoubleValue(Complete(Expr(Box(10)) + Box(12) + 10));
        if (IsLessOrEqual(local_.LoansNeeded, LoanCeiling)) {
            ShowValue(39, local_.LoansNeeded);
        } else {
            // No loans of an earlier plan may stand beside this plan's
            // balance; the error window says why the line is empty.
            Show(39, "");
            showLoanLimitError_();
        }
    }

    // Steps 42 to 44.
    void ProfitAndTax() {
        At(36);  // "Банковский процент"
        // Loans up to the main limit bear the main rate raised by one point,
        // the part above it the extra rate; both are yearly rates, taken for
        // a quarter.
        if (IsLessOrEqual(local_.LoansNeeded, BoxValue(10))) {
            const CalcValue mainRate = DoubleValue(Complete((Expr(Box(9)) + 1) / 4 / 100));
            form_.BankInterest = ToInt32(Multiply(local_.LoansNeeded, mainRate));
        } else {
            const CalcValue mainInterest = DoubleValue(Complete((Expr(Box(9)) + 1) / 4 / 100 * Box(10)));
            const CalcValue extraRate = DoubleValue(Complete(Expr(Box(11)) / 4 / 100));
            const CalcValue extraLoans = Subtract(local_.LoansNeeded, BoxValue(10));
            form_.BankInterest = ToInt32(Add(mainInterest, Multiply(extraRate, extraLoans)));
        }
        ShowCharge(37, form_.BankInterest);

        At(40);  // "Прибыль до налога"
        form_.ProfitBeforeTax = ToInt32(Complete(Expr(form_.GrossIncome) - Box(5) - Box(7) - form_.Depreciation +
                                                 form_.FiringPenalty - form_.StorageCharge - form_.BankInterest));
        ShowInteger(41, form_.ProfitBeforeTax);

        At(44);  // "Налог"
        if (form_.ProfitBeforeTax > 0) {
            form_.ProfitTax = ToInt32(Complete(Expr(Box(13)) / 100 * form_.ProfitBeforeTax));
            ShowCharge(45, form_.ProfitTax);
            At(48);  // "Чистая прибыль"
            ShowInteger(49, SubtractInt32(form_.ProfitBeforeTax, form_.ProfitTax));
        } else {
            form_.ProfitTax = 0;
            ShowZero(45);
            ShowInteger(49, form_.ProfitBeforeTax);
        }
        local_.NetProfitText = CaptionText(49);
    }

    // Steps 45 to 50: the balance column.
    void Balance() {
        At(20);  // "Наличные средства"
        CalcValue cash = Subtract(local_.Revenue, Int32Value(form_.Depreciation));
        cash = Subtract(cash, Int32Value(form_.StorageCharge));
        cash = Subtract(cash, Int32Value(form_.BankInterest));
        cash = Subtract(cash, Int32Value(form_.ProfitTax));
        ShowValue(21, cash);
        const CalcValue CashText = CaptionText(21);

        At(42);  // "Накопленная прибыль"
        ShowValue(43, Add(BoxValue(19), local_.NetProfitText));

        At(24);  // "На складе"
        if (Box(4) == Box(8)) {
            ShowNumber(25, Box(15));
        } else if (Box(4) > Box(8)) {
            const double unitCost = CurrencyToDouble(form_.UnitCost);
            form_.StockValueCalc = ToInt32(Complete(Expr(unitCost) * (Expr(Box(4)) - Box(8)) + Box(15)));
            ShowInteger(25, form_.StockValueCalc);
        } else {
            const CalcValue stockChange = DoubleValue(Complete(Expr(Box(14)) + Box(4) - Box(8)));
            form_.StockValueCalc = ToInt32(Multiply(local_.StockRate, stockChange));
            ShowInteger(25, form_.StockValueCalc);
        }
        form_.StockValue = ToInt32(CaptionNumber(25));

        At(50);  // "Обязат-ва + капитал"
        CalcValue liabilities = Add(local_.LoansNeeded, BoxValue(19));
        liabilities = Add(liabilities, local_.NetProfitText);
        liabilities = Add(liabilities, BoxValue(20));
        liabilities = Add(liabilities, Int16Value(1));
        ShowValue(51, liabilities);

        At(34);  // "Суммарный актив"
        ShowValue(35, Add(Add(Int32Value(form_.StockValue), local_.NextCapitalText), CashText));

        At(28);  // "Капвложения"
        ShowValue(29, local_.NextCapitalText);
    }

    const PlannerControls& controls_;
    PlannerValues& form_;
    const std::function<void()>& showLoanLimitError_;
    ui::ClickRun run_;
    std::array<std::optional<double>, 28> boxes_{};

    // The click's local values that more than one block uses; each is Empty
    // at the start of the click.
    struct {
        CalcValue Revenue, Capacity, Production, ClosingStock, UnitStockValue, StockRate;
        CalcValue NewMachines, NextCapitalText, LoansNeeded, NetProfitText;
    } local_;
};

}  // namespace

void RunPeriodReport(QWidget* window, const PlannerControls& controls, PlannerValues& values,
                     const std::function<void()>& showLoanLimitError) {
    PeriodReport(window, controls, values, showLoanLimitError).Run();
}
