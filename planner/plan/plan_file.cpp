#include "planner/plan/plan_file.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>
#include <QSet>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "common/disk/disk.h"
#include "common/text/disk_text.h"
#include "common/text/shown_text.h"
#include "planner/plan/plan_json.h"

namespace planner {

using plan_json::Quoted;

namespace {

const QString kFormatKey = QStringLiteral("format");
const QString kVersionKey = QStringLiteral("version");
const QString kBoxesKey = QStringLiteral("boxes");

PlanFileRead Refuse(const QString& fileName, const QString& reason) {
    PlanFileRead refused;
    refused.refusal = QStringLiteral("Не удалось открыть план «%1»: %2.").arg(common::ShownFileName(fileName), reason);
    return refused;
}

// "UTF-16" or "UTF-32" for a text in either, with or without a byte order
// mark, else empty. JSON begins with a character of ASCII, so without a mark
// its zero bytes tell the width and the order.
QString WideEncoding(const QByteArray& bytes) {
    auto at = [&bytes](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0x100; };
    if ((at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF) ||
        (at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0)) {
        return QStringLiteral("UTF-32");
    }
    if ((at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0xFF && at(1) == 0xFE)) return QStringLiteral("UTF-16");
    if ((at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) != 0 && at(3) < 0x80) ||
        (at(0) != 0 && at(0) < 0x80 && at(1) == 0 && at(2) == 0 && at(3) == 0)) {
        return QStringLiteral("UTF-32");
    }
    if ((at(0) == 0 && at(1) != 0 && at(1) < 0x80) || (at(0) != 0 && at(0) < 0x80 && at(1) == 0)) {
        return QStringLiteral("UTF-16");
    }
    return {};
}

// A version number as the message names it: 2, 1.5, 1e+300.
QString VersionName(double number) {
    // Only a number in range is converted: beyond it the conversion is undefined.
    if (std::abs(number) < 1e15 && number == static_cast<double>(static_cast<qint64>(number))) {
        return QString::number(static_cast<qint64>(number));
    }
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

QString ParseErrorName(QJsonParseError::ParseError error) {
    switch (error) {
        case QJsonParseError::UnterminatedObject: return QStringLiteral("объект не закрыт");
        case QJsonParseError::MissingNameSeparator: return QStringLiteral("нет двоеточия после ключа");
        case QJsonParseError::UnterminatedArray: return QStringLiteral("массив не закрыт");
        case QJsonParseError::MissingValueSeparator: return QStringLiteral("нет запятой между значениями");
        case QJsonParseError::IllegalValue: return QStringLiteral("недопустимое значение");
        case QJsonParseError::TerminationByNumber: return QStringLiteral("текст оборвался на числе");
        case QJsonParseError::IllegalNumber: return QStringLiteral("недопустимое число");
        case QJsonParseError::IllegalEscapeSequence: return QStringLiteral("недопустимая escape-последовательность");
        case QJsonParseError::IllegalUTF8String: return QStringLiteral("текст не в UTF-8");
        case QJsonParseError::UnterminatedString: return QStringLiteral("строка не закрыта");
        case QJsonParseError::MissingObject: return QStringLiteral("ожидался объект");
        case QJsonParseError::DeepNesting: return QStringLiteral("слишком глубокая вложенность");
        case QJsonParseError::DocumentTooLarge: return QStringLiteral("документ слишком велик");
        case QJsonParseError::GarbageAtEnd: return QStringLiteral("лишний текст после конца");
        case QJsonParseError::NoError: break;
    }
    return QStringLiteral("ошибка разбора");
}

// "строка 3, символ 7": where the parser stopped, at or just past the
// fault, counting characters, not bytes, within the line.
QString Where(const QByteArray& bytes, qsizetype offset) {
    offset = std::clamp<qsizetype>(offset, 0, bytes.size());
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80) {  // not a continuation byte of UTF-8
            ++column;
        }
    }
    return QStringLiteral("строка %1, символ %2").arg(line).arg(column);
}

// "16 МиБ": the limit as the messages name it.
QString LimitName() { return QStringLiteral("%1 МиБ").arg(kMaxPlanBytes / (qint64{1024} * 1024)); }

// A key found twice in one object: the key, the objects and arrays it
// stands in from the top («"variants" → 2 → "boxes"»), and the offset of
// its second time.
struct DuplicateKey {
    QString key;
    QStringList path;
    qsizetype offset = 0;
};

