#include "planner/command/request.h"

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
};

constexpr char kHelpNotes[] =
    "\nАргументы:\n"
    "  ПЛАН                файл плана (.zplan), который окно откроет при запуске\n"
    "  ПОЛЕ                поле, как ключ плана (Text1 … Text27) или как его подпись в окне,\n"
    "                      например Text4 или «Производство»\n"
    "  ОТ, ДО, ШАГ         первое и последнее значения ряда и шаг: числа с точкой или с десятичным\n"
    "                      разделителем системы, например --sweep Text4=0:1000:25 план.zplan\n"
    "  N                   число периодов прогноза, от 1 до 50\n"
    "\n-h и --help печатают только справку, что бы ни было дано ещё (и --version, и\n"
    "--report, --variants, --sweep, --next, --history, --project); -v и --version без -h\n"
    "печатают только версию, даже с ними. Из --report, --variants, --sweep, --next,\n"
    "--history и --project даётся один.\n"
    "\nКоды выхода: 0 \u2014 готово; 1 \u2014 расчёт остановлен ошибкой (--report; у --variants,\n"
    "--sweep и --project \u2014 хотя бы в одном варианте, строке или периоде; напечатано всё;\n"
    "у --next отчёт не рассчитан, и ничего не напечатано);\n"
    "2 \u2014 неверная командная строка или ряд --sweep, план не открывается или\n"
    "в нём нет вариантов для --variants;\n"
    "3 \u2014 вывод не записан (диск полон, поток или канал закрыт);\n"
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
    common::Print(printout.text);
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

int AnswerRequest(const Request& request) {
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
