// The values of the planner's options as typed on the command line, made
// good or refused with what is wrong in words: the row of --sweep.
#pragma once

#include <QString>

#include <optional>
#include <string_view>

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

}  // namespace planner
