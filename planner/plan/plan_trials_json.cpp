// The variants and the sweep of a version 2 plan, read and written.
#include <QJsonArray>

#include <cmath>
#include <string>

#include "planner/plan/plan_json.h"
#include "planner/season/projection.h"

namespace planner::plan_json {

namespace {

// Turns a plan's variants, its sweep and its two-box table into JSON and back. ReadTrials reads
// the variants first, since the sweep and the table each pick one by index. A sweep and a table
// share their parsing: ReadRequest takes a box with its values, ReadChoices the variant, figure,
// periods and condition. Readers of parts hand back a value or a reason, and the first reason
// stops the whole reading. AppendTrials mirrors this with AppendRequest and AppendChoices, so a
// key changed on one side has to be changed on the other.
const QString kVariantsKey = QStringLiteral("variants");
const QString kSweepKey = QStringLiteral("sweep");
const QString kGridKey = QStringLiteral("grid");

// Pairs a condition's kind with its word in the file, so that ReadCondition and AppendCondition
// look it up in the same table from opposite ends.
struct ConditionWord {
    ConditionKind kind;
    const char* word;
};
// A kind without an entry here can be neither read nor written: ReadCondition refuses its word and
// AppendCondition leaves the condition out.
constexpr ConditionWord kConditionWords[] = {
    {ConditionKind::AtLeast, "atLeast"},
    {ConditionKind::AtMost, "atMost"},
    {ConditionKind::WithinLoanLimit, "withinLoanLimit"},
};

// Why the sweep a plan keeps makes no values, in the words of a refusal;
// the window's form says it in sentences of advice (SweepProblemText).
QString ProblemReason(SweepProblem problem) {
    // Has no default, so a compiler that warns about unhandled enumerators can point out a problem
    // added without words. None leaves the switch for the empty text; ReadRequest doesn't ask for
    // it.
    switch (problem) {
        case SweepProblem::None: break;
        case SweepProblem::NoSuchBox: return QStringLiteral("нет такого поля");
        case SweepProblem::NotFinite: return QStringLiteral("значения или шаг не конечны");
        case SweepProblem::ZeroStep: return QStringLiteral("шаг равен нулю");
        case SweepProblem::StepAwayFromLast: return QStringLiteral("шаг ведёт в другую сторону от последнего значения");
        case SweepProblem::StepTooFine: return QStringLiteral("шаг слишком мал для таких значений");
        case SweepProblem::CountBelowOne: return QStringLiteral("нет ни одного значения");
        case SweepProblem::CountOfOneSpan: return QStringLiteral("одно значение между разными первым и последним");
        case SweepProblem::TooManyValues: return QStringLiteral("больше %1 значений").arg(kMaxSweepValues);
    }
    return {};
}

// The keys an object may have; the first one not among them, or empty.
QString UnknownKey(const QJsonObject& object, std::initializer_list<const char*> known) {
    // Stops at the first key outside the list, so a refusal names one key even when several are
    // unknown. Only names are compared here; missing keys and wrong types are left to the caller.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::none_of(known.begin(), known.end(),
                         [&it](const char* key) { return it.key() == QLatin1String(key); })) {
            return it.key();
        }
    }
    return {};
}

// A whole number from 0 to most that a JSON value holds, or nothing.
std::optional<std::size_t> WholeNumber(const QJsonValue& value, double most) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // The range is tested before the cast, because casting a double that size_t can't hold is
    // undefined. Written as a negated test, it turns away NaN as well. With a limit of 10, 3
    // passes, 2.5 fails against its floor of 2, and 11 fails the range. Zero passes, so a caller
    // that needs at least 1 has to see to that itself.
    if (!(number >= 0 && number <= most) || number != std::floor(number)) return std::nullopt;
    return static_cast<std::size_t>(number);
}

