/*
 * Puts a simulated faulty disk between the code under test and the system by swapping entries in
 * the table of disk calls. Each replacement asks the living FaultyDisk whether the call is to fail
 * and otherwise hands over to the system's own call. The active disk, the set of open temporary
 * files and the renamed flag are shared: they tell a read, sync or close of the temporary file
 * from one of another file. The constructor has to run before a replacement is called, and the
 * destructor takes them out again.
 */
#include "common/disk/tests/faulty_disk.h"

#include <algorithm>
#include <cerrno>
#include <set>

#include "common/disk/disk.h"

#ifdef _WIN32
#include "common/disk/windows_api.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace common {

namespace {

// The replacements use this without a null check, so they may run only between the constructor and
// the destructor of a FaultyDisk.
FaultyDisk* active = nullptr;
// A copy taken once at start-up. The replacements must call through it and not through
// DiskCallsInUse(), which would lead back to themselves.
const DiskCalls kSystem = SystemDiskCalls();

#ifdef _WIN32

using File = void*;

// The system's code for an errno value, as the disk maps it back.
DWORD CodeOf(int error) {
    switch (error) {
        case ENOSPC: return ERROR_DISK_FULL;
        case EIO: return ERROR_WRITE_FAULT;
        case EROFS: return ERROR_WRITE_PROTECT;
        case EACCES: return ERROR_ACCESS_DENIED;
        case EBUSY: return ERROR_SHARING_VIOLATION;
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case EEXIST: return ERROR_FILE_EXISTS;
        case EINVAL: return ERROR_INVALID_PARAMETER;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case EFBIG: return ERROR_FILE_TOO_LARGE;
        default: return 0xE0000000U | static_cast<DWORD>(error);  // no code: the test shows it
    }
}

// A call failing with an errno value as the system's calls fail: the code
// for it set, 0 given back.
int Refused(int error) {
    SetLastError(CodeOf(error));
    return 0;
}

#else

using File = int;

// A call failing with an errno value as the system's calls fail: errno set,
// -1 given back.
int Refused(int error) {
    errno = error;
    return -1;
}

#endif

// Filled by a creating Open and emptied by Close; a handle that is not in it is some other file's.
std::set<File> temporaries;  // the temporary files open

// The byte in the middle of a buffer, otherwise.
void Spoil(char* data, std::size_t size) {
    // Flipping one bit makes the byte differ whatever it was, and the size stays: of 5 bytes the
    // one at index 2 changes, 'A' to 'a'.
    if (size > 0) data[size / 2] = static_cast<char>(data[size / 2] ^ 0x20);
}

// The error of a call that makes or renames a file: the one planned for
// it, otherwise EROFS on a file system that turned read-only.
int FailingChange(FaultyDisk::Call call) {
    // Asked first even on a read-only disk, so that the call is counted and a planned error wins
    // over EROFS.
    const int error = active->Failing(call);
    return error == 0 && active->IsReadOnly() ? EROFS : error;
}

// What a write of `size` bytes from `data` puts into `bytes`: as many as
// there is room for and the cap lets through, spoiled where the disk
// corrupts writes. The error the write fails with instead, or 0.
int Admitted(const void* data, std::size_t size, std::string& bytes) {
    // The order is planned error, room, cap. With a cap of 4096 and room for 10000, large writes
    // put 4096, 4096 and 1808 bytes, and the fourth fails.
    if (const int error = active->Failing(FaultyDisk::Call::Write); error != 0) return error;
    int error = 0;
    const long long room = active->Room(size, &error);
    if (room < 0) return error;
    bytes.assign(static_cast<const char*>(data), active->Cap(static_cast<std::size_t>(room)));
    // Only the copy is spoiled: the caller's bytes stay as they were, so a comparison with them
    // can find the difference.
    if (active->Corrupts()) Spoil(bytes.data(), bytes.size());
    return 0;
}

int Close(File file) {
    // The real close comes first, so a reported failure leaks no handle and the error set
    // afterwards is not overwritten. Erasing also matters because the system may give the same
    // handle to another file.
    const int closed = kSystem.close(file);
    if (temporaries.erase(file) != 0) {
        if (const int error = active->Failing(FaultyDisk::Call::Close); error != 0) return Refused(error);
    }
    return closed;
}

#ifdef _WIN32

std::string Utf8(const wchar_t* wide) {
    // The length includes the closing zero, which the resize drops: "ab" gives 3, then 2. A failed
    // conversion gives 0, raised to 1 so that the resize ends at an empty name.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string name(static_cast<std::size_t>(std::max(length, 1)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, name.data(), length, nullptr, nullptr);
    name.resize(name.size() - 1);
    return name;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): CreateFileW's own parameters
void* Open(const wchar_t* path, unsigned long access, unsigned long share, unsigned long disposition,
           unsigned long flags) {
    // Only an open that insists on a new file counts as making the temporary one.
    if (disposition != CREATE_NEW) return kSystem.open(path, access, share, disposition, flags);
    const std::string name = Utf8(path);
    active->Created(name);
    // Runs before the real open, so a file the test puts under this name is met by that open.
    if (active->beforeCreate) active->beforeCreate(name);
    if (const int error = FailingChange(FaultyDisk::Call::Create); error != 0) {
        SetLastError(CodeOf(error));
        return INVALID_HANDLE_VALUE;
    }
    void* file = kSystem.open(path, access, share, disposition, flags);
    if (file != INVALID_HANDLE_VALUE) temporaries.insert(file);
    return file;
}

int Write(void* file, const void* data, unsigned long size, unsigned long* put) {
    *put = 0;
    std::string bytes;
    if (const int error = Admitted(data, size, bytes); error != 0) return Refused(error);
    const int written = kSystem.write(file, bytes.data(), static_cast<DWORD>(bytes.size()), put);
    active->Wrote(*put);
    return written;
}

int Flush(void* file) {
    if (temporaries.count(file) != 0) {
        if (const int error = active->Failing(FaultyDisk::Call::Sync); error != 0) return Refused(error);
    }
    return kSystem.flush(file);
}

int Read(void* file, void* data, unsigned long size, unsigned long* got) {
    // A read before the rename of anything but the temporary file is neither counted nor failed.
    const bool back = temporaries.count(file) != 0;
    if (back || active->renamed) {
        const int error = active->Failing(back ? FaultyDisk::Call::ReadBack : FaultyDisk::Call::ReadSaved);
        if (error != 0) {
            *got = 0;
            return Refused(error);
        }
    }
    const int read = kSystem.read(file, data, size, got);
    if (read != 0 && !back && active->renamed && active->CorruptsSavedReads()) Spoil(static_cast<char*>(data), *got);
    return read;
}

int Move(const wchar_t* from, const wchar_t* to, unsigned long flags) {
    if (const int error = FailingChange(FaultyDisk::Call::Rename); error != 0) return Refused(error);
    const int moved = kSystem.move(from, to, flags);
    // Set only when the move went through; after a failed one, reads still count as being of the
    // old file.
    if (moved != 0) active->renamed = true;
    return moved;
}

#else

int Open(const char* path, int flags, mode_t mode) {
    if ((flags & O_CREAT) == 0) return kSystem.open(path, flags, mode);
    active->Created(path);
    if (active->beforeCreate) active->beforeCreate(path);
    if (const int error = FailingChange(FaultyDisk::Call::Create); error != 0) return Refused(error);
    const int fd = kSystem.open(path, flags, mode);
    if (fd >= 0) temporaries.insert(fd);
    return fd;
}

int Access(const char* path, int mode) {
    if (active->IsReadOnly() && (mode & W_OK) != 0) return Refused(EROFS);
    return kSystem.access(path, mode);
}

ssize_t Write(int fd, const void* data, size_t size) {
    // Comes before Admitted, so an interrupted call uses up neither a count nor room.
    if (active->Interrupts()) return Refused(EINTR);
    std::string bytes;
    if (const int error = Admitted(data, size, bytes); error != 0) return Refused(error);
    const ssize_t put = kSystem.write(fd, bytes.data(), bytes.size());
    if (put > 0) active->Wrote(static_cast<std::size_t>(put));
    return put;
}

int Sync(int fd) {
    struct stat status {};
    // Files and folders are synced through the same call, so the descriptor's own type decides
    // which fault applies.
    const bool folder = kSystem.openStatus(fd, &status) == 0 && S_ISDIR(status.st_mode);
    if (folder || temporaries.count(fd) != 0) {
        if (const int error = active->Failing(folder ? FaultyDisk::Call::FolderSync : FaultyDisk::Call::Sync);
            error != 0) {
            return Refused(error);
        }
    }
    return kSystem.sync(fd);
}

ssize_t ReadAt(int fd, void* data, size_t size, off_t offset) {
    if (const int error = active->Failing(FaultyDisk::Call::ReadBack); error != 0) return Refused(error);
    return kSystem.readAt(fd, data, size, offset);
}

ssize_t Read(int fd, void* data, size_t size) {
    if (active->renamed) {
        if (const int error = active->Failing(FaultyDisk::Call::ReadSaved); error != 0) return Refused(error);
    }
    const ssize_t got = kSystem.read(fd, data, size);
    if (got > 0 && active->renamed && active->CorruptsSavedReads()) {
        Spoil(static_cast<char*>(data), static_cast<std::size_t>(got));
    }
    return got;
}

int Rename(const char* from, const char* to) {
    if (const int error = FailingChange(FaultyDisk::Call::Rename); error != 0) return Refused(error);
    const int renamed = kSystem.rename(from, to);
    if (renamed == 0) active->renamed = true;
    return renamed;
}

#endif

DiskCalls Faulty() {
    // Starting from the system's table keeps the entries not replaced here, such as openStatus,
    // working.
    DiskCalls calls = kSystem;
    calls.open = Open;
    calls.write = Write;
    calls.read = Read;
    calls.close = Close;
#ifdef _WIN32
    calls.flush = Flush;
    calls.move = Move;
#else
    calls.access = Access;
    calls.sync = Sync;
    calls.readAt = ReadAt;
    calls.rename = Rename;
#endif
    return calls;
}

}  // namespace

