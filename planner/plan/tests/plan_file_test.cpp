// Plan files on a real disk, without a window: what opens and what is
// refused with which words, what a save leaves behind when the disk fails
// or the target is no plan, and that whatever is written reads back.
//
// A small disk, full or read-only, is simulated through common::FaultyDisk
// everywhere (Simulated/SmallDisk), and is a real tmpfs of 64 KiB in the
// run with --mount-namespace (ctest's plan_file_mounted: Mounted/SmallDisk),
// which main() gives a mount namespace of its own, as root or, for another
// user, inside a user namespace. Where the system permits neither, that run
// says why and ctest lists it as skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/case_names/case_names.h"
#include "common/disk/tests/faulty_disk.h"
#include "common/text/disk_text.h"
#include "common/text/shown_text.h"
#include "common/text/tests/program_run.h"
#include "common/text_test/fifo_watchdog.h"
#include "common/text_test/text_test.h"
#include "planner/plan/plan_file.h"

namespace {

bool mountNamespace = false;  // set by main(): the run has a mount namespace of its own

using planner::PlanBoxes;

using common::ReadAll;
using common::WriteAll;

using common::PlanJson;

PlanBoxes BoxesOf(std::initializer_list<std::pair<int, QString>> texts) {
    PlanBoxes boxes;
    for (const auto& [n, text] : texts) boxes[static_cast<std::size_t>(n)] = text;
    return boxes;
}

// Everything in a folder, hidden names included: a temporary file left
// behind shows here.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

mode_t TypeOf(const QString& path) {
    struct stat status {};
    return lstat(Native(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A socket bound to path, as a program that serves on it would leave it.
bool MakeSocket(const QString& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = Native(path);
    if (fd < 0 || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

bool ChangedSince(const QString& path, const common::FileStamp& stamp) {
    return common::ChangedSince(common::DiskName(path), stamp);
}

// A skip's reason, printed where the log of a passing run shows it too,
// which gtest's own notice is not: GTEST_SKIP() << Skipping("why").
const char* Skipping(const char* reason) {
    std::cerr << testing::UnitTest::GetInstance()->current_test_info()->name() << " skipped: " << reason << std::endl;
    return reason;
}

// What action returns when the user runs it, whose files the test made: as
// root, in a child process without the capabilities that let root past a
// file's permissions. Nothing where the system lets the child not drop them.
std::optional<QString> AsTheUser(const std::function<QString()>& action) {
    if (geteuid() != 0) return action();
    int ends[2];
    if (pipe(ends) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(ends[0]);
        if (!program_run::DropPermissionOverrides()) _exit(3);
        const QByteArray result = action().toUtf8();
        _exit(write(ends[1], result.constData(), static_cast<size_t>(result.size())) == result.size() ? 0 : 4);
    }
    close(ends[1]);
    QByteArray result;
    char chunk[4096];
    for (ssize_t n; (n = read(ends[0], chunk, sizeof chunk)) > 0;) result.append(chunk, n);
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return QString::fromUtf8(result);
}

class PlanFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    QString Path(const QString& name) const { return folder_.filePath(name); }

    // What is no plan file though it is named like one: a named pipe
    // fifo.zplan and a link to it, a socket, a folder and a loop of two
    // links, loop-a and loop-b.
    void MakeWhatIsNoFile() const {
        const QString fifo = Path("fifo.zplan");
        ASSERT_EQ(mkfifo(Native(fifo).constData(), 0600), 0);
        ASSERT_TRUE(MakeSocket(Path("socket.zplan")));
        ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.zplan"));
        ASSERT_TRUE(QFile::link(fifo, Path("link-to-fifo.zplan")));
        ASSERT_TRUE(QFile::link(Path("loop-b.zplan"), Path("loop-a.zplan")));
        ASSERT_TRUE(QFile::link(Path("loop-a.zplan"), Path("loop-b.zplan")));
    }

    QTemporaryDir folder_;
};

// The reader's refusals, by the bytes alone.
struct RefusalCase {
    std::string what;
    QByteArray bytes;
    QString reason;  // after "Не удалось открыть план «plan.zplan»: "
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, NameTheirReason) {
    const planner::PlanFileRead read = planner::ParsePlanFile(GetParam().bytes, QStringLiteral("plan.zplan"));
    EXPECT_FALSE(read.boxes.has_value());
    EXPECT_EQ(read.refusal, QStringLiteral("Не удалось открыть план «plan.zplan»: %1.").arg(GetParam().reason));
}

QByteArray Encoded(QStringConverter::Encoding encoding, bool mark) {
    QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(QString::fromUtf8(PlanJson(R"("Text1": "6")")));
}

QByteArray UnknownKey(const QString& key) {
    return PlanJson("\"" + QString(key).replace(QLatin1Char('\\'), QStringLiteral("\\\\")).toUtf8() + "\": \"\"");
}

const QString kEllipsis(QChar(0x2026));
const QString kFace = QString::fromUtf8("\xF0\x9F\x98\x80");
QString Ks(int n) { return QString(n, QLatin1Char('k')); }
QString Unknown(const QString& shown) { return QStringLiteral("неизвестный ключ \"%1\" в \"boxes\"").arg(shown); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Bytes, Refusals,
    testing::Values(
        RefusalCase{"UTF-16 with a byte order mark, little end first", Encoded(QStringConverter::Utf16LE, true),
                    "план в UTF-16, а нужен UTF-8"},
        RefusalCase{"UTF-16 with a byte order mark, big end first", Encoded(QStringConverter::Utf16BE, true),
                    "план в UTF-16, а нужен UTF-8"},
        RefusalCase{"UTF-16 without a mark", Encoded(QStringConverter::Utf16LE, false), "план в UTF-16, а нужен UTF-8"},
        RefusalCase{"UTF-32 with a byte order mark, little end first", Encoded(QStringConverter::Utf32LE, true),
                    "план в UTF-32, а нужен UTF-8"},
        RefusalCase{"UTF-32 with a byte order mark, big end first", Encoded(QStringConverter::Utf32BE, true),
                    "план в UTF-32, а нужен UTF-8"},
        RefusalCase{"UTF-32 without a mark", Encoded(QStringConverter::Utf32BE, false), "план в UTF-32, а нужен UTF-8"},
        RefusalCase{"a version far too large", R"({"format": "zolvent-plan", "version": 1e300, "boxes": {}})",
                    "план версии 1e+300, а эта программа читает версии 1, 2 и 3"},
        RefusalCase{"version zero", R"({"format": "zolvent-plan", "version": 0, "boxes": {}})",
                    "план версии 0, а эта программа читает версии 1, 2 и 3"},
        RefusalCase{"a negative version", R"({"format": "zolvent-plan", "version": -1, "boxes": {}})",
                    "план версии -1, а эта программа читает версии 1, 2 и 3"},
        RefusalCase{"a version between later releases", R"({"format": "zolvent-plan", "version": 2.5, "boxes": {}})",
                    "план версии 2.5, а эта программа читает версии 1, 2 и 3"},
        RefusalCase{"an unknown key of exactly 40 characters is shown whole", UnknownKey(Ks(40)), Unknown(Ks(40))},
        RefusalCase{"an unknown key of 41 characters is cut after 40", UnknownKey(Ks(41)),
                    Unknown(Ks(40) + kEllipsis)},
        RefusalCase{"an emoji as the 40th character is kept whole", UnknownKey(Ks(39) + kFace + "kk"),
                    Unknown(Ks(39) + kFace + kEllipsis)},
        RefusalCase{"an escape sequence in a key is shown escaped", UnknownKey(QStringLiteral("\x1b]0;owned\x07")),
                    Unknown(QStringLiteral("\\u001B]0;owned\\u0007"))},
        RefusalCase{"a NUL in a key is shown, with what follows", UnknownKey(QString::fromUtf8("a\0b", 3)),
                    Unknown(QStringLiteral("a\\u0000b"))},
        RefusalCase{"a key that turns its text around", UnknownKey(QString::fromUtf8("Text\xE2\x80\xAE" "1")),
                    Unknown(QStringLiteral("Text\\u202E1"))},
        RefusalCase{"a key with a backslash", UnknownKey(QStringLiteral("a\\u0000")), Unknown(QStringLiteral("a\\\\u0000"))}),
    common::NameOf<RefusalCase>);
// clang-format on

// Files that are not plans by what they are, refused at once, whatever
// they hold or would hold.
TEST_F(PlanFile, OnlyRegularFilesAreOpenedAlsoBehindLinks) {
    const QString fifo = Path("fifo.zplan");
    ASSERT_NO_FATAL_FAILURE(MakeWhatIsNoFile());
    ASSERT_TRUE(QFile::link(Path("gone.zplan"), Path("dangling.zplan")));
    struct Case {
        QString path, reason;
    };
    for (const Case& c : {
             Case{fifo, "это не обычный файл, а именованный канал"},
             Case{Path("link-to-fifo.zplan"), "это не обычный файл, а именованный канал"},
             Case{Path("socket.zplan"), "это не обычный файл, а сокет"},
             Case{"/dev/null", "это не обычный файл, а устройство"},
             Case{"/dev/zero", "это не обычный файл, а устройство"},
             Case{Path("folder.zplan"), "это папка, а не файл"},
             Case{Path("loop-a.zplan"), "петля символических ссылок"},
             Case{Path("dangling.zplan"),
                  QStringLiteral("это символическая ссылка на «%1», а такого файла нет").arg(Path("gone.zplan"))},
             Case{Path("missing/plan.zplan"), QStringLiteral("файла нет: нет папки «%1»").arg(Path("missing"))},
             Case{Path("none.zplan"), "файла нет"},
         }) {
        planner::PlanFileRead read;
        EXPECT_TRUE(common::ReturnsAtOnce(fifo, [&] { read = planner::ReadPlanFile(c.path); })) << c.path.toStdString();
        EXPECT_EQ(read.refusal, QStringLiteral("Не удалось открыть план «%1»: %2.").arg(c.path, c.reason));
    }
    // A link to a plan opens the plan.
    WriteAll(Path("real.zplan"), PlanJson(R"("Text1": "6")"));
    ASSERT_TRUE(QFile::link(Path("real.zplan"), Path("link.zplan")));
    const planner::PlanFileRead linked = planner::ReadPlanFile(Path("link.zplan"));
    ASSERT_TRUE(linked.boxes.has_value()) << linked.refusal.toStdString();
    EXPECT_EQ((*linked.boxes)[1], "6");
}

TEST_F(PlanFile, ANameThatIsNotUtf8Opens) {
    const QByteArray name = Native(folder_.path()) + "/plan\xff.zplan";
    const QByteArray json = PlanJson(R"("Text2": "750")");
    const int fd = open(name.constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, json.constData(), static_cast<size_t>(json.size())), json.size());
    close(fd);
    const planner::PlanFileRead read = planner::ReadPlanFile(common::FromNativeName(name));
    ASSERT_TRUE(read.boxes.has_value()) << read.refusal.toStdString();
    EXPECT_EQ((*read.boxes)[2], "750");
}

// A path longer than the system takes names a file that is there: the
// message says the name is too long, not that the file is missing.
TEST_F(PlanFile, AnExistingFileBehindAPathTooLongIsNotCalledMissing) {
    int fd = open(Native(folder_.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    QString path = folder_.path();
    const QByteArray level(200, 'd');
    while (path.size() <= 6000) {
        ASSERT_EQ(mkdirat(fd, level.constData(), 0700), 0);
        const int next = openat(fd, level.constData(), O_RDONLY | O_DIRECTORY);
        close(fd);
        ASSERT_GE(fd = next, 0);
        path += QLatin1Char('/') + QString::fromLatin1(level);
    }
    const QByteArray json = PlanJson(R"("Text1": "6")");
    const int file = openat(fd, "plan.zplan", O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(write(file, json.constData(), static_cast<size_t>(json.size())), json.size());
    close(file);
    close(fd);
    path += QStringLiteral("/plan.zplan");
    const QString refusal = planner::ReadPlanFile(path).refusal;
    EXPECT_TRUE(refusal.contains(QStringLiteral(": слишком длинное имя: в пути %1 байт").arg(path.size())))
        << refusal.toStdString();
    EXPECT_FALSE(refusal.contains(QStringLiteral("файла нет")));
    QDir(folder_.path() + QLatin1Char('/') + QString::fromLatin1(level)).removeRecursively();
}

// A folder the user may not enter. Root enters every folder, so as root the
// reading is done by a child that has given up that power (AsTheUser).
TEST_F(PlanFile, AFolderClosedToSearchIsNamed) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir("locked"));
    const QString plan = Path("locked/plan.zplan");
    WriteAll(plan, PlanJson(R"("Text1": "6")"));
    ASSERT_EQ(chmod(Native(Path("locked")).constData(), 0600), 0);
    const std::optional<QString> refusal = AsTheUser([&] { return planner::ReadPlanFile(plan).refusal; });
    chmod(Native(Path("locked")).constData(), 0700);
    if (!refusal) GTEST_SKIP() << Skipping("this system lets root not drop CAP_DAC_OVERRIDE");
    EXPECT_EQ(*refusal,
              QStringLiteral("Не удалось открыть план «%1»: нет права входа в папку «%2».").arg(plan, Path("locked")));
}

// Saving onto what is no plan file: refused, the target left what it is,
// and nothing left beside it.
TEST_F(PlanFile, SavingOntoAnythingButARegularFileIsRefused) {
    const QString fifo = Path("fifo.zplan");
    ASSERT_NO_FATAL_FAILURE(MakeWhatIsNoFile());
    // A device of the test's own, where the system lets root make one: the
    // real /dev/null is never a target of a test.
    const bool device = mknod(Native(Path("null.zplan")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    struct Case {
        QString path, reason;
    };
    QList<Case> cases{
        {fifo, "это не обычный файл, а именованный канал"},
        {Path("link-to-fifo.zplan"), "это не обычный файл, а именованный канал"},
        {Path("socket.zplan"), "это не обычный файл, а сокет"},
        {Path("folder.zplan"), "это папка"},
        {Path("loop-a.zplan"), "петля символических ссылок"},
        {Path("missing/plan.zplan"), QStringLiteral("папки «%1» нет").arg(Path("missing"))},
    };
    if (device) cases << Case{Path("null.zplan"), "это не обычный файл, а устройство"};
    const QStringList before = Entries(folder_.path());
    for (const Case& c : cases) {
        const mode_t type = TypeOf(c.path);
        planner::PlanFileSave saved;
        EXPECT_TRUE(common::ReturnsAtOnce(fifo, [&] { saved = planner::SavePlanFile(c.path, BoxesOf({{1, "6"}})); }));
        EXPECT_EQ(saved.failure, QStringLiteral("Не удалось сохранить план «%1»: %2.").arg(c.path, c.reason));
        EXPECT_EQ(TypeOf(c.path), type) << c.path.toStdString();
    }
    EXPECT_EQ(Entries(folder_.path()), before);
}

// A plan its user made read-only, in a folder the user may write: the
// rename would go through, the user's protection stops it.
TEST_F(PlanFile, AReadOnlyPlanIsNotReplaced) {
    const QString path = Path("kept.zplan");
    WriteAll(path, PlanJson(R"("Text1": "old")"));
    ASSERT_EQ(chmod(Native(path).constData(), 0444), 0);
    const std::optional<QString> failure = AsTheUser([&] {
        return planner::SavePlanFile(path, BoxesOf({{1, "new"}})).failure;
    });
    if (!failure) GTEST_SKIP() << Skipping("this system lets root not drop CAP_DAC_OVERRIDE");
    EXPECT_EQ(*failure,
              QStringLiteral("Не удалось сохранить план «%1»: файл защищён от записи. Файл на диске остался прежним.")
                  .arg(path));
    EXPECT_EQ(ReadAll(path), PlanJson(R"("Text1": "old")"));
    EXPECT_EQ(Entries(folder_.path()), QStringList{"kept.zplan"});
}

TEST_F(PlanFile, ALinkStaysALinkItsTargetIsSavedAndKeepsItsPermissions) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir("plans"));
    WriteAll(Path("plans/real.zplan"), PlanJson(R"("Text1": "old")"));
    ASSERT_EQ(chmod(Native(Path("plans/real.zplan")).constData(), 0640), 0);
    ASSERT_EQ(symlink("plans/real.zplan", Native(Path("link.zplan")).constData()), 0);  // relative, as users make them

    const planner::PlanFileSave saved = planner::SavePlanFile(Path("link.zplan"), BoxesOf({{1, "new"}}));
    ASSERT_EQ(saved.failure, "");
    EXPECT_EQ(TypeOf(Path("link.zplan")), S_IFLNK);
    EXPECT_EQ(QFile::symLinkTarget(Path("link.zplan")), Path("plans/real.zplan"));
    EXPECT_EQ((*planner::ReadPlanFile(Path("plans/real.zplan")).boxes)[1], "new");
    struct stat status {};
    ASSERT_EQ(stat(Native(Path("plans/real.zplan")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(Path("plans")), QStringList{"real.zplan"});
    EXPECT_EQ(Entries(folder_.path()), (QStringList{"link.zplan", "plans"}));
    EXPECT_TRUE(saved.stamp.known);
    EXPECT_FALSE(ChangedSince(Path("link.zplan"), saved.stamp));
}

// The written form of a plan is larger than its texts: indentation, and six
// bytes for each control character. Nothing is written that would not open.
TEST_F(PlanFile, APlanIsWrittenOnlyWhenItWouldOpenAgain) {
    const qsizetype frame = planner::FormatPlanFile(PlanBoxes{}).size();
    const qsizetype limit = planner::kMaxPlanBytes;
    WriteAll(Path("old.zplan"), PlanJson(R"("Text1": "old")"));
    struct Case {
        std::string what;
        PlanBoxes boxes;
        qsizetype written;  // the size of the written form
    };
    for (const Case& c : {
             Case{"exactly the limit", BoxesOf({{5, QString(limit - frame, QLatin1Char('x'))}}), limit},
             Case{"one byte over", BoxesOf({{5, QString(limit - frame + 1, QLatin1Char('x'))}}), limit + 1},
             Case{"200,000 control characters", BoxesOf({{1, QString(200000, QChar(1))}}),
                  frame + qsizetype{6} * 200000},
         }) {
        ASSERT_EQ(planner::FormatPlanFile(c.boxes).size(), c.written) << c.what;
        for (const QString& name : {QStringLiteral("new.zplan"), QStringLiteral("old.zplan")}) {
            const QByteArray before = ReadAll(Path(name));
            const planner::PlanFileSave saved = planner::SavePlanFile(Path(name), c.boxes);
            if (c.written <= limit) {
                EXPECT_EQ(saved.failure, "") << c.what;
                const planner::PlanFileRead read = planner::ReadPlanFile(Path(name));
                ASSERT_TRUE(read.boxes.has_value()) << read.refusal.toStdString();
                EXPECT_EQ(*read.boxes, c.boxes) << c.what;
                WriteAll(Path("old.zplan"), PlanJson(R"("Text1": "old")"));
                QFile::remove(Path("new.zplan"));
            } else {
                EXPECT_EQ(saved.failure,
                          QStringLiteral("Не удалось сохранить план «%1»: план занял бы %2 байт, а открываются "
                                         "планы не больше 16777216 байт (16 МиБ).")
                              .arg(Path(name))
                              .arg(c.written))
                    << c.what;
                EXPECT_EQ(ReadAll(Path(name)), before) << c.what;
            }
        }
        EXPECT_EQ(Entries(folder_.path()), QStringList{"old.zplan"}) << c.what;
    }
}

TEST_F(PlanFile, AChangeIsTheBytesNotTheTime) {
    const QString path = Path("plan.zplan");
    const planner::PlanFileSave saved = planner::SavePlanFile(path, BoxesOf({{1, "6"}}));
    ASSERT_EQ(saved.failure, "");
    const common::FileStamp stamp = planner::ReadPlanFile(path).stamp;
    EXPECT_EQ(stamp, saved.stamp) << "the stamp of the save is the stamp of the file";
    EXPECT_FALSE(ChangedSince(path, stamp));
    // Touched: the same bytes, another time.
    const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Native(path).constData(), times, 0), 0);
    EXPECT_FALSE(ChangedSince(path, stamp));
    // Other bytes of the same size, at the same time.
    QByteArray other = ReadAll(path);
    other.replace("\"6\"", "\"7\"");
    WriteAll(path, other);
    ASSERT_EQ(utimensat(AT_FDCWD, Native(path).constData(), times, 0), 0);
    EXPECT_TRUE(ChangedSince(path, stamp));
    // Gone: saving loses nothing.
    QFile::remove(path);
    EXPECT_FALSE(ChangedSince(path, stamp));
    EXPECT_FALSE(ChangedSince(path, common::FileStamp{}));
}

// A disk that fails at one call of a save, simulated: everywhere.
using Call = common::FaultyDisk::Call;

struct Fault {
    std::string what;
    std::function<void(common::FaultyDisk&)> arrange;
    QString reason;         // of the message after the file's name; empty: saved
    bool replaced = false;  // the new plan is in the file all the same
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.what; }

std::function<void(common::FaultyDisk&)> Failing(Call call, int error) {
    return [=](common::FaultyDisk& disk) { disk.Fail(call, error); };
}

std::function<void(common::FaultyDisk&)> FullBeyond(std::size_t room, int error) {
    return [=](common::FaultyDisk& disk) { disk.FailWritesBeyond(room, error); };
}

class FailingDisk : public PlanFile, public testing::WithParamInterface<Fault> {};

TEST_P(FailingDisk, LeavesTheOldPlanAsItWasAndSaysWhy) {
    const QString path = Path("plan.zplan");
    const QByteArray old = PlanJson(R"("Text1": "old")");
    WriteAll(path, old);
    const PlanBoxes boxes = BoxesOf({{1, QString(3000, QLatin1Char('n'))}, {2, QString(3000, QLatin1Char('m'))}});
    ASSERT_GT(planner::FormatPlanFile(boxes).size(), 4096);

    planner::PlanFileSave saved;
    {
        common::FaultyDisk disk;
        GetParam().arrange(disk);
        saved = planner::SavePlanFile(path, boxes);
    }
    if (GetParam().reason.isEmpty()) {
        EXPECT_EQ(saved.failure, "");
    } else {
        EXPECT_EQ(saved.failure, QStringLiteral("Не удалось сохранить план «%1»: %2.").arg(path, GetParam().reason));
    }
    if (GetParam().replaced) {
        EXPECT_EQ(ReadAll(path), planner::FormatPlanFile(boxes));
    } else {
        EXPECT_EQ(ReadAll(path), old);
    }
    EXPECT_EQ(Entries(folder_.path()), QStringList{"plan.zplan"});
}

const QString kKept = QStringLiteral(". Файл на диске остался прежним");

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Simulated, FailingDisk,
    testing::Values(
        Fault{"a disk with no room", FullBeyond(0, ENOSPC), "на диске нет места (при записи)" + kKept},
        Fault{"room for 4 KiB of a larger plan", FullBeyond(4096, ENOSPC), "на диске нет места (при записи)" + kKept},
        Fault{"a quota used up", FullBeyond(100, EDQUOT), "превышена дисковая квота (при записи)" + kKept},
        Fault{"a disk that fails to sync", Failing(Call::Sync, EIO), "ошибка ввода-вывода (при сбросе на диск)" + kKept},
        Fault{"a network disk that reports at close", Failing(Call::Close, EDQUOT),
              "превышена дисковая квота (при закрытии)" + kKept},
        Fault{"no inode left", Failing(Call::Create, ENOSPC), "на диске нет места (при создании файла)" + kKept},
        Fault{"a file system that turned read-only", Failing(Call::Create, EROFS),
              "файловая система только для чтения (при создании файла)" + kKept},
        Fault{"the written plan does not read back", Failing(Call::ReadBack, EIO),
              "ошибка ввода-вывода (при чтении записанного)" + kKept},
        Fault{"a rename that fails", Failing(Call::Rename, EIO), "ошибка ввода-вывода (при замене файла)" + kKept},
        Fault{"the folder fails to sync after the rename", Failing(Call::FolderSync, EIO),
              "ошибка ввода-вывода (при сбросе папки на диск)", true},
        Fault{"a folder that cannot be synced", Failing(Call::FolderSync, EINVAL), "", true},
        // After the rename the file may hold the new plan: the message does
        // not say the old one is still there.
        Fault{"the saved plan does not read back", Failing(Call::ReadSaved, EIO),
              "сохранённый файл не читается: файл не читается: ошибка ввода-вывода", true},
        Fault{"the saved plan reads back otherwise", [](common::FaultyDisk& d) { d.CorruptSavedReads(); },
              "сохранённый файл читается не таким, каким записан", true},
        Fault{"writes that take a byte at a time", [](common::FaultyDisk& d) { d.CapWrites(1); }, "", true},
        Fault{"a disk that writes other bytes than it was given", [](common::FaultyDisk& d) { d.CorruptWrites(); },
              "записанное читается не таким, каким записано" + kKept}),
    common::NameOf<Fault>);
// clang-format on

// A save killed at any moment leaves the plan whole, the old one or the
// new one, and at most its temporary file beside it.
TEST_F(PlanFile, ASaveKilledAtAnyMomentLeavesAWholePlan) {
    const QString path = Path("plan.zplan");
    const PlanBoxes first = BoxesOf({{1, QString(200000, QLatin1Char('a'))}});
    const PlanBoxes second = BoxesOf({{1, QString(150000, QLatin1Char('b'))}, {2, QStringLiteral("2")}});
    const QByteArray firstBytes = planner::FormatPlanFile(first);
    const QByteArray secondBytes = planner::FormatPlanFile(second);
    ASSERT_EQ(planner::SavePlanFile(path, first).failure, "");
    std::mt19937 rng(240);
    int leftovers = 0;
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int round = 0;; ++round) planner::SavePlanFile(path, round % 2 == 0 ? second : first);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, 30000)(rng)));
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const QByteArray now = ReadAll(path);
        ASSERT_TRUE(now == firstBytes || now == secondBytes) << "kill " << kill << ": " << now.size() << " bytes";
        const QStringList entries = Entries(folder_.path());
        ASSERT_LE(entries.size(), 2) << entries.join(' ').toStdString();
        for (const QString& entry : entries) {
            if (entry == "plan.zplan") continue;
            ASSERT_TRUE(entry.startsWith(".plan.zplan.")) << entry.toStdString();
            ++leftovers;
            QFile::remove(Path(entry));
        }
    }
    std::cout << leftovers << " of 40 kills left a temporary file\n";
}

