// The calculator's one calculation on a sheet of its own: the unit cost
// model over the three box texts as typed, with the window's form-level
// values and the decimal separator of the call.
#pragma once

#include <array>
#include <string>

#include "common/sheet/sheet_run.h"
#include "numeric/calc_value.h"

namespace calculator {

// The boxes and result labels by what they hold; each value is the
// control's number (Box::Capacity is Text2, Figure::UnitCost is Label1).
enum class Box { Firms = 1, Capacity = 2, Production = 3 };
enum class Figure { UnitCost = 1, CapacityUse = 2 };
enum class Caption { None = 0 };  // the calculator's faults name no line

// The sheet's arrays by control number; [0] of each unused.
inline constexpr std::size_t kBoxSlots = common::Slot(Box::Production) + 1;
inline constexpr std::size_t kFigureSlots = common::Slot(Figure::CapacityUse) + 1;

using Recorder = common::Recorder<Box, Figure, Caption, kBoxSlots, kFigureSlots>;

struct Sheet {
    std::array<std::string, kBoxSlots> boxes{};  // by box number
    Recorder::Figures figures{};                 // by result label number
    numeric::Currency capacityUse{};             // the window's form-level values
    numeric::Currency unitCost{};
    std::string separator = ".";

    std::string& Text(Box box) { return boxes[common::Slot(box)]; }
    const std::string& Text(Box box) const { return boxes[common::Slot(box)]; }
    const std::string& Shown(Figure figure) const { return figures[common::Slot(figure)]; }
};

using UnitCostRun = Recorder::Run;
using UnitCostFault = common::Fault<Box, Caption>;

// "Рассчитать": the utilisation, then the unit cost. A fault empties both.
UnitCostRun RunUnitCost(Sheet& sheet);

}  // namespace calculator
