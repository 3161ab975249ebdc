/*
 * Turns a parsed command line into a Request and carries out the requests that need no window.
 * ReadRequest settles which printout is asked for, which qualifiers may go with it and where the
 * plan's path stands, keeping most values as typed text. AnswerRequest then parses those texts
 * with the system's decimal separator, opens the plan and hands its boxes to the matching
 * printout, returning the exit status. Rules on combinations live in ReadRequest, and
 * AnswerRequest relies on them, so a request whose error is set must not be passed on. Wrong usage
 * is reported before the plan is read.
 */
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

// The name, without dashes, is the key by which kPrinted, kQualifiers and the literal lookups in
// ReadRequest find an option, so a rename has to be made in all of them. The last text is reused
// by MissingOf when something that must accompany the option is absent, such as the plan after a
// --sweep row. A null second field, as for --largest, marks an option that takes no value.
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
     "столбца ряда (по умолчанию «Чистая прибыль»); с двумя --sweep:\n"
     "таблица этой строки, строка на значение первого поля, столбец на\n"
     "значение второго",
     "после --line нужна подпись строки отчёта"},
    {"where", "УСЛОВИЕ", "--where УСЛОВИЕ",
     "с --sweep: напечатать, где выполняется УСЛОВИЕ, отрезок на строку:\n"
     "первое и последнее значения через табуляцию",
     "после --where нужно условие: ПОДПИСЬ>=ЧИСЛО, ПОДПИСЬ<=ЧИСЛО или loan-limit"},
    {"precision", "ТОЧНОСТЬ", "--precision ТОЧНОСТЬ",
     "с --where: уточнить концы отрезков по самому отчёту до ТОЧНОСТИ;\n"
     "с --seek: точность найденного значения",
     "после --precision нужно число больше нуля"},
    {"seek", "УСЛОВИЕ", "--seek УСЛОВИЕ --by ПОЛЕ=ОТ:ДО ПЛАН",
     "подбор значения: наименьшее значение поля ПОЛЕ от ОТ до ДО, при\n"
     "котором выполняется УСЛОВИЕ (ПОДПИСЬ>=ЧИСЛО, ПОДПИСЬ<=ЧИСЛО или\n"
     "ПОДПИСЬ=ЧИСЛО), и строка отчёта при нём, без окна",
     "после --seek нужны условие, --by ПОЛЕ=ОТ:ДО и файл плана"},
    {"by", "ПОЛЕ=ОТ:ДО", "--by ПОЛЕ=ОТ:ДО", "с --seek: поле и отрезок, где искать значение",
     "после --by нужен отрезок ПОЛЕ=ОТ:ДО"},
    {"largest", nullptr, "--largest", "с --seek: наибольшее значение вместо наименьшего", ""},
    {"periods", "N", "--periods N",
     "с --sweep и --seek: строки отчёта через N периодов (от 1 до 50) с\n"
     "теми же решениями, а не этого периода",
     "после --periods нужно число периодов N"},
};

