// The disk on a real file system, the same on both systems: what is read,
// what a replacement leaves, what it says of a name that leads nowhere, the
// temporary file's name, and what counts as a change.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "common/case_names/case_names.h"
#include "common/disk/disk.h"
#include "common/disk/tests/disk_fixture.h"
#include "common/disk/tests/faulty_disk.h"

namespace {

using common::DiskStep;
using common::Obstacle;

TEST_F(DiskTest, ReadsTheWholeFileUpToItsLimitAndOneByteMore) {
    const std::string bytes = common::Varied(1000);
    common::WriteAll(Path("file"), bytes);
    struct Case {
        std::int64_t limit;
        std::size_t got;
        bool whole;  // the stamp is taken
    };
    for (const Case c : {Case{1000, 1000, true}, Case{5000, 1000, true}, Case{999, 1000, false}, Case{10, 11, false}}) {
        const common::FileRead read = common::ReadRegularFile(Path("file"), c.limit);
        ASSERT_FALSE(read.fault.failed()) << c.limit;
        EXPECT_EQ(*read.bytes, bytes.substr(0, c.got)) << c.limit;
        EXPECT_EQ(read.stamp.known, c.whole) << c.limit;
        if (c.whole) {
            EXPECT_EQ(read.stamp.bytes, bytes);
        }
    }
    const common::FileRead empty = (common::WriteAll(Path("empty"), ""), common::ReadRegularFile(Path("empty"), 10));
    ASSERT_TRUE(empty.bytes.has_value());
    EXPECT_EQ(*empty.bytes, "");
    EXPECT_TRUE(empty.stamp.known);
}

// A name that leads to no regular file: the step, the error and what
// stood in the way, for the words to name.
TEST_F(DiskTest, SaysWhatStandsWhereNoRegularFileIs) {
    std::filesystem::create_directory(folder_ / "folder");
    common::WriteAll(Path("file"), "x");
    const common::FileRead missing = common::ReadRegularFile(Path("none"), 10);
    EXPECT_EQ(missing.fault.step, DiskStep::Reach);
    EXPECT_EQ(missing.fault.error, ENOENT);
    EXPECT_EQ(missing.fault.obstacle, Obstacle::None);
    EXPECT_FALSE(missing.bytes.has_value());

    // The first folder that is missing, not the last.
    const common::FileRead noFolder = common::ReadRegularFile(Path("gone/deeper/file"), 10);
    EXPECT_EQ(noFolder.fault.step, DiskStep::Reach);
    EXPECT_EQ(noFolder.fault.error, ENOENT);
    EXPECT_EQ(noFolder.fault.obstacle, Obstacle::MissingFolder);
    EXPECT_EQ(noFolder.fault.at, Path("gone"));

    const common::FileRead folder = common::ReadRegularFile(Path("folder"), 10);
    EXPECT_EQ(folder.fault.step, DiskStep::NotRegular);
    EXPECT_EQ(folder.fault.kind, common::FileKind::Folder);

    // A file where the path wants a folder.
    const common::FileRead throughFile = common::ReadRegularFile(Path("file/plan"), 10);
    EXPECT_EQ(throughFile.fault.obstacle, Obstacle::NotAFolder);
    EXPECT_EQ(throughFile.fault.at, Path("file"));
}

TEST_F(DiskTest, AReplacementCreatesOrReplacesTheFileAndLeavesNothingBeside) {
    const std::string first = common::Varied(5000);
    const std::string second = common::Varied(3000);
    const common::FileReplaced created = common::ReplaceFile(Path("file"), first);
    ASSERT_FALSE(created.fault.failed());
    EXPECT_TRUE(created.renamed);
    EXPECT_EQ(common::ReadAll(Path("file")), first);
    EXPECT_TRUE(created.stamp.known);
    EXPECT_EQ(created.stamp.bytes, first);

    const common::FileReplaced replaced = common::ReplaceFile(Path("file"), second);
    ASSERT_FALSE(replaced.fault.failed());
    EXPECT_EQ(common::ReadAll(Path("file")), second);
    EXPECT_EQ(replaced.stamp, common::ReadRegularFile(Path("file"), 10000).stamp);
    EXPECT_EQ(Entries(), std::vector<std::string>{"file"});
}

TEST_F(DiskTest, AReplacementRefusesWhatIsNoFileAndAFolderThatIsNot) {
    std::filesystem::create_directory(folder_ / "folder");
    common::WriteAll(Path("file"), "old");

    const common::FileReplaced onFolder = common::ReplaceFile(Path("folder"), "new");
    EXPECT_EQ(onFolder.fault.step, DiskStep::NotRegular);
    EXPECT_EQ(onFolder.fault.kind, common::FileKind::Folder);
    EXPECT_FALSE(onFolder.keptOld) << "no regular file was there to keep";
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "folder"));

    const common::FileReplaced noFolder = common::ReplaceFile(Path("gone/file"), "new");
    EXPECT_EQ(noFolder.fault.step, DiskStep::Folder);
    EXPECT_EQ(noFolder.fault.error, ENOENT);
    EXPECT_EQ(noFolder.fault.at, Path("gone"));

    // The system tells this one at the file on one system and at its
    // folder on the other; both name the file that is no folder.
    const common::FileReplaced throughFile = common::ReplaceFile(Path("file/plan"), "new");
    EXPECT_TRUE(throughFile.fault.step == DiskStep::Reach || throughFile.fault.step == DiskStep::Folder);
    EXPECT_EQ(throughFile.fault.obstacle, Obstacle::NotAFolder);
    EXPECT_EQ(throughFile.fault.at, Path("file"));
    EXPECT_EQ(common::ReadAll(Path("file")), "old");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"file", "folder"}));
}