PartRead<Variant> ReadVariant(const QJsonValue& value, std::size_t number) {
    // Numbered from 1 for the messages, whereas the "variant" key of a sweep or a table counts
    // from 0: «варианта 2» is the one such a key calls 1.
    const QString whose = QStringLiteral(" варианта %1").arg(number);
    auto refuse = [](const QString& reason) { return PartRead<Variant>{std::nullopt, reason}; };
    if (!value.isObject()) return refuse(QStringLiteral("вариант %1 не объект JSON").arg(number));
    const QJsonObject object = value.toObject();
    if (const QString key = UnknownKey(object, {"name", "boxes"}); !key.isEmpty()) {
        return refuse(QStringLiteral("неизвестный ключ %1%2").arg(Quoted(key), whose));
    }
    for (const char* key : {"name", "boxes"}) {
        if (!object.contains(QLatin1String(key))) {
            return refuse(QStringLiteral("у варианта %1 нет ключа \"%2\"").arg(number).arg(QLatin1String(key)));
        }
    }
    if (!object.value(QLatin1String("name")).isString()) {
        return refuse(QStringLiteral("имя варианта %1 не строка").arg(number));
    }
    const QString name = object.value(QLatin1String("name")).toString();
    // Has to come before toStdString below, which can't carry a lone surrogate into UTF-8 and
    // would change the name.
    if (const QString reason = NotUtf8Reason(name, QStringLiteral("\"name\"") + whose); !reason.isEmpty()) {
        return refuse(reason);
    }
    const BoxesRead boxes = ReadBoxes(object.value(QLatin1String("boxes")), whose);
    if (!boxes.boxes) return refuse(boxes.reason);
    if (const QString reason = NotUtf8Reason(*boxes.boxes, whose); !reason.isEmpty()) return refuse(reason);
    return {Variant{name.toStdString(), BoxTextsOf(*boxes.boxes)}, {}};
}

// The condition of a sweep or a table, `where` saying whose in a refusal
// («в "condition" ряда значений»).
PartRead<Condition> ReadCondition(const QJsonValue& value, const QString& where) {
    auto refuse = [](const QString& reason) { return PartRead<Condition>{std::nullopt, reason}; };
    if (!value.isObject()) return refuse(QStringLiteral("\"condition\" %1 не объект JSON").arg(where));
    const QString in = QStringLiteral("в \"condition\" %1").arg(where);
    const QJsonObject object = value.toObject();
    // A missing or non-string kind gives an empty string here, which matches no word and so ends
    // in the same refusal as an unknown one.
    const QString kind = object.value(QLatin1String("kind")).toString();
    const auto word = std::find_if(std::begin(kConditionWords), std::end(kConditionWords),
                                   [&kind](const ConditionWord& w) { return kind == QLatin1String(w.word); });
    if (word == std::end(kConditionWords)) {
        return refuse(
            QStringLiteral("%1 нет условия \"kind\": \"atLeast\", \"atMost\" или \"withinLoanLimit\"").arg(in));
    }
    Condition condition;
    condition.kind = word->kind;
    // The loan limit has nothing to set, so a "figure" or "bound" beside it is refused as unknown
    // instead of being ignored.
    if (word->kind == ConditionKind::WithinLoanLimit) {
        if (const QString key = UnknownKey(object, {"kind"}); !key.isEmpty()) {
            return refuse(QStringLiteral("неизвестный ключ %1 %2").arg(Quoted(key), in));
        }
        return {condition, {}};
    }
    if (const QString key = UnknownKey(object, {"kind", "figure", "bound"}); !key.isEmpty()) {
        return refuse(QStringLiteral("неизвестный ключ %1 %2").arg(Quoted(key), in));
    }
    const std::optional<Figure> figure = FigureOfKey(object.value(QLatin1String("figure")).toString());
    if (!figure) return refuse(QStringLiteral("\"figure\" %1 не строка отчёта").arg(in));
    if (!object.value(QLatin1String("bound")).isDouble()) {
        return refuse(QStringLiteral("\"bound\" %1 не число").arg(in));
    }
    condition.figure = *figure;
    condition.bound = object.value(QLatin1String("bound")).toDouble();
    return {condition, {}};
}

