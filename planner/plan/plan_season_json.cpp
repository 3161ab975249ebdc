// The season of a version 3 plan, read and written.
#include <QJsonArray>

#include <algorithm>
#include <string>
#include <tuple>

#include "common/text/decimal_separator.h"
#include "planner/plan/plan_json.h"
#include "planner/season/carry.h"
#include "planner/trial/trial_tables.h"

namespace planner::plan_json {

namespace {

// Turns the open period's actual figures and the list of closed periods into plan JSON and back.
// Reading goes from ReadSeason through ReadParts to ReadPeriod, with ReadFigures checking an
// object of figure texts; the first fault ends the reading, and its reason travels up unchanged in
// place of a season. Writing runs through AppendSeason, which appends to JSON already begun, and
// AppendFigures. The two directions must stay in step: a key the writer adds has to be one the
// reader knows, or the plan it wrote would be refused.
const QString kActualKey = QStringLiteral("actual");
const QString kPeriodsKey = QStringLiteral("periods");

// A "report" or "actual" object: figure keys and texts; an actual figure
// must be a number as the player types one.
PartRead<FigureTexts> ReadFigures(const QJsonValue& value, const QString& key, const QString& where, bool numbers) {
    auto refuse = [](const QString& reason) { return PartRead<FigureTexts>{std::nullopt, reason}; };
    if (!value.isObject()) return refuse(QStringLiteral("%1%2 не объект JSON").arg(Quoted(key), where));
    const QJsonObject object = value.toObject();
    // Starts with the texts empty, so a figure the object doesn't name stays empty, just as
    // AppendFigures leaves empty ones out.
    FigureTexts figures{};
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::optional<Figure> figure = FigureOfKey(it.key());
        if (!figure) {
            return refuse(QStringLiteral("неизвестный ключ %1 в %2%3").arg(Quoted(it.key()), Quoted(key), where));
        }
        if (!it.value().isString()) {
            return refuse(QStringLiteral("значение %1 в %2%3 не строка").arg(Quoted(it.key()), Quoted(key), where));
        }
        const QString shown = it.value().toString();
        const QString what = QStringLiteral("%1 в %2%3").arg(Quoted(it.key()), Quoted(key), where);
        // Checked before toStdString, which would quietly put a replacement character where a lone
        // surrogate stood.
        if (const QString reason = NotUtf8Reason(shown, what); !reason.isEmpty()) return refuse(reason);
        std::string text = shown.toStdString();
        // An empty text is let through even where numbers are asked for, since it means no figure.
        // Any other must be one ReadActual can read, yet it is kept as typed, not as the number.
        if (numbers && !text.empty() && !ReadActual(text, common::DecimalSeparator())) {
            return refuse(QStringLiteral("значение %1 в %2%3 не число").arg(Quoted(it.key()), Quoted(key), where));
        }
        figures[common::Slot(*figure)] = std::move(text);
    }
    return {figures, {}};
}

PartRead<ClosedPeriod> ReadPeriod(const QJsonValue& value, std::size_t number) {
    auto refuse = [](const QString& reason) { return PartRead<ClosedPeriod>{std::nullopt, reason}; };
    // Begins with a space because it is set straight after a quoted key: a bad report in the
    // second period reads «"report" периода 2 не объект JSON».
    const QString where = QStringLiteral(" периода %1").arg(number);
    if (!value.isObject()) return refuse(QStringLiteral("период %1 в \"periods\" не объект JSON").arg(number));
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString& key = it.key();
        if (key != QLatin1String("boxes") && key != QLatin1String("report") &&
            key != QLatin1String("loanLimitExceeded") && key != QLatin1String("actual") &&
            key != QLatin1String("fromActual")) {
            return refuse(QStringLiteral("неизвестный ключ %1%2").arg(Quoted(key), where));
        }
    }
    // Boxes are the one key a period must have; the others may be left out and then keep what
    // ClosedPeriod starts with.
    if (!object.contains(QLatin1String("boxes"))) {
        return refuse(QStringLiteral("у периода %1 нет ключа \"boxes\"").arg(number));
    }
    ClosedPeriod period;
    const BoxesRead boxes = ReadBoxes(object.value(QLatin1String("boxes")), where);
    if (!boxes.boxes) return refuse(boxes.reason);
    if (const QString reason = NotUtf8Reason(*boxes.boxes, where); !reason.isEmpty()) return refuse(reason);
    period.boxes = BoxTextsOf(*boxes.boxes);
    // Pointers to the two fields let one loop fill both. Only the actual figures are checked as
    // numbers; the report's texts are taken as they were shown.
    for (const auto& [key, figures, numbers] :
         {std::tuple{"report", &period.report, false}, std::tuple{"actual", &period.actual, true}}) {
        if (!object.contains(QLatin1String(key))) continue;
        PartRead<FigureTexts> read = ReadFigures(object.value(QLatin1String(key)), QLatin1String(key), where, numbers);
        if (!read.part) return refuse(read.reason);
        *figures = std::move(*read.part);
    }
    if (object.contains(QLatin1String("loanLimitExceeded"))) {
        const QJsonValue exceeded = object.value(QLatin1String("loanLimitExceeded"));
        if (!exceeded.isBool()) return refuse(QStringLiteral("\"loanLimitExceeded\"%1 не true и не false").arg(where));
        period.loanLimitExceeded = exceeded.toBool();
    }
    if (object.contains(QLatin1String("fromActual"))) {
        const QJsonValue list = object.value(QLatin1String("fromActual"));
        if (!list.isArray()) return refuse(QStringLiteral("\"fromActual\"%1 не массив JSON").arg(where));
        for (const QJsonValue item : list.toArray()) {
            const std::optional<Box> box = BoxOfKey(item.toString());
            // A box counts as carried only if a rule of kind Figure fills it, so a valid box key
            // is not enough by itself.
            const bool carried =
                box && std::any_of(kCarryRules.begin(), kCarryRules.end(), [&box](const CarryRule& rule) {
                    return rule.box == *box && rule.kind == CarryRule::Kind::Figure;
                });
            if (!item.isString() || !carried) {
                return refuse(QStringLiteral("в \"fromActual\"%1 не поле, переносимое из отчёта: %2")
                                  .arg(where, item.isString() ? Quoted(item.toString()) : QStringLiteral("не строка")));
            }
            // A box listed twice sets the same bit again, so repeats are accepted and make no
            // difference.
            period.fromActual.set(common::Slot(*box));
        }
    }
    return {period, {}};
}

