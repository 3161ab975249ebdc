// The words of a calculation fault, as both programs' messages and the
// planner's printed report give them.
#pragma once

#include <QString>
#include <QStringList>

#include "numeric/calc_value.h"

namespace common {

// The fault as the message names it.
QString FaultName(numeric::FaultKind kind);

// "Деление на ноль: «line» (block). Проверьте: «box», «box»". The block
// tells apart lines of the same caption; without a line the colon part is
// left out, without boxes the advice.
QString FaultText(numeric::FaultKind kind, const QString& line, const QString& block, const QStringList& boxes);

}  // namespace common
