// Start-up of the planner against a bare Qt window with as many plain
// widgets: the time from process launch to the first paint, and the peak
// memory, as medians over the runs and as ratios.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

// Launches the probe beside this executable twice per iteration, first with the planner and then
// with the bare window. The launch time reaches the probe through its environment, and the
// nanoseconds to the first paint come back through a pipe on its standard output. Peak memory
// comes from the kernel as the process is reaped. The medians and ratios are worked out once,
// after the last iteration.
extern char** environ;

namespace {

struct Start {
    double seconds;  // launch to first paint
    double peakKiB;  // the process's peak resident memory
};

// The monotonic clock is common to the processes of one machine, so the probe can subtract this
// reading from its own.
long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

std::string ProbePath() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) throw std::runtime_error("cannot find the benchmark's folder");
    std::string path(self, static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + "startup_probe";
}

Start Launch(const char* mode) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);

    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e != nullptr; ++e) {
        // An inherited platform setting is left out, or the environment would hold two entries for
        // one name.
        if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) env.emplace_back(*e);
    }
    const std::string probe = ProbePath();
    std::vector<char*> envp;
    envp.reserve(env.size() + 2);
    const long long launchNs = MonotonicNs();
    env.push_back("ZOLVENT_LAUNCH_NS=" + std::to_string(launchNs));
    // The pointers are taken only once env is complete, since a later push_back could move the
    // strings and leave them dangling.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(probe.c_str()), const_cast<char*>(mode), nullptr};

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or the read loop below would never see the end
    // of the file.
    close(out[1]);
    if (spawned != 0) throw std::runtime_error("cannot start " + probe);

    std::string reply;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) reply.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, so the peaks of earlier runs do not mix in.
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty()) throw std::runtime_error("the probe failed");
    return {static_cast<double>(std::stoll(reply)) / 1e9, static_cast<double>(usage.ru_maxrss)};
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the middle
// two: 1, 2, 3, 4 gives 3. The list must not be empty.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_StartUpAgainstBareWindow(benchmark::State& state) {
    std::vector<double> plannerTimes, bareTimes, plannerMemory, bareMemory;
    for ([[maybe_unused]] auto _ : state) {
        const Start planner = Launch("planner");
        const Start bare = Launch("bare");
        plannerTimes.push_back(planner.seconds);
        bareTimes.push_back(bare.seconds);
        plannerMemory.push_back(planner.peakKiB);
        bareMemory.push_back(bare.peakKiB);
        state.SetIterationTime(planner.seconds);
    }
    state.counters["planner_ms"] = Median(plannerTimes) * 1e3;
    state.counters["bare_ms"] = Median(bareTimes) * 1e3;
    state.counters["time_ratio"] = Median(plannerTimes) / Median(bareTimes);
    state.counters["planner_KiB"] = Median(plannerMemory);
    state.counters["bare_KiB"] = Median(bareMemory);
    state.counters["memory_ratio"] = Median(plannerMemory) / Median(bareMemory);
}
BENCHMARK(BM_StartUpAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
