/*
 * Tells whether the report and the rating estimate still match the boxes. Each calculation stores
 * the texts its boxes held; BoxesChanged compares them with the present texts, and Mark greys the
 * figures and shows the notices when they differ. Report and estimate are tracked apart, so one
 * can be out of date while the other is not.
 */
#include "planner/window/shown_report.h"

#include <QLabel>
#include <QLineEdit>

#include "common/window/look.h"
#include "planner/text/captions.h"
#include "planner/window/report_layout.h"

namespace planner {

namespace {

// Out of date: no longer the colour of a figure the boxes give.
const QColor kStaleColour(128, 128, 128);

void Colour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

ShownReport::ShownReport(const Controls& controls, QLabel* reportNotice, QWidget* reportFrame, QLabel* ratingNotice,
                         QWidget* ratingFrame)
    : controls_(controls),
      reportNotice_(reportNotice),
      reportFrame_(reportFrame),
      ratingNotice_(ratingNotice),
      ratingFrame_(ratingFrame) {
    // BoxesChanged returns early while neither flag changes, so the first colours and hidden
    // notices have to be set here.
    Mark();
}

QStringList ShownReport::Texts(std::span<const Box> boxes) const {
    QStringList texts;
    for (const Box box : boxes) texts << controls_.BoxFor(box)->text();
    return texts;
}

void ShownReport::ReportCalculated(const ReportRun& run, const QString& faultMessage) {
    // The texts are read now, not taken from the run, so this must be called while the boxes still
    // hold what was calculated. The comparison that follows then finds them equal and clears the
    // stale mark.
    reportBoxes_ = Texts(kReportBoxes);
    loanLimitExceeded_ = run.loanLimitExceeded;
    reportFault_ = faultMessage;
    BoxesChanged();
}

void ShownReport::EstimateCalculated(const QString& faultMessage) {
    estimateBoxes_ = Texts(kRatingBoxes);
    estimateFault_ = faultMessage;
    BoxesChanged();
}

void ShownReport::Cleared() {
    // Without stored texts nothing can be stale, so the notices go away however the boxes change.
    reportBoxes_.reset();
    estimateBoxes_.reset();
    loanLimitExceeded_ = false;
    reportFault_.clear();
    estimateFault_.clear();
    BoxesChanged();
}

void ShownReport::BoxesChanged() {
    // Texts compared, not keystrokes: a character typed and deleted again
    // changes nothing.
    const bool reportStale = reportBoxes_ && *reportBoxes_ != Texts(kReportBoxes);
    const bool estimateStale = estimateBoxes_ && *estimateBoxes_ != Texts(kRatingBoxes);
    // Labels are repainted only when a flag flips: going from "5" to "57" marks once, and "578"
    // after it does nothing.
    if (reportStale == reportStale_ && estimateStale == estimateStale_) return;
    reportStale_ = reportStale;
    estimateStale_ = estimateStale;
    Mark();
}

void ShownReport::Mark() {
    const QColor figure = common::TableColour(LookOf(LabelLook::ReportResult).text);
    for (const Figure result : kReportFigures) Colour(controls_.LabelFor(result), reportStale_ ? kStaleColour : figure);
    const QColor estimate = common::TableColour(LookOf(LabelLook::RatingResult).text);
    Colour(controls_.LabelFor(Figure::RatingEstimate), estimateStale_ ? kStaleColour : estimate);

    reportNotice_->setVisible(reportStale_);
    reportFrame_->setAccessibleDescription(reportStale_ ? QString::fromUtf8(kStaleReportText) : QString());
    ratingNotice_->setVisible(estimateStale_);
    ratingFrame_->setAccessibleDescription(estimateStale_ ? QString::fromUtf8(kStaleRatingText) : QString());
}

ReportText ShownReport::Copy() const {
    ReportShown shown;
    // kResetOrder holds the rating estimate as well as the report's figures, so one loop copies
    // both.
    for (const Figure figure : kResetOrder) shown.Shown(figure) = controls_.LabelFor(figure)->text();
    shown.loanLimitExceeded = loanLimitExceeded_;
    shown.fault = reportFault_;
    shown.ratingFault = estimateFault_;
    shown.reportStale = reportStale_;
    shown.ratingStale = estimateStale_;
    return TextOf(shown);
}

}  // namespace planner
