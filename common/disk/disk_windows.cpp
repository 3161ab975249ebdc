// disk.h on Windows, through the wide Win32 API.
#include "common/disk/windows_api.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "common/disk/disk.h"
#include "common/disk/disk_parts.h"

namespace common {

namespace {

// The table is built at the first call and lives until the program ends. DiskCallsInUse hands out
// this same object by reference, so an entry changed through it is used by the functions here from
// then on.
DiskCalls& Calls() {
    static DiskCalls calls = SystemDiskCalls();
    return calls;
}

// A name in UTF-8 as the wide API takes it; nothing for a name that is not
// UTF-8, which names no file on Windows.
std::optional<std::wstring> Wide(const std::string& name) {
    // Zero length needs its own way out: MultiByteToWideChar fails on it, and the empty name would
    // pass for one that is not UTF-8.
    if (name.empty()) return std::wstring();
    const int size = static_cast<int>(name.size());
    // This first call has no buffer and only measures. With MB_ERR_INVALID_CHARS a malformed name
    // fails instead of being mended into another name. The size is given, so no terminator is
    // counted: the 6 bytes of "é.txt" give 5 wide characters.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), size, wide.data(), length);
    return wide;
}

// The way back from Wide, for names put into a fault and for functions that take UTF-8. It
// measures first and then converts; a failed measurement gives 0 and so an empty name.
std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string name(static_cast<std::size_t>(std::max(length, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, name.data(), length, nullptr, nullptr);
    return name;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The length of the root a name starts with: "C:\", "\", "\\server\share\",
// "\\?\C:\"; 0 for a name relative to the current folder.
std::size_t RootLength(const std::wstring& name) {
    // Counts separators down and stops just past the last one wanted. For "\\server\share\a" the
    // count starts at 2, meets separators at 8 and 14, and gives 15; "\\server\share" has no
    // second one and is a root as a whole.
    auto after = [&name](std::size_t from, int separators) {
        // Past the given number of separators from `from`, or the whole name.
        for (std::size_t i = from; i < name.size(); ++i) {
            if (IsSeparator(name[i]) && --separators == 0) return i + 1;
        }
        return name.size();
    };
    // The longest prefix is tested first, because "\\?\UNC\" also starts with "\\?\", and both
    // start with two separators. The server's name begins at 8, right after the prefix.
    if (name.starts_with(L"\\\\?\\UNC\\")) return after(8, 2);
    // "\\?\C:\" is 7 characters; a shorter name is all root.
    if (name.starts_with(L"\\\\?\\")) return std::min<std::size_t>(name.size(), 7);
    if (name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1])) return after(2, 2);
    // "C:\a" has the root "C:\" (3). "C:a" has only "C:" (2), as it is relative to the current
    // folder of that drive.
    if (name.size() >= 2 && name[1] == L':') return name.size() >= 3 && IsSeparator(name[2]) ? 3 : 2;
    if (!name.empty() && IsSeparator(name[0])) return 1;
    return 0;
}

// The index runs one above the character looked at, so that the unsigned counter stops at 0
// instead of wrapping round.
std::size_t LastSeparator(const std::wstring& name) {
    for (std::size_t i = name.size(); i > 0; --i) {
        if (IsSeparator(name[i - 1])) return i - 1;
    }
    return std::wstring::npos;
}

// Cuts at the last separator but never inside the root: "C:\a\b" gives "C:\a", "C:\a" gives "C:\"
// and "a" gives ".". The result is never empty, which ReplaceFile relies on when it looks at the
// folder's last character.
std::wstring FolderOf(const std::wstring& name) {
    const std::size_t root = RootLength(name);
    const std::size_t separator = LastSeparator(name);
    if (separator == std::wstring::npos || separator < root) return root > 0 ? name.substr(0, root) : L".";
    return name.substr(0, std::max(separator, root));
}

// Starts after the root or the last separator, whichever is further on: "C:\a\b" gives "b" from 5,
// and "C:a", which has no separator, gives "a" from 2. A name that ends in a separator gives an
// empty base.
std::wstring BaseOf(const std::wstring& name) {
    const std::size_t separator = LastSeparator(name);
    const std::size_t start = std::max(RootLength(name), separator == std::wstring::npos ? 0 : separator + 1);
    return name.substr(start);
}

// The folders a name passes through, outermost first: "C:\a\b\c" gives
// "C:\", "C:\a", "C:\a\b"; "a\b" gives ".", "a".
std::vector<std::wstring> FoldersOf(const std::wstring& name) {
    const std::size_t root = RootLength(name);
    std::vector<std::wstring> folders{root > 0 ? name.substr(0, root) : L"."};
    for (std::size_t i = root; i < name.size(); ++i) {
        // Only what ends at a separator is added, so the last part of the name is left out. A
        // separator directly after the root is skipped, as it would add the root a second time.
        if (IsSeparator(name[i]) && i > root) folders.push_back(name.substr(0, i));
    }
    return folders;
}

std::int64_t NanosecondsOf(const FILETIME& time) {
    // A FILETIME counts 100 ns from 1601; 1970 is 11644473600 s later.
    const std::int64_t ticks =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    // The constant is those 11644473600 s in ticks. 116444736010000000 ticks leave 10000000, which
    // times 100 is 1000000000 ns, one second into 1970. Earlier times come out negative.
    return (ticks - 116444736000000000) * 100;
}

// Carries both the errno value, by which the code here decides, and the system's own code, which
// still tells something where ErrnoOf has no match and gives 0.
DiskFault Failed(DiskStep step, DWORD code) { return DiskFault::Failed(step, ErrnoOf(code), code); }

// A fault the system gave no code for: what this code found wrong itself.
DiskFault FailedWith(DiskStep step, int error) { return DiskFault::Failed(step, error, 0); }

// A handle to a folder is of the disk type too, so Regular here does not rule out a folder;
// callers test the directory attribute as well.
FileKind KindOfType(DWORD type) {
    switch (type) {
        case FILE_TYPE_DISK: return FileKind::Regular;
        case FILE_TYPE_CHAR: return FileKind::Device;
        case FILE_TYPE_PIPE: return FileKind::Fifo;
        default: return FileKind::Other;
    }
}

// With these flags an open handle of ours does not keep others from writing, renaming or deleting
// the file, and our open does not fail because another program already has it open for one of
// these.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A step that did not reach name, with the folder on the way that is
// missing or no folder, where one is.
DiskFault Unreached(DiskStep step, const std::wstring& name, DWORD code) {
    DiskFault fault = Failed(step, code);
    // Only these two errors can come from a folder on the way. Any other is returned without an
    // obstacle.
    if (fault.error != ENOENT && fault.error != ENOTDIR) return fault;
    // Going from the outside in, the first hit is the outermost cause: for "C:\a\b\c" with no
    // "C:\a", the fault names "C:\a" and not "C:\a\b". When all folders are there, no obstacle is
    // set, and it is the last part of the name that was not reached.
    for (const std::wstring& folder : FoldersOf(name)) {
        const DWORD attributes = Calls().attributes(folder.c_str());
        // Read at once, before another system call can overwrite it.
        const DWORD why = attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_SUCCESS;
        if (attributes == INVALID_FILE_ATTRIBUTES && (why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND)) {
            fault.obstacle = Obstacle::MissingFolder;
        } else if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            fault.obstacle = Obstacle::NotAFolder;
        } else {
            // The folder is there, or it cannot be asked for some other reason, such as denied
            // access; neither proves it to be the obstacle.
            continue;
        }
        fault.at = Utf8(folder);
        break;
    }
    return fault;
}

// Reads up to limit + 1 bytes of an open file from where it stands.
std::optional<std::string> ReadUpTo(void* file, std::int64_t limit, DWORD* code) {
    std::string bytes;
    std::vector<char> chunk(65536);
    // The one byte beyond limit lets the caller tell a file of exactly limit bytes from a longer
    // one without reading all of it. With a limit of 100000 the reads ask for 65536 and then 34465
    // bytes, and the loop ends at 100001.
    while (static_cast<std::int64_t>(bytes.size()) <= limit) {
        const auto wanted = static_cast<DWORD>(std::min<std::int64_t>(
            static_cast<std::int64_t>(chunk.size()), limit + 1 - static_cast<std::int64_t>(bytes.size())));
        DWORD got = 0;
        if (Calls().read(file, chunk.data(), wanted, &got) == 0) {
            *code = GetLastError();
            return std::nullopt;
        }
        // Success with no bytes is the end of the file. A file that shrinks meanwhile therefore
        // gives a shorter result, not an error.
        if (got == 0) break;
        bytes.append(chunk.data(), got);
    }
    return bytes;
}

// The file a symbolic link leads to, or the file itself.
std::optional<std::wstring> FinalName(const std::wstring& name, DWORD* code) {
    // The open follows the link, since it does not ask for the reparse point itself.
    // FILE_FLAG_BACKUP_SEMANTICS is what lets a folder be opened, so a link to one gets a name
    // here and is refused by ReplaceFile as a folder.
    void* file = Calls().open(name.c_str(), FILE_READ_ATTRIBUTES, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (file == INVALID_HANDLE_VALUE) {
        *code = GetLastError();
        return std::nullopt;
    }
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = Calls().finalPath(file, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
    // When the buffer is too small the call returns the size needed with the terminator, otherwise
    // the length without it. A name of 300 characters first gives 301; the second call, with 301
    // of room, gives 300.
    if (length >= final.size()) {
        final.resize(length);
        length = Calls().finalPath(file, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
    }
    *code = length == 0 ? GetLastError() : ERROR_SUCCESS;
    // Closed only after the code has been taken, as closing may set another one.
    Calls().close(file);
    // The second test catches a name that grew between the two calls and did not fit again.
    if (length == 0 || length >= final.size()) return std::nullopt;
    // The name comes in the form "\\?\C:\..." or "\\?\UNC\server\share\...", which is why
    // RootLength knows both.
    final.resize(length);
    return final;
}

}  // namespace

// Not in every SDK's headers.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

// Looks the code up in a table and gives 0 for one not listed. The values steer more than
// messages: ENOENT and ENOTDIR make Unreached search the folders, and EEXIST makes ReplaceFile try
// another temporary name, so a changed row changes those paths too.
int ErrnoOf(unsigned long windowsError) {
    struct Code {
        DWORD windows;
        int error;
    };
    // clang-format off
    static constexpr Code kCodes[] = {
        {ERROR_FILE_NOT_FOUND, ENOENT},        {ERROR_PATH_NOT_FOUND, ENOENT},
        {ERROR_INVALID_DRIVE, ENOENT},         {ERROR_BAD_NETPATH, ENOENT},
        {ERROR_BAD_NET_NAME, ENOENT},          {ERROR_INVALID_NAME, ENOENT},
        {ERROR_DIRECTORY, ENOTDIR},            {ERROR_ACCESS_DENIED, EACCES},
        {ERROR_PRIVILEGE_NOT_HELD, EPERM},     {ERROR_SHARING_VIOLATION, EBUSY},
        {ERROR_LOCK_VIOLATION, EBUSY},         {ERROR_BUSY, EBUSY},
        {ERROR_DISK_FULL, ENOSPC},             {ERROR_HANDLE_DISK_FULL, ENOSPC},
        {ERROR_DISK_QUOTA_EXCEEDED, ENOSPC},   {ERROR_WRITE_PROTECT, EROFS},
        {ERROR_FILE_EXISTS, EEXIST},           {ERROR_ALREADY_EXISTS, EEXIST},
        {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG}, {ERROR_BUFFER_OVERFLOW, ENAMETOOLONG},
        {ERROR_CANT_RESOLVE_FILENAME, ELOOP},  {ERROR_NOT_SAME_DEVICE, EXDEV},
        {ERROR_WRITE_FAULT, EIO},              {ERROR_READ_FAULT, EIO},
        {ERROR_CRC, EIO},                      {ERROR_IO_DEVICE, EIO},
        {ERROR_GEN_FAILURE, EIO},              {ERROR_NOT_READY, EIO},
        {ERROR_FILE_TOO_LARGE, EFBIG},         {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
        {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},     {ERROR_OUTOFMEMORY, ENOMEM},
        {ERROR_INVALID_HANDLE, EBADF},         {ERROR_INVALID_PARAMETER, EINVAL},
        {ERROR_NOT_SUPPORTED, EOPNOTSUPP},     {ERROR_INVALID_FUNCTION, EOPNOTSUPP},
        {ERROR_SEM_TIMEOUT, ETIMEDOUT},        {ERROR_NETNAME_DELETED, EIO},
        {ERROR_OPERATION_ABORTED, EINTR},
    };
    // clang-format on
    for (const Code& code : kCodes) {
        if (code.windows == windowsError) return code.error;
    }
    return 0;
}

DiskCalls SystemDiskCalls() {
    // The entries are matched to the members of DiskCalls by position alone. Some have the same
    // signature, such as flush and close, so two of them swapped would still compile.
    return {
        [](const wchar_t* path) -> unsigned long { return GetFileAttributesW(path); },
        // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): CreateFileW's own parameters
        [](const wchar_t* path, unsigned long access, unsigned long share, unsigned long disposition,
           unsigned long flags) -> void* {
            return CreateFileW(path, access, share, nullptr, disposition, flags, nullptr);
        },
        [](void* file) -> unsigned long { return GetFileType(file); },
        [](void* file, _BY_HANDLE_FILE_INFORMATION* information) -> int {
            return GetFileInformationByHandle(file, information);
        },
        [](void* file, wchar_t* path, unsigned long size, unsigned long flags) -> unsigned long {
            return GetFinalPathNameByHandleW(file, path, size, flags);
        },
        [](void* file, void* data, unsigned long size, unsigned long* got) -> int {
            // Without an OVERLAPPED the call waits until it is done and works from the handle's
            // file position, which it moves on. Reading back what was written therefore needs the
            // seek.
            return ReadFile(file, data, size, got, nullptr);
        },
        [](void* file, const void* data, unsigned long size, unsigned long* put) -> int {
            return WriteFile(file, data, size, put, nullptr);
        },
        [](void* file, std::int64_t offset) -> int {
            LARGE_INTEGER at;
            at.QuadPart = offset;
            return SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
        },
        [](void* file) -> int { return FlushFileBuffers(file); },
        [](void* file) -> int { return CloseHandle(file); },
        [](const wchar_t* from, const wchar_t* to, unsigned long flags) -> int { return MoveFileExW(from, to, flags); },
        [](const wchar_t* path) -> int { return DeleteFileW(path); },
    };
}

DiskCalls& DiskCallsInUse() { return Calls(); }

// Checks the name, opens it, then checks the open handle again, because something else may have
// taken the name in between. A file longer than limit is no fault: it returns with limit + 1 bytes
// and without a stamp, and the caller has to look at the size.
FileRead ReadRegularFile(const std::string& path, std::int64_t limit) {
    FileRead read;
    const std::optional<std::wstring> name = Wide(path);
    if (!name) {
        read.fault = FailedWith(DiskStep::Reach, ENOENT);
        return read;
    }
    const DWORD attributes = Calls().attributes(name->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        read.fault = Unreached(DiskStep::Reach, *name, GetLastError());
        return read;
    }
    // Told apart before the open, which would refuse a folder with a mere denial of access.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        read.fault = DiskFault::NotRegular(FileKind::Folder);
        return read;
    }
    // Shared for writing and deleting, so that another program may save
    // the file meanwhile, as it may on other systems.
    void* file = Calls().open(name->c_str(), GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file == INVALID_HANDLE_VALUE) {
        read.fault = Unreached(DiskStep::Open, *name, GetLastError());
        return read;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    // Stays at success unless a system call on the handle fails, so that a fault set for the wrong
    // kind of file is not overwritten after the close.
    DWORD code = ERROR_SUCCESS;
    if (const FileKind kind = KindOfType(Calls().type(file)); kind != FileKind::Regular) {
        read.fault = DiskFault::NotRegular(kind);
    } else if (Calls().information(file, &information) == 0) {
        code = GetLastError();
    } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        read.fault = DiskFault::NotRegular(FileKind::Folder);
    } else if ((read.bytes = ReadUpTo(file, limit, &code))) {
        if (static_cast<std::int64_t>(read.bytes->size()) <= limit) {
            // The time was asked for before the bytes were read, and the stamp keeps it together
            // with those bytes.
            read.stamp = {true, NanosecondsOf(information.ftLastWriteTime), *read.bytes};
        }
    }
    Calls().close(file);
    if (code != ERROR_SUCCESS) read.fault = Failed(DiskStep::Read, code);
    return Finished(std::move(read));
}

// Works on a new file beside the target and moves it over the old one only when its contents are
// flushed and compared. Being in the same folder, it needs no copy between volumes. Up to the move
// each failure leaves the old file at its name; after it, Fail no longer reports the old one as
// kept.
FileReplaced ReplaceFile(const std::string& path, std::string_view bytes) {
    Replacement replacement;
    std::optional<std::wstring> name = Wide(path);
    if (!name) return replacement.Fail(FailedWith(DiskStep::Reach, ENOENT));
    std::wstring target = *name;
    DWORD attributes = Calls().attributes(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        // A symbolic link stays a link: the file it leads to is replaced.
        DWORD code = ERROR_SUCCESS;
        const std::optional<std::wstring> final = FinalName(target, &code);
        // A link whose target is missing ends here, since FinalName opens only what exists; no
        // file is created at its far end.
        if (!final) return replacement.Fail(Unreached(DiskStep::Reach, target, code));
        target = *final;
        // Asked again for the file behind the link: the checks and the kept attributes below must
        // be those of the target.
        attributes = Calls().attributes(target.c_str());
    }
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists) {
        // Belongs to whichever attributes call came last, so no other system call may come between
        // that call and this line.
        const DWORD code = GetLastError();
        // Both codes let the work go on: a missing file is simply created, and a missing folder is
        // reported by the folder check below.
        if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) {
            return replacement.Fail(Unreached(DiskStep::Reach, target, code));
        }
    }
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return replacement.Fail(DiskFault::NotRegular(FileKind::Folder));
    if (exists) {
        // A device (NUL, COM1) or a pipe answers to a name in any folder.
        void* file = Calls().open(target.c_str(), 0, kShareAll, OPEN_EXISTING, 0);
        // A file that cannot be opened even without any access rights is not refused here; the
        // later steps report what stands in the way.
        if (file != INVALID_HANDLE_VALUE) {
            const FileKind kind = KindOfType(Calls().type(file));
            Calls().close(file);
            if (kind != FileKind::Regular) return replacement.Fail(DiskFault::NotRegular(kind));
        }
    }
    // Set only after the kind is known, so that refusing a folder or a device does not claim that
    // a regular file was kept.
    replacement.regularOld = exists;
    // Tested before anything is written. The system has reported no error here, only an attribute,
    // so the fault carries no system code.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return replacement.Fail(FailedWith(DiskStep::Protected, EACCES));
    const std::wstring folder = FolderOf(target);
    const DWORD folderAttributes = Calls().attributes(folder.c_str());
    if (folderAttributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        DiskFault unreached = Unreached(DiskStep::Folder, folder, code);
        // Unreached looks only at the folders above the one it is given. Here the target's own
        // folder is named, even if one further out is missing as well: for "C:\a\b\c" that is
        // "C:\a\b".
        if (unreached.error == ENOENT) {
            unreached.obstacle = Obstacle::MissingFolder;
            unreached.at = Utf8(folder);
        }
        return replacement.Fail(unreached);
    }
    if ((folderAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        DiskFault notFolder = FailedWith(DiskStep::Folder, ENOTDIR);
        notFolder.obstacle = Obstacle::NotAFolder;
        notFolder.at = Utf8(folder);
        return replacement.Fail(notFolder);
    }

    // The new file keeps what the old one's attributes say of it; CREATE_NEW
    // never opens, let alone truncates, a file already there.
    const DWORD kept = exists ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                              FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)
                              : 0;
    // A root such as "C:\" already ends in a separator, "C:\a" does not.
    const std::wstring separator = IsSeparator(folder.back()) ? L"" : L"\\";
    const std::string base = Utf8(BaseOf(target));
    std::wstring temporary;
    void* file = INVALID_HANDLE_VALUE;
    // Starts as a taken name so that the loop is entered at all.
    DWORD code = ERROR_FILE_EXISTS;
    // Only a name already in use is worth another try, with new random letters; any other error
    // ends the loop at once. After 100 taken names the last code is reported.
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE && ErrnoOf(code) == EEXIST; ++attempt) {
        temporary = folder + separator + Wide(TemporaryName(base)).value_or(L"");
        // Reading is asked for as well because the contents are read back through this handle.
        // Others may read the file meanwhile, but not write or delete it. FILE_ATTRIBUTE_NORMAL is
        // valid only on its own, so it stands in only when no attribute is kept.
        file = Calls().open(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW,
                            kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
        code = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    }
    if (file == INVALID_HANDLE_VALUE) {
        DiskFault notCreated = Failed(DiskStep::Create, code);
        notCreated.at = Utf8(folder);
        return replacement.Fail(notCreated);
    }
    // Whatever goes wrong from here on, the temporary file goes and the
    // target stays as it was.
    auto abandon = [&](DiskFault fault) {
        // Closed first: the handle does not share deletion, so the file could not be removed while
        // it is open. Callers build the fault before the call, so its code is read before these
        // two can change it.
        Calls().close(file);
        Calls().remove(temporary.c_str());
        return replacement.Fail(std::move(fault));
    };
    // A write may take fewer bytes than given; the rest goes in the next
    // one, from where this one stopped.
    for (std::size_t written = 0; written < bytes.size();) {
        // The size goes into 32 bits, where 4 GiB would become 0. With at most 1 GiB at a time, 5
        // GiB take five writes if each is taken in full.
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1U << 30));
        DWORD put = 0;
        if (Calls().write(file, bytes.data() + written, wanted, &put) == 0) {
            return abandon(Failed(DiskStep::Write, GetLastError()));
        }
        // Success without progress would repeat this loop for ever.
        if (put == 0) return abandon(FailedWith(DiskStep::Write, EIO));
        written += put;
    }
    // Comes before the move, so that the target's name never leads to contents that are still only
    // in memory.
    if (Calls().flush(file) == 0) return abandon(Failed(DiskStep::Sync, GetLastError()));
    // Writing left the position at the end, and ReadUpTo reads from where the file stands; without
    // this it would find nothing.
    if (Calls().seek(file, 0) == 0) return abandon(Failed(DiskStep::ReadBack, GetLastError()));
    DWORD readCode = ERROR_SUCCESS;
    // For 10 bytes written, up to 11 are asked for, so a file that came out too long differs as
    // surely as one too short.
    const std::optional<std::string> back = ReadUpTo(file, static_cast<std::int64_t>(bytes.size()), &readCode);
    if (!back) return abandon(Failed(DiskStep::ReadBack, readCode));
    if (*back != bytes) return abandon(FailedWith(DiskStep::Compare, 0));
    // The file must be closed before it can be renamed. A failure here does not go through
    // abandon, which would close the handle a second time.
    if (Calls().close(file) == 0) {
        const DWORD closeCode = GetLastError();
        Calls().remove(temporary.c_str());
        return replacement.Fail(Failed(DiskStep::Close, closeCode));
    }
    // One rename, written through to the disk before it returns: there is
    // no folder to sync after it.
    if (Calls().move(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        // Kept before the removal, which may set a code of its own.
        const DWORD moveCode = GetLastError();
        Calls().remove(temporary.c_str());
        return replacement.Fail(Failed(DiskStep::Rename, moveCode));
    }
    // Set before the last check, so that a failure from here on reports the new file as in place
    // and the old one as gone.
    replacement.replaced.renamed = true;
    // Reads by name, not by the old handle, and so checks what others will now find there. The
    // limit is the size written: a longer file comes back one byte too long and fails the
    // comparison.
    FileRead check = ReadRegularFile(Utf8(target), static_cast<std::int64_t>(bytes.size()));
    if (check.fault.failed()) return replacement.Fail(std::move(check.fault));
    if (*check.bytes != bytes) return replacement.Fail(FailedWith(DiskStep::Compare, 0));
    // Taken from the file as it was just read at its final name; equal bytes are within the limit,
    // so the stamp has been filled in.
    replacement.replaced.stamp = std::move(check.stamp);
    return replacement.replaced;
}

}  // namespace common
