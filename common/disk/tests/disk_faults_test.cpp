// A disk that fails at one call of a replacement, or takes the bytes in
// pieces, simulated on both systems (FaultyDisk): the step and the error
// that come back, whether the old file is still there, what the file
// holds, and that nothing is left beside it.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "common/case_names/case_names.h"
#include "common/disk/disk.h"
#include "common/disk/tests/disk_fixture.h"
#include "common/disk/tests/faulty_disk.h"

namespace {

using common::DiskStep;
using Call = common::FaultyDisk::Call;

struct Fault {
    std::string what;
    std::function<void(common::FaultyDisk&)> arrange;
    DiskStep step;         // None: saved
    int error = 0;         // of the step
    bool renamed = false;  // the new bytes are in the file all the same
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.what; }

class FailingDisk : public DiskTest, public testing::WithParamInterface<Fault> {};

// Each fault twice: over a file that was there, which a fault before the
// rename keeps, and where none was, which it leaves without one.
TEST_P(FailingDisk, SaysWhichStepFailedAndKeepsTheOldFile) {
    const Fault& fault = GetParam();
    // Not a multiple of 4096, and no stretch like another: a write that
    // starts again from the beginning or puts too much shows.
    const std::string bytes = common::Varied(3 * 4096 + 1234);
    const std::string old = "the old file";
    for (const bool existed : {true, false}) {
        const std::string path = Path(existed ? "old" : "new");
        if (existed) common::WriteAll(path, old);
        common::FileReplaced replaced;
        {
            common::FaultyDisk disk;
            fault.arrange(disk);
            replaced = common::ReplaceFile(path, bytes);
        }
        EXPECT_EQ(replaced.fault.step, fault.step) << "existed " << existed;
        EXPECT_EQ(replaced.fault.error, fault.error) << "existed " << existed;
        EXPECT_EQ(replaced.renamed, fault.renamed || fault.step == DiskStep::None) << "existed " << existed;
        EXPECT_EQ(replaced.keptOld, existed && fault.step != DiskStep::None && !fault.renamed) << "existed " << existed;
        if (fault.step == DiskStep::None || fault.renamed) {
            // Not printed whole when it differs: 13 KiB of noise.
            const std::string now = common::ReadAll(path);
            EXPECT_TRUE(now == bytes) << "existed " << existed << ": " << now.size() << " bytes, not the "
                                      << bytes.size() << " written";
        } else if (existed) {
            EXPECT_EQ(common::ReadAll(path), old);
        } else {
            EXPECT_FALSE(std::filesystem::exists(common::PathOf(path)));
        }
        EXPECT_EQ(replaced.stamp.known, fault.step == DiskStep::None) << "existed " << existed;
        if (fault.step == DiskStep::None) {
            EXPECT_EQ(replaced.stamp.bytes, bytes);
        }
        if (fault.step == DiskStep::Create) {
            EXPECT_EQ(replaced.fault.at, Folder());
        }
    }
    std::vector<std::string> left = Entries();
    std::erase(left, "old");
    std::erase(left, "new");
    EXPECT_EQ(left, std::vector<std::string>{}) << "a temporary file stayed";
}

std::function<void(common::FaultyDisk&)> Failing(Call call, int error, int nth = 1) {
    return [=](common::FaultyDisk& disk) { disk.Fail(call, error, nth); };
}

std::vector<Fault> Faults() {
    std::vector<Fault> faults{
        {"no room at all", [](common::FaultyDisk& d) { d.FailWritesBeyond(0, ENOSPC); }, DiskStep::Write, ENOSPC},
        {"room for 4 KiB of more", [](common::FaultyDisk& d) { d.FailWritesBeyond(4096, ENOSPC); }, DiskStep::Write,
         ENOSPC},
        {"a write that fails after the first",
         [](common::FaultyDisk& d) {
             d.CapWrites(4096);
             d.Fail(Call::Write, EIO, 2);
         },
         DiskStep::Write, EIO},
        {"no temporary file may be made", Failing(Call::Create, EACCES), DiskStep::Create, EACCES},
        {"no temporary file fits", Failing(Call::Create, ENOSPC), DiskStep::Create, ENOSPC},
        {"the sync fails", Failing(Call::Sync, EIO), DiskStep::Sync, EIO},
        {"the read-back fails", Failing(Call::ReadBack, EIO), DiskStep::ReadBack, EIO},
        {"the disk writes other bytes than given", [](common::FaultyDisk& d) { d.CorruptWrites(); }, DiskStep::Compare,
         0},
        {"the close reports what a network disk did not write", Failing(Call::Close, ENOSPC), DiskStep::Close, ENOSPC},
        {"the rename fails", Failing(Call::Rename, EBUSY), DiskStep::Rename, EBUSY},
        // After the rename the new bytes are in the file, or may be: a
        // fault now keeps nothing old, and says so.
        {"the saved file does not read back", Failing(Call::ReadSaved, EIO), DiskStep::Read, EIO, true},
        {"the saved file reads back otherwise", [](common::FaultyDisk& d) { d.CorruptSavedReads(); }, DiskStep::Compare,
         0, true},
        {"writes of at most 4096 bytes each", [](common::FaultyDisk& d) { d.CapWrites(4096); }, DiskStep::None},
        {"writes of one byte each", [](common::FaultyDisk& d) { d.CapWrites(1); }, DiskStep::None},
        {"writes of at most 4096 bytes until the disk is full",
         [](common::FaultyDisk& d) {
             d.CapWrites(4096);
             d.FailWritesBeyond(10000, ENOSPC);
         },
         DiskStep::Write, ENOSPC},
    };
#ifndef _WIN32
    const std::vector<Fault> posix{
        {"a quota used up", [](common::FaultyDisk& d) { d.FailWritesBeyond(100, EDQUOT); }, DiskStep::Write, EDQUOT},
        {"every write interrupted by a signal once", [](common::FaultyDisk& d) { d.InterruptWrites(); },
         DiskStep::None},
        {"interrupted writes of at most 4096 bytes",
         [](common::FaultyDisk& d) {
             d.InterruptWrites();
             d.CapWrites(4096);
         },
         DiskStep::None},
        // File systems that cannot sync a folder say EINVAL; a read-only
        // one says EROFS, which a rename just done there cannot mean.
        {"a folder that cannot be synced (EINVAL)", Failing(Call::FolderSync, EINVAL), DiskStep::None},
        {"a folder that will not be synced (EROFS)", Failing(Call::FolderSync, EROFS), DiskStep::None},
        {"the folder fails to sync", Failing(Call::FolderSync, EIO), DiskStep::FolderSync, EIO, true},
    };
    faults.insert(faults.end(), posix.begin(), posix.end());
#endif
    return faults;
}

INSTANTIATE_TEST_SUITE_P(Simulated, FailingDisk, testing::ValuesIn(Faults()), common::NameOf<Fault>);

}  // namespace
