// A disk that fails where a test says. While a FaultyDisk lives,
// DiskCallsInUse() goes through it, and every call it is not told to fail
// goes on to the system's own; it puts those back when it goes. One at a
// time. The same faults on both systems: an error is given as an errno
// value, which on Windows the fake turns into the system's code for it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace common {

class FaultyDisk {
public:
    // The calls of a replacement a test can make fail.
    enum class Call {
        Create,      // of the temporary file
        Write,       // to it
        Sync,        // of it
        ReadBack,    // of it, before the rename
        Close,       // of it: the file closes, and the call says it failed
        Rename,      // of it over the file
        FolderSync,  // after the rename; POSIX only
        ReadSaved,   // reading the file after the rename
    };

    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // The nth call of the kind from now on fails with error.
    void Fail(Call call, int error, int nth = 1);
    // Writes fail with error once room bytes are written; a write that
    // would go past puts what fits, as a disk filling up does.
    void FailWritesBeyond(std::size_t room, int error);
    // Each write takes at most this many bytes.
    void CapWrites(std::size_t bytes) { cap_ = bytes; }
    // Each write puts one byte otherwise than given, as a disk that says it
    // wrote what it did not.
    void CorruptWrites() { corruptWrites_ = true; }
    // Each read after the rename gives one byte otherwise than the file holds.
    void CorruptSavedReads() { corruptSavedReads_ = true; }
    // Every write is interrupted by a signal before it goes (EINTR) and
    // goes when called again; POSIX only.
    void InterruptWrites() { interruptWrites_ = true; }
    // A file system that turned read-only: nothing is created or renamed,
    // and nothing there may be written.
    void ReadOnly() { readOnly_ = true; }

    // Runs before each temporary file is created, with its name.
    std::function<void(const std::string& name)> beforeCreate;
    // The names of the temporary files created or tried, in UTF-8.
    const std::vector<std::string>& created() const { return created_; }

    // For the system's side of the fake.
    struct Planned {
        Call call;
        int error;
        int nth;
    };
    // The error the call at hand is to fail with, or 0.
    int Failing(Call call);
    bool Corrupts() const { return corruptWrites_; }
    bool CorruptsSavedReads() const { return corruptSavedReads_; }
    bool Interrupts() { return interruptWrites_ && (interrupted_ = !interrupted_); }
    bool IsReadOnly() const { return readOnly_; }
    std::size_t Cap(std::size_t size) const { return cap_ > 0 && size > cap_ ? cap_ : size; }
    // How much of a write of size goes, or -1 with the error in *error.
    long long Room(std::size_t size, int* error) const;
    void Wrote(std::size_t bytes) { written_ += bytes; }
    void Created(const std::string& name) { created_.push_back(name); }
    bool renamed = false;  // the rename went: reads now are of the saved file

private:
    std::vector<Planned> planned_;
    std::vector<int> counts_ = std::vector<int>(8, 0);
    std::size_t room_ = 0;
    int roomError_ = 0;
    bool roomLimited_ = false;
    std::size_t written_ = 0;
    std::size_t cap_ = 0;
    bool corruptWrites_ = false;
    bool corruptSavedReads_ = false;
    bool interruptWrites_ = false;
    bool interrupted_ = false;
    bool readOnly_ = false;
    std::vector<std::string> created_;
};

}  // namespace common
