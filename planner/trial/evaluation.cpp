#include "planner/trial/evaluation.h"

#include <utility>

#include "numeric/calc_value.h"
#include "numeric/number_text.h"

namespace planner {

namespace {

const std::string kNoText;

// The step of the report that tests whether the expected sales exceed the
// units stored plus produced (and then shows no storage charge).
constexpr int kShortageStep = 24;

// A box the report has read without a fault, as it read it.
double ReadBox(const ReportBoxes& boxes, ReportBox box, const BoxReads* reads) {
    const std::string& text = boxes.Text(box);
    if (reads != nullptr) {
        if (const numeric::CheckedTraced<double>* read = reads->Find(common::Slot(box.box()), text)) {
            return read->value.value;
        }
    }
    return numeric::ParseInput(text);
}

// The shortage test of that step, on the same reads of the same boxes; the
// report has already read them all without a fault when it reached it.
bool SalesBeyondStock(const BoxTexts& texts, const BoxReads* reads) {
    using numeric::Expr;
    const ReportBoxes boxes(texts);
    const double stored = ReadBox(boxes, Box::StoredUnits, reads);
    const double produced = ReadBox(boxes, Box::Production, reads);
    const double sales = ReadBox(boxes, Box::ExpectedSales, reads);
    return numeric::Complete(Expr(stored) + produced) < sales;
}

}  // namespace

const std::string& Evaluation::Text(Figure figure) const {
    if (figure == Figure::RatingEstimate) return rating;
    const std::size_t i = ReportFigureIndex(figure);
    return i < kReportFigureCount ? figures[i] : kNoText;
}

bool Evaluation::Reached(Figure figure) const {
    if (figure == Figure::RatingEstimate) return ratingRan && !ratingFault;
    const std::size_t i = ReportFigureIndex(figure);
    return i < kReportFigureCount && reached.test(i);
}

std::string AsBoxText(std::string_view figure, std::string_view separator) {
    std::string text(figure);
    if (separator.empty() || separator == ".") return text;
    if (const std::size_t at = text.find(separator); at != std::string::npos) text.replace(at, separator.size(), ".");
    return text;
}

Evaluation EvaluateVariant(const BoxTexts& boxes, std::string_view separator, EstimateOf estimate,
                           const BoxReads* reads) {
    Sheet sheet;
    sheet.boxes = boxes;
    sheet.separator = separator;
    sheet.reads = reads;

    Evaluation evaluation;
    evaluation.separator = separator;
    ReportRun report = RunPeriodReport(sheet);
    // The run recorded every write in order, so the last write of a figure
    // is what the sheet shows; moving the texts out spares copying them.
    for (SheetWrite& write : report.written) {
        const std::size_t i = ReportFigureIndex(write.figure);
        if (i == kReportFigureCount) continue;
        evaluation.figures[i] = std::move(write.text);
        evaluation.reached.set(i);
    }
    evaluation.loanLimitExceeded = report.loanLimitExceeded;
    evaluation.fault = std::move(report.fault);
    if (!evaluation.fault || evaluation.fault->step > kShortageStep) {
        evaluation.salesBeyondStock = SalesBeyondStock(boxes, reads);
    }
    if (evaluation.fault) return evaluation;

    if (estimate == EstimateOf::ReportedProfit) {
        sheet.Text(Box::ExpectedNetProfit) = AsBoxText(evaluation.Text(Figure::NetProfit), separator);
    }
    RatingRun rating = RunRatingEstimate(sheet);
    evaluation.ratingRan = true;
    evaluation.ratingFault = std::move(rating.fault);
    if (!evaluation.ratingFault) evaluation.rating = sheet.Shown(Figure::RatingEstimate);
    return evaluation;
}

}  // namespace planner
