/*
 * Rolls the boxes forward period by period: each pass evaluates them, notes the first limits
 * broken and hands that same evaluation to the carry, whose boxes start the next pass. A fault of
 * the report or of the carry ends the loop early, with the period it stopped at still in the list.
 * PeriodsOut wraps the loop as an evaluator that keeps just the last period's evaluation, marked
 * with what happened on the way.
 */
#include "planner/season/projection.h"

#include <string>
#include <utility>

namespace planner {

Projection Project(const BoxTexts& boxes, std::size_t count, std::string_view separator) {
    Projection projection;
    projection.periods.reserve(count);
    BoxTexts period = boxes;
    for (std::size_t i = 0; i < count; ++i) {
        ProjectedPeriod& projected = projection.periods.emplace_back();
        projected.boxes = period;
        projected.evaluation = EvaluateVariant(period, separator, EstimateOf::ReportedProfit);
        projected.openingDifference = OpeningDifference(period, separator);
        const Evaluation& evaluation = projected.evaluation;
        if (evaluation.loanLimitExceeded && !projection.firstOverLimit) projection.firstOverLimit = i;
        if (evaluation.salesBeyondStock && !projection.firstBeyondStock) projection.firstBeyondStock = i;
        // A fault of the report ends the projection; one of the estimate
        // stands in its cell, as the carry does not read the estimate.
        if (evaluation.fault) {
            projection.faulted = i;
            break;
        }
        if (i + 1 == count) break;
        const Carry next = CarryFrom(period, evaluation, {}, separator);
        if (!next.Carried()) {
            projection.faulted = i;
            projection.numberFault = next.numberFault;
            break;
        }
        period = next.next;
    }
    return projection;
}

Evaluate PeriodsOut(std::size_t n, std::string_view separator) {
    // The returned function outlives this call, so it owns a copy of the separator; a captured
    // view could dangle.
    std::string figures(separator);
    if (n <= 1) return [figures](const BoxTexts& boxes) { return EvaluateVariant(boxes, figures); };
    return [n, figures](const BoxTexts& boxes) {
        Projection projection = Project(boxes, n, figures);
        Evaluation evaluation = std::move(projection.periods.back().evaluation);
        if (projection.firstOverLimit) evaluation.overLimitOnTheWay = *projection.firstOverLimit + 1;
        // Both tests are needed: with n = 3, a report that faults in the third period still leaves
        // three periods.
        if (projection.periods.size() < n || projection.faulted) evaluation.endedAt = projection.periods.size();
        return evaluation;
    };
}

}  // namespace planner