// A disk of 64 KiB: a real tmpfs mounted for the test, or a simulated one
// that fails as a full or read-only one does.
enum class SmallDiskKind { Tmpfs, Simulated };

class SmallDisk : public PlanFile, public testing::WithParamInterface<SmallDiskKind> {
protected:
    void SetUp() override {
        PlanFile::SetUp();
        disk_ = Path("disk");
        ASSERT_TRUE(QDir().mkdir(disk_));
        if (!Mounted()) return;
        if (!mountNamespace)
            GTEST_SKIP() << Skipping(
                "no mount namespace: run with --mount-namespace, as ctest's plan_file_mounted does");
        ASSERT_EQ(mount("tmpfs", Native(disk_).constData(), "tmpfs", 0, "size=64k"), 0) << std::strerror(errno);
        mounted_ = true;
    }
    void TearDown() override {
        fake_.reset();
        if (mounted_) umount2(Native(disk_).constData(), MNT_DETACH);
    }
    bool Mounted() const { return GetParam() == SmallDiskKind::Tmpfs; }

    // Fills the disk, then frees `room` bytes again.
    void Fill(qsizetype room) {
        if (!Mounted()) {
            fake_.emplace();
            fake_->FailWritesBeyond(static_cast<std::size_t>(room), ENOSPC);
            return;
        }
        QFile::remove(disk_ + "/filler");
        const int fd = open(Native(disk_ + "/filler").constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray chunk(4096, 'f');
        qsizetype size = 0;
        for (ssize_t put; (put = write(fd, chunk.constData(), static_cast<size_t>(chunk.size()))) > 0;) size += put;
        ASSERT_EQ(errno, ENOSPC);
        ASSERT_EQ(ftruncate(fd, size - room), 0);
        close(fd);
    }
    void MakeReadOnly() {
        if (!Mounted()) {
            fake_.emplace();
            fake_->ReadOnly();
            return;
        }
        ASSERT_EQ(mount(nullptr, Native(disk_).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    }
    // What the disk holds besides the plan.
    QStringList With(const QString& plan) const { return Mounted() ? QStringList{"filler", plan} : QStringList{plan}; }

    QString disk_;
    bool mounted_ = false;
    std::optional<common::FaultyDisk> fake_;
};

TEST_P(SmallDisk, ASaveLeavesTheOldPlanAsItWasAndSaysWhy) {
    const QString path = disk_ + "/plan.zplan";
    const QByteArray old = PlanJson(R"("Text1": "old")");
    const PlanBoxes large = BoxesOf({{1, QString(6000, QLatin1Char('n'))}});
    const PlanBoxes small = BoxesOf({{1, QStringLiteral("new")}});
    struct Case {
        std::string what;
        qsizetype room;
        PlanBoxes boxes;
        QString reason;  // empty: saved
    };
    for (const Case& c : {
             Case{"a full disk", 0, small, "на диске нет места (при записи)" + kKept},
             Case{"4 KiB free and a larger plan", 4096, large, "на диске нет места (при записи)" + kKept},
             Case{"4 KiB free and a plan that fits", 4096, small, ""},
         }) {
        WriteAll(path, old);
        Fill(c.room);
        const planner::PlanFileSave saved = planner::SavePlanFile(path, c.boxes);
        if (c.reason.isEmpty()) {
            EXPECT_EQ(saved.failure, "") << c.what;
            EXPECT_EQ(*planner::ReadPlanFile(path).boxes, c.boxes) << c.what;
        } else {
            EXPECT_EQ(saved.failure, QStringLiteral("Не удалось сохранить план «%1»: %2.").arg(path, c.reason))
                << c.what;
            EXPECT_EQ(ReadAll(path), old) << c.what;
        }
        EXPECT_EQ(Entries(disk_), With("plan.zplan")) << c.what;
    }
}

TEST_P(SmallDisk, AReadOnlyFileSystemIsNamedAsSuchEvenForRoot) {
    const QString path = disk_ + "/plan.zplan";
    const QByteArray old = PlanJson(R"("Text1": "old")");
    WriteAll(path, old);
    MakeReadOnly();
    for (const QString& target : {path, disk_ + "/new.zplan"}) {
        const bool existed = target == path;
        EXPECT_EQ(planner::SavePlanFile(target, BoxesOf({{1, "new"}})).failure,
                  QStringLiteral("Не удалось сохранить план «%1»: файловая система только для чтения%2.")
                      .arg(target, existed ? kKept : QStringLiteral(" (при создании файла)")));
    }
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(Entries(disk_), QStringList{"plan.zplan"});
}

std::string KindName(const testing::TestParamInfo<SmallDiskKind>& info) {
    return info.param == SmallDiskKind::Tmpfs ? "Tmpfs" : "Simulated";
}

INSTANTIATE_TEST_SUITE_P(Simulated, SmallDisk, testing::Values(SmallDiskKind::Simulated), KindName);
INSTANTIATE_TEST_SUITE_P(Mounted, SmallDisk, testing::Values(SmallDiskKind::Tmpfs), KindName);

}  // namespace

namespace {

// Writes text to a file of /proc/self.
bool WriteProc(const char* file, const std::string& text) {
    const int fd = open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return written;
}

// A mount namespace of the process's own, whose mounts nobody else sees and
// which go with it; for a user other than root, inside a user namespace in
// which the user is root. Empty, or why not.
std::string EnterMountNamespace() {
    if (unshare(CLONE_NEWNS) != 0) {
        const uid_t user = geteuid();
        const gid_t group = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return std::string("unshare(CLONE_NEWUSER | CLONE_NEWNS): ") + std::strerror(errno);
        }
        if (!WriteProc("/proc/self/setgroups", "deny") ||
            !WriteProc("/proc/self/uid_map", "0 " + std::to_string(user) + " 1") ||
            !WriteProc("/proc/self/gid_map", "0 " + std::to_string(group) + " 1")) {
            return std::string("the user namespace's maps: ") + std::strerror(errno);
        }
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return std::string("making the mounts private: ") + std::strerror(errno);
    }
    return {};
}

// The exit code ctest's SKIP_RETURN_CODE takes for a skipped run.
constexpr int kSkipped = 77;

}  // namespace

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    // Before any thread starts, which unshare requires.
    if (argc > 1 && std::string_view(argv[1]) == "--mount-namespace") {
        const std::string why = EnterMountNamespace();
        if (!why.empty()) {
            std::cerr << "No mount namespace here (" << why
                      << "): the tmpfs runs are skipped; Simulated/SmallDisk simulates the same disks.\n";
            return kSkipped;
        }
        mountNamespace = true;
    }
    return RUN_ALL_TESTS();
}
