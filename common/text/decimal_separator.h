// The one outside setting the programs read: the decimal separator of the
// user's locale, with which results are written and read back.
#pragma once

#include <string>

namespace common {

// Read at every call: the default locale is the user's locale.
std::string DecimalSeparator();

}  // namespace common
