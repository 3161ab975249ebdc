// The planner's command line read: which request, which plan and row, and
// which arguments go to the toolkit, for every way of writing them.
#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>
#include <string>

#include "common/case_names/case_names.h"
#include "common/text/command_line.h"
#include "planner/command/request.h"
#include "planner/text/trial_text.h"
#include "planner/trial/trial_tables.h"

namespace {

// What a command line asks of the planner, which plan and row, and which
// arguments go to the toolkit.
enum class Kind { Window, Report, Variants, Sweep, Next, History, Project, Seek, Help, Version, Usage };

// One command line and all that is expected of it. The plan and the row count only for a window or
// a printout; the cases of help, version and bad usage leave them empty.
struct ParseCase {
    std::string what;
    // The test puts the name in front itself, so a case starts with the first real argument.
    QStringList arguments;  // after the program's name
    Kind kind;
    QString plan;
    QString sweep;  // the row of a sweep, as typed
    // In the order typed, an option's separate value included: "-style", "fusion" are two entries,
    // "-style=fusion" is one. Compared for each kind, bad usage too.
    QStringList toolkit;
};

// The request as one kind: the shared parser's, or the planner's own.
Kind KindOf(const common::CommandLine& line, const planner::Request& request) {
    // The shared parser's verdict comes first: for help, version or its own usage error no request
    // was read, so the request passed in tells nothing.
    switch (line.kind) {
        case common::CommandLine::Kind::Help: return Kind::Help;
        case common::CommandLine::Kind::Version: return Kind::Version;
        case common::CommandLine::Kind::Usage: return Kind::Usage;
        // Only a line to run goes on to the planner's request below.
        case common::CommandLine::Kind::Run: break;
    }
    // Looked at before the kind, because a request with an error may hold any kind, and the kind
    // then means nothing. Both sources of bad usage, the shared parser and ReadRequest, thus end
    // as the same Usage.
    if (!request.error.isEmpty()) return Kind::Usage;
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out a kind added to Request but not mapped here.
    switch (request.kind) {
        case planner::Request::Kind::Window: return Kind::Window;
        case planner::Request::Kind::Report: return Kind::Report;
        case planner::Request::Kind::Variants: return Kind::Variants;
        case planner::Request::Kind::Sweep: return Kind::Sweep;
        case planner::Request::Kind::Next: return Kind::Next;
        case planner::Request::Kind::History: return Kind::History;
        case planner::Request::Kind::Project: return Kind::Project;
        case planner::Request::Kind::Seek: return Kind::Seek;
    }
    // Reached only by a value that is none of the enumerators; each of those returns above.
    return Kind::Usage;
}

// Names the case in a failure message by its description instead of its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.what; }

// Holds no state: each case parses its own command line from the start.
class Parsing : public testing::TestWithParam<ParseCase> {};

// Takes the same two steps for each case, the shared parser and then ReadRequest, and compares the
// outcome of both together, so a case need not say which of them refuses a line.
TEST_P(Parsing, TellsTheRequestThePlanAndTheToolkitsArguments) {
    // The first entry stands where the program's name is on a real command line. It has to be
    // there, since the parser's indices count it: a lone plan is entry 1, not 0.
    const QStringList arguments = QStringList{"zolvent"} + GetParam().arguments;
    const common::CommandLine line = common::ParseCommandLine(planner::PlannerProgram(), arguments);
    // ReadRequest takes only a line the shared parser would run. For the others a default request,
    // a window without plan or error, fills the place, and KindOf returns before it looks at it.
    const planner::Request request =
        line.kind == common::CommandLine::Kind::Run ? planner::ReadRequest(line) : planner::Request{};
    // Prints the errors of both steps when the kinds differ, so an unexpected refusal shows its
    // reason.
    EXPECT_EQ(KindOf(line, request), GetParam().kind) << line.error.toStdString() << request.error.toStdString();
    // Past these three kinds there is a real request, whose plan and row must be as typed. The row
    // is empty for each kind but a sweep.
    if (GetParam().kind != Kind::Help && GetParam().kind != Kind::Version && GetParam().kind != Kind::Usage) {
        EXPECT_EQ(request.plan, GetParam().plan);
        EXPECT_EQ(request.sweep, GetParam().sweep);
    }
    // Stands outside the condition above: a line that asks for the version must still hand on the
    // toolkit options before it, as "-style=fusion", "--version" does.
    QStringList toolkit;
    // The parser gives positions in the whole list, not texts. For "-style", "fusion", "p.zplan"
    // they are 1 and 2, and reading them back from the list with the name in front gives "-style"
    // and "fusion".
    for (const int index : line.toolkit) toolkit << arguments[index];
    EXPECT_EQ(toolkit, GetParam().toolkit);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Planner, Parsing,
    testing::Values(
        ParseCase{"a plan", {"p.zplan"}, Kind::Window, "p.zplan", "", {}},
        ParseCase{"a plan after a toolkit option with its value attached", {"-style=fusion", "p.zplan"},
                  Kind::Window, "p.zplan", "", {"-style=fusion"}},
        ParseCase{"a plan after a toolkit option and its value", {"-style", "fusion", "p.zplan"}, Kind::Window,
                  "p.zplan", "", {"-style", "fusion"}},
        ParseCase{"a toolkit flag takes no value", {"-reverse", "p.zplan"}, Kind::Window, "p.zplan", "", {"-reverse"}},
        ParseCase{"a toolkit option of two dashes", {"--platform", "offscreen", "p.zplan"}, Kind::Window, "p.zplan",
                  "", {"--platform", "offscreen"}},
        ParseCase{"a plan named like a toolkit option after the end of options", {"--", "-platform"}, Kind::Window,
                  "-platform", "", {}},
        ParseCase{"toolkit options before the end of options only", {"-platform", "offscreen", "--", "-style"},
                  Kind::Window, "-style", "", {"-platform", "offscreen"}},
        ParseCase{"a plan named like an option of the program after the end of options", {"--", "--help"},
                  Kind::Window, "--help", "", {}},
        ParseCase{"a report of a plan named like an option", {"--report", "--", "-odd.zplan"}, Kind::Report,
                  "-odd.zplan", "", {}},
        ParseCase{"a report with its plan attached", {"--report=p.zplan"}, Kind::Report, "p.zplan", "", {}},
        ParseCase{"a report beside a toolkit option", {"-style=fusion", "--report", "p.zplan"}, Kind::Report,
                  "p.zplan", "", {"-style=fusion"}},
        ParseCase{"help and version", {"--help", "--version"}, Kind::Help, "", "", {}},
        ParseCase{"version and help", {"-v", "-h"}, Kind::Help, "", "", {}},
        ParseCase{"version after a toolkit option with its value attached", {"-style=fusion", "--version"},
                  Kind::Version, "", "", {"-style=fusion"}},
        ParseCase{"a report given twice", {"--report", "a", "--report", "b"}, Kind::Usage, "", "", {}},
        ParseCase{"a report with nothing after the end of options", {"--report", "--"}, Kind::Usage, "", "", {}},
        ParseCase{"variants", {"--variants", "p.zplan"}, Kind::Variants, "p.zplan", "", {}},
        ParseCase{"variants of a plan named like an option", {"--variants", "--", "-odd.zplan"}, Kind::Variants,
                  "-odd.zplan", "", {}},
        ParseCase{"variants of one dash, the plan attached", {"-variants=p.zplan"}, Kind::Variants, "p.zplan", "", {}},
        ParseCase{"variants with nothing after the end of options", {"--variants", "--"}, Kind::Usage, "", "", {}},
        ParseCase{"a sweep", {"--sweep", "Text4=0:1000:25", "p.zplan"}, Kind::Sweep, "p.zplan", "Text4=0:1000:25", {}},
        ParseCase{"a sweep of a plan named like an option", {"--sweep", "Text4=0:1:1", "--", "-odd.zplan"},
                  Kind::Sweep, "-odd.zplan", "Text4=0:1:1", {}},
        ParseCase{"a sweep whose row follows the end of options", {"--sweep", "--", "Text4=0:1:1", "p.zplan"},
                  Kind::Sweep, "p.zplan", "Text4=0:1:1", {}},
        ParseCase{"a sweep with its row attached", {"--sweep=Цена=1,5:2:0,5", "p.zplan"}, Kind::Sweep, "p.zplan",
                  "Цена=1,5:2:0,5", {}},
        ParseCase{"a sweep of one dash beside toolkit options", {"-style", "fusion", "-sweep", "Text4=0:1:1", "p.zplan",
                  "-platform=xcb"}, Kind::Sweep, "p.zplan", "Text4=0:1:1", {"-style", "fusion", "-platform=xcb"}},
        ParseCase{"a sweep of the plan alone", {"--sweep", "p.zplan"}, Kind::Usage, "", "", {}},
        ParseCase{"a report and a sweep", {"--report", "a", "--sweep", "Text4=0:1:1", "b"}, Kind::Usage, "", "", {}},
        ParseCase{"variants given twice", {"--variants", "a", "--variants", "b"}, Kind::Usage, "", "", {}},
        ParseCase{"the next period", {"--next", "p.zplan"}, Kind::Next, "p.zplan", "", {}},
        ParseCase{"the history", {"--history=p.zplan"}, Kind::History, "p.zplan", "", {}},
        ParseCase{"a projection", {"--project", "4", "p.zplan"}, Kind::Project, "p.zplan", "", {}},
        ParseCase{"a projection of a plan named like an option", {"--project", "4", "--", "-p.zplan"}, Kind::Project,
                  "-p.zplan", "", {}},
        ParseCase{"a projection without a plan", {"--project", "4"}, Kind::Usage, "", "", {}},
        ParseCase{"a projection of no periods", {"--project", "0", "p.zplan"}, Kind::Usage, "", "", {}},
        ParseCase{"the next period and the history", {"--next", "a", "--history", "b"}, Kind::Usage, "", "", {}},
        ParseCase{"help wins over two requests", {"--report", "a", "--variants", "b", "-h"}, Kind::Help, "", "", {}},
        ParseCase{"version wins over a sweep given twice", {"--sweep", "r", "a", "--sweep", "r", "-v"}, Kind::Version,
                  "", "", {}}),
    common::NameOf<ParseCase>);
// clang-format on

// --chart and --line qualify a sweep: each goes only with what it needs,
// once; the chart's file is a PNG or an SVG and its line a caption of the
// sweep's header; what is wrong is said, naming what was typed.
struct ChartCase {
    // Describes the case in failure messages, through PrintTo below.
    std::string what;
    // Without the program's name, as in ParseCase.
    QStringList arguments;
    // Compared only when no error is expected, so the refused cases leave both empty, even where a
    // file or a line was typed.
    QString chart, line;  // as the request keeps them
    // The whole message, word for word, since it must name the option at fault and, for a wrong
    // file or line, quote what was typed.
    QString error;        // of bad usage, or empty
};

// Keeps the two lists of strings out of the failure message.
void PrintTo(const ChartCase& c, std::ostream* os) { *os << c.what; }

// Separate from Parsing because these cases check the error's exact words, where that suite checks
// only that there is one.
class ChartOptions : public testing::TestWithParam<ChartCase> {};

// Either the error matches and the case ends, or the request must be a sweep that keeps the chart
// and the line.
TEST_P(ChartOptions, GoWithASweepOnlyAndNameAFileAndALineOfIt) {
    const common::CommandLine line =
        common::ParseCommandLine(planner::PlannerProgram(), QStringList{"zolvent"} + GetParam().arguments);
    // The rules on trial here belong to ReadRequest, so the shared parser must let each of these
    // lines through, the wrong ones too. If it does not, there is nothing to read and the case
    // stops.
    ASSERT_EQ(line.kind, common::CommandLine::Kind::Run) << line.error.toStdString();
    const planner::Request request = planner::ReadRequest(line);
    // Also compared in the good cases, where it must be empty.
    EXPECT_EQ(request.error, GetParam().error);
    // With an error nothing else in the request counts, so its other fields are not looked at.
    if (!GetParam().error.isEmpty()) return;
    // The order of the options does not matter: a chart typed before its sweep still gives a
    // sweep.
    EXPECT_EQ(request.kind, planner::Request::Kind::Sweep);
    // Each case that passes names this same plan, so ChartCase has no field for it. It shows that
    // the chart's file and the line are not taken for the plan.
    EXPECT_EQ(request.plan, "p.zplan");
    // The name stays as typed: "c.SVG" is accepted as an SVG and keeps its capitals.
    EXPECT_EQ(request.chart, GetParam().chart);
    EXPECT_EQ(request.line, GetParam().line);
}

// The start shared by most cases: the option and its row, without the plan, which each case adds
// after its own options. A case that needs another order or no sweep writes its arguments out.
const QStringList kSweep{"--sweep", "Text4=0:1000:25"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartOptions,
    testing::Values(
        ChartCase{"a chart", kSweep + QStringList{"--chart", "c.png", "p.zplan"}, "c.png", "", ""},
        ChartCase{"a chart before the sweep, of an SVG in capitals", {"--chart=c.SVG", "--sweep", "Text4=0:1:1", "p.zplan"},
                  "c.SVG", "", ""},
        ChartCase{"a chart of a line", kSweep + QStringList{"--line", "Займы", "--chart", "c.svg", "p.zplan"},
                  "c.svg", "Займы", ""},
        ChartCase{"a line without a chart", kSweep + QStringList{"--line", "Займы", "p.zplan"}, "", "",
                  "--line даётся только с --chart или со вторым --sweep"},
        ChartCase{"a chart without a sweep", {"--chart", "c.png", "p.zplan"}, "", "", "--chart даётся только с --sweep"},
        ChartCase{"a chart of a report", {"--report", "p.zplan", "--chart", "c.png"}, "", "",
                  "--chart даётся только с --sweep"},
        ChartCase{"a chart twice", kSweep + QStringList{"--chart", "a.png", "--chart", "b.png", "p.zplan"}, "", "",
                  "--chart можно дать только один раз"},
        ChartCase{"a chart of another kind", kSweep + QStringList{"--chart", "c.jpg", "p.zplan"}, "", "",
                  "--chart «c.jpg»: график сохраняется в файл .png или .svg"},
        ChartCase{"a chart without a suffix", kSweep + QStringList{"--chart", "chart", "p.zplan"}, "", "",
                  "--chart «chart»: график сохраняется в файл .png или .svg"},
        ChartCase{"a line of no figure", kSweep + QStringList{"--chart", "c.png", "--line", "Прибыль", "p.zplan"}, "", "",
                  "--line «Прибыль»: в ряду нет такой строки; строки ряда: " + [] {
                      // Builds the list of captions from the planner's own figures, so the
                      // expected message follows when a figure is added, renamed or moved. It is
                      // called on the spot, and its result ends the error text.
                      QStringList captions;
                      // The order of SweepFigures is the order the message must list them in.
                      for (const planner::Figure figure : planner::SweepFigures())
                          captions << "«" + planner::FigureCaption(figure) + "»";
                      // The comma goes between captions only: two of them, A and B, read «A», «B».
                      return captions.join(", ");
                  }()}),
    common::NameOf<ChartCase>);
// clang-format on

}  // namespace
