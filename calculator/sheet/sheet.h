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

struct Sheet {
    std::array<std::string, 4> boxes{};    // by box number; [0] unused
    std::array<std::string, 3> figures{};  // by result label number; [0] unused
    numeric::Currency capacityUse{};       // the window's form-level values
    numeric::Currency unitCost{};
    std::string separator = ".";

    std::string& Text(Box box) { return boxes[static_cast<std::size_t>(box)]; }
    const std::string& Text(Box box) const { return boxes[static_cast<std::size_t>(box)]; }
    const std::string& Shown(Figure figure) const { return figures[static_cast<std::size_t>(figure)]; }
};

using UnitCostRun = common::Outcome<Box, Figure, Caption>;
using UnitCostFault = common::Fault<Box, Caption>;

// "Рассчитать": the utilisation, then the unit cost. A fault empties both.
UnitCostRun RunUnitCost(Sheet& sheet);

}  // namespace calculator
