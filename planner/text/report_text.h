// The planner's report as text: what a fresh window's first clicks of
// "Рассчитать" and "Рассчитать РИФ" show for a plan, one line per report
// line, the fields separated by tabs, so that it pastes into a spreadsheet
// as columns. `zolvent --report` prints it and "Копировать отчёт" copies it.
// Also the names the fault messages and screen readers give to lines and
// figures. QtCore only: the command line prints it without a display.
#pragma once

#include <QString>

#include "planner/sheet/sheet.h"
#include "planner/text/plan_file.h"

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

// The report of the boxes on a sheet with form-level values zero, figures
// with the decimal separator of the user's locale:
//   caption<TAB>figure[<TAB>figure][<TAB>%]   in the reading order of the window,
//                                             a line without a written figure left out;
//   Превышен предел займа!!!                  where the loan-limit window would open;
//   РИФ<TAB>estimate.
// A fault of the period report ends the text with its message after the
// lines written up to it, and the rating estimate does not run: its figure
// would stand beside a report that stopped short. A fault of the estimate
// ends the text with its message in place of the estimate's line.
ReportText ReportOf(const PlanBoxes& boxes);

}  // namespace planner
