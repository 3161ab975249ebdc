// The calculator's three boxes as a player types them, for the sheet's
// tests and the window's alike: one value, which a case holds and the
// tests' Calculate types whole, and which a failure names as typed.
#pragma once

#include <ostream>

namespace calculator_test {

struct TypedBoxes {
    const char* firms;       // Text1
    const char* capacity;    // Text2
    const char* production;  // Text3
};

inline std::ostream& operator<<(std::ostream& os, const TypedBoxes& typed) {
    return os << typed.firms << ' ' << typed.capacity << ' ' << typed.production;
}

}  // namespace calculator_test
