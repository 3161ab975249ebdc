#!/bin/sh
# Runs every fuzz target for a bounded time, a few at once, each from a fresh
# copy of its seed corpus, so the repository is never written to.
#   fuzz/campaign.sh BUILT_FUZZ_DIR [SECONDS [JOBS]]
# Whatever a target finds is left in BUILT_FUZZ_DIR/campaign/NAME/ as
# crash-*, timeout-* or leak-* files; once mended, copy the file into
# fuzz/regressions/NAME/ so that every test run replays it.
set -eu

bin=$(cd "$1" && pwd)
seconds=${2:-30}
jobs=${3:-2}
source_dir=$(cd "$(dirname "$0")" && pwd)
work="$bin/campaign"

rm -rf "$work"
mkdir -p "$work"

# One target: its log and findings in $work/NAME; the exit status is libFuzzer's.
run_target() {
    name=$1
    mkdir -p "$work/$name/corpus"
    cp "$source_dir/corpus/$name/"* "$work/$name/corpus/"
    QT_QPA_PLATFORM=offscreen "$bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$work/$name/" "$work/$name/corpus" >"$work/$name/log" 2>&1
}

report() {
    name=$1
    status=$2
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name/log")
    if [ "$status" -eq 0 ]; then
        echo "fuzz_$name: ${runs:-?} runs in ${seconds} s, no finding"
    else
        echo "fuzz_$name: FAILED after ${runs:-?} runs; the end of its log:"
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
