/*
 * Gives the default locale's decimal separator as a standard string.
 */
#include "common/text/decimal_separator.h"

#include <QLocale>

namespace common {

std::string DecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

}  // namespace common
