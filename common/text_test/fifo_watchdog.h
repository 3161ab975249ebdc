// A watchdog for the tests that put a named pipe where a file is looked
// for: what must never wait on one is run under it, so that code that would
// hang fails instead. POSIX only; no test framework here.
#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace common {

// Runs action; should it not return within ten seconds, opens the FIFO for
// writing and closes it again, which ends any wait of a reader. Returns
// whether it returned alone.
template <class Action>
bool ReturnsAtOnce(const QString& fifo, Action&& action) {
    std::atomic<bool> done{false};
    std::atomic<bool> rescued{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (done) return;
        rescued = true;
        const int fd = open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
    });
    action();
    done = true;
    watchdog.join();
    return !rescued;
}

}  // namespace common