// Goes through SweepFigures rather than the slots, so the keys come in that list's order. With an
// indent of four spaces, a key stands eight spaces in and the closing brace four; with no text to
// write the result is {} on the same line.
void AppendFigures(QByteArray& json, const FigureTexts& figures, const QByteArray& indent) {
    json += '{';
    bool first = true;
    for (const Figure figure : SweepFigures()) {
        const std::string& text = figures[common::Slot(figure)];
        if (text.empty()) continue;
        json += first ? "\n" : ",\n";
        first = false;
        json += indent + "    ";
        AppendString(json, FigureKey(figure));
        json += ": ";
        AppendString(json, FromUtf8(text));
    }
    if (!first) json += '\n' + indent;
    json += '}';
}

}  // namespace

SeasonRead ReadSeason(const QJsonObject& plan) {
    auto refuse = [](const QString& reason) { return SeasonRead{std::nullopt, reason}; };
    Season season;
    if (plan.contains(kActualKey)) {
        PartRead<FigureTexts> actual =
            ReadFigures(plan.value(kActualKey), kActualKey, QStringLiteral(" открытого периода"), true);
        if (!actual.part) return refuse(actual.reason);
        season.actual = std::move(*actual.part);
    }
    if (const QString reason = ReadParts(plan, kPeriodsKey, ReadPeriod, season.periods); !reason.isEmpty()) {
        return refuse(reason);
    }
    return {season, {}};
}

// The leading comma relies on the caller having written a member already. A season without figures
// or periods adds nothing, so no comma is left dangling.
void AppendSeason(QByteArray& json, const Season& season) {
    if (AnyFigure(season.actual)) {
        json += ",\n    \"actual\": ";
        AppendFigures(json, season.actual, "    ");
    }
    if (season.periods.empty()) return;
    json += ",\n    \"periods\": [";
    for (std::size_t i = 0; i < season.periods.size(); ++i) {
        const ClosedPeriod& period = season.periods[i];
        json += i == 0 ? "\n        {\n            \"boxes\": " : ",\n        {\n            \"boxes\": ";
        AppendBoxes(json, PlanBoxesOf(period.boxes), 16);
        json += ",\n            \"report\": ";
        // Written even when empty, as {}, which ReadFigures takes back as no figures.
        AppendFigures(json, period.report, "            ");
        json += ",\n            \"loanLimitExceeded\": ";
        json += period.loanLimitExceeded ? "true" : "false";
        json += ",\n            \"actual\": ";
        AppendFigures(json, period.actual, "            ");
        json += ",\n            \"fromActual\": [";
        bool first = true;
        // Walks the rules rather than the bits, so the list has the order of kCarryRules whatever
        // order it was read in.
        for (const CarryRule& rule : kCarryRules) {
            if (!period.fromActual.test(common::Slot(rule.box))) continue;
            if (!first) json += ", ";
            first = false;
            AppendString(json, BoxKey(Number(rule.box)));
        }
        json += "]\n        }";
    }
    json += "\n    ]";
}

}  // namespace planner::plan_json
