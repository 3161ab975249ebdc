/*
 * Finds the boxes in which kept variants differ and supplies the forms' first settings, which also
 * stand in for absent ones when two plans are compared.
 */
#include "planner/trial/plan_trials.h"

#include <algorithm>

namespace planner {

std::vector<Box> DifferingBoxes(std::span<const Variant> variants) {
    std::vector<Box> boxes;
    if (variants.empty()) return boxes;
    for (int n = 1; n <= kBoxCount; ++n) {
        const std::string& first = variants.front().boxes[static_cast<std::size_t>(n)];
        // Comparing with the first variant is enough: if any two texts differ, at least one of
        // them differs from the first. A single variant leaves an empty range, so no box differs.
        const bool differs = std::any_of(variants.begin() + 1, variants.end(), [&](const Variant& variant) {
            return variant.boxes[static_cast<std::size_t>(n)] != first;
        });
        if (differs) boxes.push_back(static_cast<Box>(n));
    }
    return boxes;
}

SweepSettings DefaultSweepSettings() {
    SweepSettings settings;
    settings.request = {Box::Production, 0, 1000, SweepSpacing::Step, 25};
    return settings;
}

bool SameSweep(const std::optional<SweepSettings>& a, const std::optional<SweepSettings>& b) {
    // A missing sweep equals a kept one holding the defaults, so changing a default also changes
    // which plans compare as the same.
    return a.value_or(DefaultSweepSettings()) == b.value_or(DefaultSweepSettings());
}

GridSettings DefaultGridSettings() {
    GridSettings settings;
    settings.request.rows = {Box::Production, 0, 1000, SweepSpacing::Step, 100};
    settings.request.columns = {Box::Price, 10, 100, SweepSpacing::Step, 10};
    return settings;
}

bool SameGrid(const std::optional<GridSettings>& a, const std::optional<GridSettings>& b) {
    return a.value_or(DefaultGridSettings()) == b.value_or(DefaultGridSettings());
}

}  // namespace planner
