// What the programs need of the disk, for any file they keep: reading a
// regular file with a size limit, replacing a file so that a failure leaves
// it as it was, and telling whether another program changed a file since it
// was read or written. No Qt and no words: what went wrong comes back as
// data (the step, the system's error as an errno value, the folder or link
// concerned), which common/text/disk_text.h puts into words.
//
// Names are UTF-8 strings; on Unix they go to the system as they are (a
// name there is bytes, not always UTF-8), on Windows they are converted to
// UTF-16 for the wide API.
//
// Only regular files are read or replaced, also behind symbolic links: a
// FIFO would wait for a writer for ever, a device (/dev/zero, /dev/kmsg,
// NUL) never ends or blocks, and replacing either by a regular file would
// break what used it. A symbolic link stays a link; its target is replaced.
//
// A replacement is written to a temporary file beside the target, named
// ".NAME.XXXXXX" (NAME cut to 200 bytes, never inside a character of
// UTF-8), created only where no file of that name is, written with every
// write checked, synced, read back and compared, then renamed over the
// target, the folder synced where the system has that, and the target read
// back again. A program killed on the way leaves the target whole, old or
// new, and at most that temporary file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#ifdef _WIN32
struct _BY_HANDLE_FILE_INFORMATION;  // NOLINT(bugprone-reserved-identifier): the Windows SDK's own name
#else
#include <sys/types.h>
struct stat;
#endif

namespace common {

// What is at a name.
enum class FileKind { Regular, Folder, Fifo, Socket, Device, Other };

// The step of a read or a replacement that went wrong.
enum class DiskStep {
    None,
    Reach,       // the name leads to no file: missing, a folder on the way out of reach, too long, a loop of links
    NotRegular,  // the name is a folder or a special file: kind says which
    Open,        // the file did not open for reading
    Read,        // reading it failed
    Protected,   // the file to replace may not be written (EACCES) or is on a read-only file system (EROFS)
    Folder,      // the folder of the file to replace is missing, is no folder or is out of reach
    Create,      // the temporary file was not created in the folder `at`
    Write,       // writing the temporary file failed
    Sync,        // syncing it to the disk failed
    ReadBack,    // reading it back failed
    Compare,     // it read back other than written; with FileReplaced::renamed, the replaced file did
    Close,       // closing it failed
    Rename,      // renaming it over the file failed
    FolderSync,  // syncing the folder after the rename failed
};

// What stood in the way of a name the system did not reach, where the
// system lets tell.
enum class Obstacle {
    None,
    MissingFolder,  // the folder `at` on the way is missing
    DanglingLink,   // the name is a symbolic link to `at`, which is missing
    ClosedFolder,   // the folder `at` on the way may not be entered
    NotAFolder,     // `at`, on the way, is no folder
};

struct DiskFault {
    DiskStep step = DiskStep::None;
    int error = 0;                      // the system's error as an errno value; 0 for none, or no errno value for it
    unsigned long systemCode = 0;       // the error as the system gave it (errno, or Windows' GetLastError())
    FileKind kind = FileKind::Regular;  // NotRegular: what the name is
    Obstacle obstacle = Obstacle::None;
    std::string at;  // the folder or link target the obstacle names; Folder, Create: the file's folder
    // A name too long (ENAMETOOLONG): its bytes and the system's limits,
    // where the system has fixed ones; otherwise 0.
    std::size_t nameBytes = 0;
    std::size_t pathLimit = 0;
    std::size_t nameLimit = 0;

    bool failed() const { return step != DiskStep::None; }
    friend bool operator==(const DiskFault&, const DiskFault&) = default;

    // The step that failed with the system's error, as an errno value and
    // as the system gave it.
    static DiskFault Failed(DiskStep step, int error, unsigned long systemCode) {
        DiskFault fault;
        fault.step = step;
        fault.error = error;
        fault.systemCode = systemCode;
        return fault;
    }