// What a walk over JSON that QJsonDocument read without an error finds:
// the first key that stands twice in one object, compared as the texts the
// keys stand for (so "variants" and "variant\u0073" are one key), and
// where a string holds U+FEFF as raw UTF-8. QJsonDocument keeps the last of
// two keys without a word, and another reader might keep the first; and it
// drops a U+FEFF that begins a string, taking it for a byte order mark.
// The document is known to be well formed.
struct JsonScan {
    std::optional<DuplicateKey> duplicate;
    std::vector<qsizetype> byteOrderMarks;  // the offsets of their first bytes
};

JsonScan ScanJson(const QByteArray& json) {
    struct Open {
        bool object = false;
        QSet<QString> keys;   // of an object, so far
        QString name;         // how the path names the value that opened it
        qsizetype items = 0;  // of an array, so far
    };
    JsonScan scan;
    std::vector<Open> open;
    bool keyNext = false;  // the next string in the object is a key
    QString lastKey;       // the last key read, whose value may open something
    const auto countItem = [&open] {
        if (!open.empty() && !open.back().object) ++open.back().items;
    };
    const char* const data = json.constData();
    const qsizetype size = json.size();
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        switch (c) {
            case '{':
            case '[': {
                countItem();
                QString name;
                if (!open.empty())
                    name = open.back().object ? plan_json::Quoted(lastKey) : QString::number(open.back().items);
                open.push_back(Open{c == '{', {}, name, 0});
                keyNext = c == '{';
                break;
            }
            case '}':
            case ']':
                open.pop_back();
                keyNext = false;
                break;
            case ',': keyNext = !open.empty() && open.back().object; break;
            case ':': break;
            case '"': {
                const qsizetype start = i;
                // The key's text: runs of UTF-8 and the escapes between them.
                QString text;
                qsizetype run = i + 1;
                for (++i; i < size && data[i] != '"'; ++i) {
                    if (data[i] == '\xEF' && i + 2 < size && data[i + 1] == '\xBB' && data[i + 2] == '\xBF') {
                        scan.byteOrderMarks.push_back(i);
                    }
                    if (data[i] != '\\') continue;
                    if (keyNext) text += plan_json::FromUtf8(QByteArrayView(data + run, i - run));
                    const char escaped = data[++i];
                    if (escaped == 'u') {
                        unsigned unit = 0;
                        std::from_chars(data + i + 1, data + i + 5, unit, 16);
                        if (keyNext) text += QChar(static_cast<char16_t>(unit));
                        i += 4;
                    } else if (keyNext) {
                        constexpr std::string_view kFrom = "bfnrt", kTo = "\b\f\n\r\t";
                        const std::size_t at = kFrom.find(escaped);
                        text += QLatin1Char(at == std::string_view::npos ? escaped : kTo[at]);
                    }
                    run = i + 1;
                }
                if (!keyNext) {
                    countItem();
                    break;
                }
                text += plan_json::FromUtf8(QByteArrayView(data + run, i - run));
                keyNext = false;
                if (!scan.duplicate && open.back().keys.contains(text)) {
                    DuplicateKey found{text, {}, start};
                    for (std::size_t k = 1; k < open.size(); ++k) found.path << open[k].name;
                    scan.duplicate = found;
                }
                open.back().keys.insert(text);
                lastKey = text;
                break;
            }
            default:
                if (isSpace(c)) break;
                // A number, true, false or null.
                countItem();
                while (i + 1 < size && data[i + 1] != ',' && data[i + 1] != ']' && data[i + 1] != '}' &&
                       !isSpace(data[i + 1])) {
                    ++i;
                }
                break;
        }
    }
    return scan;
}

// The JSON with each U+FEFF at the offsets written as its escape, which
// QJsonDocument reads as the character wherever it stands.
QByteArray WithEscapedMarks(const QByteArray& json, const std::vector<qsizetype>& marks) {
    QByteArray escaped;
    escaped.reserve(json.size() + static_cast<qsizetype>(marks.size()) * 3);
    qsizetype from = 0;
    for (const qsizetype mark : marks) {
        escaped += QByteArrayView(json).sliced(from, mark - from);
        escaped += "\\ufeff";
        from = mark + 3;
    }
    escaped += QByteArrayView(json).sliced(from);
    return escaped;
}

// The least a plan's written form takes for its variants and its periods,
// whatever they hold: what an empty variant or period adds to it.
qsizetype LeastWrittenBytes(qsizetype variants, qsizetype periods) {
    static const qsizetype none = FormatPlanFile({}).size();
    static const auto added = [](const PlanTrials& one, const PlanTrials& two, const Season& oneSeason,
                                 const Season& twoSeason) {
        return FormatPlanFile({}, two, twoSeason).size() - FormatPlanFile({}, one, oneSeason).size();
    };
    static const qsizetype variant = added({{Variant{}}, {}}, {{Variant{}, Variant{}}, {}}, {}, {});
    static const qsizetype period = added({}, {}, {{ClosedPeriod{}}, {}}, {{ClosedPeriod{}, ClosedPeriod{}}, {}});
    return none + variants * variant + periods * period;
}

