#!/bin/sh
# Set-up, build and start, or set-up, build and test, on Debian or Ubuntu.
#   ./build.sh run    install what is missing, build in release, start the planner
#   ./build.sh test   install what is missing, check the format, build with
#                     warnings as errors, run every test headless and
#                     clang-tidy over the programs' code, then again built by
#                     clang with AddressSanitizer and UndefinedBehaviorSanitizer,
#                     then run the fuzz targets for FUZZ_RUNS (1000000) inputs
#                     or FUZZ_SECONDS (20) each
#   ./build.sh lint   the format check and clang-tidy alone, the tests' files too
#   ./build.sh format format the project's C++ files in place
#   ./build.sh hooks  install the git pre-commit hook that checks the format
#   ./build.sh package  install what is missing, build in release and make the
#                     Debian package (dist/check_package.sh checks it)
#   ./build.sh windows  install what is missing, cross-build the libraries
#                     without Qt and their tests for 64-bit Windows with
#                     MinGW-w64 and run the tests under wine (also the last
#                     step of ./build.sh test)
# JOBS=N runs N jobs at a time, builds and tests alike, leaving the other
# cores to other work (default: every core).
set -eu

cd "$(dirname "$0")"

# qt6-translations-l10n holds qtbase_ru, Qt's own texts in Russian.
# qt6-charts-dev draws the sweeps' charts; its CMake files need Qt OpenGL's
# (libqt6opengl6-dev), which the package does not pull in itself.
# qt6-svg-dev saves a chart as SVG.
RUN_PACKAGES="cmake ninja-build g++ qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev qt6-translations-l10n fonts-liberation2"
# The Windows cross build: the posix thread model of MinGW-w64 (GoogleTest
# needs std::thread and std::mutex), wine64 to run the tests, and
# GoogleTest's sources, built by the cross compiler.
WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix wine64 googletest"
# clang brings libFuzzer and the sanitizer runtimes in libclang-rt-dev.
# shared-mime-info checks the plan files' media type.
# clang-format-14 and clang-tidy-14 hold the code to .clang-format and .clang-tidy.
LINT_PACKAGES="clang-format-14 clang-tidy-14"
TEST_PACKAGES="$RUN_PACKAGES $LINT_PACKAGES libgtest-dev libbenchmark-dev desktop-file-utils appstream shared-mime-info clang libclang-rt-dev $WINDOWS_PACKAGES"
# lintian and appstream check the package in dist/check_package.sh.
PACKAGE_PACKAGES="$RUN_PACKAGES dpkg-dev file lintian appstream"

install_missing() {
    missing=""
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
}

jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
case "$jobs" in
    '' | *[!0-9]* | 0)
        echo "JOBS must be a whole number of jobs above 0, not \"$jobs\"" >&2
        exit 2
        ;;
esac

# Configures build folder $1 with the remaining arguments, builds with every
# warning an error, runs ctest.
build_and_test() {
    folder=$1
    shift
    cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DZOLVENT_WERROR=ON \
        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@"
    cmake --build "$folder" -j "$jobs"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$folder" --output-on-failure -j "$jobs"
}

# The project's own C++ files: its sources, tests, benchmarks, fuzz targets
# and tools; not what a build folder holds.
project_sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files '*.cpp' '*.h'
    else
        find numeric common planner calculator bench fuzz dist sanitizers -name '*.cpp' -o -name '*.h'
    fi
}

# Fails, naming the files, when one is not formatted as .clang-format says.
check_format() {
    # shellcheck disable=SC2046
    if ! project_sources | xargs clang-format-14 --dry-run --Werror; then
        echo "Not formatted as .clang-format says: run ./build.sh format, then commit." >&2
        return 1
    fi
}

# clang-tidy over the project's files of the compilation database in build
# folder $1; any finding fails. With "tests" as $2 the tests' files are
# checked too, without the static analyzer: its paths through GoogleTest's
# macros cost four fifths of their check. The test run leaves the tests'
# files to `./build.sh lint`, to stay within its time on two cores: they
# are built with every warning an error and run under the sanitizers.
check_tidy() {
    here=$(pwd)
    folders="^$here/(numeric|common|planner|calculator|bench|fuzz|dist|sanitizers)/"
    run-clang-tidy-14 -p "$1" -j "$jobs" -quiet -header-filter="$folders" "$folders(?!(.*/)?tests/)"
    if [ "${2:-}" = tests ]; then
        run-clang-tidy-14 -p "$1" -j "$jobs" -quiet -header-filter="$folders" '-checks=-clang-analyzer-*' \
            "$folders(.*/)?tests/"
    fi
}

# The libraries without Qt and their tests built for Windows; ctest runs the
# tests under wine, in a wine prefix of the build folder's own.
build_and_test_windows() {
    build_and_test build/windows -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/mingw-w64-x86_64.cmake"
}

case "${1:-}" in
    run)
        # shellcheck disable=SC2086
        install_missing $RUN_PACKAGES
        cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZOLVENT_BENCHMARKS=OFF
        cmake --build build/release -j "$jobs"
        exec build/release/planner/zolvent
        ;;
    test)
        # shellcheck disable=SC2086
        install_missing $TEST_PACKAGES
        check_format
        build_and_test build/test
        check_tidy build/test
        # The sanitizer build also replays the fuzz targets' seeds and
        # regression inputs as tests.
        build_and_test build/sanitize -DCMAKE_CXX_COMPILER=clang++ -DZOLVENT_SANITIZE=ON -DZOLVENT_FUZZ=ON \
            -DZOLVENT_BENCHMARKS=OFF
        fuzz/campaign.sh build/sanitize/fuzz "${FUZZ_RUNS:-1000000}" "$jobs"
        build_and_test_windows
        ;;
    package)
        # shellcheck disable=SC2086
        install_missing $PACKAGE_PACKAGES
        cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZOLVENT_BENCHMARKS=OFF
        cmake --build build/release -j "$jobs"
        (cd build/release && cpack -G DEB)
        ;;
    windows)
        # shellcheck disable=SC2086
        install_missing cmake ninja-build $WINDOWS_PACKAGES
        build_and_test_windows
        ;;
    lint)
        # shellcheck disable=SC2086
        install_missing $RUN_PACKAGES $LINT_PACKAGES libgtest-dev libbenchmark-dev
        check_format
        cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
            -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
        # The generated sources (moc) must exist for the database's files to compile.
        cmake --build build/test -j "$jobs"
        check_tidy build/test tests
        ;;
    format)
        # shellcheck disable=SC2086
        install_missing $LINT_PACKAGES
        project_sources | xargs clang-format-14 -i
        ;;
    hooks)
        git config core.hooksPath .githooks
        echo "The pre-commit hook of .githooks now checks the format of every commit."
        ;;
    *)
        echo "usage: $0 run|test|lint|format|hooks|package|windows" >&2
        exit 2
        ;;
esac
