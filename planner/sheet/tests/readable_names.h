// Readable names of the sheet's cells in failure messages: Text3, Label9,
// Label8 (caption), as the plan file and the form call them.
#pragma once

#include <ostream>

#include "planner/sheet/sheet.h"

namespace planner {
inline void PrintTo(Box box, std::ostream* os) { *os << "Text" << Number(box); }
inline void PrintTo(Figure figure, std::ostream* os) { *os << "Label" << Number(figure); }
inline void PrintTo(Caption caption, std::ostream* os) { *os << "Label" << Number(caption) << " (caption)"; }
}  // namespace planner
