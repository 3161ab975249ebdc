// What both systems' implementations of disk.h share: the temporary file's
// name. Not part of the interface.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The temporary file's name for a file called base, without its folder:
// ".BASE.XXXXXX", BASE cut to 200 bytes but never inside a character of
// UTF-8, XXXXXX six random letters and digits, new at each call.
std::string TemporaryName(std::string_view base);

}  // namespace common
