#include "planner/text/report_text.h"

#include <QStringList>

#include <optional>

#include "common/text/decimal_separator.h"
#include "common/text/fault_text.h"
#include "common/text/unread_text.h"
#include "planner/text/captions.h"

namespace planner {

namespace {

QString Text(Caption caption) { return QString::fromUtf8(CaptionText(caption)); }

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

ReportText TextOf(const ReportShown& shown) {
    QStringList lines;
    if (shown.reportStale) lines << QString::fromUtf8(kStaleReportText);
    if (shown.ratingStale) lines << QString::fromUtf8(kStaleRatingText);
    std::optional<Block> block;
    for (const ReportLine& line : kReportLines) {
        QStringList fields{Text(line.caption)};
        bool written = false;
        for (const Figure figure : line.figures) {
            if (figure == Figure::None) continue;
            written = written || !shown.Shown(figure).isEmpty();
            fields << shown.Shown(figure);
        }
        if (!written) continue;
        if (line.suffix != Caption::None) fields << Text(line.suffix);
        if (block != line.block) {
            block = line.block;
            lines << QString::fromUtf8(BlockOf(line.block).heading);
        }
        lines << fields.join(QLatin1Char('\t'));
    }
    if (shown.loanLimitExceeded) lines << QString::fromUtf8(kLoanLimitWarningText);
    if (!shown.fault.isEmpty()) lines << shown.fault;
    if (!shown.Shown(Figure::RatingEstimate).isEmpty()) {
        lines << Text(Caption::RatingTitle) + QLatin1Char('\t') + shown.Shown(Figure::RatingEstimate);
    } else if (!shown.ratingFault.isEmpty()) {
        lines << shown.ratingFault;
    }

    ReportText result;
    result.fault = !shown.fault.isEmpty() || !shown.ratingFault.isEmpty();
    for (const QString& line : lines) result.text += line + QLatin1Char('\n');
    return result;
}

ReportText ReportOf(const PlanBoxes& boxes) {
    Sheet sheet;
    for (int n = 1; n <= kBoxCount; ++n) sheet.boxes[n] = boxes[n].toStdString();
    sheet.separator = common::DecimalSeparator();

    ReportShown shown;
    const ReportRun report = RunPeriodReport(sheet);
    shown.loanLimitExceeded = report.loanLimitExceeded;
    if (report.fault) {
        shown.fault = FaultMessage(*report.fault);
    } else {
        const RatingRun rating = RunRatingEstimate(sheet);
        if (rating.fault) shown.ratingFault = FaultMessage(*rating.fault);
    }
    // What a run did not reach it emptied on the sheet.
    for (const Figure figure : kReportFigures) shown.Shown(figure) = QString::fromStdString(sheet.Shown(figure));
    shown.Shown(Figure::RatingEstimate) = QString::fromStdString(sheet.Shown(Figure::RatingEstimate));
    return TextOf(shown);
}

QString UnreadWarnings(const PlanBoxes& boxes) {
    QString lines;
    for (int n = 1; n <= kBoxCount; ++n) {
        if (const std::optional<common::UnreadPart> unread = common::UnreadPartOf(boxes[n])) {
            lines +=
                common::UnreadWarning(QString::fromUtf8(BoxCaption(static_cast<Box>(n))), *unread) + QLatin1Char('\n');
        }
    }
    return lines;
}

}  // namespace planner
