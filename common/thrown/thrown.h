// How many C++ exceptions the program has thrown so far, every thread's: a
// test that links the library `thrown` counts them around a call, to show
// that a path finds its faults as values and unwinds nothing.
#pragma once

#include <cstddef>

namespace common {

std::size_t ThrownSoFar();

}  // namespace common