QString UnsavedReason(qsizetype written, bool least) {
    return QStringLiteral(
               "такой план не сохранить: записанный заново, он занял бы %1%2 байт, а план бывает не больше %3 байт "
               "(%4)")
        .arg(least ? QStringLiteral("не меньше ") : QString())
        .arg(written)
        .arg(kMaxPlanBytes)
        .arg(LimitName());
}

}  // namespace

PlanFileRead ParsePlanFile(const QByteArray& bytes, const QString& fileName) {
    if (bytes.size() > kMaxPlanBytes) return Refuse(fileName, QStringLiteral("файл больше %1").arg(LimitName()));
    if (const QString wide = WideEncoding(bytes); !wide.isEmpty()) {
        return Refuse(fileName, QStringLiteral("план в %1, а нужен UTF-8").arg(wide));
    }

    // Editors on some systems begin UTF-8 with a byte order mark; JSON
    // readers may pass over it, and this one does.
    const QByteArray json = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    if (json.trimmed().isEmpty()) return Refuse(fileName, QStringLiteral("файл пуст"));

    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        return Refuse(
            fileName,
            QStringLiteral("это не JSON: %1 (%2)").arg(ParseErrorName(error.error), Where(json, error.offset)));
    }
    const JsonScan scan = ScanJson(json);
    // A key twice says two things: refused before anything is read of it.
    if (const std::optional<DuplicateKey>& twice = scan.duplicate) {
        const QString where =
            twice->path.isEmpty() ? QString() : QStringLiteral(" в %1").arg(twice->path.join(QStringLiteral(" → ")));
        return Refuse(fileName, QStringLiteral("ключ %1 дважды%2 (второй раз: %3)")
                                    .arg(plan_json::Quoted(twice->key), where, Where(json, twice->offset)));
    }
    // Every U+FEFF of a string is kept: read again, escaped.
    if (!scan.byteOrderMarks.empty()) document = QJsonDocument::fromJson(WithEscapedMarks(json, scan.byteOrderMarks));
    const QJsonObject plan = document.object();
    if (!document.isObject() || plan.value(kFormatKey) != QJsonValue(QString::fromLatin1(kPlanFormat))) {
        return Refuse(fileName, QStringLiteral("это файл другого формата, нет \"format\": \"%1\"").arg(kPlanFormat));
    }
    const QJsonValue version = plan.value(kVersionKey);
    if (!version.isDouble()) {
        return Refuse(fileName, QStringLiteral("нет номера версии \"version\": %1").arg(kPlanVersion));
    }
    const double number = version.toDouble();
    if (number != kPlanVersion && number != kTrialsPlanVersion && number != kSeasonPlanVersion) {
        return Refuse(fileName, QStringLiteral("план версии %1, а эта программа читает версии %2, %3 и %4")
                                    .arg(VersionName(number))
                                    .arg(kPlanVersion)
                                    .arg(kTrialsPlanVersion)
                                    .arg(kSeasonPlanVersion));
    }
    const bool trialsKept = number >= kTrialsPlanVersion;
    const bool seasonKept = number >= kSeasonPlanVersion;
    for (auto it = plan.begin(); it != plan.end(); ++it) {
        const bool trialsKey = it.key() == QLatin1String("variants") || it.key() == QLatin1String("sweep") ||
                               it.key() == QLatin1String("grid");
        const bool seasonKey = it.key() == QLatin1String("actual") || it.key() == QLatin1String("periods");
        if (it.key() != kFormatKey && it.key() != kVersionKey && it.key() != kBoxesKey && !(trialsKept && trialsKey) &&
            !(seasonKept && seasonKey)) {
            return Refuse(fileName, QStringLiteral("неизвестный ключ %1").arg(Quoted(it.key())));
        }
    }
    if (!plan.contains(kBoxesKey)) return Refuse(fileName, QStringLiteral("нет ключа \"boxes\""));
    // Many variants or periods would not be written again within the limit
    // whatever they hold: refused before they are read.
    const qsizetype variants = trialsKept ? plan.value(QLatin1String("variants")).toArray().size() : 0;
    const qsizetype periods = seasonKept ? plan.value(QLatin1String("periods")).toArray().size() : 0;
    if (const qsizetype least = LeastWrittenBytes(variants, periods); least > kMaxPlanBytes) {
        return Refuse(fileName, UnsavedReason(least, true));
    }
    const plan_json::BoxesRead boxes = plan_json::ReadBoxes(plan.value(kBoxesKey), QString());
    if (!boxes.boxes) return Refuse(fileName, boxes.reason);
    PlanFileRead read;
    read.boxes = boxes.boxes;
    if (trialsKept) {
        plan_json::TrialsRead trials = plan_json::ReadTrials(plan);
        if (!trials.trials) return Refuse(fileName, trials.reason);
        read.trials = std::move(*trials.trials);
    }
    if (seasonKept) {
        plan_json::SeasonRead season = plan_json::ReadSeason(plan);
        if (!season.season) return Refuse(fileName, season.reason);
        read.season = std::move(*season.season);
    }
    // Every plan that opens can be saved as it is.
    if (const qsizetype written = FormatPlanFile(*read.boxes, read.trials, read.season).size();
        written > kMaxPlanBytes) {
        return Refuse(fileName, UnsavedReason(written, false));
    }
    return read;
}

