// The values of the planner's options as typed on the command line, made
// good or refused with what is wrong in words: the row of --sweep, the
// file of --chart and the line of --line.
#pragma once

#include <QString>

#include <optional>
#include <string_view>

#include "planner/sheet/names.h"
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

}  // namespace planner
