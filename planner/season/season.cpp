/*
 * Finds whether a season holds anything: a closed period or a non-empty actual text, even one of
 * spaces.
 */
#include "planner/season/season.h"

#include <algorithm>

namespace planner {

bool AnyFigure(const FigureTexts& figures) {
    return std::any_of(figures.begin(), figures.end(), [](const std::string& text) { return !text.empty(); });
}

bool Season::Kept() const { return !periods.empty() || AnyFigure(actual); }

}  // namespace planner
