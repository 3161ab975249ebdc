// The plan reader on any bytes: every input is a plan or a refusal that
// names the file and a reason, never both and never neither. A plan is
// written again and read back to the same 27 texts, so the writer's
// escaping is fuzzed by whatever texts the reader lets in.
#include <QByteArray>
#include <QString>

#include <cstdint>

#include "fuzz/outcome.h"
#include "planner/text/plan_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString name = QStringLiteral("fuzz.zplan");
    static const QString refusalStart = QStringLiteral("Не удалось открыть план «fuzz.zplan»: ");
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const planner::PlanFileRead read = planner::ParsePlanFile(bytes, name);
    if (!read.boxes) {
        if (!read.refusal.startsWith(refusalStart) || read.refusal.size() <= refusalStart.size() + 1 ||
            !read.refusal.endsWith(QLatin1Char('.'))) {
            fuzz::Finding("a refusal that does not name the file and a reason: " + read.refusal.toStdString());
        }
        return 0;
    }
    if (!read.refusal.isEmpty()) fuzz::Finding("a plan that comes with a refusal");
    if (bytes.size() > planner::kMaxPlanBytes) fuzz::Finding("a plan larger than the limit");

    const planner::PlanFileRead again = planner::ParsePlanFile(planner::FormatPlanFile(*read.boxes), name);
    if (!again.boxes) fuzz::Finding("a plan written again is refused: " + again.refusal.toStdString());
    for (int n = 1; n <= planner::kBoxCount; ++n) {
        if ((*again.boxes)[n] != (*read.boxes)[n])
            fuzz::Finding("Text" + std::to_string(n) + " changed on the way back");
    }
    return 0;
}
