// The carry: the next period's boxes from this period's report. A box that
// holds a balance or a count at the start of a period takes the figure this
// period's report shows for it at the end, or the figure the game really
// reported where the player typed one; the expected net profit belongs to the
// new period and is emptied, the period's number counts on, and every other
// box (the decisions as a starting point, the game's conditions, the league)
// is kept exactly as typed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/calc_value.h"
#include "planner/season/season.h"

namespace planner {

// Where a carried box takes its next text from.
struct CarryRule {
    enum class Kind { Figure, Emptied, NextNumber };
    Box box;
    Kind kind;
    Figure figure = Figure::None;  // with Kind::Figure
};

// The boxes the carry changes, in box order; every other box is kept.
inline constexpr std::array kCarryRules = {
    CarryRule{Box::Capacity, CarryRule::Kind::Figure, Figure::NextCapacity},
    CarryRule{Box::StoredUnits, CarryRule::Kind::Figure, Figure::StockOnHand},
    CarryRule{Box::StoredValue, CarryRule::Kind::Figure, Figure::StockValue},
    CarryRule{Box::Cash, CarryRule::Kind::Figure, Figure::Cash},
    CarryRule{Box::CapitalInvestment, CarryRule::Kind::Figure, Figure::CapitalInvestment},
    CarryRule{Box::Loans, CarryRule::Kind::Figure, Figure::Loans},
    CarryRule{Box::AccumulatedProfit, CarryRule::Kind::Figure, Figure::AccumulatedProfit},
    CarryRule{Box::StaffEmployed, CarryRule::Kind::Figure, Figure::StaffNeeded},
    CarryRule{Box::ExpectedNetProfit, CarryRule::Kind::Emptied},
    CarryRule{Box::PeriodNumber, CarryRule::Kind::NextNumber},
};

// A box of the carry, for the table that shows it.
struct CarriedBox {
    CarryRule rule;
    std::string before;       // this period's text
    std::string after;        // the next period's
    bool fromActual = false;  // taken from the figure the game reported
};

struct Carry {
    // The report computed afresh from the boxes, as `--report` computes it.
    Evaluation evaluation;
    // Why nothing is carried besides the report's fault: the period's number,
    // which the boxes' rule cannot read, and the fault that reading raised.
    std::optional<numeric::FaultKind> numberFault;
    BoxTexts next{};                  // the next period's boxes, where carried
    std::vector<CarriedBox> carried;  // the rows of kCarryRules
    BoxSet fromActual;

    bool Carried() const { return !evaluation.fault && !numberFault; }
};

// The next period of the boxes, each carried box from the actual figure of
// its report line where one is typed (read with "." or the separator), else
// from the report computed afresh with the separator of the figures.
Carry CarryPeriod(const BoxTexts& boxes, const FigureTexts& actual, std::string_view separator);
// The same from the boxes' evaluation already made (its estimate aside,
// which the carry does not read).
Carry CarryFrom(const BoxTexts& boxes, Evaluation evaluation, const FigureTexts& actual, std::string_view separator);

// The period the carry closes, as the history keeps it: its boxes, its
// report as computed (with "." for the point), the loan-limit warning, the
// actual figures typed for it and the boxes carried from them.
ClosedPeriod ClosedPeriodOf(const BoxTexts& boxes, const Carry& carry, const FigureTexts& actual);

// An actual figure as typed, read as the sweeps read typed numbers ("." or
// the separator; a plan written in another locale may hold either); nothing
// for a text that is no number.
std::optional<double> ReadActual(std::string_view typed, std::string_view separator);

// The period's opening difference: the assets at the start (Text15 + Text16
// + Text17) less the liabilities and capital (Text18 + Text19 + Text20),
// each box read as the report reads it and summed exactly as the number
// the shortest text of that reading writes (0.1 + 0.2 − 0.3 is 0, not the
// doubles' 5.55E-17), written as the report writes its figures; nothing
// where a box cannot be read. The game's model
// does not keep the opening balance exact, and this shows by how much.
std::optional<std::string> OpeningDifference(const BoxTexts& boxes, std::string_view separator);

// The open period's boxes after the actual figures of the period it was
// carried from changed from `before` to `after`: each box that still holds
// what the earlier figures carried takes what the new ones carry; a box
// the player changed since keeps its text. Nothing changes where either
// carry fails.
struct Recarry {
    BoxTexts boxes{};
    BoxSet replaced;
    BoxSet fromActual;  // of the closed period, after the change
};
std::optional<Recarry> CarryAgain(const ClosedPeriod& closed, const FigureTexts& before, const BoxTexts& open,
                                  std::string_view separator);

}  // namespace planner
