// The planner's command line: its options besides --help and --version,
// what --help says of them, and the request they make: the window, with a
// plan or without, or a printout without one. Read before any window
// exists; QtCore only.
#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

#include "common/text/command_line.h"
#include "planner/trial/sweep.h"

namespace planner {

// What the planner is to the shared command line: its name, its options
// and the notes of its --help.
const common::ProgramInfo& PlannerProgram();

struct Request {
    enum class Kind { Window, Report, Variants, Sweep, Next, History, Project, Seek };
    Kind kind = Kind::Window;
    QString plan;             // the plan to open (Window, may be empty) or to print from
    QString sweep;            // Sweep: the row as typed ("Text4=0:1000:25"), read by ParseSweepArgument
    QString chart;            // Sweep: the chart's file (--chart), or empty for the table
    QString line;             // Sweep with a chart or two boxes: the figure's caption as typed (--line), or empty
    QString secondSweep;      // Sweep of two boxes: the second box's row as typed, or empty
    QString where;            // Sweep: the condition whose intervals to print (--where), or empty
    QString seek;             // Seek: the condition as typed ("Чистая прибыль>=8000")
    QString by;               // Seek: the box and its range as typed (--by "Text4=0:1000")
    QString precision;        // Sweep with --where, Seek: the precision as typed (--precision), or empty
    bool largest = false;     // Seek: the largest value that meets it, not the smallest (--largest)
    std::size_t periods = 0;  // Project: how many periods, 1 to kMaxProjectedPeriods
    // Sweep, Seek: the period whose figures are shown, 1 (this one) to
    // kMaxProjectedPeriods (--periods).
    std::size_t periodsOut = 1;
    QString error;  // what is wrong with the command line; then nothing else counts
};

// The request of a command line the shared parser ran on: one printout at
// most (--report, --variants, --sweep, --next, --history, --project,
// --seek), each once but --sweep, which a table of two boxes gives twice,
// the plan of a sweep, a seek and a projection after its value, and a plan
// at most for the window; --chart with one --sweep only, --line with
// --chart or a second --sweep only, --where with one --sweep and no chart,
// --precision with --where or --seek, --periods (1 to 50) with --sweep or
// --seek, --by and --largest with --seek only, each once; the chart's file
// and the line made good (ParseChartArguments), the count of periods read.
Request ReadRequest(const common::CommandLine& line);

// What `--sweep ROW --chart FILE` draws and where: the sweep's rows over
// the plan's own boxes, the figure, the file and its kind, and the title.
// Drawing needs Qt Widgets, which this level does not link: the program
// hands AnswerRequest the drawing (planner/window/chart_file.h).
struct ChartJob {
    std::shared_ptr<const Sweep> sweep;
    BoxTexts boxes{};  // the plan's own, which the sweep took
    Figure figure = Figure::NetProfit;
    QString path;
    bool svg = false;
    QString title;
};
// Draws and writes the chart; the failure's message, or empty.
using ChartDrawing = std::function<QString(const ChartJob& job)>;

// Answers a request for a printout: reads the plan, prints on standard
// output and standard error, and returns the exit status: 0, or 1 when a
// fault stopped a calculation; 2 when the plan does not open, has nothing
// to print or the row of a sweep is wrong; 3 when the text, or the chart's
// file, could not be written. A sweep with a chart prints no table: drawing
// saves its chart, and its failure goes to standard error.
int AnswerRequest(const Request& request, const ChartDrawing& drawing = {});

}  // namespace planner
