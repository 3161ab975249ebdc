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
    if (figure == Figure::LoanHeadroom) return QString::fromUtf8(kLoanHeadroomRow);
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

ReportShown ShownOf(const Evaluation& evaluation) {
    ReportShown shown;
    shown.loanLimitExceeded = evaluation.loanLimitExceeded;
    if (evaluation.fault) shown.fault = FaultMessage(*evaluation.fault);
    if (evaluation.ratingFault) shown.ratingFault = FaultMessage(*evaluation.ratingFault);
    for (const Figure figure : kReportFigures) shown.Shown(figure) = QString::fromStdString(evaluation.Text(figure));
    shown.Shown(Figure::RatingEstimate) = QString::fromStdString(evaluation.rating);
    return shown;
}

ReportText ReportOf(const BoxTexts& boxes) {
    return TextOf(ShownOf(EvaluateVariant(boxes, common::DecimalSeparator())));
}

QString UnreadWarnings(const BoxTexts& boxes) {
    QString lines;
    for (int n = 1; n <= kBoxCount; ++n) {
        const QString text = QString::fromStdString(boxes[static_cast<std::size_t>(n)]);
        if (const std::optional<common::UnreadPart> unread = common::UnreadPartOf(text)) {
            lines +=
                common::UnreadWarning(QString::fromUtf8(BoxCaption(static_cast<Box>(n))), *unread) + QLatin1Char('\n');
        }
    }
    return lines;
}

}  // namespace planner
