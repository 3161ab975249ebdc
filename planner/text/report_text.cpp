#include "planner/text/report_text.h"

#include <QStringList>

#include <algorithm>

#include "common/text/decimal_separator.h"
#include "common/text/fault_text.h"
#include "planner/text/captions.h"

namespace planner {

namespace {

QString Text(Caption caption) { return QString::fromUtf8(CaptionText(caption)); }

// Whether a run reached a result; what it wrote stands on the sheet.
template <class Outcome>
bool Reached(const Outcome& run, Figure figure) {
    return std::find(run.unreached.begin(), run.unreached.end(), figure) == run.unreached.end();
}

}  // namespace

QString FigureName(Figure figure) {
    if (figure == Figure::RatingEstimate) return Text(Caption::RatingTitle);
    const ReportLine* line = ReportLineOf(figure);
    if (line == nullptr) return {};
    QString name = Text(line->caption);
    if (const char* block = SameCaptionBlock(line->caption))
        name += QStringLiteral(" (%1)").arg(QString::fromUtf8(block));
    if (line->figures[1] != Figure::None) {
        name += line->figures[0] == figure ? QStringLiteral(": деньги") : QStringLiteral(": единицы");
    }
    return name;
}

QString FaultMessage(const SheetFault& fault) {
    const char* block = SameCaptionBlock(fault.line);
    QStringList boxes;
    for (const Box box : fault.boxes) boxes << QString::fromUtf8(BoxCaption(box));
    return common::FaultText(fault.kind, Text(fault.line), block ? QString::fromUtf8(block) : QString(), boxes);
}

ReportText ReportOf(const PlanBoxes& boxes) {
    Sheet sheet;
    for (int n = 1; n <= kBoxCount; ++n) sheet.boxes[n] = boxes[n].toStdString();
    sheet.separator = common::DecimalSeparator();

    QStringList lines;
    const ReportRun report = RunPeriodReport(sheet);
    for (const ReportLine& line : kReportLines) {
        QStringList fields{Text(line.caption)};
        bool written = false;
        for (const Figure figure : line.figures) {
            if (figure == Figure::None) continue;
            const bool reached = Reached(report, figure);
            written = written || reached;
            fields << (reached ? QString::fromStdString(sheet.Shown(figure)) : QString());
        }
        if (line.suffix != Caption::None) fields << Text(line.suffix);
        if (written) lines << fields.join(QLatin1Char('\t'));
    }
    if (report.loanLimitExceeded) lines << QString::fromUtf8(kLoanLimitWarningText);

    ReportText result;
    if (report.fault) {
        lines << FaultMessage(*report.fault);
        result.fault = true;
    } else {
        const RatingRun rating = RunRatingEstimate(sheet);
        if (rating.fault) {
            lines << FaultMessage(*rating.fault);
            result.fault = true;
        } else {
            lines << Text(Caption::RatingTitle) + QLatin1Char('\t') +
                         QString::fromStdString(sheet.Shown(Figure::RatingEstimate));
        }
    }
    for (const QString& line : lines) result.text += line + QLatin1Char('\n');
    return result;
}

}  // namespace planner