// The limits and exit codes are spelled out by hand here, while the checks and error messages use
// kMaxProjectedPeriods, kMaxGridCells and the common::kStatus constants. A change to any of those
// has to be repeated in this text.
constexpr char kHelpNotes[] =
    "\nАргументы:\n"
    "  ПЛАН                файл плана (.zplan), который окно откроет при запуске\n"
    "  ПОЛЕ                поле, как ключ плана (Text1 … Text27) или как его подпись в окне,\n"
    "                      например Text4 или «Производство»\n"
    "  ОТ, ДО, ШАГ         первое и последнее значения ряда и шаг: числа с точкой или с десятичным\n"
    "                      разделителем системы, например --sweep Text4=0:1000:25 план.zplan\n"
    "  N                   число периодов прогноза, от 1 до 50\n"
    "  УСЛОВИЕ             ПОДПИСЬ>=ЧИСЛО или ПОДПИСЬ<=ЧИСЛО, подпись как в заголовке ряда,\n"
    "                      например «Чистая прибыль>=8000»; у --where и loan-limit (займы не\n"
    "                      выше предела), у --seek и ПОДПИСЬ=ЧИСЛО\n"
    "  ФАЙЛ                файл графика, .png (1600 точек в ширину) или .svg; если записать\n"
    "                      его не удалось, прежний файл остаётся как был\n"
    "\n-h и --help печатают только справку, что бы ни было дано ещё (и --version, и\n"
    "--report, --variants, --sweep, --next, --history, --project); -v и --version без -h\n"
    "печатают только версию, даже с ними. Из --report, --variants, --sweep, --next,\n"
    "--history, --project и --seek даётся один; --sweep можно дать дважды, для таблицы\n"
    "двух полей (не больше 250000 пар значений).\n"
    "\nКоды выхода: 0 \u2014 готово; 1 \u2014 расчёт остановлен ошибкой (--report; у --variants,\n"
    "--sweep и --project \u2014 хотя бы в одном варианте, строке или периоде; напечатано всё;\n"
    "у --next отчёт не рассчитан, и ничего не напечатано);\n"
    "у --seek ни одно значение не выполняет условие;\n"
    "2 \u2014 неверная командная строка, ряд --sweep, условие или строка --line, план не\n"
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
// One row makes an option a printout: ReadRequest then refuses it beside any other row's option.
// The rows' addresses also serve as identity there, which is how a repeated option is told from a
// second, different one. A new row needs a case in AnswerRequest too, and an entry in
// PlanAfterValue if its value is not the plan.
constexpr std::array kPrinted = {
    Printed{"report", Request::Kind::Report},   Printed{"variants", Request::Kind::Variants},
    Printed{"sweep", Request::Kind::Sweep},     Printed{"next", Request::Kind::Next},
    Printed{"history", Request::Kind::History}, Printed{"project", Request::Kind::Project},
    Printed{"seek", Request::Kind::Seek},
};

// The options that qualify a printout rather than ask for one: the option
// it needs besides (or none), where the request keeps its value (none for
// one read apart), and the printouts it goes with. A new qualifier is a
// row here.
struct Qualifier {
    const char* option;
    // Checked only when the printout is the one in `with`, not the one in `orWith`: --precision
    // needs --where beside --sweep, but stands by itself beside --seek.
    const char* needs;
    // A pointer to the Request member lets one loop in ReadRequest store every plain text value;
    // the rows with null here are read by name after that loop.
    QString Request::*kept;
    Request::Kind with;
    Request::Kind orWith = Request::Kind::Window;  // a second printout it goes with, Window for none
};
constexpr Qualifier kQualifiers[] = {
    {"chart", nullptr, &Request::chart, Request::Kind::Sweep},
    // With a second --sweep instead of --chart too: checked apart.
    {"line", nullptr, &Request::line, Request::Kind::Sweep},
    {"where", nullptr, &Request::where, Request::Kind::Sweep},
    {"precision", "where", &Request::precision, Request::Kind::Sweep, Request::Kind::Seek},
    {"by", nullptr, &Request::by, Request::Kind::Seek},
    {"largest", nullptr, nullptr, Request::Kind::Seek},
    {"periods", nullptr, nullptr, Request::Kind::Sweep, Request::Kind::Seek},
};

// Gives an empty string for Window, which has no row in kPrinted.
const char* OptionOf(Request::Kind kind) {
    for (const Printed& printed : kPrinted) {
        if (printed.kind == kind) return printed.option;
    }
    return "";
}

// The printouts whose option's value is no plan: the plan follows it.
bool PlanAfterValue(Request::Kind kind) {
    // In `--project 3 x.zplan` the option's value is 3 and the plan is the first positional
    // argument; in `--report x.zplan` the value is itself the plan and no positional argument may
    // remain.
    return kind == Request::Kind::Sweep || kind == Request::Kind::Project || kind == Request::Kind::Seek;
}

// The comparison goes through string_view so that the characters are compared, not the addresses
// of two literals. An unknown name gives an empty string, which would leave the user with an empty
// message.
const char* MissingOf(const char* option) {
    for (const common::OptionSpec& spec : kOptions) {
        if (std::string_view(spec.name) == option) return spec.missing;
    }
    return "";
}

QString Extra(const QString& argument) {
    return QStringLiteral("лишний аргумент «%1»").arg(common::ShownFileName(argument));
}

