/*
 * Reads and replaces plan files, with POSIX calls in one half and through Qt in the other; the
 * platform picks the half at compile time. ReplaceFile prepares a temporary file in the target's
 * folder, puts it in the target's place and then calls ReadRegularFile, whose stamp it returns.
 * ChangedSince later holds such a stamp against the file, reading it through the same function.
 * Failures travel as reason texts in the results. In the POSIX half, the calls that go through
 * Calls() share one table for the whole process.
 */
#include "planner/plan/plan_disk.h"

#include <QCryptographicHash>
#include <QList>

#include "common/text/shown_text.h"
#include "common/text/system_reason.h"

#ifdef Q_OS_UNIX
#include <QRandomGenerator>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#endif

namespace planner {

namespace {

// Both halves stamp with this digest, kept as 32 raw bytes rather than as hex text.
QByteArray Hash(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

}  // namespace

#ifdef Q_OS_UNIX

namespace {

// open is variadic and does not fit the create pointer of ReplaceCalls; this wrapper gives it the
// fixed signature.
int Create(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

// A name as a message shows it.
QString Shown(const QByteArray& name) { return common::ShownFileName(common::FromNativeName(name)); }

// Cuts at the last slash: "a/b" gives "a", "b" gives "." and "/b" gives "/". The result is never
// empty, so it can go straight to stat and open.
QByteArray FolderOf(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0) return ".";
    if (slash == 0) return "/";
    return name.left(slash);
}

// Without a slash lastIndexOf gives -1, so mid starts at 0 and returns the whole name.
QByteArray BaseOf(const QByteArray& name) { return name.mid(name.lastIndexOf('/') + 1); }

// The folders a name passes through, outermost first: "/a/b/c" gives
// "/", "/a", "/a/b"; "a/b" gives ".", "a".
QList<QByteArray> FoldersOf(const QByteArray& name) {
    QList<QByteArray> folders{name.startsWith('/') ? QByteArray("/") : QByteArray(".")};
    // Starting at index 1 skips the root's own slash, which is already in the list: "/a/b" has its
    // next slash at 2 and adds "/a".
    for (qsizetype slash = name.indexOf('/', 1); slash > 0; slash = name.indexOf('/', slash + 1)) {
        folders << name.left(slash);
    }
    return folders;
}

qint64 ModifiedOf(const struct stat& status) {
    // The cast stands before the product so that it is computed in 64 bits: 2 s and 5 ns give
    // 2000000005.
    return static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

// Folders have no wording of their own here, so a caller that wants to name one tests S_ISDIR
// first.
QString NotRegular(mode_t mode) {
    const char* kind = S_ISFIFO(mode)                   ? "именованный канал"
                       : S_ISSOCK(mode)                 ? "сокет"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "устройство"
                                                        : "файл особого рода";
    return QStringLiteral("это не обычный файл, а %1").arg(QString::fromUtf8(kind));
}

// Why a name could not be reached, as precisely as the system lets tell:
// which folder is missing, not a folder or closed to search.
QString WhyNotReached(const QByteArray& name, int error) {
    // The error comes in as a copy because the calls below overwrite errno. They examine the path
    // again to find the place of the failure; if they find none, a general wording is returned.
    switch (error) {
        case ENOENT: {
            struct stat status {};
            // lstat looks at the name itself, so success on a link after ENOENT means that the
            // link exists and what it leads to does not.
            if (lstat(name.constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
                QByteArray target(4096, '\0');
                const ssize_t length = readlink(name.constData(), target.data(), static_cast<size_t>(target.size()));
                // readlink writes no terminating null, so its return value sets the length; a
                // failure leaves an empty target.
                target.resize(length > 0 ? length : 0);
                return QStringLiteral("это символическая ссылка на «%1», а такого файла нет").arg(Shown(target));
            }
            for (const QByteArray& folder : FoldersOf(name)) {
                // The outermost missing folder is the one named: with "/a" missing from "/a/b/c",
                // "/" passes and "/a" is reported, not "/a/b".
                if (stat(folder.constData(), &status) != 0 && errno == ENOENT) {
                    return QStringLiteral("файла нет: нет папки «%1»").arg(Shown(folder));
                }
            }
            return QStringLiteral("файла нет");
        }
        case EACCES:
            for (const QByteArray& folder : FoldersOf(name)) {
                // AT_EACCESS asks for the effective user and group, which opening a file goes by,
                // not for the real ones.
                if (faccessat(AT_FDCWD, folder.constData(), X_OK, AT_EACCESS) != 0 && errno == EACCES) {
                    return QStringLiteral("нет права входа в папку «%1»").arg(Shown(folder));
                }
            }
            return QStringLiteral("нет права входа в одну из папок пути");
        case ENOTDIR:
            for (const QByteArray& folder : FoldersOf(name)) {
                struct stat status {};
                // stat follows links, so a link to a folder passes as a folder and only a real
                // obstacle is named.
                if (stat(folder.constData(), &status) == 0 && !S_ISDIR(status.st_mode)) {
                    return QStringLiteral("«%1» не папка").arg(Shown(folder));
                }
            }
            return common::SystemReason(error);
        case ENAMETOOLONG:
            // PATH_MAX counts the terminating null and NAME_MAX does not, hence the minus 1 on the
            // first alone.
            return QStringLiteral(
                       "слишком длинное имя: в пути %1 байт, а система принимает путь до %2 байт "
                       "и имя в нём до %3 байт")
                .arg(name.size())
                .arg(PATH_MAX - 1)
                .arg(NAME_MAX);
        case ELOOP: return QStringLiteral("петля символических ссылок");
        default: return common::SystemReason(error);
    }
}

ReplaceCalls& Calls() {
    // Filled on first use and the same object ever after, so a call set through ReplaceCallsInUse
    // stays in force until it is set again.
    static ReplaceCalls calls = SystemReplaceCalls();
    return calls;
}

// Reads up to limit + 1 bytes of an open file.
std::optional<QByteArray> ReadUpTo(int fd, qint64 limit, int* error) {
    QByteArray bytes;
    char chunk[65536];
    while (bytes.size() <= limit) {
        // The byte beyond the limit tells a larger file from one that just fits. With limit 10 and
        // 4 bytes held, 7 are wanted; 11 bytes held end the loop. The count is never 0 here, so a
        // read of 0 means the end of the file.
        const auto wanted = static_cast<size_t>(std::min<qint64>(sizeof chunk, limit + 1 - bytes.size()));
        const ssize_t got = read(fd, chunk, wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            *error = errno;
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    return bytes;
}

// The owner and group of the old file on the new one, or at least its group.
bool KeepOwner(int fd, const struct stat& old) {
    // An owner of -1 leaves the owner alone. An ordinary user usually may not give a file away but
    // may set a group of their own, so the second call can succeed where the first fails.
    return fchown(fd, old.st_uid, old.st_gid) == 0 || fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// A temporary file beside the target, new and open for writing.
int CreateTemporary(const QByteArray& folder, const QByteArray& base, mode_t mode, QByteArray* name) {
    // With two dots and six random characters the name comes to at most 208 bytes, under the usual
    // limit of 255. The loop below looks at the first byte cut off: if a two-byte letter fills
    // bytes 199 and 200, byte 200 is a continuation byte, so kept shrinks to 199 bytes and loses
    // the first half too.
    QByteArray kept = base.left(200);
    // Not in the middle of a character of UTF-8.
    if (kept.size() < base.size()) {
        while (!kept.isEmpty() && (static_cast<unsigned char>(base[kept.size()]) & 0xC0) == 0x80) kept.chop(1);
    }
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Only a name already taken leads to another attempt; other failures return at once with errno
    // still telling the cause.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For "/d/plan" the name becomes like "/d/.plan.k3x9qa". For the root the folder part is
        // dropped, so that the path does not begin with two slashes.
        QByteArray suffix;
        for (int i = 0; i < 6; ++i) suffix += kLetters[QRandomGenerator::global()->bounded(36)];
        *name = (folder == "/" ? QByteArray() : folder) + "/." + kept + "." + suffix;
        // O_EXCL refuses a name that exists, even as a link, so no other file is ever opened and
        // overwritten. O_RDWR is needed because ReplaceFile reads the bytes back through this same
        // descriptor.
        const int fd = Calls().create(name->constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

// The values are matched by position, so their order must stay that of the members of
// ReplaceCalls.
ReplaceCalls SystemReplaceCalls() { return {Create, ::write, ::fsync, ::close, ::rename}; }

ReplaceCalls& ReplaceCallsInUse() { return Calls(); }

// The type is checked by name first, so that a device is not even opened, and again on the
// descriptor, since the name may lead elsewhere by then. The result is bytes with a stamp, bytes
// without one when the file is over the limit, or a reason without bytes.
FileBytes ReadRegularFile(const QString& path, qint64 limit) {
    const QByteArray name = common::NativeName(path);
    FileBytes read;
    struct stat status {};
    if (stat(name.constData(), &status) != 0) {
        read.reason = WhyNotReached(name, errno);
        return read;
    }
    if (S_ISDIR(status.st_mode)) {
        read.reason = QStringLiteral("это папка, а не файл");
        return read;
    }
    if (!S_ISREG(status.st_mode)) {
        read.reason = NotRegular(status.st_mode);
        return read;
    }
    // Without waiting, should a FIFO take the file's place in between.
    const int fd = open(name.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // stat has just reached the file, so EACCES here is taken as the file's own refusal, not
        // that of a folder on the way.
        read.reason = errno == EACCES ? QStringLiteral("нет прав на чтение файла") : WhyNotReached(name, errno);
        return read;
    }
    int error = 0;
    if (fstat(fd, &status) != 0) {
        error = errno;
    } else if (!S_ISREG(status.st_mode)) {
        read.reason = NotRegular(status.st_mode);
    } else if ((read.bytes = ReadUpTo(fd, limit, &error))) {
        // A hash of only the beginning would not be the file's, so bytes over the limit get no
        // stamp: with limit 10, 10 bytes are stamped and 11 are not.
        if (read.bytes->size() <= limit) {
            read.stamp = {true, read.bytes->size(), ModifiedOf(status), Hash(*read.bytes)};
        }
    }
    close(fd);
    if (error != 0) {
        read.bytes.reset();
        read.reason = QStringLiteral("файл не читается: %1").arg(common::SystemReason(error));
    }
    if (!read.reason.isEmpty()) read.bytes.reset();
    return read;
}

// Until the rename nothing touches the target, so a failure before it leaves the old file in
// place. A failure after it comes back with a reason and with renamed set.
FileReplaced ReplaceFile(const QString& path, const QByteArray& bytes) {
    FileReplaced replaced;
    bool exists = false;
    bool regularOld = false;  // a plan file is there, which a failure keeps
    // The flags are captured by reference and so read at the moment of failure: keptOld is false
    // before a regular file has been found and again after the rename.
    auto fail = [&replaced, &regularOld](const QString& reason) {
        replaced.reason = reason;
        replaced.keptOld = regularOld && !replaced.renamed;
        return replaced;
    };
    // The file the links lead to, which is replaced; the links stay.
    QByteArray target = common::NativeName(path);
    struct stat status {};
    for (int hop = 0;; ++hop) {
        // Links are followed by hand because rename would replace the link itself. A chain of 40
        // links still resolves; the 41st ends the search.
        if (hop > 40) return fail(QStringLiteral("петля символических ссылок"));
        if (lstat(target.constData(), &status) != 0) {
            // A name that does not exist is no failure: the file is created there, even at the end
            // of a link that leads nowhere yet.
            if (errno != ENOENT) return fail(WhyNotReached(target, errno));
            break;
        }
        if (!S_ISLNK(status.st_mode)) {
            exists = true;
            break;
        }
        QByteArray link(4096, '\0');
        const ssize_t length = readlink(target.constData(), link.data(), static_cast<size_t>(link.size()));
        if (length < 0) return fail(WhyNotReached(target, errno));
        link.resize(length);
        // A relative link counts from the folder that holds it: "/a/l" leading to "b/f" gives
        // "/a/b/f".
        target = link.startsWith('/') ? link : FolderOf(target) + "/" + link;
    }
    if (exists && S_ISDIR(status.st_mode)) return fail(QStringLiteral("это папка"));
    if (exists && !S_ISREG(status.st_mode)) return fail(NotRegular(status.st_mode));
    regularOld = exists;
    // The rename asks for rights in the folder only and would replace a write-protected file as
    // well, so the file's own permission is tested here.
    if (exists && faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) {
        if (errno == EACCES) return fail(QStringLiteral("файл защищён от записи"));
        if (errno == EROFS) return fail(common::SystemReason(EROFS));
    }
    const QByteArray folder = FolderOf(target);
    struct stat folderStatus {};
    if (stat(folder.constData(), &folderStatus) != 0) {
        return fail(errno == ENOENT ? QStringLiteral("папки «%1» нет").arg(Shown(folder))
                                    : WhyNotReached(folder, errno));
    }
    if (!S_ISDIR(folderStatus.st_mode)) return fail(QStringLiteral("«%1» не папка").arg(Shown(folder)));

    QByteArray temporary;
    // A replacement starts closed to other users until it gets the old file's mode below; a new
    // file asks for 0666, which the umask narrows.
    const int fd = CreateTemporary(folder, BaseOf(target), exists ? 0600 : 0666, &temporary);
    if (fd < 0) {
        if (errno == EACCES) return fail(QStringLiteral("нет прав на запись в папку «%1»").arg(Shown(folder)));
        return fail(QStringLiteral("%1 (при создании файла)").arg(common::SystemReason(errno)));
    }
    // Whatever goes wrong from here on, the temporary file goes and the
    // target stays as it was.
    auto abandon = [&](const char* step, int error) {
        // The caller's errno was copied into error before this, as close and unlink may change it.
        // The descriptor must still be open here.
        Calls().close(fd);
        unlink(temporary.constData());
        return fail(QStringLiteral("%1 (%2)").arg(common::SystemReason(error), QString::fromUtf8(step)));
    };
    if (exists) {
        // The plan keeps its permissions and, where the system allows, its owner.
        // Another user's plan in a folder this user may write becomes this
        // user's, as any program's copy would.
        fchmod(fd, status.st_mode & 07777);
        static_cast<void>(KeepOwner(fd, status));
    }
    // A write may take fewer bytes than offered: if 4 of 10 are taken, the next call offers 6 from
    // offset 4.
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t put = Calls().write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return abandon("при записи", errno);
        // Zero sets no errno and would repeat for ever, so it is reported as EIO.
        if (put == 0) return abandon("при записи", EIO);
        written += put;
    }
    // The bytes must be on the disk before the rename; otherwise a power cut could leave the
    // target's name on incomplete contents.
    if (Calls().sync(fd) != 0) return abandon("при сбросе на диск", errno);
    // One byte more than written, so that a longer file shows: for 5 bytes 6 are asked for, and
    // only exactly 5 will do. pread takes its own offset, so the position left by the writes does
    // not matter.
    QByteArray back(bytes.size() + 1, '\0');
    qsizetype got = 0;
    while (got < back.size()) {
        const ssize_t n = pread(fd, back.data() + got, static_cast<size_t>(back.size() - got), got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return abandon("при чтении записанного", errno);
        if (n == 0) break;
        got += n;
    }
    if (got != bytes.size() || back.left(got) != bytes) {
        // There is no system error to report here, so abandon, which needs one, is not used.
        Calls().close(fd);
        unlink(temporary.constData());
        return fail(QStringLiteral("записанное читается не таким, каким записано"));
    }
    // Some file systems report a failed write only on closing, so this too stops the rename.
    // abandon would close the descriptor a second time.
    if (Calls().close(fd) != 0) {
        const int error = errno;
        unlink(temporary.constData());
        return fail(QStringLiteral("%1 (при закрытии)").arg(common::SystemReason(error)));
    }
    // Both names are in one folder, so the rename replaces the target in a single step and other
    // programs see either the old file or the new.
    if (Calls().rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        unlink(temporary.constData());
        return fail(QStringLiteral("%1 (при замене файла)").arg(common::SystemReason(error)));
    }
    replaced.renamed = true;
    // The new name is on the disk only once its folder is.
    const int folderFd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder may allow writing but not reading; it then cannot be opened, and the save goes on
    // without this sync.
    if (folderFd >= 0) {
        const int synced = Calls().sync(folderFd);
        const int error = errno;
        close(folderFd);
        // Some file systems cannot sync a folder and answer EINVAL or EROFS, which does not count
        // as a failed save.
        if (synced != 0 && error != EINVAL && error != EROFS) {
            return fail(QStringLiteral("%1 (при сбросе папки на диск)").arg(common::SystemReason(error)));
        }
    }
    // With the written size as the limit, a longer file comes back one byte longer and fails the
    // comparison. Equal bytes are within the limit, so the stamp is filled in.
    const FileBytes check = ReadRegularFile(common::FromNativeName(target), bytes.size());
    if (!check.bytes) return fail(QStringLiteral("сохранённый файл не читается: %1").arg(check.reason));
    if (*check.bytes != bytes) return fail(QStringLiteral("сохранённый файл читается не таким, каким записан"));
    replaced.stamp = check.stamp;
    return replaced;
}

bool ChangedSince(const QString& path, const FileStamp& stamp) {
    if (!stamp.known) return false;
    struct stat status {};
    if (stat(common::NativeName(path).constData(), &status) != 0) return errno != ENOENT;
    // Another size proves a change without reading the contents.
    if (!S_ISREG(status.st_mode) || status.st_size != stamp.size) return true;
    const FileBytes now = ReadRegularFile(path, stamp.size);
    // The modification time is not compared, so a file rewritten with the same bytes counts as
    // unchanged. One that grew after stat has no stamp, and its empty hash differs.
    return !now.bytes || now.stamp.hash != stamp.hash;
}

#else  // the portable way, through Qt: less precise reasons, the same checks

namespace {

QString ReasonOf(QFileDevice::FileError error) {
    switch (error) {
        case QFileDevice::ResourceError: return QStringLiteral("на диске нет места или не хватает ресурсов");
        case QFileDevice::PermissionsError: return QStringLiteral("нет прав доступа");
        case QFileDevice::OpenError: return QStringLiteral("файл не открывается");
        case QFileDevice::ReadError: return QStringLiteral("ошибка чтения");
        case QFileDevice::WriteError: return QStringLiteral("ошибка записи");
        case QFileDevice::RenameError: return QStringLiteral("файл не заменён");
        default: return QStringLiteral("ошибка файла");
    }
}

}  // namespace

FileBytes ReadRegularFile(const QString& path, qint64 limit) {
    FileBytes read;
    const QFileInfo info(path);
    if (!info.exists()) {
        read.reason = QStringLiteral("файла нет");
    } else if (info.isDir()) {
        read.reason = QStringLiteral("это папка, а не файл");
    } else if (!info.isFile()) {
        read.reason = QStringLiteral("это не обычный файл");
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            read.reason = QStringLiteral("файл не открывается: %1").arg(ReasonOf(file.error()));
        } else {
            read.bytes = file.read(limit + 1);
            // read returns an empty array for an empty file and for a failure alike; only error()
            // tells them apart.
            if (file.error() != QFileDevice::NoError) {
                read.bytes.reset();
                read.reason = QStringLiteral("файл не читается: %1").arg(ReasonOf(file.error()));
            } else if (read.bytes->size() <= limit) {
                // Milliseconds times 1000000 give the nanoseconds that FileStamp holds.
                read.stamp = {true, read.bytes->size(), info.lastModified().toMSecsSinceEpoch() * 1000000,
                              Hash(*read.bytes)};
            }
        }
    }
    return read;
}

FileReplaced ReplaceFile(const QString& path, const QByteArray& bytes) {
    FileReplaced replaced;
    const QFileInfo info(path);
    // Holds for each failure before commit, as QSaveFile leaves the old file alone until then.
    // After a success it means nothing, being read only beside a reason.
    replaced.keptOld = info.isFile();
    if (info.isDir()) {
        replaced.reason = QStringLiteral("это папка");
        return replaced;
    }
    if (info.exists() && !info.isFile()) {
        replaced.reason = QStringLiteral("это не обычный файл");
        return replaced;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        replaced.reason = QStringLiteral("файл не создаётся: %1").arg(ReasonOf(file.error()));
        return replaced;
    }
    // Evaluated from left to right, so commit runs only after a full write and flush; without it
    // QSaveFile discards its temporary file.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        replaced.reason = QStringLiteral("файл не записан: %1").arg(ReasonOf(file.error()));
        return replaced;
    }
    replaced.renamed = true;
    const FileBytes check = ReadRegularFile(path, bytes.size());
    if (!check.bytes || *check.bytes != bytes) {
        // commit has already replaced the old file, so the value set at the start no longer holds.
        replaced.keptOld = false;
        replaced.reason = QStringLiteral("сохранённый файл читается не таким, каким записан");
        return replaced;
    }
    replaced.stamp = check.stamp;
    return replaced;
}

bool ChangedSince(const QString& path, const FileStamp& stamp) {
    if (!stamp.known) return false;
    const QFileInfo info(path);
    if (!info.exists()) return false;
    if (!info.isFile() || info.size() != stamp.size) return true;
    // With equal sizes only the contents can tell; a failed read counts as changed.
    const FileBytes now = ReadRegularFile(path, stamp.size);
    return !now.bytes || now.stamp.hash != stamp.hash;
}

#endif

}  // namespace planner
