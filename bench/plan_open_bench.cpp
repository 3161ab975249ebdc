// Opening the largest plans the reader accepts (at most 1 MiB of JSON,
// written compact as another tool may write it) with the variants window
// open, headless: from "Открыть" to the comparison and the sweep's form
// painted. Twenty thousand variants; as many variants as the limit holds;
// one variant with a name of 200,000 characters; ten thousand variants and
// a sweep of 10,000 values. And the window first opened on the first of
// those.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "planner/plan/plan_file.h"
#include "planner/window/main_window.h"
#include "planner/window/sweep_panel.h"
#include "planner/window/variants_model.h"
#include "planner/window/variants_window.h"

namespace {

// The plan's boxes and a list of variants, each its name and its boxes'
// JSON, and the sweep's JSON if any.
QByteArray Plan(int variants, const std::string& name, bool sweep) {
    QByteArray json = R"({"format":"zolvent-plan","version":2,"boxes":{"Text1":"6","Text2":"1000","Text3":"50"},)";
    json += R"("variants":[)";
    for (int i = 0; i < variants; ++i) {
        if (i > 0) json += ',';
        json += R"({"name":")";
        json += name.empty() ? QByteArray::number(i) : QByteArray::fromStdString(name);
        json += R"(","boxes":{"Text3":")" + QByteArray::number(40 + i % 60) + R"("}})";
    }
    json += ']';
    if (sweep) {
        json += R"(,"sweep":{"box":"Text4","first":0,"last":9999,"step":1,"variant":0,)";
        json += R"("condition":{"kind":"withinLoanLimit"},"charted":"Label49"})";
    }
    json += '}';
    return json;
}

// As many variants of no name and no box as 1 MiB holds.
QByteArray MostVariants() {
    QByteArray json = R"({"format":"zolvent-plan","version":2,"boxes":{},"variants":[)";
    const QByteArray variant = R"({"name":"","boxes":{}})";
    while (json.size() + variant.size() + 3 <= planner::kMaxPlanBytes) {
        if (!json.endsWith('[')) json += ',';
        json += variant;
    }
    return json + "]}";
}

class Plans {
public:
    Plans() {
        Write("twenty_thousand.zplan", Plan(20'000, {}, false));
        Write("most.zplan", MostVariants());
        Write("long_name.zplan", Plan(1, std::string(200'000, 'x'), false));
        Write("with_sweep.zplan", Plan(10'000, {}, true));
        Write("empty.zplan", R"({"format":"zolvent-plan","version":1,"boxes":{}})");
    }
    QString Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

private:
    void Write(const char* name, const QByteArray& bytes) {
        QFile file(Path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
    }
    QTemporaryDir folder_;
};

const Plans& ThePlans() {
    static const Plans plans;
    return plans;
}

// Draws what the variants window shows, now.
void Paint(QWidget* window) {
    auto* table = window->findChild<QTableView*>(QStringLiteral("VariantsTable"));
    table->horizontalHeader()->viewport()->repaint();
    table->viewport()->repaint();
    window->repaint();
}

// The plan opened while the variants window is open: it follows.
void OpenWithTheWindowOpen(benchmark::State& state, const char* plan) {
    planner::MainWindow planner;
    planner.show();
    planner.ShowVariants();
    QWidget* window = planner.variantsWindow();
    QApplication::processEvents();
    const QString path = ThePlans().Path(plan), empty = ThePlans().Path("empty.zplan");
    const auto* variants = qobject_cast<planner::VariantsWindow*>(window);
    for ([[maybe_unused]] auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!planner.OpenPlan(path)) state.SkipWithError("the plan did not open");
        QApplication::processEvents();
        Paint(window);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        // How many variants the comparison evaluated to show them.
        state.counters["evaluated"] = static_cast<double>(variants->model()->EvaluatedCount());
        planner.OpenPlan(empty);
        QApplication::processEvents();
    }
}

void BM_OpenTwentyThousandVariants(benchmark::State& state) { OpenWithTheWindowOpen(state, "twenty_thousand.zplan"); }
BENCHMARK(BM_OpenTwentyThousandVariants)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenAsManyVariantsAsAPlanHolds(benchmark::State& state) { OpenWithTheWindowOpen(state, "most.zplan"); }
BENCHMARK(BM_OpenAsManyVariantsAsAPlanHolds)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenANameOf200000Characters(benchmark::State& state) { OpenWithTheWindowOpen(state, "long_name.zplan"); }
BENCHMARK(BM_OpenANameOf200000Characters)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenTenThousandVariantsAndASweep(benchmark::State& state) { OpenWithTheWindowOpen(state, "with_sweep.zplan"); }
BENCHMARK(BM_OpenTenThousandVariantsAndASweep)->UseManualTime()->Unit(benchmark::kMillisecond);

// The window made and first shown on a plan of twenty thousand variants.
void BM_ShowTheWindowOnTwentyThousandVariants(benchmark::State& state) {
    const QString path = ThePlans().Path("twenty_thousand.zplan");
    for ([[maybe_unused]] auto _ : state) {
        auto planner = std::make_unique<planner::MainWindow>();
        planner->show();
        if (!planner->OpenPlan(path)) state.SkipWithError("the plan did not open");
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        planner->ShowVariants();
        QApplication::processEvents();
        Paint(planner->variantsWindow());
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_ShowTheWindowOnTwentyThousandVariants)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
