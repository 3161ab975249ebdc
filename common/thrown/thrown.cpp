// Every throw goes through the runtime's __cxa_throw; the link option of
// the library (--wrap=__cxa_throw) sends the program's calls of it here
// first, and __real___cxa_throw is the runtime's own.
#include "common/thrown/thrown.h"

#include <atomic>
#include <typeinfo>

namespace {

std::atomic<std::size_t> thrown{0};

}  // namespace

// The names are the linker's, fixed by --wrap.
extern "C" {
// NOLINTNEXTLINE(bugprone-reserved-identifier): the runtime's own __cxa_throw, as --wrap names it
[[noreturn]] void __real___cxa_throw(void* object, std::type_info* type, void (*destroy)(void*));

// NOLINTNEXTLINE(bugprone-reserved-identifier): what --wrap calls instead of __cxa_throw
[[noreturn]] void __wrap___cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
    thrown.fetch_add(1, std::memory_order_relaxed);
    __real___cxa_throw(object, type, destroy);
}
}

namespace common {

std::size_t ThrownSoFar() { return thrown.load(std::memory_order_relaxed); }

}  // namespace common