// Warnings go out before the text, and also when the request is refused, since for a refusal they
// are the only explanation given. A fault changes just the status: the text is still printed in
// full.
int Print(const Printout& printout) {
    common::PrintError(printout.warnings);
    if (printout.refused) return common::kStatusUsage;
    // A name or a box text of the plan may hold anything: on standard
    // output, as on standard error, its control characters are escapes.
    common::Print(printout.planFile ? printout.text : common::PrintableLines(printout.text));
    return common::FinishOutput(kProgram, printout.fault ? common::kStatusFault : common::kStatusDone);
}

// For refusals that come from the plan and not from the command line's wording; those go through
// common::RefuseCommandLine. The newline is added here, so the message must come without one, and
// with the program's name already in it if that is wanted.
int Refuse(const QString& message) {
    common::PrintError(message + QLatin1Char('\n'));
    return common::kStatusUsage;
}

// A number of periods as typed after --periods or --project: whole, from 1
// to kMaxProjectedPeriods.
std::optional<std::size_t> ReadPeriodCount(const QString& value) {
    // Surrounding spaces are dropped, so " 3 " reads as 3. Text that is no count, 0, and a number
    // above the limit all give nullopt, and the callers answer each of them with PeriodCountError.
    const std::optional<std::size_t> count = ReadTypedCount(value.trimmed().toStdString());
    if (!count || *count < 1 || *count > kMaxProjectedPeriods) return std::nullopt;
    return count;
}

// The texts are passed to a single arg() call, which replaces all the places in one pass. With
// chained calls a typed value containing "%3" would itself be filled in by the next one.
QString PeriodCountError(const char* option, const QString& value) {
    return QStringLiteral("--%1 %2: число периодов должно быть целым, от 1 до %3")
        .arg(QString::fromUtf8(option), common::ShownFileName(value), QString::number(kMaxProjectedPeriods));
}

}  // namespace

const common::ProgramInfo& PlannerProgram() { return kProgram; }

