#include "planner/command/request.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/text/decimal_separator.h"
#include "common/text/shown_text.h"
#include "planner/command/arguments.h"
#include "planner/command/printouts.h"
#include "planner/plan/plan_file.h"
#include "planner/season/projection.h"
#include "planner/text/captions.h"
#include "planner/text/report_text.h"
#include "planner/text/trial_text.h"
#include "planner/trial/typed_number.h"

namespace planner {

namespace {

constexpr common::OptionSpec kOptions[] = {
    {"report", "ПЛАН", "--report ПЛАН", "напечатать отчёт за период и примерный РИФ плана ПЛАН, без окна",
     "после --report нужен файл плана"},
    {"variants", "ПЛАН", "--variants ПЛАН", "напечатать варианты плана ПЛАН рядом, столбец на вариант, без окна",
     "после --variants нужен файл плана"},
    {"sweep", "ПОЛЕ=ОТ:ДО:ШАГ", "--sweep ПОЛЕ=ОТ:ДО:ШАГ ПЛАН",
     "напечатать отчёт и РИФ плана ПЛАН при каждом значении поля ПОЛЕ\n"
     "от ОТ до ДО с шагом ШАГ, строка на значение, без окна",
     "после --sweep нужны ряд ПОЛЕ=ОТ:ДО:ШАГ и файл плана"},
    {"next", "ПЛАН", "--next ПЛАН",
     "напечатать план следующего периода: этот период в истории, поля\n"
     "перенесены из отчёта или из фактических данных, без окна",
     "после --next нужен файл плана"},
    {"history", "ПЛАН", "--history ПЛАН", "напечатать периоды плана рядом: план, факт и отклонение, без окна",
     "после --history нужен файл плана"},
    {"project", "N", "--project N ПЛАН",
     "напечатать прогноз плана ПЛАН на N периодов (от 1 до 50) с теми же\n"
     "решениями, столбец на период, без окна",
     "после --project нужны число периодов N и файл плана"},
    {"chart", "ФАЙЛ", "--chart ФАЙЛ",
     "с --sweep: вместо таблицы сохранить график ряда в ФАЙЛ (.png или\n"
     ".svg) с заголовком, без окна и без дисплея",
     "после --chart нужен файл графика (.png или .svg)"},
    {"line", "ПОДПИСЬ", "--line ПОДПИСЬ",
     "с --chart: строка отчёта на графике, как её называет заголовок\n"
     "столбца ряда (по умолчанию «Чистая прибыль»)",
     "после --line нужна подпись строки отчёта"},
};

constexpr char kHelpNotes[] =
    "\nАргументы:\n"
    "  ПЛАН                файл плана (.zplan), который окно откроет при запуске\n"
    "  ПОЛЕ                поле, как ключ плана (Text1 … Text27) или как его подпись в окне,\n"
    "                      например Text4 или «Производство»\n"
    "  ОТ, ДО, ШАГ         первое и последнее значения ряда и шаг: числа с точкой или с десятичным\n"
    "                      разделителем системы, например --sweep Text4=0:1000:25 план.zplan\n"
    "  N                   число периодов прогноза, от 1 до 50\n"
    "  ФАЙЛ                файл графика, .png (1600 точек в ширину) или .svg; если записать\n"
    "                      его не удалось, прежний файл остаётся как был\n"
    "\n-h и --help печатают только справку, что бы ни было дано ещё (и --version, и\n"
    "--report, --variants, --sweep, --next, --history, --project); -v и --version без -h\n"
    "печатают только версию, даже с ними. Из --report, --variants, --sweep, --next,\n"
    "--history и --project даётся один.\n"
    "\nКоды выхода: 0 \u2014 готово; 1 \u2014 расчёт остановлен ошибкой (--report; у --variants,\n"
    "--sweep и --project \u2014 хотя бы в одном варианте, строке или периоде; напечатано всё;\n"
    "у --next отчёт не рассчитан, и ничего не напечатано);\n"
    "2 \u2014 неверная командная строка, ряд --sweep или строка --line, план не\n"
    "открывается или в нём нет вариантов для --variants;\n"
    "3 \u2014 вывод не записан (диск полон, поток или канал закрыт) или не записан\n"
    "файл графика --chart (прежний файл остался как был);\n"
    "4 \u2014 окну не на чем открыться: нет дисплея.\n";

constexpr common::ProgramInfo kProgram{"zolvent", "Планировщик периода деловой игры.", true, kOptions, kHelpNotes};

// The printouts, by the option that asks for each.
struct Printed {
    const char* option;
    Request::Kind kind;
};
constexpr std::array kPrinted = {
    Printed{"report", Request::Kind::Report},   Printed{"variants", Request::Kind::Variants},
    Printed{"sweep", Request::Kind::Sweep},     Printed{"next", Request::Kind::Next},
    Printed{"history", Request::Kind::History}, Printed{"project", Request::Kind::Project},
};

// The options that qualify a printout rather than ask for one: the
// printout each goes with, the option it needs besides (or none), and
// where the request keeps its value. A new qualifier is a row here.
struct Qualifier {
    const char* option;
    Request::Kind with;
    const char* needs;
    QString Request::*kept;
};
constexpr Qualifier kQualifiers[] = {
    {"chart", Request::Kind::Sweep, nullptr, &Request::chart},
    {"line", Request::Kind::Sweep, "chart", &Request::line},
};

const char* OptionOf(Request::Kind kind) {
    for (const Printed& printed : kPrinted) {
        if (printed.kind == kind) return printed.option;
    }
    return "";
}

// The printouts whose option's value is no plan: the plan follows it.
bool PlanAfterValue(Request::Kind kind) { return kind == Request::Kind::Sweep || kind == Request::Kind::Project; }

const char* MissingOf(const char* option) {
    for (const common::OptionSpec& spec : kOptions) {
        if (std::string_view(spec.name) == option) return spec.missing;
    }
    return "";
}

QString Extra(const QString& argument) {
    return QStringLiteral("лишний аргумент «%1»").arg(common::ShownFileName(argument));
}

int Print(const Printout& printout) {
    common::PrintError(printout.warnings);
    if (printout.refused) return common::kStatusUsage;
    // A name or a box text of the plan may hold anything: on standard
    // output, as on standard error, its control characters are escapes.
    common::Print(printout.planFile ? printout.text : common::PrintableLines(printout.text));
    return common::FinishOutput(kProgram, printout.fault ? common::kStatusFault : common::kStatusDone);
}

int Refuse(const QString& message) {
    common::PrintError(message + QLatin1Char('\n'));
    return common::kStatusUsage;
}

}  // namespace

const common::ProgramInfo& PlannerProgram() { return kProgram; }

Request ReadRequest(const common::CommandLine& line) {
    Request request;
    const auto usage = [&request](const QString& error) {
        request.error = error;
        return request;
    };
    // The printouts asked for, in the order given.
    const Printed* printed = nullptr;
    for (const common::CommandLine::Given& given : line.options) {
        const auto option = std::find_if(kPrinted.begin(), kPrinted.end(),
                                         [&given](const Printed& p) { return given.name == QLatin1String(p.option); });
        if (option == kPrinted.end() || option == printed) continue;
        if (line.Values(option->option).size() > 1)
            return usage(QStringLiteral("--%1 можно дать только один раз").arg(QLatin1String(option->option)));
        if (printed != nullptr) {
            return usage(QStringLiteral("--%1 и --%2 не даются вместе")
                             .arg(QLatin1String(printed->option), QLatin1String(option->option)));
        }
        printed = &*option;
    }
    // What qualifies a printout goes with it and with what it needs.
    const Request::Kind kind = printed != nullptr ? printed->kind : Request::Kind::Window;
    for (const Qualifier& qualifier : kQualifiers) {
        const QStringList values = line.Values(qualifier.option);
        if (values.isEmpty()) continue;
        if (values.size() > 1)
            return usage(QStringLiteral("--%1 можно дать только один раз").arg(QLatin1String(qualifier.option)));
        const char* needed = qualifier.with != kind                                     ? OptionOf(qualifier.with)
                             : qualifier.needs != nullptr && !line.Has(qualifier.needs) ? qualifier.needs
                                                                                        : nullptr;
        if (needed != nullptr) {
            return usage(QStringLiteral("--%1 даётся только с --%2")
                             .arg(QLatin1String(qualifier.option), QLatin1String(needed)));
        }
        request.*qualifier.kept = values.constFirst();
    }
    QStringList positional = line.positional;
    if (printed != nullptr) {
        const QString value = line.Values(printed->option).constFirst();
        // A sweep's value is its row, a projection's its count, and the
        // plan comes after it.
        const bool after = PlanAfterValue(printed->kind);
        if (after && positional.isEmpty()) return usage(QString::fromUtf8(MissingOf(printed->option)));
        request.plan = after ? positional.takeFirst() : value;
        if (!positional.isEmpty()) return usage(Extra(positional.constFirst()));
        request.kind = printed->kind;
        if (printed->kind == Request::Kind::Sweep) request.sweep = value;
        if (line.Has("chart")) {
            if (const ChartArgument chart = ParseChartArguments(request.chart, request.line); !chart.figure)
                return usage(chart.error);
        }
        if (printed->kind == Request::Kind::Project) {
            const std::optional<std::size_t> count = ReadTypedCount(value.trimmed().toStdString());
            if (!count || *count < 1 || *count > kMaxProjectedPeriods) {
                return usage(QStringLiteral("--project %1: число периодов должно быть целым, от 1 до %2")
                                 .arg(common::ShownFileName(value))
                                 .arg(kMaxProjectedPeriods));
            }
            request.periods = *count;
        }
        return request;
    }
    if (positional.size() > 1) return usage(QStringLiteral("открыть можно один план, а не %1").arg(positional.size()));
    if (!positional.isEmpty()) request.plan = positional.constFirst();
    return request;
}

namespace {

// `--sweep ROW --chart FILE PLAN`: the sweep run here, drawn and written by
// the drawing; the other boxes' warnings on standard error as the table's.
int SaveChart(const Request& request, const SweepArgument& sweep, const PlanFileRead& plan,
              const ChartDrawing& drawing) {
    const ChartArgument chart = ParseChartArguments(request.chart, request.line);
    const BoxTexts boxes = BoxTextsOf(*plan.boxes);
    BoxTexts others = boxes;
    others[common::Slot(sweep.plan.box)].clear();  // the values take its place
    common::PrintError(UnreadWarnings(others));
    ChartJob job;
    job.sweep = std::make_shared<const Sweep>(RunSweep(sweep.plan, boxes, common::DecimalSeparator()));
    job.boxes = boxes;
    job.figure = chart.figure.value_or(Figure::NetProfit);
    job.path = request.chart;
    job.svg = chart.svg;
    job.title = ChartTitle(job.figure, sweep.plan.box, QFileInfo(request.plan).fileName(), QString(), Condition{}, {},
                           common::DecimalSeparator());
    const QString failure = drawing ? drawing(job) : QStringLiteral("график здесь не рисуется");
    if (!failure.isEmpty()) {
        common::PrintError(QStringLiteral("%1: %2\n").arg(QString::fromUtf8(kProgram.name), failure));
        return common::kStatusOutputLost;
    }
    const bool fault = std::any_of(job.sweep->rows.begin(), job.sweep->rows.end(),
                                   [](const SweepRow& row) { return row.evaluation.Faulted(); });
    return fault ? common::kStatusFault : common::kStatusDone;
}

}  // namespace

int AnswerRequest(const Request& request, const ChartDrawing& drawing) {
    const std::string separator = common::DecimalSeparator();
    // A sweep's row is read before the plan is opened.
    SweepArgument sweep;
    if (request.kind == Request::Kind::Sweep) {
        sweep = ParseSweepArgument(request.sweep, separator);
        if (!sweep.request) return common::RefuseCommandLine(kProgram, sweep.error);
    }
    const PlanFileRead plan = ReadPlanFile(request.plan);
    if (!plan.boxes) return Refuse(plan.refusal);
    const BoxTexts boxes = BoxTextsOf(*plan.boxes);
    switch (request.kind) {
        case Request::Kind::Report: return Print(ReportPrintout(boxes));
        case Request::Kind::Variants: {
            const std::optional<Printout> variants = VariantsPrintout(plan.trials, separator);
            if (!variants) {
                return Refuse(
                    QStringLiteral("%1: %2").arg(QString::fromUtf8(kProgram.name), NoVariantsText(request.plan)));
            }
            return Print(*variants);
        }
        case Request::Kind::Sweep: {
            if (!request.chart.isEmpty()) return SaveChart(request, sweep, plan, drawing);
            // Each row is written as it is computed, through the output's
            // buffer, the warnings first.
            common::PrintError(SweepWarnings(sweep.plan, boxes));
            const bool fault = WriteSweep(sweep.plan, boxes, separator, common::PrintBytes);
            return common::FinishOutput(kProgram, fault ? common::kStatusFault : common::kStatusDone);
        }
        case Request::Kind::Next: return Print(NextPrintout(*plan.boxes, plan.trials, plan.season, separator));
        case Request::Kind::History: return Print(HistoryPrintout(boxes, plan.season, separator));
        case Request::Kind::Project: return Print(ProjectPrintout(boxes, request.periods, separator));
        case Request::Kind::Window: break;
    }
    return common::kStatusUsage;
}

}  // namespace planner
