/*
 * Reads the row typed after --sweep into a planned sweep and builds what both command-line
 * requests print, returning it to the caller rather than writing it out. A plan such as
 * ParseSweepArgument returns is what SweepPrintout runs over a plan's boxes, while
 * VariantsPrintout evaluates the kept variants by itself. Both fill a Printout: the text from the
 * shared builders, the warnings from UnreadWarnings, the fault flag from the evaluations.
 */
#include "planner/text/trial_command.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

#include "common/text/shown_text.h"
#include "planner/text/captions.h"
#include "planner/text/report_text.h"
#include "planner/text/trial_text.h"

namespace planner {

namespace {

// Text from the command line as a message shows it.
QString Typed(const QString& text) { return QStringLiteral("«%1»").arg(common::ShownFileName(text)); }

// A variant's name in a warning: a name may hold anything.
constexpr qsizetype kNameCharacters = 40;

// The box the argument names: its key in a plan, or its caption.
std::optional<Box> BoxNamed(const QString& name) {
    // The match is exact, without trimming or folding of case: Text4 finds the box numbered 4,
    // while text4 or Text04 finds none.
    for (const BoxCaptionRow& row : kBoxCaptions) {
        if (name == QStringLiteral("Text%1").arg(Number(row.box)) || name == QString::fromUtf8(row.caption))
            return row.box;
    }
    return std::nullopt;
}

}  // namespace

SweepArgument ParseSweepArgument(const QString& argument, std::string_view separator) {
    SweepArgument parsed;
    const auto refuse = [&](const QString& reason) {
        parsed.error = QStringLiteral("--sweep %1: %2").arg(Typed(argument), reason);
        return parsed;
    };
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals < 0) return refuse(QStringLiteral("нет «=»: нужен ряд ПОЛЕ=ОТ:ДО:ШАГ, например Text4=0:1000:25"));
    const QString name = argument.left(equals);
    const std::optional<Box> box = BoxNamed(name);
    if (!box) {
        return refuse(QStringLiteral("нет поля %1: поле — ключ плана от Text1 до Text27 или подпись поля, как "
                                     "в окне, например «Производство»")
                          .arg(Typed(name)));
    }
    const QString values = argument.mid(equals + 1);
    const QStringList numbers = values.split(QLatin1Char(':'));
    if (numbers.size() != 3) {
        return refuse(QStringLiteral("после «=» нужны три числа ОТ:ДО:ШАГ через «:», а не %1").arg(Typed(values)));
    }
    constexpr std::array<const char*, 3> kParts = {"ОТ", "ДО", "ШАГ"};
    std::array<double, 3> read{};
    // The first part that is not a number ends the parse, so «0:x:y» reports ДО with «x» and says
    // nothing of the step.
    for (std::size_t i = 0; i < read.size(); ++i) {
        const QString& number = numbers[static_cast<qsizetype>(i)];
        const std::optional<double> value = ReadTypedNumber(number, separator);
        if (!value) return refuse(QStringLiteral("%1 %2 — не число").arg(QString::fromUtf8(kParts[i]), Typed(number)));
        read[i] = *value;
    }
    // The third number is taken as a step, not as a count of values. PlanSweep judges the request
    // before it is stored, so a refused argument leaves request empty and sets the error alone.
    const SweepRequest request{*box, read[0], read[1], SweepSpacing::Step, read[2]};
    const SweepPlanning planning = PlanSweep(request);
    if (planning.problem != SweepProblem::None) return refuse(SweepProblemText(planning.problem));
    parsed.request = request;
    parsed.plan = planning.plan;
    return parsed;
}

std::optional<Printout> VariantsPrintout(const PlanTrials& trials, std::string_view separator) {
    if (trials.variants.empty()) return std::nullopt;
    Printout printout;
    std::vector<Evaluation> evaluations;
    evaluations.reserve(trials.variants.size());
    for (const Variant& variant : trials.variants) {
        evaluations.push_back(EvaluateVariant(variant.boxes, separator));
        // One fault marks the whole printout, yet the later variants are still evaluated:
        // VariantsText pairs evaluations with variants by position.
        printout.fault = printout.fault || evaluations.back().Faulted();
        const QString name =
            QStringLiteral("«%1»").arg(common::Printable(QString::fromStdString(variant.name), kNameCharacters));
        for (const QString& line : UnreadWarnings(PlanBoxesOf(variant.boxes)).split('\n', Qt::SkipEmptyParts))
            printout.warnings += QStringLiteral("%1: %2\n").arg(name, line);
    }
    printout.text = VariantsText(trials.variants, evaluations);
    return printout;
}

Printout SweepPrintout(const SweepPlan& plan, const PlanBoxes& boxes, std::string_view separator) {
    const Sweep sweep = RunSweep(plan, BoxTextsOf(boxes), separator);
    PlanBoxes kept = boxes;
    // Only the copy loses this text. Each value of the sweep stands in for it, so a warning about
    // it would concern text that takes no part in the results.
    kept[Number(plan.box)].clear();
    const bool fault =
        std::any_of(sweep.rows.begin(), sweep.rows.end(), [](const SweepRow& row) { return row.evaluation.Faulted(); });
    return Printout{SweepText(sweep), UnreadWarnings(kept), fault};
}

QString NoVariantsText(const QString& path) {
    return QStringLiteral("в плане «%1» нет запомненных вариантов").arg(common::ShownFileName(path));
}

}  // namespace planner
