// What the planner's window shows of its report and its estimate, and
// whether they still belong to the boxes. After a box that a calculation
// reads changes, its figures are drawn in grey and a notice in its frame
// says that they are out of date, for the eye and in the frame's accessible
// description, until the next calculation or "Сброс"; the figures' texts,
// which the calculations read back, stay as they are. The copy of the
// report is made from what the window shows.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "planner/sheet/sheet.h"
#include "planner/text/report_text.h"
#include "planner/window/controls.h"

class QLabel;
class QWidget;

namespace planner {

class ShownReport {
public:
    // notice and frame: those of the report, then of the rating panel.
    ShownReport(const Controls& controls, QLabel* reportNotice, QWidget* reportFrame, QLabel* ratingNotice,
                QWidget* ratingFrame);

    // "Рассчитать" ran, from the boxes as they are now; faultMessage is
    // that of the fault it stopped at, or empty.
    void ReportCalculated(const ReportRun& run, const QString& faultMessage);
    // "Рассчитать РИФ" ran.
    void EstimateCalculated(const QString& faultMessage);
    // The results were emptied: nothing is shown, nothing is out of date.
    void Cleared();
    // A box changed: whatever was calculated from other texts is out of date.
    void BoxesChanged();

    bool HasReport() const { return reportBoxes_.has_value(); }
    bool ReportStale() const { return reportStale_; }
    bool EstimateStale() const { return estimateStale_; }

    // The report as the window shows it, as text.
    ReportText Copy() const;

private:
    QStringList Texts(std::span<const Box> boxes) const;
    void Mark();

    const Controls& controls_;
    QLabel* reportNotice_;
    QWidget* reportFrame_;
    QLabel* ratingNotice_;
    QWidget* ratingFrame_;

    std::optional<QStringList> reportBoxes_;    // as "Рассчитать" read them, while its report is shown
    std::optional<QStringList> estimateBoxes_;  // as "Рассчитать РИФ" read them
    bool loanLimitExceeded_ = false;            // the last report opened the loan-limit warning
    QString reportFault_;
    QString estimateFault_;
    bool reportStale_ = false;
    bool estimateStale_ = false;
};

}  // namespace planner