// A box and its values, as a sweep's and each of a table's boxes are kept;
// `where` names the object in a refusal («"sweep"»). The object's other
// keys are its owner's to check.
PartRead<SweepRequest> ReadRequest(const QJsonObject& object, const QString& where) {
    auto refuse = [](const QString& reason) { return PartRead<SweepRequest>{std::nullopt, reason}; };
    SweepRequest request;
    const std::optional<Box> box = BoxOfKey(object.value(QLatin1String("box")).toString());
    if (!box) return refuse(QStringLiteral("\"box\" в %1 не поле от \"Text1\" до \"Text27\"").arg(where));
    request.box = *box;
    for (const auto& [key, number] : {std::pair{"first", &request.first}, std::pair{"last", &request.last}}) {
        if (!object.value(QLatin1String(key)).isDouble()) {
            return refuse(QStringLiteral("\"%1\" в %2 не число").arg(QLatin1String(key), where));
        }
        *number = object.value(QLatin1String(key)).toDouble();
    }
    const bool step = object.contains(QLatin1String("step"));
    // Equal answers mean both keys or neither, and both cases are refused: exactly one has to say
    // how the values are spaced.
    if (step == object.contains(QLatin1String("count"))) {
        return refuse(QStringLiteral("в %1 нужен либо \"step\", либо \"count\"").arg(where));
    }
    if (step) {
        if (!object.value(QLatin1String("step")).isDouble()) {
            return refuse(QStringLiteral("\"step\" в %1 не число").arg(where));
        }
        request.step = object.value(QLatin1String("step")).toDouble();
    } else {
        // The limit is the most values a sweep may have. A count of 0 passes WholeNumber and is
        // left to PlanSweep below, whose problems include CountBelowOne.
        const std::optional<std::size_t> count =
            WholeNumber(object.value(QLatin1String("count")), static_cast<double>(kMaxSweepValues));
        if (!count) {
            return refuse(QStringLiteral("\"count\" в %1 не целое число от 1 до %2").arg(where).arg(kMaxSweepValues));
        }
        // Only a count changes the spacing; a step leaves what SweepRequest starts with, so that
        // starting value has to be Step for AppendRequest to write the step back.
        request.spacing = SweepSpacing::Count;
        request.count = *count;
    }
    // A trial run of the planning: only the problem is looked at and the rest is thrown away, so
    // that a kept sweep that can't be laid out is refused on reading.
    if (const SweepProblem problem = PlanSweep(request).problem; problem != SweepProblem::None) {
        return refuse(QStringLiteral("ряд значений в %1 не составить: %2").arg(where, ProblemReason(problem)));
    }
    return {request, {}};
}

// The variant the other boxes come from: where the plan keeps no variant,
// the plan's own boxes. Left out, the first.
PartRead<std::size_t> ReadVariantNumber(const QJsonObject& object, std::size_t variants, const QString& where) {
    // The max keeps the limit from wrapping round when there are no variants: max(0, 1) - 1 is 0,
    // so just 0 is accepted and stands for the plan's own boxes. With 3 variants the limit is 2,
    // the last index.
    const std::optional<std::size_t> variant =
        object.contains(QLatin1String("variant"))
            ? WholeNumber(object.value(QLatin1String("variant")),
                          static_cast<double>(std::max<std::size_t>(variants, 1) - 1))
            : std::optional<std::size_t>(0);
    if (variant) return {variant, {}};
    return {std::nullopt,
            variants == 0
                ? QStringLiteral("\"variant\" в %1 не 0, а вариантов в плане нет").arg(where)
                : QStringLiteral("\"variant\" в %1 не номер варианта от 0 до %2").arg(where).arg(variants - 1)};
}

