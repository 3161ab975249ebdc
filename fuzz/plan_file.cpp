// The plan reader and writer on any bytes.
//
// Read: every input is a plan or a refusal that names the file and a
// reason, never both and never neither.
//
// Written: whatever the program writes, it reads back. A plan that was
// read, with its variants and sweep (version 2) and its season (version 3:
// the closed periods with their boxes, reports, warnings, facts and the
// boxes carried from them, and the open period's facts), and 27 texts made
// of the input itself (so that texts the reader never lets in, lone
// surrogates and long runs of control characters among them, reach the
// writer too), both as the open period's boxes and as a closed period's
// boxes and report, are given to WrittenPlan, the check a save makes
// before it touches the disk: either it gives bytes of at most the
// reader's limit that read back to the same 27 texts, variants, sweep and
// season, or it refuses, and then only because the written form is over
// the limit, with both sizes named. Inputs up to a little over 1 MiB
// (campaign.sh sets -max_len) reach plans near the limit, where
// indentation and escapes make the written form larger than the file read.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <string>

#include "fuzz/outcome.h"
#include "planner/plan/plan_file.h"
#include "planner/season/carry.h"
#include "planner/trial/trial_tables.h"

namespace {

void CheckWritten(const planner::PlanBoxes& boxes, const planner::PlanTrials& trials, const planner::Season& season,
                  const char* whose) {
    const planner::PlanToWrite written = planner::WrittenPlan(boxes, trials, season);
    const QByteArray formatted = planner::FormatPlanFile(boxes, trials, season);
    if (!written.refusal.isEmpty()) {
        const QString expected = QStringLiteral("план занял бы %1 байт, а открываются планы не больше %2 байт (1 МиБ)")
                                     .arg(formatted.size())
                                     .arg(planner::kMaxPlanBytes);
        if (formatted.size() <= planner::kMaxPlanBytes || written.refusal != expected) {
            fuzz::Finding(std::string(whose) + ": a plan not written: " + written.refusal.toStdString());
        }
        return;
    }
    if (written.bytes != formatted) fuzz::Finding(std::string(whose) + ": other bytes than the format's");
    if (written.bytes.size() > planner::kMaxPlanBytes) fuzz::Finding(std::string(whose) + ": written over the limit");
    const planner::PlanFileRead again = planner::ParsePlanFile(written.bytes, QStringLiteral("fuzz.zplan"));
    if (!again.boxes) {
        fuzz::Finding(std::string(whose) + ": a written plan is refused: " + again.refusal.toStdString());
    }
    if (!(again.trials == trials)) fuzz::Finding(std::string(whose) + ": the variants or the sweep changed");
    if (!(again.season == season)) fuzz::Finding(std::string(whose) + ": the season changed");
    const int version = again.season.Kept() ? planner::kSeasonPlanVersion
                        : trials.Kept()     ? planner::kTrialsPlanVersion
                                            : planner::kPlanVersion;
    if (!written.bytes.contains("\"version\": " + QByteArray::number(version) + ",")) {
        fuzz::Finding(std::string(whose) + ": not written as the lowest version that holds it");
    }
    for (int n = 1; n <= planner::kBoxCount; ++n) {
        if ((*again.boxes)[n] != boxes[n]) {
            fuzz::Finding(std::string(whose) + ": Text" + std::to_string(n) + " changed on the way back");
        }
    }
}

// 27 texts of the input: the first byte chooses UTF-8 (even) or UTF-16
// units of two bytes (odd), the second the separator between texts.
planner::PlanBoxes TextsOf(const QByteArray& bytes) {
    planner::PlanBoxes boxes;
    if (bytes.size() < 2) return boxes;
    const bool wide = (static_cast<unsigned char>(bytes[0]) & 1) != 0;
    QString all;
    QChar separator;
    if (wide) {
        const QByteArray units = bytes.mid(1);
        for (qsizetype i = 0; i + 1 < units.size(); i += 2) {
            all += QChar(static_cast<char16_t>(static_cast<unsigned char>(units[i]) |
                                               static_cast<unsigned char>(units[i + 1]) << 8));
        }
        if (all.isEmpty()) return boxes;
        separator = all[0];
        all.remove(0, 1);
    } else {
        separator = QChar(static_cast<unsigned char>(bytes[1]));
        all = QString::fromUtf8(bytes.mid(2));
    }
    const QStringList texts = all.split(separator);
    for (int n = 1; n <= planner::kBoxCount && n <= texts.size(); ++n) {
        boxes[static_cast<std::size_t>(n)] = n < planner::kBoxCount ? texts[n - 1] : texts.mid(n - 1).join(separator);
    }
    return boxes;
}

// A season of one closed period made of the texts: its boxes, its report
// (the texts again, a figure each, as a file of another tool may hold any
// text there), the warning and the boxes carried from facts chosen by the
// input's first byte. Its facts stay empty: the reader takes only numbers
// there, and a save checks that.
planner::Season SeasonOf(const planner::PlanBoxes& texts, const QByteArray& bytes) {
    planner::Season season;
    if (bytes.isEmpty()) return season;
    const auto bits = static_cast<unsigned char>(bytes[0]);
    planner::ClosedPeriod& period = season.periods.emplace_back();
    period.boxes = planner::BoxTextsOf(texts);
    const std::span<const planner::Figure> figures = planner::SweepFigures();
    for (std::size_t i = 0; i < figures.size(); ++i) {
        period.report[common::Slot(figures[i])] = texts[1 + i % planner::kBoxCount].toStdString();
    }
    period.loanLimitExceeded = (bits & 2) != 0;
    std::size_t rule = 0;
    for (const planner::CarryRule& carried : planner::kCarryRules) {
        if (carried.kind == planner::CarryRule::Kind::Figure && ((bits >> (2 + rule++ % 6)) & 1) != 0) {
            period.fromActual.set(common::Slot(carried.box));
        }
    }
    return season;
}

}  // namespace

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
    } else {
        if (!read.refusal.isEmpty()) fuzz::Finding("a plan that comes with a refusal");
        if (bytes.size() > planner::kMaxPlanBytes) fuzz::Finding("a plan larger than the limit");
        CheckWritten(*read.boxes, read.trials, read.season, "a plan read");
    }
    const planner::PlanBoxes texts = TextsOf(bytes);
    CheckWritten(texts, {}, {}, "texts of the input");
    CheckWritten({}, {}, SeasonOf(texts, bytes), "a closed period of texts of the input");
    return 0;
}
