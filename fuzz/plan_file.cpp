// The plan reader and writer on any bytes.
//
// Read: every input is a plan or a refusal that names the file and a
// reason, never both and never neither.
//
// Written: whatever the program writes, it reads back, as the lowest
// version that holds it, and every plan that opens saves back to the same
// texts. The texts of a plan that was read, with its variants, sweep and
// season, and 27 texts made of the input itself (so that texts the reader
// never lets in, lone surrogates and long runs of control characters among
// them, reach the writer too), as the open period's boxes and as a closed
// period's boxes and report, are given to WrittenPlan, the check a save makes before it touches the disk. A plan
// read is always written (the reader refuses one whose written form would
// be over the limit), and its bytes read back to the same plan; the input's
// texts are either written within the limit and read back to the same 27
// texts, or refused only because the written form is over the limit, with
// both sizes named.
//
// Opened: a plan read holds each text exactly as the file says it, as
// QJsonDocument reads the file (where the file holds no U+FEFF as raw
// UTF-8, which QJsonDocument drops at the start of a string and the reader
// keeps): the variants' names and boxes and the closed periods' boxes and
// report, which the plan keeps as UTF-8, included.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringDecoder>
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
                  bool opened, const char* whose) {
    const planner::PlanToWrite written = planner::WrittenPlan(boxes, trials, season);
    const QByteArray formatted = planner::FormatPlanFile(boxes, trials, season);
    if (!written.refusal.isEmpty()) {
        const QString expected = QStringLiteral("план занял бы %1 байт, а открываются планы не больше %2 байт (16 МиБ)")
                                     .arg(formatted.size())
                                     .arg(planner::kMaxPlanBytes);
        if (opened)
            fuzz::Finding(std::string(whose) + ": a plan that opened is not written: " + written.refusal.toStdString());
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

// A text the plan keeps as UTF-8, as text, a U+FEFF at its start included.
QString Text(const std::string& utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8));
}

// Each text of a plan read against the file's, as QJsonDocument reads them.
void CheckTexts(const QByteArray& bytes, const planner::PlanFileRead& read) {
    const QByteArray json = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    if (json.contains("\xEF\xBB\xBF")) return;
    const QJsonObject plan = QJsonDocument::fromJson(json).object();
    const auto boxKey = [](int n) { return QStringLiteral("Text%1").arg(n); };
    const auto figureKey = [](std::size_t slot) { return QStringLiteral("Label%1").arg(slot); };
    const QJsonObject boxes = plan.value(QStringLiteral("boxes")).toObject();
    for (int n = 1; n <= planner::kBoxCount; ++n) {
        if ((*read.boxes)[n] != boxes.value(boxKey(n)).toString()) fuzz::Finding("a box of the plan read otherwise");
    }
    const QJsonArray variants = plan.value(QStringLiteral("variants")).toArray();
    for (std::size_t v = 0; v < read.trials.variants.size(); ++v) {
        const QJsonObject variant = variants.at(static_cast<qsizetype>(v)).toObject();
        if (Text(read.trials.variants[v].name) != variant.value(QStringLiteral("name")).toString())
            fuzz::Finding("a variant's name read otherwise");
        const QJsonObject kept = variant.value(QStringLiteral("boxes")).toObject();
        for (int n = 1; n <= planner::kBoxCount; ++n) {
            if (Text(read.trials.variants[v].boxes[static_cast<std::size_t>(n)]) != kept.value(boxKey(n)).toString())
                fuzz::Finding("a variant's box read otherwise");
        }
    }
    const QJsonArray periods = plan.value(QStringLiteral("periods")).toArray();
    for (std::size_t p = 0; p < read.season.periods.size(); ++p) {
        const planner::ClosedPeriod& period = read.season.periods[p];
        const QJsonObject kept = periods.at(static_cast<qsizetype>(p)).toObject();
        const QJsonObject keptBoxes = kept.value(QStringLiteral("boxes")).toObject();
        for (int n = 1; n <= planner::kBoxCount; ++n) {
            if (Text(period.boxes[static_cast<std::size_t>(n)]) != keptBoxes.value(boxKey(n)).toString())
                fuzz::Finding("a period's box read otherwise");
        }
        const QJsonObject report = kept.value(QStringLiteral("report")).toObject();
        for (std::size_t slot = 1; slot < period.report.size(); ++slot) {
            if (Text(period.report[slot]) != report.value(figureKey(slot)).toString())
                fuzz::Finding("a period's report read otherwise");
        }
    }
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
        CheckTexts(bytes, read);
        CheckWritten(*read.boxes, read.trials, read.season, true, "a plan read");
    }
    const planner::PlanBoxes texts = TextsOf(bytes);
    CheckWritten(texts, {}, {}, false, "texts of the input");
    CheckWritten({}, {}, SeasonOf(texts, bytes), false, "a closed period of texts of the input");
    return 0;
}
