// What a plan keeps of the decisions tried besides its boxes: the kept
// variants and the last sweep. The plan file writes these in its version 2
// and reads them back; a plan with neither stays a version 1 plan, which
// earlier builds read. Plain data, compared whole.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "planner/trial/condition.h"
#include "planner/trial/evaluation.h"
#include "planner/trial/grid.h"
#include "planner/trial/sweep.h"

namespace planner {

// A set of box texts kept under a name the player chose («Вариант 2»).
struct Variant {
    std::string name;  // UTF-8, any text
    BoxTexts boxes{};  // by box number; [0] unused and always empty
    friend bool operator==(const Variant&, const Variant&) = default;
};

// What a sweep and a table of two boxes are set up with besides their
// boxes and values: the variant the other boxes come from, the condition
// (whose intervals a sweep lists and whose cells a table marks) and how
// many periods out the figures are taken.
struct TrialChoices {
    // By its place among the plan's variants; where the plan keeps none,
    // the plan's own boxes.
    std::size_t variant = 0;
    Condition condition;
    // 1 the open period itself; n the n-th period of the projection with
    // the same decisions (PeriodsOut).
    std::size_t periods = 1;
    friend bool operator==(const TrialChoices&, const TrialChoices&) = default;
};

// The last sweep as set up: the box and the values, and the figure it
// charts.
struct SweepSettings : TrialChoices {
    SweepRequest request;
    Figure charted = Figure::NetProfit;
    friend bool operator==(const SweepSettings&, const SweepSettings&) = default;
};

// The sweep's form as the window first shows it: production from 0 to
// 1000 by 25, the other boxes from the first variant, no condition, the net
// profit charted. A plan that keeps these settings keeps nothing a plan
// without a sweep would lose.
SweepSettings DefaultSweepSettings();
// Whether two plans keep the same sweep, no sweep being the form's first.
bool SameSweep(const std::optional<SweepSettings>& a, const std::optional<SweepSettings>& b);

// The last table of two boxes as set up: the two boxes and their values,
// and the figure the cells show.
struct GridSettings : TrialChoices {
    GridRequest request;
    Figure shown = Figure::NetProfit;
    friend bool operator==(const GridSettings&, const GridSettings&) = default;
};

// The table's form as the window first shows it: production from 0 to
// 1000 by 100 down the rows, the price from 10 to 100 by 10 across, the
// other boxes from the first variant, no condition, the net profit shown.
GridSettings DefaultGridSettings();
bool SameGrid(const std::optional<GridSettings>& a, const std::optional<GridSettings>& b);

struct PlanTrials {
    std::vector<Variant> variants;  // the first is the base of the comparison
    std::optional<SweepSettings> sweep;
    std::optional<GridSettings> grid = std::nullopt;
    friend bool operator==(const PlanTrials&, const PlanTrials&) = default;

    // Whether the plan needs version 2 of the file.
    bool Kept() const { return !variants.empty() || sweep.has_value() || grid.has_value(); }
};

// The boxes whose texts differ between any two of the variants, in number
// order: the rows a comparison shows above the report.
std::vector<Box> DifferingBoxes(std::span<const Variant> variants);

}  // namespace planner
