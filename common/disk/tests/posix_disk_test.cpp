// What only POSIX systems have: FIFOs, sockets and devices in the file
// system, symbolic links any user makes, names that are bytes, and limits
// the system states.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "common/disk/disk.h"
#include "common/disk/tests/disk_fixture.h"

namespace {

using common::DiskStep;
using common::FileKind;

// A socket bound to path, as a program that serves on it leaves it.
bool MakeSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
    std::copy(path.begin(), path.end(), address.sun_path);
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

mode_t TypeOf(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// Neither read, which would wait for ever on a FIFO and never end on a
// device, nor replaced by a regular file, which would break what uses them.
TEST_F(DiskTest, SpecialFilesAreNeitherReadNorReplaced) {
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_TRUE(MakeSocket(Path("socket")));
    ASSERT_EQ(symlink(Path("fifo").c_str(), Path("link-to-fifo").c_str()), 0);
    struct Case {
        std::string path;
        FileKind kind;
        bool replaced;  // tried as a target too: the real /dev/null never is
    };
    for (const Case& c : {Case{Path("fifo"), FileKind::Fifo, true}, Case{Path("link-to-fifo"), FileKind::Fifo, true},
                          Case{Path("socket"), FileKind::Socket, true}, Case{"/dev/null", FileKind::Device, false},
                          Case{"/dev/zero", FileKind::Device, false}}) {
        const common::FileRead read = common::ReadRegularFile(c.path, 100);
        EXPECT_EQ(read.fault.step, DiskStep::NotRegular) << c.path;
        EXPECT_EQ(read.fault.kind, c.kind) << c.path;
        if (!c.replaced) continue;
        const mode_t type = TypeOf(c.path);
        const common::FileReplaced replaced = common::ReplaceFile(c.path, "new");
        EXPECT_EQ(replaced.fault.step, DiskStep::NotRegular) << c.path;
        EXPECT_EQ(replaced.fault.kind, c.kind) << c.path;
        EXPECT_FALSE(replaced.keptOld);
        EXPECT_EQ(TypeOf(c.path), type) << c.path;
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"fifo", "link-to-fifo", "socket"}));
}

TEST_F(DiskTest, LinksStayLinksAndLeadToWhatIsReplaced) {
    std::filesystem::create_directory(folder_ / "files");
    common::WriteAll(Path("files/real"), "old");
    ASSERT_EQ(chmod(Path("files/real").c_str(), 0640), 0);
    ASSERT_EQ(symlink("files/real", Path("link").c_str()), 0);  // relative, as users make them
    ASSERT_EQ(symlink("files/gone", Path("dangling").c_str()), 0);
    ASSERT_EQ(symlink(Path("loop-b").c_str(), Path("loop-a").c_str()), 0);
    ASSERT_EQ(symlink(Path("loop-a").c_str(), Path("loop-b").c_str()), 0);

    const common::FileReplaced saved = common::ReplaceFile(Path("link"), "new");
    ASSERT_FALSE(saved.fault.failed());
    EXPECT_EQ(TypeOf(Path("link")), S_IFLNK);
    EXPECT_EQ(common::ReadAll(Path("files/real")), "new");
    struct stat status {};
    ASSERT_EQ(stat(Path("files/real").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640U) << "the file keeps its permissions";

    // Reading a link that leads nowhere names where it leads.
    const common::FileRead dangling = common::ReadRegularFile(Path("dangling"), 10);
    EXPECT_EQ(dangling.fault.step, DiskStep::Reach);
    EXPECT_EQ(dangling.fault.obstacle, common::Obstacle::DanglingLink);
    EXPECT_EQ(dangling.fault.at, "files/gone");
    // Saving through it makes the file it leads to.
    ASSERT_FALSE(common::ReplaceFile(Path("dangling"), "made").fault.failed());
    EXPECT_EQ(TypeOf(Path("dangling")), S_IFLNK);
    EXPECT_EQ(common::ReadAll(Path("files/gone")), "made");

    for (const common::DiskFault& loop :
         {common::ReadRegularFile(Path("loop-a"), 10).fault, common::ReplaceFile(Path("loop-a"), "new").fault}) {
        EXPECT_EQ(loop.step, DiskStep::Reach);
        EXPECT_EQ(loop.error, ELOOP);
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"dangling", "files", "link", "loop-a", "loop-b"}));
}

// A name on Unix is bytes; one that is not UTF-8 still names a file.
TEST_F(DiskTest, ANameThatIsNotUtf8IsReadAndReplaced) {
    const std::string name = Folder() + "/plan\xff.zplan";
    ASSERT_FALSE(common::ReplaceFile(name, "saved").fault.failed());
    const common::FileRead read = common::ReadRegularFile(name, 100);
    ASSERT_TRUE(read.bytes.has_value());
    EXPECT_EQ(*read.bytes, "saved");
    EXPECT_EQ(Entries(), std::vector<std::string>{"plan\xff.zplan"});
}

// A path longer than the system takes: the fault gives its length and the
// system's limits, which the words name.
TEST_F(DiskTest, APathTooLongComesWithItsLengthAndTheLimits) {
    std::string path = Folder();
    while (path.size() <= PATH_MAX + 100) path += "/" + std::string(200, 'd');
    path += "/file";
    for (const common::DiskFault& fault :
         {common::ReadRegularFile(path, 10).fault, common::ReplaceFile(path, "new").fault}) {
        EXPECT_EQ(fault.step, DiskStep::Reach);
        EXPECT_EQ(fault.error, ENAMETOOLONG);
        EXPECT_EQ(fault.nameBytes, path.size());
        EXPECT_EQ(fault.pathLimit, std::size_t{PATH_MAX - 1});
        EXPECT_EQ(fault.nameLimit, std::size_t{NAME_MAX});
    }
}

}  // namespace