FaultyDisk::FaultyDisk() {
    // Set before the table is swapped, and cleared after it is put back, so no replacement is
    // reachable without a disk.
    active = this;
    temporaries.clear();
    DiskCallsInUse() = Faulty();
}

FaultyDisk::~FaultyDisk() {
    DiskCallsInUse() = kSystem;
    active = nullptr;
}

void FaultyDisk::Fail(Call call, int error, int nth) { planned_.push_back({call, error, nth}); }

void FaultyDisk::FailWritesBeyond(std::size_t room, int error) {
    room_ = room;
    roomError_ = error;
    // A flag of its own, because a room of 0 is a real limit: a disk already full.
    roomLimited_ = true;
}

int FaultyDisk::Failing(Call call) {
    // Asking counts the call, so a replacement asks once per call and kind. After
    // Fail(Call::Write, EIO, 2) the first write gets 0, the second EIO, the third 0. The kind is
    // the index, so counts_ needs an entry for each Call.
    const int count = ++counts_[static_cast<std::size_t>(call)];
    for (const Planned& planned : planned_) {
        if (planned.call == call && planned.nth == count) return planned.error;
    }
    return 0;
}

long long FaultyDisk::Room(std::size_t size, int* error) const {
    if (!roomLimited_) return static_cast<long long>(size);
    // Checked before the subtraction below, which is unsigned and would wrap round.
    if (written_ >= room_) {
        *error = roomError_;
        return -1;
    }
    return static_cast<long long>(std::min(size, room_ - written_));
}

}  // namespace common
