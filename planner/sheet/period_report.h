// The period report's steps, over a sheet and the run that records them:
// what the two halves of the report, period_report.cpp (steps 1 to 36) and
// financing_steps.cpp (steps 37 to 50), share. Only they include it.
//
// Every value is Traced: it remembers the boxes it was computed from, so
// that a fault names every box that fed it. A step decides on a condition
// through Decide, and a value that outlives its step is assigned through
// Keep or Set, so that it also remembers the boxes that decided it.
//
// Naming: the values the report itself names (Revenue, ClosingStock,
// LoansNeeded, the form-level CostOfSales, …) keep those names, in
// capitalised words; a value the report does not name, an intermediate of
// one step, is in lower camel case (netInvestment, mainRate).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "numeric/number_text.h"
#include "numeric/traced.h"
#include "planner/sheet/sheet.h"

namespace planner {

// A step that shows a box as typed, read as a number.
struct Echo {
    int step;
    Caption caption;
    ReportBox box;
    Figure figure;
};

// The steps of one click, over the sheet and the run that records them.
// The loan test's ceiling is set at step 40, and loanLimitExceeded at step
// 41 when the loans exceed it; a later fault leaves both set.
class PeriodReport {
public:
    // The steps see of the sheet the boxes of kReportBoxes, the form-level
    // values and the separator.
    PeriodReport(Sheet& sheet, Recorder& run, LoanTest& loans)
        : boxes_(sheet.boxes), separator_(sheet.separator), form_(sheet.values), run_(run), loans_(loans) {
        // The unit cost model keeps the utilisation it stored before a fault.
        click_.CapacityUse = form_.CapacityUse;
        click_.UnitCost = form_.UnitCost;
    }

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
    template <class T>
    using Traced = numeric::Traced<T>;
    using Value = Traced<numeric::CalcValue>;
    using Number = Traced<double>;
    using Currency = numeric::Currency;

    void At(Caption caption) { run_.At(caption); }
    void Step(int number) { run_.Step(number); }
    bool Decide(const Traced<bool>& condition) { return run_.Decide(condition); }
    template <class T>
    Traced<T> Keep(Traced<T> value) const {
        return run_.Keep(std::move(value));
    }
    // A form-level value this click writes: kept, with what it came from,
    // for the later steps, and stored in the window's values.
    template <class T>
    void Set(T& stored, Traced<T>& kept, Traced<T> value) {
        kept = Keep(std::move(value));
        stored = kept.value;
    }

    // ParseInput of a box, read at the first step that uses it: a box whose
    // number lies beyond the double range faults there and not earlier.
    Number Read(ReportBox box) {
        std::optional<Number>& parsed = parsed_[common::Slot(box.box())];
        if (!parsed) parsed = run_.Read(box.box(), boxes_.Text(box));
        return *parsed;
    }
    Value ReadValue(ReportBox box) { return numeric::DoubleValue(Read(box)); }

    // The figures are written with the number their text reads back as,
    // where that is known without reading it (numeric::DoubleReadBack and
    // the others), so that the steps that read a figure back
    // (CaptionNumber) need not read its text: an integer reads back as its
    // digits. Any other text is read.
    void Show(Figure figure, std::string&& text, numeric::Sources from, std::optional<double> number) {
        if (number) {
            run_.ShowNumbered(figure, std::move(text), from, *number);
        } else {
            run_.Show(figure, std::move(text), from);
        }
    }

    void ShowNumber(Figure figure, const Number& x) {
        Show(figure, numeric::FormatDouble(x.value, separator_), x.from, numeric::DoubleReadBack(x.value));
    }
    void ShowValue(Figure figure, const Value& value) {
        Show(figure, numeric::FormatValue(value.value, separator_), value.from,
             numeric::ValueReadBack(value.value, separator_));
    }
    void ShowCurrency(Figure figure, const Traced<Currency>& c) {
        Show(figure, numeric::FormatCurrency(c.value, separator_), c.from,
             numeric::CurrencyReadBack(c.value, separator_));
    }
    template <class Integer>
    void ShowInteger(Figure figure, const Traced<Integer>& n) {
        Show(figure, numeric::FormatInteger(n.value), n.from, static_cast<double>(n.value));
    }
    void ShowZero(Figure figure) { Show(figure, numeric::FormatInteger(0), {}, 0.0); }
    // A charge held as a positive amount is shown negated; -2147483648 has no
    // 32-bit counterpart and shows its true magnitude.
    void ShowCharge(Figure figure, const Traced<std::int32_t>& charge) {
        if (charge.value == std::numeric_limits<std::int32_t>::min()) {
            Show(figure, "2147483648", charge.from, 2147483648.0);
            return;
        }
        const std::int32_t shown = numeric::NegateInt32(charge.value);
        Show(figure, numeric::FormatInteger(shown), charge.from, static_cast<double>(shown));
    }

    Number CaptionNumber(Figure figure) const {
        if (const std::optional<double> number = run_.ShownNumber(figure)) return {*number, run_.ShownFrom(figure)};
        return numeric::ParseCaption(run_.Shown(figure), separator_);
    }
    Value CaptionText(Figure figure) const {
        const Traced<std::string_view> shown = run_.Shown(figure);
        return {numeric::TextValue(std::string(shown.value), separator_, run_.ShownNumber(figure)), shown.from};
    }
    Traced<bool> Shows(Figure figure, std::string_view text) const {
        const Traced<std::string_view> shown = run_.Shown(figure);
        return {shown.value == text, shown.from};
    }

    // The blocks of steps, in the order they run; their definitions say
    // what each computes.
    void ShowEcho(const Echo& echo);
    void DecisionsAndConditions();  // steps 1 to 18
    void ShowSpending(ReportBox box, std::int32_t& charge, Figure figure);
    void UnitCostAndStock();           // 19 to 24
    void CostOfSalesAndGrossIncome();  // 25 to 27
    void Capacity();                   // 28 to 31
    void Staffing();                   // 32 to 36
    void CashAndLoans();               // 37 to 41
    void ProfitAndTax();               // 42 to 44
    void Balance();                    // 45 to 50

    const ReportBoxes boxes_;
    const std::string& separator_;
    FormValues& form_;
    Recorder& run_;
    LoanTest& loans_;
    std::array<std::optional<Number>, kBoxSlots> parsed_{};

    // The click's local values that more than one block uses; each is Empty
    // at the start of the click.
    struct {
        Value Revenue, Capacity, Production, ClosingStock, UnitStockValue, StockRate;
        Value NewMachines, NextCapitalText, LoansNeeded, NetProfitText;
    } local_;
    // The form-level values as this click wrote them, with the boxes they
    // came from; a later step of the click reads them here.
    struct {
        Traced<Currency> CapacityUse, UnitCost;
        Traced<std::int16_t> StaffNeeded;
        Traced<std::int32_t> Depreciation, StorageCharge, CostOfSales, GrossIncome, FiringPenalty;
        Traced<std::int32_t> BankInterest, ProfitBeforeTax, ProfitTax, StockValueCalc, StockValue;
    } click_;
};

}  // namespace planner
