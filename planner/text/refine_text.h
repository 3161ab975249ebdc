// The words of the exact boundaries and of the goal seek: the intervals
// with their refined ends, why a precision typed is refused, and what a
// seek found. QtCore only, as trial_text.h.
#pragma once

#include <QString>

#include <span>
#include <string_view>

#include "planner/trial/refine.h"

namespace planner {

// «Условие выполняется при значениях: от 0 до 57; 800 (концы уточнены с
// точностью 1).»; the values as ValueText writes them. Where the condition
// holds nowhere, what IntervalsText says of that.
QString RefinedIntervalsText(std::span<const RefinedInterval> intervals, const Condition& condition, double precision,
                             std::string_view separator);
// Why the precision typed into the field of that caption is refused.
QString NotAPrecisionText(const QString& field, const QString& text);

// What a seek found: the value of the box and the figure there; where the
// condition holds nowhere in the range, that and the closest the figure
// came; for «равно» with no exact value, the two values around it.
QString SeekResultText(const SeekResult& result, const SeekRequest& request, std::string_view separator);

}  // namespace planner