// How many periods out a sweep or a table looks; left out, the open period
// itself (1), as plans kept before the key was written mean.
PartRead<std::size_t> ReadPeriods(const QJsonObject& object, const QString& where) {
    if (!object.contains(QLatin1String("periods"))) return {std::size_t{1}, {}};
    const std::optional<std::size_t> periods =
        WholeNumber(object.value(QLatin1String("periods")), static_cast<double>(kMaxProjectedPeriods));
    // WholeNumber lets 0 through, so the lower end is checked here; 0 and a number above
    // kMaxProjectedPeriods end in the same refusal.
    if (periods && *periods >= 1) return {periods, {}};
    return {std::nullopt,
            QStringLiteral("\"periods\" в %1 не целое число от 1 до %2").arg(where).arg(kMaxProjectedPeriods)};
}

// A figure under the key, or `otherwise` where the key is left out.
PartRead<Figure> ReadFigure(const QJsonObject& object, const char* key, Figure otherwise, const QString& where) {
    // A key that is there but names no figure is refused; the fallback covers only a key left out.
    if (!object.contains(QLatin1String(key))) return {otherwise, {}};
    const std::optional<Figure> figure = FigureOfKey(object.value(QLatin1String(key)).toString());
    if (figure) return {figure, {}};
    return {std::nullopt, QStringLiteral("\"%1\" в %2 не строка отчёта").arg(QLatin1String(key), where)};
}

// What a sweep and a table keep alike after their values, in this order:
// the variant the other boxes come from, the figure under figureKey (left
// out, the one `figure` holds already), how many periods out, and the
// condition, whose refusals name conditionOf («ряда значений»). The reason
// the first of them is refused, or empty.
QString ReadChoices(const QJsonObject& object, std::size_t variants, const QString& where, const char* figureKey,
                    Figure& figure, const QString& conditionOf, TrialChoices& choices) {
    // Results go into choices and figure as they are read, so after a refusal they may be half
    // filled; both callers then drop their settings.
    const PartRead<std::size_t> variant = ReadVariantNumber(object, variants, where);
    if (!variant.part) return variant.reason;
    choices.variant = *variant.part;
    // The figure goes in as the fallback and comes out as the result, so the caller's settings
    // decide what a left-out key means.
    const PartRead<Figure> figureRead = ReadFigure(object, figureKey, figure, where);
    if (!figureRead.part) return figureRead.reason;
    figure = *figureRead.part;
    const PartRead<std::size_t> periods = ReadPeriods(object, where);
    if (!periods.part) return periods.reason;
    choices.periods = *periods.part;
    if (!object.contains(QLatin1String("condition"))) return {};
    const PartRead<Condition> condition = ReadCondition(object.value(QLatin1String("condition")), conditionOf);
    if (!condition.part) return condition.reason;
    choices.condition = *condition.part;
    return {};
}

PartRead<SweepSettings> ReadSweep(const QJsonValue& value, std::size_t variants) {
    auto refuse = [](const QString& reason) { return PartRead<SweepSettings>{std::nullopt, reason}; };
    if (!value.isObject()) return refuse(QStringLiteral("\"sweep\" не объект JSON"));
    const QJsonObject object = value.toObject();
    if (const QString key =
            UnknownKey(object, {"box", "first", "last", "step", "count", "variant", "condition", "charted", "periods"});
        !key.isEmpty()) {
        return refuse(QStringLiteral("неизвестный ключ %1 в \"sweep\"").arg(Quoted(key)));
    }
    const QString where = QStringLiteral("\"sweep\"");
    SweepSettings settings;
    const PartRead<SweepRequest> request = ReadRequest(object, where);
    if (!request.part) return refuse(request.reason);
    settings.request = *request.part;
    // Left out, the variant is the first and the charted line the net
    // profit, as the window first offers them.
    if (const QString reason = ReadChoices(object, variants, where, "charted", settings.charted,
                                           QStringLiteral("ряда значений"), settings);
        !reason.isEmpty()) {
        return refuse(reason);
    }
    return {settings, {}};
}

