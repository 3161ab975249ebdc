#include "planner/command/request.h"

#include <array>
#include <optional>
#include <string>

#include "common/text/decimal_separator.h"
#include "common/text/shown_text.h"
#include "planner/command/arguments.h"
#include "planner/command/printouts.h"
#include "planner/plan/plan_file.h"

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
};

constexpr char kHelpNotes[] =
    "\nАргументы:\n"
    "  ПЛАН                файл плана (.zplan), который окно откроет при запуске\n"
    "  ПОЛЕ                поле, как ключ плана (Text1 … Text27) или как его подпись в окне,\n"
    "                      например Text4 или «Производство»\n"
    "  ОТ, ДО, ШАГ         первое и последнее значения ряда и шаг: числа с точкой или с десятичным\n"
    "                      разделителем системы, например --sweep Text4=0:1000:25 план.zplan\n"
    "\n-h и --help печатают только справку, что бы ни было дано ещё (и --version, и\n"
    "--report, --variants, --sweep); -v и --version без -h печатают только версию,\n"
    "даже с ними. --report, --variants и --sweep не даются вместе.\n"
    "\nКоды выхода: 0 \u2014 готово; 1 \u2014 расчёт остановлен ошибкой (--report; у --variants\n"
    "и --sweep \u2014 хотя бы в одном варианте или строке; напечатано всё);\n"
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
constexpr std::array kPrinted = {Printed{"report", Request::Kind::Report}, Printed{"variants", Request::Kind::Variants},
                                 Printed{"sweep", Request::Kind::Sweep}};

QString Extra(const QString& argument) {
    return QStringLiteral("лишний аргумент «%1»").arg(common::ShownFileName(argument));
}

int Print(const Printout& printout) {
    common::PrintError(printout.warnings);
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
    const Printed* printed = nullptr;
    for (const Printed& option : kPrinted) {
        if (!line.Has(option.option)) continue;
        if (line.Values(option.option).size() > 1)
            return usage(QStringLiteral("--%1 можно дать только один раз").arg(QLatin1String(option.option)));
        if (printed != nullptr) return usage(QStringLiteral("--report, --variants и --sweep не даются вместе"));
        printed = &option;
    }
    QStringList positional = line.positional;
    if (printed != nullptr) {
        const QString value = line.Values(printed->option).constFirst();
        // A sweep's value is its row, and its plan comes after it.
        const bool sweep = printed->kind == Request::Kind::Sweep;
        if (sweep && positional.isEmpty()) return usage(QString::fromUtf8(kOptions[2].missing));
        request.plan = sweep ? positional.takeFirst() : value;
        if (!positional.isEmpty()) return usage(Extra(positional.constFirst()));
        request.kind = printed->kind;
        if (sweep) request.sweep = value;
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
        case Request::Kind::Sweep: return Print(SweepPrintout(sweep.plan, boxes, separator));
        case Request::Kind::Window: break;
    }
    return common::kStatusUsage;
}

}  // namespace planner
