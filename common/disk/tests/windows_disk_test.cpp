// What only Windows has: the read-only and hidden attributes, the names of
// devices, and its own error codes.
#include <gtest/gtest.h>

#include "common/disk/windows_api.h"
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

#include <cerrno>
#include <string>
#include <vector>

#include "common/disk/disk.h"
#include "common/disk/tests/disk_fixture.h"
#include "common/disk/tests/faulty_disk.h"

namespace {

using common::DiskStep;

DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(common::PathOf(path).c_str()); }

// A file marked read-only is not replaced, although its folder would let
// the rename through: the user marked it so.
TEST_F(DiskTest, AReadOnlyFileIsNotReplaced) {
    common::WriteAll(Path("kept"), "old");
    ASSERT_NE(SetFileAttributesW(common::PathOf(Path("kept")).c_str(), FILE_ATTRIBUTE_READONLY), 0);
    const common::FileReplaced replaced = common::ReplaceFile(Path("kept"), "new");
    EXPECT_EQ(replaced.fault.step, DiskStep::Protected);
    EXPECT_EQ(replaced.fault.error, EACCES);
    EXPECT_TRUE(replaced.keptOld);
    EXPECT_EQ(common::ReadAll(Path("kept")), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"kept"});
    SetFileAttributesW(common::PathOf(Path("kept")).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(DiskTest, AHiddenFileStaysHidden) {
    common::WriteAll(Path("hidden"), "old");
    ASSERT_NE(SetFileAttributesW(common::PathOf(Path("hidden")).c_str(), FILE_ATTRIBUTE_HIDDEN), 0);
    ASSERT_FALSE(common::ReplaceFile(Path("hidden"), "new").fault.failed());
    EXPECT_EQ(common::ReadAll(Path("hidden")), "new");
    EXPECT_NE(AttributesOf(Path("hidden")) & FILE_ATTRIBUTE_HIDDEN, 0U);
}

// NUL answers to its name in any folder, and is a device there too.
TEST_F(DiskTest, TheNullDeviceIsNeitherReadNorReplaced) {
    for (const std::string& path : {std::string("NUL"), Path("NUL")}) {
        const common::FileRead read = common::ReadRegularFile(path, 100);
        EXPECT_TRUE(read.fault.failed()) << path;
        EXPECT_FALSE(read.bytes.has_value()) << path;
    }
    const common::FileReplaced replaced = common::ReplaceFile("NUL", "new");
    EXPECT_EQ(replaced.fault.step, DiskStep::NotRegular);
    EXPECT_EQ(replaced.fault.kind, common::FileKind::Device);
    EXPECT_EQ(Entries(), std::vector<std::string>{});
}

// The system's codes as the errno values the words are chosen by; a code
// without one keeps its number for them.
TEST(WindowsErrors, AreErrnoValues) {
    struct Case {
        DWORD code;
        int error;
    };
    for (const Case c :
         {Case{ERROR_FILE_NOT_FOUND, ENOENT}, Case{ERROR_PATH_NOT_FOUND, ENOENT}, Case{ERROR_ACCESS_DENIED, EACCES},
          Case{ERROR_SHARING_VIOLATION, EBUSY}, Case{ERROR_DISK_FULL, ENOSPC}, Case{ERROR_HANDLE_DISK_FULL, ENOSPC},
          Case{ERROR_DISK_QUOTA_EXCEEDED, ENOSPC}, Case{ERROR_WRITE_PROTECT, EROFS}, Case{ERROR_FILE_EXISTS, EEXIST},
          Case{ERROR_ALREADY_EXISTS, EEXIST}, Case{ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
          Case{ERROR_DIRECTORY, ENOTDIR}, Case{ERROR_NOT_SAME_DEVICE, EXDEV}, Case{ERROR_CRC, EIO},
          Case{ERROR_NOT_READY, EIO}, Case{ERROR_INVALID_PARAMETER, EINVAL}, Case{ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
          Case{ERROR_TOO_MANY_OPEN_FILES, EMFILE}, Case{12345, 0}}) {
        EXPECT_EQ(common::ErrnoOf(c.code), c.error) << c.code;
    }
}

// A code no errno value stands for comes back as the system gave it, so
// that the words can name its number.
TEST_F(DiskTest, ACodeWithoutAnErrnoValueKeepsItsNumber) {
    constexpr DWORD kUnknown = 0xE0000000U | EXDEV;  // what FaultyDisk gives for an errno it has no code for
    ASSERT_EQ(common::ErrnoOf(kUnknown), 0);
    common::FaultyDisk disk;
    disk.Fail(common::FaultyDisk::Call::Write, EXDEV);
    const common::FileReplaced replaced = common::ReplaceFile(Path("file"), "new");
    EXPECT_EQ(replaced.fault.step, DiskStep::Write);
    EXPECT_EQ(replaced.fault.error, 0);
    EXPECT_EQ(replaced.fault.systemCode, kUnknown);
}

}  // namespace