// Works in three stages: the printout, then its qualifiers, then the positional arguments. The
// first error found is returned at once in request.error, with whatever fields were filled by
// then. As the kind may or may not be set at that point, a caller has to look at the error before
// anything else. Without a printout option the kind keeps its default.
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
        // Options that are no printout are left to the qualifier loop. A repeat of the printout
        // already chosen is passed over, because line.Values counted all its occurrences when it
        // was first met; this is what lets a second --sweep through without being taken for a
        // conflict.
        if (option == kPrinted.end() || option == printed) continue;
        // A sweep twice is a table of two boxes.
        const qsizetype times = line.Values(option->option).size();
        if (option->kind == Request::Kind::Sweep && times > 2)
            return usage(QStringLiteral("--sweep можно дать один раз, или дважды для таблицы двух полей"));
        if (option->kind != Request::Kind::Sweep && times > 1)
            return usage(QStringLiteral("--%1 можно дать только один раз").arg(QLatin1String(option->option)));
        if (printed != nullptr) {
            return usage(QStringLiteral("--%1 и --%2 не даются вместе")
                             .arg(QLatin1String(printed->option), QLatin1String(option->option)));
        }
        printed = &*option;
    }
    // What qualifies a printout goes with it and with what it needs.
    const Request::Kind kind = printed != nullptr ? printed->kind : Request::Kind::Window;
    // Goes by the order of the table, not of the command line, so with several misplaced
    // qualifiers the one reported is the first in kQualifiers.
    for (const Qualifier& qualifier : kQualifiers) {
        const QStringList values = line.Values(qualifier.option);
        if (values.isEmpty()) continue;
        if (values.size() > 1)
            return usage(QStringLiteral("--%1 можно дать только один раз").arg(QLatin1String(qualifier.option)));
        // Window stands both for "no second printout" in a row and for the kind when no printout
        // was asked for. Without the test against Window, `--chart x.png` alone would match the
        // empty orWith and be accepted.
        const bool withIt =
            qualifier.with == kind || (qualifier.orWith != Request::Kind::Window && qualifier.orWith == kind);
        // A wrong printout is named first; only with the right one is the further option looked
        // for. `--sweep ROW --precision 1` without --where gives needed = "where", and with the
        // second printout added the message reads "--where или --seek". Under --report the same
        // qualifier gives "--sweep или --seek".
        const char* needed = !withIt ? OptionOf(qualifier.with)
                             : kind == qualifier.with && qualifier.needs != nullptr && !line.Has(qualifier.needs)
                                 ? qualifier.needs
                                 : nullptr;
        if (needed != nullptr) {
            const QString also = qualifier.orWith != Request::Kind::Window
                                     ? QStringLiteral(" или --%1").arg(QLatin1String(OptionOf(qualifier.orWith)))
                                     : QString();
            return usage(QStringLiteral("--%1 даётся только с --%2%3")
                             .arg(QLatin1String(qualifier.option), QLatin1String(needed), also));
        }
        if (qualifier.kept != nullptr) request.*qualifier.kept = values.constFirst();
    }
    // What goes with one box or with two.
    const bool twoBoxes = kind == Request::Kind::Sweep && line.Values("sweep").size() == 2;
    // The table could only check that --line stands beside --sweep. A plain sweep prints every
    // figure, so a single line has a meaning just for a chart or for a table of two boxes.
    if (line.Has("line") && !line.Has("chart") && !twoBoxes)
        return usage(QStringLiteral("--line даётся только с --chart или со вторым --sweep"));
    // AnswerRequest tests for a chart and for a condition before it looks at the second sweep, so
    // without this refusal the second box would be silently ignored.
    for (const char* oneBox : {"chart", "where"}) {
        if (twoBoxes && line.Has(oneBox)) {
            return usage(QStringLiteral("--%1 не даётся с двумя --sweep: таблица двух полей печатается целиком")
                             .arg(QLatin1String(oneBox)));
        }
    }
    // Likewise AnswerRequest saves a chart before it considers --where, so given both it would
    // drop the condition.
    if (line.Has("where") && (line.Has("chart") || line.Has("line")))
        return usage(QStringLiteral("--where печатает отрезки, а не график: без --chart и --line"));
    // --by is a qualifier of --seek, yet --seek cannot do without it; the table expresses only the
    // first direction.
    if (kind == Request::Kind::Seek && !line.Has("by")) return usage(QString::fromUtf8(MissingOf("seek")));
    request.largest = line.Has("largest");
    // Read here and not in the loop because the value is a number to be checked; when the option
    // is absent periodsOut keeps its default.
    if (line.Has("periods")) {
        const QString value = line.Values("periods").constFirst();
        const std::optional<std::size_t> count = ReadPeriodCount(value);
        if (!count) return usage(PeriodCountError("periods", value));
        request.periodsOut = *count;
    }
    // A copy, since taking the plan off the front changes the list and the command line is const.
    QStringList positional = line.positional;
    if (printed != nullptr) {
        const QString value = line.Values(printed->option).constFirst();
        // A sweep's value is its row, a projection's its count, and the
        // plan comes after it.
        const bool after = PlanAfterValue(printed->kind);
        if (after && positional.isEmpty()) return usage(QString::fromUtf8(MissingOf(printed->option)));
        // Whatever remains after the plan is taken is superfluous. For `--sweep ROW a.zplan
        // b.zplan` the plan is a.zplan and b.zplan is refused; for `--report a.zplan b.zplan` the
        // value is the plan and the whole positional list is superfluous.
        request.plan = after ? positional.takeFirst() : value;
        if (!positional.isEmpty()) return usage(Extra(positional.constFirst()));
        request.kind = printed->kind;
        if (printed->kind == Request::Kind::Sweep) request.sweep = value;
        if (twoBoxes) request.secondSweep = line.Values("sweep").constLast();
        if (printed->kind == Request::Kind::Seek) request.seek = value;
        if (line.Has("chart")) {
            // Parsed here only for the error, so that a bad file name or line is refused early;
            // the result is dropped and SaveChart parses the same two texts again.
            if (const ChartArgument chart = ParseChartArguments(request.chart, request.line); !chart.figure)
                return usage(chart.error);
        }
        if (printed->kind == Request::Kind::Project) {
            const std::optional<std::size_t> count = ReadPeriodCount(value);
            if (!count) return usage(PeriodCountError("project", value));
            request.periods = *count;
        }
        return request;
    }
    // Without a printout the one positional argument is the plan for the window, and having none
    // is allowed: the plan then stays as it was.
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
    // Two copies with different uses: the sweep and the drawing get all the boxes, while the
    // warnings are made from the copy with the swept box emptied.
    const BoxTexts boxes = BoxTextsOf(*plan.boxes);
    BoxTexts others = boxes;
    others[common::Slot(sweep.plan.box)].clear();  // the values take its place
    common::PrintError(UnreadWarnings(others));
    ChartJob job;
    // For one period the rows are the plan's own report; above one, PeriodsOut takes the
    // separator's place as what evaluates each row, so the figures are those of that later period.
    // The rows are held through a shared pointer to const, so the drawing and the fault check
    // below read the same ones.
    job.sweep = std::make_shared<const Sweep>(
        request.periodsOut > 1 ? RunSweep(sweep.plan, boxes, PeriodsOut(request.periodsOut, common::DecimalSeparator()))
                               : RunSweep(sweep.plan, boxes, common::DecimalSeparator()));
    job.boxes = boxes;
    job.figure = chart.figure.value_or(Figure::NetProfit);
    job.path = request.chart;
    job.svg = chart.svg;
    job.title = ChartTitle(job.figure, sweep.plan.box, QFileInfo(request.plan).fileName(), QString(), Condition{}, {},
                           common::DecimalSeparator());
    // An empty string from the drawing means the file was written. A caller may pass no drawing at
    // all, which is reported as a failure and not called.
    const QString failure = drawing ? drawing(job) : QStringLiteral("график здесь не рисуется");
    if (!failure.isEmpty()) {
        common::PrintError(QStringLiteral("%1: %2\n").arg(QString::fromUtf8(kProgram.name), failure));
        return common::kStatusOutputLost;
    }
    // Reached only once the chart is written, so a faulted row changes the status but does not
    // withhold the file, and a failed write outranks a fault.
    const bool fault = std::any_of(job.sweep->rows.begin(), job.sweep->rows.end(),
                                   [](const SweepRow& row) { return row.evaluation.Faulted(); });
    return fault ? common::kStatusFault : common::kStatusDone;
}

}  // namespace

