// A module that stands where a chart module might be looked for, to prove
// where the program looks: loading it appends the file it was loaded from,
// a line, to the file that ZOLVENT_FAKE_CHART_MARKS names. Built with
// FAKE_CHART_ENTRY, its entry point makes no view; without, it has none.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

void MarkLoaded() {
    const char* marks = std::getenv("ZOLVENT_FAKE_CHART_MARKS");
    Dl_info info{};
    if (marks == nullptr || dladdr(reinterpret_cast<void*>(&MarkLoaded), &info) == 0) return;
    if (std::FILE* file = std::fopen(marks, "a")) {
        std::fprintf(file, "%s\n", info.dli_fname);
        std::fclose(file);
    }
}

// Runs as the module is loaded, before anything of it is called.
[[maybe_unused]] const bool kMarked = (MarkLoaded(), true);

}  // namespace

#ifdef FAKE_CHART_ENTRY
// The entry point's very type (planner/chart/chart_view.h), so that the
// call is the one the program makes, its classes only declared.
class QWidget;
namespace planner {
class ChartView;
}  // namespace planner

extern "C" __attribute__((visibility("default"))) planner::ChartView* zolvent_chart_view(QWidget* /*parent*/) {
    return nullptr;
}
#endif
