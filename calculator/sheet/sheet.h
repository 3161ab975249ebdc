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
// control's number (Box::Capacity is Text2, Line::UnitCost is Label1).
enum class Box { Firms = 1, Capacity = 2, Production = 3 };
enum class Line { UnitCost = 1, CapacityUse = 2 };
enum class Row { None = 0 };  // the calculator's faults name no line

struct Sheet {
    std::array<std::string, 4> boxes{};     // by box number; [0] unused
    std::array<std::string, 3> captions{};  // by result label number; [0] unused
    numeric::Currency capacityUse{};        // the window's form-level values
    numeric::Currency unitCost{};
    std::string separator = ".";

    std::string& Text(Box box) { return boxes[static_cast<std::size_t>(box)]; }
    const std::string& Text(Box box) const { return boxes[static_cast<std::size_t>(box)]; }
    const std::string& Caption(Line line) const { return captions[static_cast<std::size_t>(line)]; }
};

using Run = sheet::Outcome<Box, Line, Row>;

// "Рассчитать": the utilisation, then the unit cost. A fault empties both.
Run RunUnitCost(Sheet& sheet);

}  // namespace calculator
