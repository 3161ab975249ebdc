// The player's season: the periods already handed in, oldest first, each
// with its boxes as handed in, its projected report as it was shown and the
// figures the game then really reported, and the figures reported for the
// open period. What a plan of several periods keeps besides the open
// period's boxes and trials; plain data, compared whole.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "planner/trial/evaluation.h"

namespace planner {

// Texts by label number, as a sheet holds its figures: a period's report
// or its actual figures; an empty text is a figure not there.
using FigureTexts = std::array<std::string, kFigureSlots>;

// A set of boxes by number; [0] unused.
using BoxSet = std::bitset<kBoxSlots>;

struct ClosedPeriod {
    BoxTexts boxes{};  // as handed in
    // Its projected report as shown, every figure with "." as the decimal
    // point, the estimate under Figure::RatingEstimate.
    FigureTexts report{};
    bool loanLimitExceeded = false;  // the loan-limit window opened
    // The figures the game reported for it, as typed: "." or the decimal
    // separator of the locale they were typed in.
    FigureTexts actual{};
    BoxSet fromActual;  // the boxes of the next period carried from an actual figure
    friend bool operator==(const ClosedPeriod&, const ClosedPeriod&) = default;
};

struct Season {
    std::vector<ClosedPeriod> periods;  // oldest first
    FigureTexts actual{};               // of the open period, as typed
    friend bool operator==(const Season&, const Season&) = default;

    // Whether the plan needs the season's version of the file.
    bool Kept() const;
};

// Whether any figure is typed.
bool AnyFigure(const FigureTexts& figures);

}  // namespace planner