BoxTexts BoxTextsOf(const PlanBoxes& boxes) {
    BoxTexts texts{};
    for (int n = 1; n <= kBoxCount; ++n) texts[static_cast<std::size_t>(n)] = boxes[n].toStdString();
    return texts;
}

PlanBoxes PlanBoxesOf(const BoxTexts& texts) {
    PlanBoxes boxes;
    for (int n = 1; n <= kBoxCount; ++n) boxes[n] = plan_json::FromUtf8(texts[static_cast<std::size_t>(n)]);
    return boxes;
}

PlanFileRead ReadPlanFile(const QString& path) {
    common::FileRead file = common::ReadRegularFile(common::DiskName(path), kMaxPlanBytes);
    if (!file.bytes) return Refuse(path, common::ReadFailure(file.fault));
    PlanFileRead plan = ParsePlanFile(QByteArray::fromStdString(*file.bytes), path);
    plan.stamp = std::move(file.stamp);
    return plan;
}

QByteArray FormatPlanFile(const PlanBoxes& boxes, const PlanTrials& trials, const Season& season) {
    // QJsonObject would order the keys as text, Text10 before Text2; the
    // document is written here in number order.
    qsizetype size = 1024 + static_cast<qsizetype>(trials.variants.size() + season.periods.size() * 3) * 1024;
    for (const QString& text : boxes) size += text.size() + 8;
    QByteArray json;
    json.reserve(size);
    json += "{\n    \"format\": ";
    plan_json::AppendString(json, QString::fromLatin1(kPlanFormat));
    // A plan that keeps nothing but its boxes, or no season, stays a plan
    // earlier builds read.
    const int version = season.Kept() ? kSeasonPlanVersion : trials.Kept() ? kTrialsPlanVersion : kPlanVersion;
    json += ",\n    \"version\": " + QByteArray::number(version) + ",\n    \"boxes\": ";
    plan_json::AppendBoxes(json, boxes, 8);
    plan_json::AppendTrials(json, trials);
    plan_json::AppendSeason(json, season);
    json += "\n}\n";
    return json;
}

PlanToWrite WrittenPlan(const PlanBoxes& boxes, const PlanTrials& trials, const Season& season) {
    PlanToWrite plan{FormatPlanFile(boxes, trials, season), {}};
    if (plan.bytes.size() > kMaxPlanBytes) {
        plan.refusal = QStringLiteral("план занял бы %1 байт, а открываются планы не больше %2 байт (%3)")
                           .arg(plan.bytes.size())
                           .arg(kMaxPlanBytes)
                           .arg(LimitName());
        return plan;
    }
    const PlanFileRead back = ParsePlanFile(plan.bytes, QStringLiteral("plan"));
    if (!back.boxes || *back.boxes != boxes || back.trials != trials || back.season != season) {
        plan.refusal = QStringLiteral("записанный план не читается таким же");
    }
    return plan;
}

PlanFileSave SavePlanFile(const QString& path, const PlanBoxes& boxes, const PlanTrials& trials, const Season& season) {
    auto refuse = [&path](const QString& reason) {
        return PlanFileSave{
            QStringLiteral("Не удалось сохранить план «%1»: %2.").arg(common::ShownFileName(path), reason), {}};
    };
    // Nothing is written that would not open again.
    const PlanToWrite plan = WrittenPlan(boxes, trials, season);
    if (!plan.refusal.isEmpty()) return refuse(plan.refusal);
    common::FileReplaced replaced =
        common::ReplaceFile(common::DiskName(path), std::string_view(plan.bytes.constData(), plan.bytes.size()));
    if (replaced.fault.failed()) return refuse(common::ReplaceFailure(replaced));
    return {QString(), std::move(replaced.stamp)};
}

QString WithPlanSuffix(const QString& name) {
    if (!QFileInfo(name).suffix().isEmpty()) return name;
    return name + QLatin1Char('.') + QString::fromLatin1(kPlanSuffix);
}

}  // namespace planner