// Expects a request that ReadRequest returned without an error. Each typed value is parsed into a
// local first, and the first bad one returns before the plan is touched; the switch then only
// combines these locals with the plan's boxes.
int AnswerRequest(const Request& request, const ChartDrawing& drawing) {
    const std::string separator = common::DecimalSeparator();
    // The values typed are read before the plan is opened: a sweep's rows,
    // a table's, a condition, a seek's range and precision.
    SweepArgument sweep;
    GridPlan grid;
    std::optional<Figure> gridFigure;
    ConditionArgument condition;
    std::optional<double> precision;
    SeekRequest seek;
    // Stays empty when nothing was typed, and the two users differ then: --where leaves the ends
    // of its intervals unrefined, while --seek falls back on SeekPrecision.
    if (!request.precision.isEmpty()) {
        precision = ParsePrecision(request.precision, separator);
        if (!precision) {
            return common::RefuseCommandLine(kProgram, QStringLiteral("--precision «%1»: точность — число больше нуля")
                                                           .arg(common::ShownFileName(request.precision)));
        }
    }
    if (request.kind == Request::Kind::Sweep) {
        sweep = ParseSweepArgument(request.sweep, separator);
        if (!sweep.request) return common::RefuseCommandLine(kProgram, sweep.error);
    }
    // ReadRequest keeps a second sweep only for the Sweep kind, so the block above has already
    // filled sweep.request, which is dereferenced here.
    if (!request.secondSweep.isEmpty()) {
        const SweepArgument second = ParseSweepArgument(request.secondSweep, separator);
        if (!second.request) return common::RefuseCommandLine(kProgram, second.error);
        const GridPlanning planning = PlanGrid(GridRequest{*sweep.request, *second.request});
        if (planning.problem == GridProblem::SameBox) {
            return common::RefuseCommandLine(
                kProgram, QStringLiteral("--sweep: поле «%1» дважды; таблица двух полей — это два разных поля")
                              .arg(QString::fromUtf8(BoxCaption(sweep.plan.box))));
        }
        // Every problem other than SameBox is worded as too many pairs, so a new GridProblem value
        // needs a branch of its own before this one. As an example, rows of 600 and 500 values
        // make 300000 pairs, above the 250000 that the help names.
        if (planning.problem != GridProblem::None) {
            return common::RefuseCommandLine(
                kProgram, QStringLiteral("--sweep: пар значений %1, а в таблице двух полей их не больше %2")
                              .arg(sweep.plan.count * second.plan.count)
                              .arg(kMaxGridCells));
        }
        grid = planning.plan;
        // Without --line the figure stays empty, and WriteGrid then writes a line for each pair
        // instead of a table of one figure.
        if (!request.line.isEmpty()) {
            const ChartArgument line = ParseLineArgument(request.line);
            if (!line.figure) return common::RefuseCommandLine(kProgram, line.error);
            gridFigure = line.figure;
        }
    }
    // Both options share one parser. As --where is kept only for a sweep, the kind alone tells
    // which text to read, and ConditionOf tells the parser which use it is for: by the help,
    // loan-limit belongs to --where and an exact "=" to --seek.
    if (!request.where.isEmpty() || request.kind == Request::Kind::Seek) {
        const bool where = request.kind == Request::Kind::Sweep;
        condition = ParseConditionArgument(where ? request.where : request.seek, separator,
                                           where ? ConditionOf::Where : ConditionOf::Seek);
        if (!condition.good) return common::RefuseCommandLine(kProgram, condition.error);
    }
    // The condition was parsed just above, so its error is reported ahead of one in the range. Its
    // bound becomes the target to reach, and its relation says from which side, or exactly.
    if (request.kind == Request::Kind::Seek) {
        const RangeArgument range = ParseRangeArgument(request.by, separator);
        if (!range.box) return common::RefuseCommandLine(kProgram, range.error);
        seek.box = *range.box;
        seek.figure = condition.condition.figure;
        seek.relation = condition.relation;
        seek.target = condition.condition.bound;
        seek.from = range.from;
        seek.to = range.to;
        seek.precision = precision.value_or(SeekPrecision(seek.box, range.from, range.to));
        seek.largest = request.largest;
    }
    const PlanFileRead plan = ReadPlanFile(request.plan);
    // Absent boxes are the sign that the plan was not read; the check has to come before the
    // dereference below.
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
            if (!request.where.isEmpty()) {
                return Print(
                    WherePrintout(sweep.plan, boxes, separator, condition.condition, precision, request.periodsOut));
            }
            // Each row is written as it is computed, through the output's
            // buffer, the warnings first.
            bool fault = false;
            // Neither swept box's own text is used in the table, so both are emptied before the
            // warnings are made; `boxes` itself goes to WriteGrid unchanged.
            if (!request.secondSweep.isEmpty()) {
                BoxTexts others = boxes;
                others[common::Slot(grid.rows.box)].clear();
                others[common::Slot(grid.columns.box)].clear();
                common::PrintError(UnreadWarnings(others));
                fault = WriteGrid(grid, boxes, separator, gridFigure, common::PrintBytes, request.periodsOut);
            } else {
                common::PrintError(SweepWarnings(sweep.plan, boxes));
                fault = WriteSweep(sweep.plan, boxes, separator, common::PrintBytes, request.periodsOut);
            }
            // Both writers send their lines out themselves, so this branch ends the output here
            // instead of through Print, with the same choice of status.
            return common::FinishOutput(kProgram, fault ? common::kStatusFault : common::kStatusDone);
        }
        case Request::Kind::Seek: return Print(SeekPrintout(seek, boxes, separator, request.periodsOut));
        // The only printout given the plan's boxes as read and not their texts, since it makes a
        // new plan file from them.
        case Request::Kind::Next: return Print(NextPrintout(*plan.boxes, plan.trials, plan.season, separator));
        case Request::Kind::History: return Print(HistoryPrintout(boxes, plan.season, separator));
        case Request::Kind::Project: return Print(ProjectPrintout(boxes, request.periods, separator));
        // The window is not opened here: such a request falls out of the switch and ends as wrong
        // usage, so the caller has to handle it before this call.
        case Request::Kind::Window: break;
    }
    return common::kStatusUsage;
}

}  // namespace planner
