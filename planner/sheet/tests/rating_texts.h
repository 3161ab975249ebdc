// The texts of the rating estimate's four boxes as a player types them,
// for the sheet's tests and the window's alike: one value, which a case
// holds and the tests' Estimate types whole, and which a failure names by
// the letters of the estimate's formula. No Qt.
#pragma once

#include <ostream>

namespace planner {

struct RatingTexts {
    const char* accumulated;  // Text19
    const char* periodZero;   // Text25
    const char* expectedNet;  // Text26
    const char* period;       // Text27
};

inline void PrintTo(const RatingTexts& typed, std::ostream* os) {
    *os << "A " << typed.accumulated << ", Z " << typed.periodZero << ", E " << typed.expectedNet << ", P "
        << typed.period;
}

}  // namespace planner
