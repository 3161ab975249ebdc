// Readable names for the rows of a table of test cases: the row's
// description in words, turned into a name the test list accepts.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace common {

// "a tax that rounds to nothing" becomes "ATaxThatRoundsToNothing".
inline std::string TestName(const std::string& what) {
    std::string name;
    bool upper = true;
    for (const char c : what) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for cases with a `what`.
template <class Case>
std::string NameOf(const testing::TestParamInfo<Case>& info) {
    return TestName(info.param.what);
}

}  // namespace common
