// The sanitizer runtimes ask each program for its default settings through
// these functions before main; environment variables still override them.
#define SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used, no_sanitize("address", "undefined")))

SANITIZER_HOOK const char* __asan_default_options() {
    return "detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1";
}

SANITIZER_HOOK const char* __ubsan_default_options() { return "print_stacktrace=1"; }

// Leak checking stays on for every program, Qt's included. Qt itself frees
// or keeps reachable all it allocates, but the fontconfig library under its
// font database loses some of the patterns it copies; that shows in a
// process that ends without tearing Qt down, as the fuzz targets do. The
// project never calls fontconfig, so no leak of its own can match. Qt's own
// libraries are not named here: every allocation a click makes has Qt frames
// under it, and naming them would hide the project's leaks too.
//
// libdbus is the same case: started on a desktop without a session bus, Qt's
// platform theme asks D-Bus for the bus, and libdbus keeps the error it
// builds (about a kilobyte) in memory it never frees. The project never
// calls libdbus either; only frames of that library match.
SANITIZER_HOOK const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
