#!/bin/sh
# Runs every fuzz target for a bounded number of inputs, a few at once, each
# from a fresh copy of its seed corpus, so the repository is never written to.
#   fuzz/campaign.sh BUILT_FUZZ_DIR [RUNS [JOBS]]
# Each target runs RUNS inputs (1000000) or for FUZZ_SECONDS (20), whichever
# ends first, so that a slow target cannot stretch a test run; the
# window-level target, which clicks a real window, runs for WINDOW_SECONDS
# (20) instead. plan_file
# takes inputs of up to 1,100,000 bytes: plans of many variants, whose
# written form grows beyond the file they were read from (the edge of the
# reader's limit of 16 MiB is the plan tests'). Whatever a
# target finds is left in BUILT_FUZZ_DIR/campaign/NAME/ as crash-*,
# timeout-* or leak-* files; once mended, copy the file into
# fuzz/regressions/NAME/ so that every test run replays it.
set -eu

bin=$(cd "$1" && pwd)
runs=${2:-1000000}
jobs=${3:-2}
window_seconds=${WINDOW_SECONDS:-20}
fuzz_seconds=${FUZZ_SECONDS:-20}
source_dir=$(cd "$(dirname "$0")" && pwd)
work="$bin/campaign"

rm -rf "$work"
mkdir -p "$work"

# The targets that go through a window rather than a sheet.
is_window_target() {
    [ "$1" = planner_window ]
}

# One target: its log and findings in $work/NAME; the exit status is libFuzzer's.
run_target() {
    name=$1
    mkdir -p "$work/$name/corpus"
    cp "$source_dir/corpus/$name/"* "$work/$name/corpus/"
    if is_window_target "$name"; then
        bound="-max_total_time=$window_seconds"
        limit=""
    else
        bound="-runs=$runs"
        limit="-max_total_time=$fuzz_seconds"
    fi
    # Plans of many variants and periods, whose written form is larger than
    # the file read: the reader refuses those it could not write again.
    length=""
    if [ "$name" = plan_file ]; then
        length="-max_len=1100000"
    fi
    # ASan's check of stack use after return gives every call a frame on
    # the heap and costs most of the runs; the tests' replays of the seeds
    # keep it.
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=0}" \
        QT_QPA_PLATFORM=offscreen "$bin/fuzz_$name" "$bound" ${limit:+"$limit"} ${length:+"$length"} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/$name/" "$work/$name/corpus" >"$work/$name/log" 2>&1
}

report() {
    name=$1
    status=$2
    done_runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name/log")
    seconds=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$name/log")
    memory=$(sed -n 's/^stat::peak_rss_mb: *//p' "$work/$name/log")
    if [ "$status" -eq 0 ]; then
        echo "fuzz_$name: ${done_runs:-?} runs, ${seconds:-?} a second, peak ${memory:-?} MB, no finding"
    else
        echo "fuzz_$name: FAILED after ${done_runs:-?} runs; the end of its log:"
        tail -n 40 "$work/$name/log"
        failed=1
    fi
}

failed=0
set -- $(cd "$source_dir/corpus" && ls)
while [ $# -gt 0 ]; do
    batch=""
    while [ $# -gt 0 ] && [ "$(echo "$batch" | wc -w)" -lt "$jobs" ]; do
        run_target "$1" &
        batch="$batch $1:$!"
        shift
    done
    for entry in $batch; do
        status=0
        wait "${entry#*:}" || status=$?
        report "${entry%%:*}" "$status"
    done
done
exit "$failed"
