// disk.h on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "common/disk/disk.h"
#include "common/disk/disk_parts.h"

namespace common {

namespace {

DiskCalls& Calls() {
    static DiskCalls calls = SystemDiskCalls();
    return calls;
}

std::string FolderOf(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return name.substr(0, slash);
}

std::string BaseOf(const std::string& name) { return name.substr(name.rfind('/') + 1); }

// The folders a name passes through, outermost first: "/a/b/c" gives
// "/", "/a", "/a/b"; "a/b" gives ".", "a".
std::vector<std::string> FoldersOf(const std::string& name) {
    std::vector<std::string> folders{name.starts_with('/') ? "/" : "."};
    for (std::size_t slash = name.find('/', 1); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        folders.push_back(name.substr(0, slash));
    }
    return folders;
}

std::int64_t ModifiedOf(const struct stat& status) {
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

FileKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Folder;
    if (S_ISFIFO(mode)) return FileKind::Fifo;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
    return FileKind::Other;
}

DiskFault Failed(DiskStep step, int error) { return DiskFault::Failed(step, error, static_cast<unsigned long>(error)); }

DiskFault NotRegular(mode_t mode) { return DiskFault::NotRegular(KindOf(mode)); }

// The target of the symbolic link at name, or nothing.
std::optional<std::string> LinkTarget(const std::string& name) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = Calls().readLink(name.c_str(), target.data(), target.size());
    if (length < 0) return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    return target;
}

// A step that did not reach name, with what stood in the way as precisely
// as the system lets tell: which folder is missing, not a folder or closed
// to search, or the link that leads nowhere.
DiskFault Unreached(DiskStep step, const std::string& name, int error) {
    DiskFault fault = Failed(step, error);
    struct stat status {};
    switch (error) {
        case ENOENT:
            if (Calls().linkStatus(name.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
                fault.obstacle = Obstacle::DanglingLink;
                fault.at = LinkTarget(name).value_or("");
                break;
            }
            for (const std::string& folder : FoldersOf(name)) {
                if (Calls().status(folder.c_str(), &status) != 0 && errno == ENOENT) {
                    fault.obstacle = Obstacle::MissingFolder;
                    fault.at = folder;
                    break;
                }
            }
            break;
        case EACCES:
            // Opening a file that is reached but not readable says EACCES
            // too; that is the file's own permission, no folder's.
            if (step == DiskStep::Open) break;
            for (const std::string& folder : FoldersOf(name)) {
                if (Calls().access(folder.c_str(), X_OK) != 0 && errno == EACCES) {
                    fault.obstacle = Obstacle::ClosedFolder;
                    fault.at = folder;
                    break;
                }
            }
            break;
        case ENOTDIR:
            for (const std::string& folder : FoldersOf(name)) {
                if (Calls().status(folder.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) {
                    fault.obstacle = Obstacle::NotAFolder;
                    fault.at = folder;
                    break;
                }
            }
            break;
        case ENAMETOOLONG:
            fault.nameBytes = name.size();
            fault.pathLimit = PATH_MAX - 1;
            fault.nameLimit = NAME_MAX;
            break;
        default: break;
    }
    return fault;
}

// Reads up to limit + 1 bytes of an open file.
std::optional<std::string> ReadUpTo(int fd, std::int64_t limit, int* error) {
    std::string bytes;
    std::vector<char> chunk(65536);
    while (static_cast<std::int64_t>(bytes.size()) <= limit) {
        const auto wanted = static_cast<size_t>(std::min<std::int64_t>(
            static_cast<std::int64_t>(chunk.size()), limit + 1 - static_cast<std::int64_t>(bytes.size())));
        const ssize_t got = Calls().read(fd, chunk.data(), wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            *error = errno;
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return bytes;
}

// The owner and group of the old file on the new one, or at least its group.
void KeepOwner(int fd, const struct stat& old) {
    if (Calls().changeOwner(fd, old.st_uid, old.st_gid) != 0) {
        static_cast<void>(Calls().changeOwner(fd, static_cast<uid_t>(-1), old.st_gid));
    }
}

// A temporary file beside the target, new and open for writing: O_EXCL, so
// that a file that is there under the name, another program's or a link an
// attacker put there, is never opened, let alone truncated.
int CreateTemporary(const std::string& folder, const std::string& base, mode_t mode, std::string* name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = (folder == "/" ? std::string() : folder) + "/" + TemporaryName(base);
        const int fd = Calls().open(name->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

DiskCalls SystemDiskCalls() {
    return {
        [](const char* path, struct stat* status) { return ::stat(path, status); },
        [](const char* path, struct stat* status) { return ::lstat(path, status); },
        [](const char* path, char* target, size_t size) { return ::readlink(path, target, size); },
        [](const char* path, int mode) { return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS); },
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, struct stat* status) { return ::fstat(fd, status); },
        [](int fd, void* data, size_t size) { return ::read(fd, data, size); },
        [](int fd, void* data, size_t size, off_t offset) { return ::pread(fd, data, size, offset); },
        [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
        [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
        // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): fchown's own parameters
        [](int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
        [](const char* path) { return ::unlink(path); },
    };
}

DiskCalls& DiskCallsInUse() { return Calls(); }

FileRead ReadRegularFile(const std::string& path, std::int64_t limit) {
    FileRead read;
    struct stat status {};
    if (Calls().status(path.c_str(), &status) != 0) {
        read.fault = Unreached(DiskStep::Reach, path, errno);
        return read;
    }
    if (!S_ISREG(status.st_mode)) {
        read.fault = NotRegular(status.st_mode);
        return read;
    }
    // Without waiting, should a FIFO take the file's place in between.
    const int fd = Calls().open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        read.fault = Unreached(DiskStep::Open, path, errno);
        return read;
    }
    int error = 0;
    if (Calls().openStatus(fd, &status) != 0) {
        error = errno;
    } else if (!S_ISREG(status.st_mode)) {
        read.fault = NotRegular(status.st_mode);
    } else if ((read.bytes = ReadUpTo(fd, limit, &error))) {
        if (static_cast<std::int64_t>(read.bytes->size()) <= limit) {
            read.stamp = {true, ModifiedOf(status), *read.bytes};
        }
    }
    Calls().close(fd);
    if (error != 0) read.fault = Failed(DiskStep::Read, error);
    return Finished(std::move(read));
}

FileReplaced ReplaceFile(const std::string& path, std::string_view bytes) {
    Replacement replacement;
    // The file the links lead to, which is replaced; the links stay.
    std::string target = path;
    struct stat status {};
    bool exists = false;
    for (int hop = 0;; ++hop) {
        if (hop > 40) return replacement.Fail(Failed(DiskStep::Reach, ELOOP));
        if (Calls().linkStatus(target.c_str(), &status) != 0) {
            if (errno != ENOENT) return replacement.Fail(Unreached(DiskStep::Reach, target, errno));
            break;
        }
        if (!S_ISLNK(status.st_mode)) {
            exists = true;
            break;
        }
        const std::optional<std::string> link = LinkTarget(target);
        if (!link) return replacement.Fail(Unreached(DiskStep::Reach, target, errno));
        target = link->starts_with('/') ? *link : FolderOf(target) + "/" + *link;
    }
    if (exists && !S_ISREG(status.st_mode)) return replacement.Fail(NotRegular(status.st_mode));
    replacement.regularOld = exists;
    if (exists && Calls().access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) {
        return replacement.Fail(Failed(DiskStep::Protected, errno));
    }
    const std::string folder = FolderOf(target);
    struct stat folderStatus {};
    if (Calls().status(folder.c_str(), &folderStatus) != 0) {
        if (errno != ENOENT) return replacement.Fail(Unreached(DiskStep::Folder, folder, errno));
        DiskFault missing = Failed(DiskStep::Folder, ENOENT);
        missing.obstacle = Obstacle::MissingFolder;
        missing.at = folder;
        return replacement.Fail(missing);
    }
    if (!S_ISDIR(folderStatus.st_mode)) {
        DiskFault notFolder = Failed(DiskStep::Folder, ENOTDIR);
        notFolder.obstacle = Obstacle::NotAFolder;
        notFolder.at = folder;
        return replacement.Fail(notFolder);
    }

    std::string temporary;
    const int fd = CreateTemporary(folder, BaseOf(target), exists ? 0600 : 0666, &temporary);
    if (fd < 0) {
        DiskFault notCreated = Failed(DiskStep::Create, errno);
        notCreated.at = folder;
        return replacement.Fail(notCreated);
    }
    // Whatever goes wrong from here on, the temporary file goes and the
    // target stays as it was.
    auto abandon = [&](DiskStep step, int error) {
        Calls().close(fd);
        Calls().remove(temporary.c_str());
        return replacement.Fail(Failed(step, error));
    };
    if (exists) {
        // The file keeps its permissions and, where the system allows, its
        // owner. Another user's file in a folder this user may write
        // becomes this user's, as any program's copy would.
        static_cast<void>(Calls().changeMode(fd, status.st_mode & 07777));
        KeepOwner(fd, status);
    }
    // A write may take fewer bytes than given (a signal, a disk nearly
    // full); the rest goes in the next one, from where this one stopped.
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t put = Calls().write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return abandon(DiskStep::Write, errno);
        if (put == 0) return abandon(DiskStep::Write, EIO);
        written += static_cast<std::size_t>(put);
    }
    if (Calls().sync(fd) != 0) return abandon(DiskStep::Sync, errno);
    std::string back(bytes.size() + 1, '\0');
    std::size_t got = 0;
    while (got < back.size()) {
        const ssize_t n = Calls().readAt(fd, back.data() + got, back.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return abandon(DiskStep::ReadBack, errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got != bytes.size() || std::string_view(back).substr(0, got) != bytes) return abandon(DiskStep::Compare, 0);
    if (Calls().close(fd) != 0) {
        const int error = errno;
        Calls().remove(temporary.c_str());
        return replacement.Fail(Failed(DiskStep::Close, error));
    }
    if (Calls().rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        Calls().remove(temporary.c_str());
        return replacement.Fail(Failed(DiskStep::Rename, error));
    }
    replacement.replaced.renamed = true;
    // The new name is on the disk only once its folder is. A file system
    // that cannot sync a folder (EINVAL) or will not as it is read-only
    // (EROFS) has nothing more to write: the save stands.
    const int folderFd = Calls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd >= 0) {
        const int synced = Calls().sync(folderFd);
        const int error = errno;
        Calls().close(folderFd);
        if (synced != 0 && error != EINVAL && error != EROFS)
            return replacement.Fail(Failed(DiskStep::FolderSync, error));
    }
    FileRead check = ReadRegularFile(target, static_cast<std::int64_t>(bytes.size()));
    if (check.fault.failed()) return replacement.Fail(std::move(check.fault));
    if (*check.bytes != bytes) return replacement.Fail(Failed(DiskStep::Compare, 0));
    replacement.replaced.stamp = std::move(check.stamp);
    return replacement.replaced;
}

}  // namespace common
