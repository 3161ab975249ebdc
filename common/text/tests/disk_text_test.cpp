// The disk's faults in the words the messages say, from the data alone:
// every step, what stood in the way, and whether the old file is still
// there.
#include <gtest/gtest.h>

#include <QString>

#include <cerrno>
#include <climits>
#include <string>

#include "common/case_names/case_names.h"
#include "common/disk/disk.h"
#include "common/text/disk_text.h"
#include "common/text_test/text_test.h"

namespace {

using common::DiskFault;
using common::DiskStep;
using common::FileKind;
using common::Obstacle;

// Checks the wording of disk faults without touching a disk: each row of the table pairs a
// DiskFault built in memory with the exact sentences expected for it. The builders below fill in
// the faults, and one parameterized test puts each row through ReplaceFailure and, where the row
// has words for a read, through ReadFailure. A separate test sends file names through DiskName and
// FromDiskName and back, and pins the bytes they become.
struct Words {
    std::string what;
    DiskFault fault;
    // True in the rows whose expected sentence ends with kKept. The two rows of a write failing
    // with ENOSPC differ in this flag alone: with false the sentence stops after "(при записи)".
    bool keptOld;     // of the replacement
    // True where the new file has already taken its place, which can change the words for the same
    // step: Compare gives "записанное читается не таким, каким записано" before the rename and
    // "сохранённый файл читается не таким, каким записан" after it.
    bool renamed;     // of the replacement
    QString read;     // the words of a read that failed so; empty: no such read
    // Compared in every row, so an empty string here is a real expectation: with no fault,
    // ReplaceFailure must return no words. In a read, an empty string only skips the check.
    QString replace;  // of a replacement
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Words.
// Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const Words& w, std::ostream* os) { *os << w.what; }

class DiskWords : public testing::TestWithParam<Words> {};

TEST_P(DiskWords, SayWhatWentWrong) {
    const Words& w = GetParam();
    if (!w.read.isEmpty()) {
        EXPECT_EQ(common::ReadFailure(w.fault), w.read);
    }
    // The braces fill the result by position: the fault, keptOld, renamed, and an empty fourth
    // member. Both flags are bool, so swapping them would still compile and only the words would
    // show it.
    EXPECT_EQ(common::ReplaceFailure({w.fault, w.keptOld, w.renamed, {}}), w.replace);
}

// The number goes in twice, as the errno value and as an unsigned long; the obstacle and its place
// are set on the result. With the defaults the words name no folder: Reach with EACCES reads "нет
// права входа в одну из папок пути", while ClosedFolder at "/locked" gives "нет права входа в
// папку «/locked»".
DiskFault Fault(DiskStep step, int error, Obstacle obstacle = Obstacle::None, const std::string& at = {}) {
    DiskFault fault = DiskFault::Failed(step, error, static_cast<unsigned long>(error));
    fault.obstacle = obstacle;
    fault.at = at;
    return fault;
}

// A name of this kind that is no regular file.
constexpr auto Kind = &DiskFault::NotRegular;

// These three numbers fill the long sentence: a path of 6123 bytes against limits of 4095 for the
// path and 255 for one name. The row that leaves them unset expects just "слишком длинное имя".
DiskFault TooLong() {
    DiskFault fault = Fault(DiskStep::Reach, ENAMETOOLONG);
    fault.nameBytes = 6123;
    fault.pathLimit = 4095;
    fault.nameLimit = 255;
    return fault;
}

DiskFault Unknown() {
    DiskFault fault = Fault(DiskStep::Write, 0);
    // Set after Fault, which has passed 0 for both numbers. With errno 0 the expected sentence
    // gives the system's number instead of a reason: "ошибка системы с кодом 1234 (при записи)".
    fault.systemCode = 1234;
    return fault;
}

const QString kKept = QStringLiteral(". Файл на диске остался прежним");

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Faults, DiskWords,
    testing::Values(
        Words{"nothing went wrong", {}, false, true, "", ""},
        Words{"a missing file", Fault(DiskStep::Reach, ENOENT), false, false, "файла нет", "файла нет"},
        Words{"a missing folder on the way", Fault(DiskStep::Reach, ENOENT, Obstacle::MissingFolder, "/a/b"), false,
              false, "файла нет: нет папки «/a/b»", "файла нет: нет папки «/a/b»"},
        Words{"a link to nothing", Fault(DiskStep::Reach, ENOENT, Obstacle::DanglingLink, "gone.zplan"), false, false,
              "это символическая ссылка на «gone.zplan», а такого файла нет",
              "это символическая ссылка на «gone.zplan», а такого файла нет"},
        Words{"a folder closed to search", Fault(DiskStep::Reach, EACCES, Obstacle::ClosedFolder, "/locked"), false,
              false, "нет права входа в папку «/locked»", "нет права входа в папку «/locked»"},
        Words{"some folder closed to search", Fault(DiskStep::Reach, EACCES), false, false,
              "нет права входа в одну из папок пути", "нет права входа в одну из папок пути"},
        Words{"a file on the way, as POSIX says it", Fault(DiskStep::Reach, ENOTDIR, Obstacle::NotAFolder, "/a/f"),
              false, false, "«/a/f» не папка", "«/a/f» не папка"},
        Words{"a file on the way, as Windows says it", Fault(DiskStep::Reach, ENOENT, Obstacle::NotAFolder, "C:\\f"),
              false, false, "«C:\\f» не папка", "«C:\\f» не папка"},
        Words{"a file on the way, not found", Fault(DiskStep::Reach, ENOTDIR), false, false, "часть пути не папка",
              "часть пути не папка"},
        Words{"a path too long for the system's limits", TooLong(), false, false,
              "слишком длинное имя: в пути 6123 байт, а система принимает путь до 4095 байт и имя в нём до 255 байт",
              "слишком длинное имя: в пути 6123 байт, а система принимает путь до 4095 байт и имя в нём до 255 байт"},
        Words{"a path too long, no limits known", Fault(DiskStep::Reach, ENAMETOOLONG), false, false,
              "слишком длинное имя", "слишком длинное имя"},
        Words{"a loop of links", Fault(DiskStep::Reach, ELOOP), false, false, "петля символических ссылок",
              "петля символических ссылок"},
        Words{"a folder", Kind(FileKind::Folder), false, false, "это папка, а не файл", "это папка"},
        Words{"a FIFO", Kind(FileKind::Fifo), false, false, "это не обычный файл, а именованный канал",
              "это не обычный файл, а именованный канал"},
        Words{"a socket", Kind(FileKind::Socket), false, false, "это не обычный файл, а сокет",
              "это не обычный файл, а сокет"},
        Words{"a device", Kind(FileKind::Device), false, false, "это не обычный файл, а устройство",
              "это не обычный файл, а устройство"},
        Words{"another special file", Kind(FileKind::Other), false, false, "это не обычный файл, а файл особого рода",
              "это не обычный файл, а файл особого рода"},
        Words{"a file that may not be read", Fault(DiskStep::Open, EACCES), false, false, "нет прав на чтение файла",
              "нет прав на чтение файла"},
        Words{"a file gone before it opened", Fault(DiskStep::Open, ENOENT), false, false, "файла нет", "файла нет"},
        Words{"a read that fails", Fault(DiskStep::Read, EIO), false, false, "файл не читается: ошибка ввода-вывода",
              "файл не читается: ошибка ввода-вывода"},
        Words{"a file protected from writing", Fault(DiskStep::Protected, EACCES), true, false, "",
              "файл защищён от записи" + kKept},
        Words{"a file on a read-only file system", Fault(DiskStep::Protected, EROFS), true, false, "",
              "файловая система только для чтения" + kKept},
        Words{"a missing folder to save in", Fault(DiskStep::Folder, ENOENT, Obstacle::MissingFolder, "/gone"), false,
              false, "", "папки «/gone» нет"},
        Words{"a folder to save in that is a file", Fault(DiskStep::Folder, ENOTDIR, Obstacle::NotAFolder, "/f"),
              false, false, "", "«/f» не папка"},
        Words{"a folder to save in behind a closed one",
              Fault(DiskStep::Folder, EACCES, Obstacle::ClosedFolder, "/locked"), false, false, "",
              "нет права входа в папку «/locked»"},
        Words{"a folder not to be written in", Fault(DiskStep::Create, EACCES, Obstacle::None, "/ro"), true, false, "",
              "нет прав на запись в папку «/ro»" + kKept},
        Words{"no room for a new file", Fault(DiskStep::Create, ENOSPC, Obstacle::None, "/full"), false, false, "",
              "на диске нет места (при создании файла)"},
        Words{"a write that fails", Fault(DiskStep::Write, ENOSPC), true, false, "",
              "на диске нет места (при записи)" + kKept},
        Words{"a write that fails where no file was", Fault(DiskStep::Write, ENOSPC), false, false, "",
              "на диске нет места (при записи)"},
        Words{"a code without an errno value", Unknown(), true, false, "",
              "ошибка системы с кодом 1234 (при записи)" + kKept},
        Words{"a sync that fails", Fault(DiskStep::Sync, EIO), true, false, "",
              "ошибка ввода-вывода (при сбросе на диск)" + kKept},
        Words{"a read-back that fails", Fault(DiskStep::ReadBack, EIO), true, false, "",
              "ошибка ввода-вывода (при чтении записанного)" + kKept},
        Words{"other bytes read back", Fault(DiskStep::Compare, 0), true, false, "",
              "записанное читается не таким, каким записано" + kKept},
        Words{"a close that fails", Fault(DiskStep::Close, EDQUOT), true, false, "",
              "превышена дисковая квота (при закрытии)" + kKept},
        Words{"a rename that fails", Fault(DiskStep::Rename, EIO), true, false, "",
              "ошибка ввода-вывода (при замене файла)" + kKept},
        Words{"a folder that fails to sync", Fault(DiskStep::FolderSync, EIO), false, true, "",
              "ошибка ввода-вывода (при сбросе папки на диск)"},
        Words{"the saved file that does not read", Fault(DiskStep::Read, EIO), false, true,
              "файл не читается: ошибка ввода-вывода", "сохранённый файл не читается: файл не читается: ошибка ввода-вывода"},
        Words{"the saved file gone", Fault(DiskStep::Reach, ENOENT), false, true, "файла нет",
              "сохранённый файл не читается: файла нет"},
        Words{"the saved file read otherwise", Fault(DiskStep::Compare, 0), false, true, "",
              "сохранённый файл читается не таким, каким записан"}),
    common::NameOf<Words>);
// clang-format on

TEST(DiskNames, ComeBackAsTheyWent) {
    for (const QString& name : {QStringLiteral("/tmp/plan.zplan"), QStringLiteral("/tmp/план ✓.zplan"),
                                common::FromDiskName("/tmp/plan\xff.zplan")}) {
        // This alone would also pass if both functions shared a wrong encoding, or if the byte
        // 0xFF had become U+FFFD on the way in, since that character survives the trip. The checks
        // after the loop rule those out.
        EXPECT_EQ(common::FromDiskName(common::DiskName(name)), name);
    }
    EXPECT_EQ(common::DiskName(QStringLiteral("/tmp/план")), "/tmp/\xD0\xBF\xD0\xBB\xD0\xB0\xD0\xBD");
#ifdef Q_OS_UNIX
    // Starts from bytes, since a Unix file name need not be UTF-8. If 0xFF were replaced in the
    // text, the name handed back to the system would be that of another file.
    EXPECT_EQ(common::DiskName(common::FromDiskName("/tmp/plan\xff")), "/tmp/plan\xff") << "a byte outside UTF-8 stays";
#endif
}

}  // namespace
