// The pieces of a plan file's JSON that the boxes, the variants and the
// sweep share: how a text is written, how the boxes are written and read,
// and the keys that name boxes and figures. Only for the plan file's own
// reader and writer.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planner/plan/plan_file.h"
#include "planner/season/season.h"

namespace planner::plan_json {

// "Text7", as a plan names the box.
QString BoxKey(int number);
// The number of the box a key names as BoxKey writes it, or nothing.
std::optional<Box> BoxOfKey(const QString& key);
// "Label49", as a plan names a figure.
QString FigureKey(Figure figure);
// The figure a key names, where it is one a sweep shows, or nothing.
std::optional<Figure> FigureOfKey(const QString& key);

// A key as a message quotes it: cut after 40 characters, control
// characters escaped, so that a key another tool wrote prints no escape
// sequence to a terminal.
QString Quoted(const QString& key);

// A text the plan keeps as UTF-8, as Unicode text: a U+FEFF that begins it
// stays, where QString::fromUtf8 would drop it as a byte order mark.
QString FromUtf8(QByteArrayView text);

// Why a text that the plan keeps as UTF-8 (a variant's name and boxes, a
// closed period's boxes and figures) cannot be kept exactly: «"name"
// варианта 2 держит одиночный суррогат \uD800, которого нет в UTF-8»
// (`what` names it); empty where it can. A lone surrogate, which JSON
// writes as an escape, has no UTF-8: it would come back as another
// character, so the plan is refused instead of changed without a word.
QString NotUtf8Reason(const QString& text, const QString& what);
// The same of the first box that cannot be kept: «"Text3" варианта 2 …»;
// `whose` as ReadBoxes takes it.
QString NotUtf8Reason(const PlanBoxes& boxes, const QString& whose);

// The text as a JSON string that reads back to exactly that text.
void AppendString(QByteArray& json, const QString& text);
// A number as JSON, the shortest text that reads back to the same double.
void AppendNumber(QByteArray& json, double number);
// The 27 boxes as an object in number order, each key on a line of its
// own indented by `indent` spaces, the closing brace by four fewer.
void AppendBoxes(QByteArray& json, const PlanBoxes& boxes, int indent);

// The boxes of a "boxes" object. `whose` ends the messages: empty for the
// plan's own boxes, « варианта 2» for a variant's.
struct BoxesRead {
    std::optional<PlanBoxes> boxes;
    QString reason;  // why not
};
BoxesRead ReadBoxes(const QJsonValue& value, const QString& whose);

// One part of a plan as its file holds it (a variant, a closed period, a
// sweep's condition), or why not.
template <class Part>
struct PartRead {
    std::optional<Part> part;
    QString reason;  // why not
};

// The list under `key` of the plan, each item read by `read` given the item
// and its number from 1, into `parts`: the reason the list or its first
// refused item is refused, or empty. A plan without the key has no parts.
template <class Part>
QString ReadParts(const QJsonObject& plan, const QString& key,
                  PartRead<Part> (*read)(const QJsonValue& value, std::size_t number), std::vector<Part>& parts) {
    if (!plan.contains(key)) return {};
    if (!plan.value(key).isArray()) return QStringLiteral("%1 не массив JSON").arg(Quoted(key));
    const QJsonArray items = plan.value(key).toArray();
    parts.reserve(static_cast<std::size_t>(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        PartRead<Part> item = read(items.at(i), static_cast<std::size_t>(i) + 1);
        if (!item.part) return item.reason;
        parts.push_back(std::move(*item.part));
    }
    return {};
}

// What a version 2 plan keeps besides its boxes, under its keys "variants",
// "sweep" and "grid" (plan_trials_json.cpp):
//
//   "variants": [{"name": "Вариант 1", "boxes": {"Text1": "6", …}}, …],
//   "sweep": {"box": "Text4", "first": 0, "last": 1000, "step": 25,
//             "variant": 0, "condition": {"kind": "withinLoanLimit"},
//             "charted": "Label49"},
//   "grid": {"rows": {"box": "Text4", "first": 0, "last": 1000, "step": 100},
//            "columns": {"box": "Text3", "first": 10, "last": 100, "count": 10},
//            "variant": 0, "condition": {…}, "shown": "Label49"}
//
// "count" stands for "step" where the values are spread evenly; the
// condition is "atLeast" or "atMost" a "bound" of a "figure", or
// "withinLoanLimit", and left out where there is none. Left out, "variant"
// is 0 and "charted" and "shown" the net profit. The table's two boxes are
// never the same, nor its cells more than kMaxGridCells.
struct TrialsRead {
    std::optional<PlanTrials> trials;
    QString reason;  // why not
};
TrialsRead ReadTrials(const QJsonObject& plan);
// After the plan's boxes: ",\n" and the keys, without the closing brace.
void AppendTrials(QByteArray& json, const PlanTrials& trials);

// What a version 3 plan keeps of its season, under its keys "actual" and
// "periods" (plan_season_json.cpp):
//
//   "actual": {"Label21": "15032,79", …},
//   "periods": [{"boxes": {"Text1": "6", …},
//                "report": {"Label9": "32500", …, "Label109": "222"},
//                "loanLimitExceeded": false,
//                "actual": {"Label21": "29000"},
//                "fromActual": ["Text16"]}, …]
//
// The open period's actual figures and each closed period's, keyed by the
// label of their report line ("Label109" for «РИФ»), each as typed; a
// closed period's report as it was shown, "." its decimal point; the boxes
// of the next period that were carried from an actual figure. Each key may
// be left out where it holds nothing.
struct SeasonRead {
    std::optional<Season> season;
    QString reason;  // why not
};
SeasonRead ReadSeason(const QJsonObject& plan);
void AppendSeason(QByteArray& json, const Season& season);

}  // namespace planner::plan_json