PartRead<GridSettings> ReadGrid(const QJsonValue& value, std::size_t variants) {
    auto refuse = [](const QString& reason) { return PartRead<GridSettings>{std::nullopt, reason}; };
    if (!value.isObject()) return refuse(QStringLiteral("\"grid\" не объект JSON"));
    const QJsonObject object = value.toObject();
    if (const QString key = UnknownKey(object, {"rows", "columns", "variant", "condition", "shown", "periods"});
        !key.isEmpty()) {
        return refuse(QStringLiteral("неизвестный ключ %1 в \"grid\"").arg(Quoted(key)));
    }
    GridSettings settings;
    // Each axis is an object of its own with the keys of a sweep's values, so both go through
    // ReadRequest; kept points at the half of the request being filled.
    for (const auto& [key, kept] :
         {std::pair{"rows", &settings.request.rows}, std::pair{"columns", &settings.request.columns}}) {
        const QString where = QStringLiteral("\"%1\" таблицы \"grid\"").arg(QLatin1String(key));
        if (!object.contains(QLatin1String(key))) {
            return refuse(QStringLiteral("в \"grid\" нет ключа \"%1\"").arg(QLatin1String(key)));
        }
        if (!object.value(QLatin1String(key)).isObject()) return refuse(QStringLiteral("%1 не объект JSON").arg(where));
        const QJsonObject box = object.value(QLatin1String(key)).toObject();
        // An axis holds just a box and its values. "variant", "condition" and the like belong to
        // the table as a whole and are unknown in here.
        if (const QString unknown = UnknownKey(box, {"box", "first", "last", "step", "count"}); !unknown.isEmpty()) {
            return refuse(QStringLiteral("неизвестный ключ %1 в %2").arg(Quoted(unknown), where));
        }
        const PartRead<SweepRequest> request = ReadRequest(box, where);
        if (!request.part) return refuse(request.reason);
        *kept = *request.part;
    }
    // Has to wait until both axes are read, since these two problems concern the pair: each axis
    // can be fine by itself while both name one box or multiply to more than kMaxGridCells.
    const GridPlanning planning = PlanGrid(settings.request);
    if (planning.problem == GridProblem::SameBox) {
        return refuse(QStringLiteral("в \"grid\" одно поле и в строках, и в столбцах"));
    }
    if (planning.problem == GridProblem::TooManyCells) {
        return refuse(QStringLiteral("в \"grid\" больше %1 клеток").arg(kMaxGridCells));
    }
    if (const QString reason = ReadChoices(object, variants, QStringLiteral("\"grid\""), "shown", settings.shown,
                                           QStringLiteral("таблицы двух полей"), settings);
        !reason.isEmpty()) {
        return refuse(reason);
    }
    return {settings, {}};
}

// A box and its values, each key on a line of its own at the indent given.
void AppendRequest(QByteArray& json, const SweepRequest& request, const QByteArray& indent) {
    // Puts the comma in front of a key rather than after a value, so the last value needs no
    // special treatment. The first key goes without it because the caller has just opened the
    // brace; the caller also closes it.
    auto key = [&](const char* name, bool first = false) {
        json += (first ? QByteArray("\n") : QByteArray(",\n")) + indent + '"' + name + "\": ";
    };
    key("box", true);
    AppendString(json, BoxKey(static_cast<int>(request.box)));
    key("first");
    AppendNumber(json, request.first);
    key("last");
    AppendNumber(json, request.last);
    // Writes one of the two keys and never both, since ReadRequest refuses an object with both or
    // with neither.
    if (request.spacing == SweepSpacing::Step) {
        key("step");
        AppendNumber(json, request.step);
    } else {
        key("count");
        json += QByteArray::number(static_cast<qulonglong>(request.count));
    }
}

void AppendCondition(QByteArray& json, const Condition& condition) {
    const auto word = std::find_if(std::begin(kConditionWords), std::end(kConditionWords),
                                   [&condition](const ConditionWord& w) { return w.kind == condition.kind; });
    if (word == std::end(kConditionWords)) return;
    json += ",\n        \"condition\": {\"kind\": ";
    AppendString(json, QLatin1String(word->word));
    // ReadCondition refuses these two keys beside withinLoanLimit. For the other kinds the object
    // reads, say, {"kind": "atLeast", "figure": "Label49", "bound": 500}.
    if (word->kind != ConditionKind::WithinLoanLimit) {
        json += ", \"figure\": ";
        AppendString(json, FigureKey(condition.figure));
        json += ", \"bound\": ";
        AppendNumber(json, condition.bound);
    }
    json += '}';
}

