// The planner's command line as whole processes, as a user runs them:
// `zolvent --report PLAN` and `zolvent --sweep Text4=0:9999:1 PLAN`, the
// plan's rating boxes filled and empty (then the estimate faults in every
// row), standard output to /dev/null. Each iteration starts the program and
// waits for it; besides the time it took, the counters give the processor
// time the process used (user and system, cpu_ms) and its peak memory
// (peak_mib), as the kernel counts them for a child that has ended.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The plan of the sweep benchmarks, whose loans cross the ceiling as
// production grows, production left to the sweep; the rating boxes
// (Text25 to Text27) filled or left out.
std::string PlanFile(bool rating) {
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/zolvent_command_bench_" +
                       std::to_string(getpid()) + (rating ? "_rating" : "_none") + ".zplan";
    constexpr const char* kTexts[] = {"6",     "1000",  "50",   "",    "3000", "3000", "2000",  "650",   "11",
                                      "10000", "19",    "5000", "20",  "100",  "2000", "14300", "20000", "5000",
                                      "7000",  "30000", "4",    "100", "150",  "10",   "1000",  "500",   "3"};
    std::string boxes;
    for (int n = 1; n <= 27; ++n) {
        if (*kTexts[n - 1] == '\0' || (!rating && n >= 25)) continue;
        if (!boxes.empty()) boxes += ", ";
        boxes += "\"Text" + std::to_string(n) + "\": \"" + kTexts[n - 1] + "\"";
    }
    const std::string plan = R"({"format": "zolvent-plan", "version": 1, "boxes": {)" + boxes + "}}\n";
    if (FILE* file = std::fopen(path.c_str(), "w")) {
        std::fwrite(plan.data(), 1, plan.size(), file);
        std::fclose(file);
    }
    return path;
}

struct Ended {
    double seconds = 0;  // user and system
    double mebibytes = 0;
    bool ok = false;
};

// Runs the program with the arguments, its output to /dev/null, and what
// the kernel counted of it.
Ended Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ZOLVENT_BINARY));  // NOLINT(cppcoreguidelines-pro-type-const-cast): execv's type
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));  // NOLINT
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        setenv("LC_ALL", "C", 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        execv(argv[0], argv.data());
        _exit(127);
    }
    Ended ended;
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return ended;
    ended.seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    ended.mebibytes = static_cast<double>(usage.ru_maxrss) / 1024;  // ru_maxrss is in kibibytes
    ended.ok = WIFEXITED(status) && WEXITSTATUS(status) <= 1;
    return ended;
}

void RunEach(benchmark::State& state, const std::vector<std::string>& arguments) {
    double seconds = 0, mebibytes = 0;
    for ([[maybe_unused]] auto _ : state) {
        const Ended ended = Run(arguments);
        if (!ended.ok) state.SkipWithError("the program did not end with status 0 or 1");
        seconds += ended.seconds;
        mebibytes += ended.mebibytes;
    }
    state.counters["cpu_ms"] = benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["peak_mib"] = benchmark::Counter(mebibytes, benchmark::Counter::kAvgIterations);
}

void BM_Report(benchmark::State& state) {
    const std::string plan = PlanFile(true);
    RunEach(state, {"--report", plan});
    std::remove(plan.c_str());
}
BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond)->UseRealTime();

// The argument: the rating boxes filled (1) or empty (0).
void BM_Sweep10000(benchmark::State& state) {
    const std::string plan = PlanFile(state.range(0) == 1);
    RunEach(state, {"--sweep", "Text4=0:9999:1", plan});
    std::remove(plan.c_str());
}
BENCHMARK(BM_Sweep10000)->ArgName("rating")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
