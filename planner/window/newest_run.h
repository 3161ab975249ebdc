// A window's runs of one kind off its thread (RunNewest, off_thread.h), of
// which only the newest is shown: a newer request supersedes one still
// running, whose result is dropped when it ends.
#pragma once

#include <cstdint>

namespace planner {

class NewestRun {
public:
    // A run starts: it is the newest.
    std::uint64_t Next() { return ++newest_; }
    bool Newest(std::uint64_t run) const { return run == newest_; }
    // What runs now is dropped when it ends.
    void Supersede() { ++newest_; }
    // The newest run's number, counted from 1; 0 before the first.
    std::uint64_t newest() const { return newest_; }

private:
    std::uint64_t newest_ = 0;
};

}  // namespace planner
