#include "planner/text/report_text.h"

#include <QStringList>

#include <algorithm>
#include <string_view>

#include "common/window/click_run.h"
#include "common/window/program.h"
#include "planner/window/loan_limit_warning.h"
#include "planner/window/report_layout.h"
#include "planner/window/window_layout.h"

namespace layout = planner_layout;
using planner::Line;

namespace planner_text {

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Whether a run reached a result; what it wrote stands on the sheet.
template <class Outcome>
bool Reached(const Outcome& run, Line line) {
    return std::find(run.unreached.begin(), run.unreached.end(), line) == run.unreached.end();
}

}  // namespace

QString FaultMessage(const planner::SheetFault& fault) {
    const char* block = layout::SameCaptionBlock(fault.line);
    QStringList boxes;
    for (const planner::Box box : fault.boxes) boxes << QString::fromUtf8(layout::BoxCaption(box));
    return ui::FaultText(fault.kind, Text(layout::FixedCaption(fault.line)), block ? QString::fromUtf8(block) : QString(),
                         boxes);
}

Report ReportOf(const plan_file::Boxes& boxes) {
    planner::Sheet sheet;
    for (int n = 1; n <= planner::kBoxCount; ++n) sheet.boxes[n] = boxes[n].toStdString();
    sheet.separator = ui::DecimalSeparator();

    QStringList lines;
    const planner::ReportRun report = planner::RunPeriodReport(sheet);
    for (const planner::ReportLine& line : planner::kReportLines) {
        QStringList fields{Text(layout::FixedCaption(line.caption))};
        bool written = false;
        for (const Line figure : line.figures) {
            if (figure == Line::None) continue;
            const bool reached = Reached(report, figure);
            written = written || reached;
            fields << (reached ? QString::fromStdString(sheet.Caption(figure)) : QString());
        }
        if (line.suffix != planner::Row::None) fields << Text(layout::FixedCaption(line.suffix));
        if (written) lines << fields.join(QLatin1Char('\t'));
    }
    if (report.loanLimitExceeded) lines << QString::fromUtf8(kLoanLimitWarning);

    Report result;
    if (report.fault) {
        lines << FaultMessage(*report.fault);
        result.fault = true;
    } else {
        const planner::RatingRun rating = planner::RunRatingEstimate(sheet);
        if (rating.fault) {
            lines << FaultMessage(*rating.fault);
            result.fault = true;
        } else {
            lines << Text(layout::FixedCaption(planner::Row::RatingTitle)) + QLatin1Char('\t') +
                         QString::fromStdString(sheet.Caption(Line::RatingEstimate));
        }
    }
    for (const QString& line : lines) result.text += line + QLatin1Char('\n');
    return result;
}

}  // namespace planner_text
