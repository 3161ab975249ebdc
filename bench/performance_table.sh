#!/bin/sh
# The README's performance table, measured side by side in one run:
#   bench/performance_table.sh [BENCH_FOLDER [REPETITIONS]]
# runs the floor (one report on a sheet), the two-box table and the
# projection (sweep_bench), --report and --sweep as whole processes
# (command_bench) and the window's sweep (sweep_window_bench), each
# REPETITIONS times (11 by default), and prints each median with its ratio
# to the floor as a Markdown table. BENCH_FOLDER is build/test/bench by
# default.
set -eu

bench=${1:-build/test/bench}
repetitions=${2:-11}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {
    name=$1
    shift
    "$bench/$name" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
        --benchmark_format=csv "$@" 2>/dev/null >"$out/$name.csv"
}

run sweep_bench --benchmark_filter='ReportOnASheet|Grid250000|Project50'
run command_bench
QT_QPA_PLATFORM=offscreen run sweep_window_bench --benchmark_filter=SweepToScreen

# The median rows of every file, as "name real cpu unit counter1 counter2":
# the counters are those after the standard columns, by their headers.
awk -F, '
    FNR == 1 {
        for (i = 11; i <= NF; ++i) { gsub(/"/, "", $i); header[FILENAME, i] = $i }
        next
    }
    $1 ~ /_median"$/ {
        name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); sub(/\/process_time/, "", name);
        sub(/\/real_time/, "", name); sub(/\/manual_time/, "", name)
        scale = $5 == "ns" ? 1e-3 : $5 == "us" ? 1 : $5 == "ms" ? 1e3 : 1e6
        real[name] = $3 * scale; cpu[name] = $4 * scale
        for (i = 11; i <= NF; ++i) if ((FILENAME, i) in header) counter[name, header[FILENAME, i]] = $i
    }
    function us(x) { return x < 1000 ? sprintf("%.1f µs", x) : x < 1e6 ? sprintf("%.1f ms", x / 1e3) : sprintf("%.2f s", x / 1e6) }
    function floors(x) { return sprintf("%.0f", x / floor) }
    END {
        floor = cpu["BM_ReportOnASheet"]
        report = counter["BM_Report", "cpu_ms"] * 1e3; reportPeak = counter["BM_Report", "peak_mib"]
        printf "| what | processor time | against the floor | besides | target |\n|---|---|---|---|---|\n"
        printf "| one report on a sheet (the floor) | %s | 1 | | |\n", us(floor)
        printf "| `--report PLAN`, the whole process | %s | %s | peak %.1f MiB | |\n", us(report), floors(report), reportPeak
        for (rating = 1; rating >= 0; --rating) {
            key = "BM_Sweep10000/rating:" rating
            sweep = counter[key, "cpu_ms"] * 1e3; peak = counter[key, "peak_mib"]
            printf "| `--sweep Text4=0:9999:1 PLAN`, rating boxes %s | %s, %s beyond `--report` | %s beyond | peak %.1f MiB, %.2f× `--report`%s | < 80 ms beyond, peak ≤ 1.3× |\n",
                rating ? "filled" : "empty (a fault a row)", us(sweep), us(sweep - report), floors(sweep - report),
                peak, peak / reportPeak, ""
        }
        window = counter["BM_SweepToScreen10000", "cpu_ms"] * 1e3
        printf "| the window'"'"'s sweep of 10,000, Return to table and chart drawn | %s, every thread'"'"'s | %s | %s from Return to drawn | < 60 ms |\n",
            us(window), floors(window), us(real["BM_SweepToScreen10000"])
        one = cpu["BM_Grid250000/threads:1"]; two = real["BM_Grid250000/threads:2"]; all = real["BM_Grid250000/threads:0"]
        printf "| a table of two boxes, 250,000 cells, one thread | %s | %s | | < 2 s |\n", us(one), floors(one)
        printf "| the same on two threads | %s | | %s from start to end, ×%.2f | |\n", us(cpu["BM_Grid250000/threads:2"]), us(two), real["BM_Grid250000/threads:1"] / two
        printf "| the same on every thread | %s | | %s from start to end, ×%.2f | |\n", us(cpu["BM_Grid250000/threads:0"]), us(all), real["BM_Grid250000/threads:1"] / all
        printf "| a projection of 50 periods | %s | %s | | |\n", us(cpu["BM_Project50"]), floors(cpu["BM_Project50"])
    }
' "$out/sweep_bench.csv" "$out/command_bench.csv" "$out/sweep_window_bench.csv"