    // The name is there, but of this kind, not a regular file.
    static DiskFault NotRegular(FileKind kind) {
        DiskFault fault;
        fault.step = DiskStep::NotRegular;
        fault.kind = kind;
        return fault;
    }
};

// What is remembered of a file that was read or written: enough to tell
// later whether its bytes are still these. The bytes themselves are kept,
// not a hash of them: the files are small, the bytes were in memory anyway,
// and a comparison is exact and needs no cryptography here.
struct FileStamp {
    bool known = false;
    std::int64_t modified = 0;  // nanoseconds since 1970
    std::string bytes;          // the whole file
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct FileRead {
    std::optional<std::string> bytes;  // at most limit + 1 of them
    DiskFault fault;                   // why not
    FileStamp stamp;                   // of the bytes read, when they are the whole file
};

// The bytes of the regular file at path, at most limit + 1 of them, so that
// a file over the limit shows as such without being read whole.
FileRead ReadRegularFile(const std::string& path, std::int64_t limit);

struct FileReplaced {
    DiskFault fault;       // what went wrong, or step None
    bool keptOld = false;  // with a fault: a regular file was there and is still as it was
    bool renamed = false;  // the new bytes took the file's place, whatever went wrong after
    FileStamp stamp;       // of the bytes now in the file
};

// Replaces the regular file at path, or creates it, with bytes.
FileReplaced ReplaceFile(const std::string& path, std::string_view bytes);

// Whether the file at path holds other bytes now than those stamp was
// taken of. A file that is gone holds nothing to lose; one that cannot be
// read counts as changed.
bool ChangedSince(const std::string& path, const FileStamp& stamp);

// The system calls that reading and replacing make, every one of them, in
// one place, so that tests can replace them and simulate a disk that fails
// at any of them. A test sets DiskCallsInUse() and puts back
// SystemDiskCalls() when it ends.
#ifdef _WIN32
// The Win32 calls, with HANDLE as void*, DWORD as unsigned long and BOOL as
// int, so that this header needs no <windows.h>. Each sets the thread's
// last error as the call it stands for does.
struct DiskCalls {
    unsigned long (*attributes)(const wchar_t* path);  // GetFileAttributesW
    void* (*open)(const wchar_t* path, unsigned long access, unsigned long share, unsigned long disposition,
                  unsigned long flags);  // CreateFileW, without security attributes or template
    unsigned long (*type)(void* file);   // GetFileType
    int (*information)(void* file, ::_BY_HANDLE_FILE_INFORMATION* information);  // GetFileInformationByHandle
    unsigned long (*finalPath)(void* file, wchar_t* path, unsigned long size,
                               unsigned long flags);                                     // GetFinalPathNameByHandleW
    int (*read)(void* file, void* data, unsigned long size, unsigned long* got);         // ReadFile, not overlapped
    int (*write)(void* file, const void* data, unsigned long size, unsigned long* put);  // WriteFile
    int (*seek)(void* file, std::int64_t offset);                              // SetFilePointerEx from the start
    int (*flush)(void* file);                                                  // FlushFileBuffers
    int (*close)(void* file);                                                  // CloseHandle
    int (*move)(const wchar_t* from, const wchar_t* to, unsigned long flags);  // MoveFileExW
    int (*remove)(const wchar_t* path);                                        // DeleteFileW
};

// The errno value that stands for a Windows error code, or 0 for a code
// without one.
int ErrnoOf(unsigned long windowsError);
#else
struct DiskCalls {
    int (*status)(const char* path, struct stat* status);      // stat
    int (*linkStatus)(const char* path, struct stat* status);  // lstat
    ssize_t (*readLink)(const char* path, char* target, size_t size);
    int (*access)(const char* path, int mode);  // faccessat(AT_FDCWD, path, mode, AT_EACCESS)
    int (*open)(const char* path, int flags, mode_t mode);
    int (*openStatus)(int fd, struct stat* status);  // fstat
    ssize_t (*read)(int fd, void* data, size_t size);
    ssize_t (*readAt)(int fd, void* data, size_t size, off_t offset);  // pread
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*changeMode)(int fd, mode_t mode);                // fchmod
    int (*changeOwner)(int fd, uid_t owner, gid_t group);  // fchown
    int (*sync)(int fd);                                   // fsync
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*remove)(const char* path);  // unlink
};
#endif

DiskCalls& DiskCallsInUse();
DiskCalls SystemDiskCalls();

}  // namespace common
