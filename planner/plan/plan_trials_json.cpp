// The variants and the sweep of a version 2 plan, read and written.
#include <QJsonArray>

#include <cmath>
#include <string>

#include "planner/plan/plan_json.h"

namespace planner::plan_json {

namespace {

const QString kVariantsKey = QStringLiteral("variants");
const QString kSweepKey = QStringLiteral("sweep");

struct ConditionWord {
    ConditionKind kind;
    const char* word;
};
constexpr ConditionWord kConditionWords[] = {
    {ConditionKind::AtLeast, "atLeast"},
    {ConditionKind::AtMost, "atMost"},
    {ConditionKind::WithinLoanLimit, "withinLoanLimit"},
};

// Why the sweep a plan keeps makes no values, in the words of a refusal;
// the window's form says it in sentences of advice (SweepProblemText).
QString ProblemReason(SweepProblem problem) {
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
    if (!(number >= 0 && number <= most) || number != std::floor(number)) return std::nullopt;
    return static_cast<std::size_t>(number);
}

struct VariantRead {
    std::optional<Variant> variant;
    QString reason;
};

VariantRead ReadVariant(const QJsonValue& value, std::size_t number) {
    const QString whose = QStringLiteral(" варианта %1").arg(number);
    auto refuse = [](const QString& reason) { return VariantRead{std::nullopt, reason}; };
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
    if (const QString reason = NotUtf8Reason(name, QStringLiteral("\"name\"") + whose); !reason.isEmpty()) {
        return refuse(reason);
    }
    const BoxesRead boxes = ReadBoxes(object.value(QLatin1String("boxes")), whose);
    if (!boxes.boxes) return refuse(boxes.reason);
    if (const QString reason = NotUtf8Reason(*boxes.boxes, whose); !reason.isEmpty()) return refuse(reason);
    return {Variant{name.toStdString(), BoxTextsOf(*boxes.boxes)}, {}};
}

struct SweepRead {
    std::optional<SweepSettings> sweep;
    QString reason;
};

SweepRead ReadCondition(const QJsonValue& value, SweepSettings settings) {
    auto refuse = [](const QString& reason) { return SweepRead{std::nullopt, reason}; };
    const QString where = QStringLiteral("в \"condition\" ряда значений");
    if (!value.isObject()) return refuse(QStringLiteral("\"condition\" ряда значений не объект JSON"));
    const QJsonObject object = value.toObject();
    const QString kind = object.value(QLatin1String("kind")).toString();
    const auto word = std::find_if(std::begin(kConditionWords), std::end(kConditionWords),
                                   [&kind](const ConditionWord& w) { return kind == QLatin1String(w.word); });
    if (word == std::end(kConditionWords)) {
        return refuse(
            QStringLiteral("%1 нет условия \"kind\": \"atLeast\", \"atMost\" или \"withinLoanLimit\"").arg(where));
    }
    settings.condition.kind = word->kind;
    if (word->kind == ConditionKind::WithinLoanLimit) {
        if (const QString key = UnknownKey(object, {"kind"}); !key.isEmpty()) {
            return refuse(QStringLiteral("неизвестный ключ %1 %2").arg(Quoted(key), where));
        }
        return {settings, {}};
    }
    if (const QString key = UnknownKey(object, {"kind", "figure", "bound"}); !key.isEmpty()) {
        return refuse(QStringLiteral("неизвестный ключ %1 %2").arg(Quoted(key), where));
    }
    const std::optional<Figure> figure = FigureOfKey(object.value(QLatin1String("figure")).toString());
    if (!figure) return refuse(QStringLiteral("\"figure\" %1 не строка отчёта").arg(where));
    if (!object.value(QLatin1String("bound")).isDouble()) {
        return refuse(QStringLiteral("\"bound\" %1 не число").arg(where));
    }
    settings.condition.figure = *figure;
    settings.condition.bound = object.value(QLatin1String("bound")).toDouble();
    return {settings, {}};
}

SweepRead ReadSweep(const QJsonValue& value, std::size_t variants) {
    auto refuse = [](const QString& reason) { return SweepRead{std::nullopt, reason}; };
    if (!value.isObject()) return refuse(QStringLiteral("\"sweep\" не объект JSON"));
    const QJsonObject object = value.toObject();
    if (const QString key =
            UnknownKey(object, {"box", "first", "last", "step", "count", "variant", "condition", "charted"});
        !key.isEmpty()) {
        return refuse(QStringLiteral("неизвестный ключ %1 в \"sweep\"").arg(Quoted(key)));
    }
    SweepSettings settings;
    SweepRequest& request = settings.request;
    const std::optional<Box> box = BoxOfKey(object.value(QLatin1String("box")).toString());
    if (!box) return refuse(QStringLiteral("\"box\" в \"sweep\" не поле от \"Text1\" до \"Text27\""));
    request.box = *box;
    for (const auto& [key, number] : {std::pair{"first", &request.first}, std::pair{"last", &request.last}}) {
        if (!object.value(QLatin1String(key)).isDouble()) {
            return refuse(QStringLiteral("\"%1\" в \"sweep\" не число").arg(QLatin1String(key)));
        }
        *number = object.value(QLatin1String(key)).toDouble();
    }
    const bool step = object.contains(QLatin1String("step"));
    if (step == object.contains(QLatin1String("count"))) {
        return refuse(QStringLiteral("в \"sweep\" нужен либо \"step\", либо \"count\""));
    }
    if (step) {
        if (!object.value(QLatin1String("step")).isDouble()) {
            return refuse(QStringLiteral("\"step\" в \"sweep\" не число"));
        }
        request.step = object.value(QLatin1String("step")).toDouble();
    } else {
        const std::optional<std::size_t> count =
            WholeNumber(object.value(QLatin1String("count")), static_cast<double>(kMaxSweepValues));
        if (!count) {
            return refuse(QStringLiteral("\"count\" в \"sweep\" не целое число от 1 до %1").arg(kMaxSweepValues));
        }
        request.spacing = SweepSpacing::Count;
        request.count = *count;
    }
    if (const SweepProblem problem = PlanSweep(request).problem; problem != SweepProblem::None) {
        return refuse(QStringLiteral("ряд значений в \"sweep\" не составить: %1").arg(ProblemReason(problem)));
    }
    // Where the plan keeps no variant, the sweep takes the plan's own boxes.
    // Left out, the variant is the first and the charted line the net
    // profit, as the window first offers them.
    const std::optional<std::size_t> variant =
        object.contains(QLatin1String("variant"))
            ? WholeNumber(object.value(QLatin1String("variant")),
                          static_cast<double>(std::max<std::size_t>(variants, 1) - 1))
            : std::optional<std::size_t>(0);
    if (!variant) {
        return refuse(variants == 0
                          ? QStringLiteral("\"variant\" в \"sweep\" не 0, а вариантов в плане нет")
                          : QStringLiteral("\"variant\" в \"sweep\" не номер варианта от 0 до %1").arg(variants - 1));
    }
    settings.variant = *variant;
    const std::optional<Figure> charted = object.contains(QLatin1String("charted"))
                                              ? FigureOfKey(object.value(QLatin1String("charted")).toString())
                                              : std::optional<Figure>(SweepSettings{}.charted);
    if (!charted) return refuse(QStringLiteral("\"charted\" в \"sweep\" не строка отчёта"));
    settings.charted = *charted;
    if (!object.contains(QLatin1String("condition"))) return {settings, {}};
    return ReadCondition(object.value(QLatin1String("condition")), settings);
}

}  // namespace

TrialsRead ReadTrials(const QJsonObject& plan) {
    auto refuse = [](const QString& reason) { return TrialsRead{std::nullopt, reason}; };
    PlanTrials trials;
    if (plan.contains(kVariantsKey)) {
        if (!plan.value(kVariantsKey).isArray()) return refuse(QStringLiteral("\"variants\" не массив JSON"));
        const QJsonArray variants = plan.value(kVariantsKey).toArray();
        trials.variants.reserve(static_cast<std::size_t>(variants.size()));
        for (qsizetype i = 0; i < variants.size(); ++i) {
            VariantRead variant = ReadVariant(variants.at(i), static_cast<std::size_t>(i) + 1);
            if (!variant.variant) return refuse(variant.reason);
            trials.variants.push_back(std::move(*variant.variant));
        }
    }
    if (plan.contains(kSweepKey)) {
        const SweepRead sweep = ReadSweep(plan.value(kSweepKey), trials.variants.size());
        if (!sweep.sweep) return refuse(sweep.reason);
        trials.sweep = sweep.sweep;
    }
    return {trials, {}};
}

void AppendTrials(QByteArray& json, const PlanTrials& trials) {
    if (!trials.variants.empty()) {
        json += ",\n    \"variants\": [";
        for (std::size_t i = 0; i < trials.variants.size(); ++i) {
            const Variant& variant = trials.variants[i];
            json += i == 0 ? "\n        {\n            \"name\": " : ",\n        {\n            \"name\": ";
            AppendString(json, FromUtf8(variant.name));
            json += ",\n            \"boxes\": ";
            AppendBoxes(json, PlanBoxesOf(variant.boxes), 16);
            json += "\n        }";
        }
        json += "\n    ]";
    }
    if (!trials.sweep) return;
    const SweepSettings& sweep = *trials.sweep;
    const SweepRequest& request = sweep.request;
    auto key = [&json](const char* name) { json += QByteArray(",\n        \"") + name + "\": "; };
    json += ",\n    \"sweep\": {\n        \"box\": ";
    AppendString(json, BoxKey(static_cast<int>(request.box)));
    key("first");
    AppendNumber(json, request.first);
    key("last");
    AppendNumber(json, request.last);
    if (request.spacing == SweepSpacing::Step) {
        key("step");
        AppendNumber(json, request.step);
    } else {
        key("count");
        json += QByteArray::number(static_cast<qulonglong>(request.count));
    }
    key("variant");
    json += QByteArray::number(static_cast<qulonglong>(sweep.variant));
    const auto word = std::find_if(std::begin(kConditionWords), std::end(kConditionWords),
                                   [&sweep](const ConditionWord& w) { return w.kind == sweep.condition.kind; });
    if (word != std::end(kConditionWords)) {
        key("condition");
        json += "{\"kind\": ";
        AppendString(json, QLatin1String(word->word));
        if (word->kind != ConditionKind::WithinLoanLimit) {
            json += ", \"figure\": ";
            AppendString(json, FigureKey(sweep.condition.figure));
            json += ", \"bound\": ";
            AppendNumber(json, sweep.condition.bound);
        }
        json += '}';
    }
    key("charted");
    AppendString(json, FigureKey(sweep.charted));
    json += "\n    }";
}

}  // namespace planner::plan_json
