// The planner's report as text: what a fresh window's first clicks of
// "Рассчитать" and "Рассчитать РИФ" show for a plan, one line per report
// line, the fields separated by tabs, so that it pastes into a spreadsheet
// as columns. `zolvent --report` prints it and "Копировать отчёт" copies it.
// Also the names the fault messages and screen readers give to lines and
// figures. QtCore only: the command line prints it without a display.
#pragma once

#include <QString>

#include <array>

#include "planner/sheet/sheet.h"
#include "planner/trial/evaluation.h"

namespace planner {

// What a screen reader says a figure is: its report line, told apart by its
// block where another line has the same caption, and for the lines of two
// figures which of them it is; the rating estimate by its title.
QString FigureName(Figure figure);

// The message of a calculation fault: the fault, the line it stopped on and
// the boxes to look at, with the captions the window shows.
QString FaultMessage(const SheetFault& fault);

struct ReportText {
    QString text;        // every line ends with a newline
    bool fault = false;  // the text ends with a fault message
};

// What a window shows of a report and an estimate, or what a run of both
// wrote: the text this header's report is made of.
struct ReportShown {
    std::array<QString, kFigureSlots> figures;  // by label number; empty where none is shown
    bool loanLimitExceeded = false;             // the loan-limit warning opened
    QString fault;                              // the report's fault message, or empty
    QString ratingFault;                        // the estimate's fault message, or empty
    bool reportStale = false;                   // the boxes changed since the report was calculated
    bool ratingStale = false;                   // and since the estimate was

    QString& Shown(Figure figure) { return figures[common::Slot(figure)]; }
    const QString& Shown(Figure figure) const { return figures[common::Slot(figure)]; }
};

// The report as text, fields separated by tabs:
//   Отчёт устарел: нажмите «Рассчитать»       first, where the report is out of date;
//   РИФ устарел: нажмите «Рассчитать РИФ»     and where the estimate is;
//   Отчёт о прибыли и убытках                 a heading (one field) before each block,
//                                             where a line of it is shown;
//   caption<TAB>figure[<TAB>figure][<TAB>%]   in the reading order of the window,
//                                             a line without a figure shown left out;
//   Превышен предел займа!!!                  where the loan-limit warning opened;
//   the report's fault message                where it stopped;
//   РИФ<TAB>estimate                          where one is shown, or the estimate's fault message.
ReportText TextOf(const ReportShown& shown);

// What a fresh window would show of the evaluation's report and estimate.
ReportShown ShownOf(const Evaluation& evaluation);

// The report of the boxes on a sheet with form-level values zero, figures
// with the decimal separator of the user's locale: what a freshly started
// window's first clicks of "Рассчитать" and "Рассчитать РИФ" show, the
// boxes evaluated as a variant is (EvaluateVariant). A fault of the period
// report ends the text with its message after the lines written up to it,
// and the rating estimate does not run: its figure would stand beside a
// report that stopped short.
ReportText ReportOf(const BoxTexts& boxes);

// A line for each box, in number order, whose text the calculations do not
// read whole, worded as the box's tooltip says it:
//   Внимание: «Штраф за увольнение»: прочитано 1; не учтено «,25»
// `zolvent --report` writes them on standard error.
QString UnreadWarnings(const BoxTexts& boxes);

}  // namespace planner