// Written only further out than the open period, so that a plan whose
// sweep looks at the period itself reads as before in earlier builds.
void AppendPeriods(QByteArray& json, std::size_t periods) {
    // ReadPeriods gives 1 back for the missing key; 3 would be written as "periods": 3.
    if (periods == 1) return;
    json += ",\n        \"periods\": ";
    json += QByteArray::number(static_cast<qulonglong>(periods));
}

// What ReadChoices reads back, each key on a line of its own.
void AppendChoices(QByteArray& json, const TrialChoices& choices, const char* figureKey, Figure figure) {
    // The variant and the figure are written even when they equal the fallbacks, so their meaning
    // in the file doesn't hang on what a reader falls back to. The fixed eight spaces fit both
    // callers, whose objects open at four.
    json += ",\n        \"variant\": ";
    json += QByteArray::number(static_cast<qulonglong>(choices.variant));
    AppendCondition(json, choices.condition);
    json += QByteArray(",\n        \"") + figureKey + "\": ";
    AppendString(json, FigureKey(figure));
    AppendPeriods(json, choices.periods);
}

}  // namespace

TrialsRead ReadTrials(const QJsonObject& plan) {
    auto refuse = [](const QString& reason) { return TrialsRead{std::nullopt, reason}; };
    PlanTrials trials;
    if (const QString reason = ReadParts(plan, kVariantsKey, ReadVariant, trials.variants); !reason.isEmpty()) {
        return refuse(reason);
    }
    if (plan.contains(kSweepKey)) {
        const PartRead<SweepSettings> sweep = ReadSweep(plan.value(kSweepKey), trials.variants.size());
        if (!sweep.part) return refuse(sweep.reason);
        trials.sweep = sweep.part;
    }
    if (plan.contains(kGridKey)) {
        const PartRead<GridSettings> grid = ReadGrid(plan.value(kGridKey), trials.variants.size());
        if (!grid.part) return refuse(grid.reason);
        trials.grid = grid.part;
    }
    return {trials, {}};
}

// An empty list of variants is left out, key and all, and ReadParts takes a missing key as no
// parts. Each section starts with a comma, so the caller has to have written a member before.
void AppendTrials(QByteArray& json, const PlanTrials& trials) {
    if (!trials.variants.empty()) {
        json += ",\n    \"variants\": [";
        for (std::size_t i = 0; i < trials.variants.size(); ++i) {
            const Variant& variant = trials.variants[i];
            json += i == 0 ? "\n        {\n            \"name\": " : ",\n        {\n            \"name\": ";
            AppendString(json, FromUtf8(variant.name));
            json += ",\n            \"boxes\": ";
            // An indent of sixteen for the keys brings the closing brace that AppendBoxes writes
            // to twelve, in line with "boxes".
            AppendBoxes(json, PlanBoxesOf(variant.boxes), 16);
            json += "\n        }";
        }
        json += "\n    ]";
    }
    if (trials.sweep) {
        const SweepSettings& sweep = *trials.sweep;
        json += ",\n    \"sweep\": {";
        AppendRequest(json, sweep.request, "        ");
        AppendChoices(json, sweep, "charted", sweep.charted);
        json += "\n    }";
    }
    if (trials.grid) {
        const GridSettings& grid = *trials.grid;
        json += ",\n    \"grid\": {\n        \"rows\": {";
        // The axes sit one level deeper, at twelve, and their braces are closed here before
        // AppendChoices goes on at the table's own level.
        AppendRequest(json, grid.request.rows, "            ");
        json += "\n        },\n        \"columns\": {";
        AppendRequest(json, grid.request.columns, "            ");
        json += "\n        }";
        AppendChoices(json, grid, "shown", grid.shown);
        json += "\n    }";
    }
}

}  // namespace planner::plan_json
