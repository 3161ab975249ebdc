// What both systems' implementations of disk.h share: the temporary file's
// name, the end of a read and the state of a replacement under way. Not
// part of the interface.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "common/disk/disk.h"

namespace common {

// The temporary file's name for a file called base, without its folder:
// ".BASE.XXXXXX", BASE cut to 200 bytes but never inside a character of
// UTF-8, XXXXXX six random letters and digits, new at each call.
std::string TemporaryName(std::string_view base);

// A read as it is returned: one that failed keeps neither bytes nor a
// stamp, so that nothing half read is taken for the file.
inline FileRead Finished(FileRead read) {
    if (read.fault.failed()) {
        read.bytes.reset();
        read.stamp = {};
    }
    return read;
}

// A replacement under way: what it reports, and whether a regular file
// stands at the name, which a failure before the rename leaves in place.
struct Replacement {
    FileReplaced replaced;
    bool regularOld = false;

    // What a failure at fault reports.
    FileReplaced Fail(DiskFault fault) {
        replaced.fault = std::move(fault);
        replaced.keptOld = regularOld && !replaced.renamed;
        return replaced;
    }
};

}  // namespace common
