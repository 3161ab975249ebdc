// The message of a fault of the calculator's calculation: the fault and the
// boxes to look at, by their captions. QtCore only.
#pragma once

#include <QString>

#include "calculator/sheet/sheet.h"

namespace calculator {

QString FaultMessage(const UnitCostFault& fault);

}  // namespace calculator