// The temporary file's name is the file's, cut to 200 bytes where it is
// longer, and never inside a character: a name cut in the middle of one is
// no UTF-8, which Windows refuses and other systems show as garbage.
struct StemCase {
    std::string what;
    std::string name;  // of the file replaced
    std::string stem;  // of the temporary file, between ".", and ".XXXXXX"
};

void PrintTo(const StemCase& c, std::ostream* os) { *os << c.what; }

class TemporaryName : public DiskTest, public testing::WithParamInterface<StemCase> {};

TEST_P(TemporaryName, IsTheNameCutWithinWholeCharacters) {
    common::FaultyDisk disk;
    ASSERT_FALSE(common::ReplaceFile(Path(GetParam().name), "new").fault.failed());
    ASSERT_EQ(disk.created().size(), 1U);
    const std::string created = disk.created()[0];
    const std::string prefix = Path("." + GetParam().stem + ".");
    ASSERT_EQ(created.size(), prefix.size() + 6) << created;
    EXPECT_EQ(created.substr(0, prefix.size()), prefix);
    for (const char c : created.substr(prefix.size())) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    EXPECT_EQ(common::ReadAll(Path(GetParam().name)), "new");
    EXPECT_EQ(Entries(), std::vector<std::string>{GetParam().name});
}

const std::string kYa = "\xD1\x8F";            // я, two bytes
const std::string kFace = "\xF0\x9F\x98\x80";  // an emoji, four bytes
std::string As(std::size_t n) { return std::string(n, 'a'); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Names, TemporaryName,
    testing::Values(
        StemCase{"a short name is kept whole", "plan.zplan", "plan.zplan"},
        StemCase{"a name of exactly 200 bytes is kept whole", As(200), As(200)},
        StemCase{"a longer name keeps 200 bytes", As(230), As(200)},
        StemCase{"a two-byte character that ends at byte 200 is kept", As(198) + kYa + "bbb", As(198) + kYa},
        StemCase{"a two-byte character across byte 200 goes whole", As(199) + kYa + "bbb", As(199)},
        StemCase{"a four-byte character across byte 200 goes whole", As(197) + kFace + "bbb", As(197)},
        StemCase{"Cyrillic throughout is cut between letters", [] { std::string s; for (int i = 0; i < 110; ++i) s += kYa; return s; }(),
                 [] { std::string s; for (int i = 0; i < 100; ++i) s += kYa; return s; }()}),
    common::NameOf<StemCase>);
// clang-format on

// A file that is there under the temporary file's name, another program's
// or one put there to be overwritten, is neither opened nor truncated: the
// replacement takes another name.
TEST_F(DiskTest, AReplacementNeverOpensAFileAlreadyThereUnderItsTemporaryName) {
    common::WriteAll(Path("file"), "old");
    const std::string others = common::Varied(100);
    std::string taken;
    common::FaultyDisk disk;
    disk.beforeCreate = [&](const std::string& name) {
        if (!taken.empty()) return;
        taken = name;
        common::WriteAll(name, others);
    };
    const std::string bytes = common::Varied(2000);
    const common::FileReplaced replaced = common::ReplaceFile(Path("file"), bytes);
    ASSERT_FALSE(replaced.fault.failed());
    ASSERT_EQ(disk.created().size(), 2U) << "a second name after the first was taken";
    EXPECT_NE(disk.created()[1], taken);
    EXPECT_EQ(common::ReadAll(taken), others);
    EXPECT_EQ(common::ReadAll(Path("file")), bytes);
}

TEST_F(DiskTest, AChangeIsInTheBytesNotTheTime) {
    const std::string path = Path("file");
    const common::FileReplaced saved = common::ReplaceFile(path, "bytes of the file");
    ASSERT_FALSE(saved.fault.failed());
    EXPECT_FALSE(common::ChangedSince(path, saved.stamp));
    EXPECT_FALSE(common::ChangedSince(path, common::FileStamp{})) << "an unknown stamp has nothing to lose";

    // Touched: the same bytes, another time.
    std::filesystem::last_write_time(common::PathOf(path),
                                     std::filesystem::last_write_time(common::PathOf(path)) - std::chrono::hours(50));
    EXPECT_FALSE(common::ChangedSince(path, saved.stamp));
    struct Case {
        std::string what;
        std::string bytes;
    };
    for (const Case& c : {Case{"other bytes of the same size", "BYTES of the file"},
                          Case{"the same bytes and more", "bytes of the file, and more"},
                          Case{"fewer bytes", "bytes of the"}, Case{"an empty file", ""}}) {
        common::WriteAll(path, c.bytes);
        EXPECT_TRUE(common::ChangedSince(path, saved.stamp)) << c.what;
    }
    // A folder in its place: what was saved is lost.
    std::filesystem::remove(common::PathOf(path));
    std::filesystem::create_directory(common::PathOf(path));
    EXPECT_TRUE(common::ChangedSince(path, saved.stamp));
    // Gone: nothing to lose.
    std::filesystem::remove(common::PathOf(path));
    EXPECT_FALSE(common::ChangedSince(path, saved.stamp));
    EXPECT_FALSE(common::ChangedSince(Path("gone/file"), saved.stamp));
}

}  // namespace
