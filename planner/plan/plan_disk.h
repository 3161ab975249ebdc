// What plan files need of the disk: reading a regular file with a limit,
// replacing a file so that a failure leaves it as it was, and telling
// whether another program changed a file since it was read or written.
// Every reason is in Russian words, with the system's own reason from
// common/text/system_reason.h. QtCore only.
//
// Only regular files are read or replaced, also behind symbolic links: a
// FIFO would wait for a writer for ever, a device (/dev/zero, /dev/kmsg)
// never ends or blocks, and replacing either by a regular file would break
// what used it. A symbolic link stays a link; its target is replaced.
//
// A replacement is written to a temporary file beside the target, named
// ".NAME.XXXXXX" (NAME cut to 200 bytes), synced, read back and compared,
// then renamed over the target, the folder synced and the target read back
// again. A program killed on the way leaves the target whole, old or new,
// and at most that temporary file behind.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#ifdef Q_OS_UNIX
#include <sys/types.h>
#endif

namespace planner {

// What is remembered of a file that was read or written: enough to tell
// later whether its bytes are still these.
struct FileStamp {
    bool known = false;
    qint64 size = 0;
    qint64 modified = 0;  // nanoseconds since the epoch
    QByteArray hash;      // SHA-256 of the bytes
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct FileBytes {
    std::optional<QByteArray> bytes;  // at most limit + 1 of them
    QString reason;                   // why not: "файла нет", "это не обычный файл, а …"
    FileStamp stamp;                  // of the bytes read, when they are the whole file
};

// The bytes of the regular file at path, at most limit + 1 of them, so
// that a file over the limit shows as such without being read whole.
FileBytes ReadRegularFile(const QString& path, qint64 limit);

struct FileReplaced {
    QString reason;        // why not, or empty
    bool keptOld = false;  // with a reason: a file was there and is still as it was
    bool renamed = false;  // the new bytes took the file's place
    FileStamp stamp;       // of the bytes now in the file
};

// Replaces the regular file at path, or creates it, with bytes.
FileReplaced ReplaceFile(const QString& path, const QByteArray& bytes);

// Whether the file at path holds other bytes now than those stamp was
// taken of. A file that is gone holds nothing to lose; one that cannot be
// read counts as changed.
bool ChangedSince(const QString& path, const FileStamp& stamp);

#ifdef Q_OS_UNIX
// The system calls a replacement makes, in one place so that tests can
// replace them and simulate a disk that fails at any of them.
struct ReplaceCalls {
    int (*create)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*sync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};
// The calls in use; a test sets them and puts back the system's own.
ReplaceCalls& ReplaceCallsInUse();
ReplaceCalls SystemReplaceCalls();
#endif

}  // namespace planner
