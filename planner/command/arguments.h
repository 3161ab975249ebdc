// The values of the planner's options as typed on the command line, made
// good or refused with what is wrong in words: the row of --sweep, the
// file of --chart and the line of --line.
#pragma once

#include <QString>

#include <optional>
#include <string_view>

#include "planner/sheet/names.h"
#include "planner/trial/condition.h"
#include "planner/trial/refine.h"
#include "planner/trial/sweep.h"

namespace planner {

// A sweep as typed after --sweep, made good, or what is wrong with it.
struct SweepArgument {
    std::optional<SweepRequest> request;  // the box and the values asked for, when nothing is wrong
    SweepPlan plan;                       // with a request: the request made good (PlanSweep)
    QString error;                        // without one: what is wrong, naming the row as typed
};

// "Text4=0:1000:25" or "Производство=0:1000:25": the box as the plan's key
// writes it (Text1 to Text27) or its caption exactly as the window shows
// it, then the first value, the last and the step, each a number as
// ReadTypedNumber reads it with the separator.
SweepArgument ParseSweepArgument(const QString& argument, std::string_view separator);

// The chart of a sweep as typed after --chart and --line, made good, or
// what is wrong with it.
struct ChartArgument {
    std::optional<Figure> figure;  // the figure charted, when nothing is wrong
    bool svg = false;              // the file is an SVG, else a PNG
    QString error;                 // without a figure: what is wrong, naming the text typed
};

// "график.png" or "график.svg" (the suffix in any case tells the kind),
// and the caption of a figure exactly as the sweep's header names its
// column ("Чистая прибыль", "Займы"); an empty caption is the net
// profit's.
ChartArgument ParseChartArguments(const QString& file, const QString& caption);
// The figure alone, as --line names it for a table of two boxes.
ChartArgument ParseLineArgument(const QString& caption);

// A condition as typed after --where or --seek, made good, or what is
// wrong with it: "ПОДПИСЬ>=ЧИСЛО" (не меньше), "ПОДПИСЬ<=ЧИСЛО" (не больше),
// after --seek also "ПОДПИСЬ=ЧИСЛО" (равно), after --where also
// "loan-limit" (без превышения предела займа); the caption exactly as the
// sweep's header names the column, the number as ReadTypedNumber reads it
// with the separator.
struct ConditionArgument {
    bool good = false;
    Condition condition;                    // --where: AtLeast, AtMost or WithinLoanLimit
    Relation relation = Relation::AtLeast;  // --seek: with condition.figure and condition.bound
    QString error;                          // when not good: what is wrong, naming the text typed
};
enum class ConditionOf { Where, Seek };
ConditionArgument ParseConditionArgument(const QString& argument, std::string_view separator, ConditionOf of);

// "Text4=0:1000" after --by: the box as --sweep names it, the first and the
// last value of the range; or what is wrong.
struct RangeArgument {
    std::optional<Box> box;
    double from = 0.0, to = 0.0;
    QString error;
};
RangeArgument ParseRangeArgument(const QString& argument, std::string_view separator);

// The precision after --precision: a finite number above zero, or nothing.
std::optional<double> ParsePrecision(const QString& text, std::string_view separator);

}  // namespace planner
