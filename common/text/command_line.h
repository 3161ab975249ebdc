// The command line both programs share: --help and --version, in Russian,
// and for the planner a plan to open, --report, --variants and --sweep. It
// is read before any window exists, so that what needs no window also
// needs no display.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace common {

// The exit statuses of both programs, as --help and the manual pages give them.
inline constexpr int kStatusDone = 0;
inline constexpr int kStatusFault = 1;       // a calculation fault stopped --report, a variant or a row
inline constexpr int kStatusUsage = 2;       // a wrong command line, or a plan that does not open
inline constexpr int kStatusOutputLost = 3;  // standard output could not be written
inline constexpr int kStatusNoDisplay = 4;   // the window found no display to open on

// What a program takes besides --help and --version.
struct ProgramInfo {
    const char* name;     // "zolvent"
    const char* summary;  // one line on what it is, for --help
    bool plans = false;   // a plan to open, --report PLAN, --variants PLAN and --sweep ROW PLAN
};

struct CommandLine {
    enum class Kind { Window, Help, Version, Report, Variants, Sweep, Usage };
    Kind kind = Kind::Window;
    QString plan;  // the plan to open (Window), to report or to compute, or empty
    // Sweep: the row as typed ("Text4=0:1000:25"); the planner reads it,
    // since only it knows its boxes.
    QString sweep;
    QString error;       // Usage: what is wrong with the command line
    QList<int> toolkit;  // the indexes of the toolkit's options and their values, for the window
};

// The program's arguments as given, the program itself first; a byte that
// is not UTF-8 is kept as shown_text.h describes.
QStringList Arguments(int argc, char* argv[]);

// Reads the arguments. The toolkit's options (-platform, -style and the
// like, see qt6options(7)) are left to the window; "--" ends the options,
// and every argument after it is a plan, even one that starts with "-",
// or, right after --report, --variants or --sweep, that option's value.
// At most one of these three, each once. --help wins over everything
// else, --version over the rest.
CommandLine ParseCommandLine(const ProgramInfo& program, const QStringList& arguments);

// What --help prints.
QString HelpText(const ProgramInfo& program);
// What --version prints: the name and the version of the project.
QString VersionText(const ProgramInfo& program);

// Before anything is read or written: a standard stream that was closed is
// taken by /dev/null opened for reading, so that no file the program opens
// gets its number and receives its output, and writing to it fails as
// writing to a closed stream should; a closed pipe makes a write fail with
// EPIPE instead of ending the program. Unix only; elsewhere nothing.
void GuardStandardStreams();

// Writes text to standard output or standard error as UTF-8, whole, NUL
// characters included. Print returns whether everything written so far,
// this text included, reached the output.
bool Print(const QString& text);
void PrintError(const QString& text);

// The status a program ends with after printing its answer: status when
// standard output took everything, else kStatusOutputLost after a message
// on standard error that says why.
int FinishOutput(const ProgramInfo& program, int status);

// The answer to every request that needs no window: prints help, the
// version or what is wrong with the command line, and returns the exit
// status; -1 for the requests the program answers itself (Window, Report,
// Variants, Sweep).
int AnswerCommandLine(const ProgramInfo& program, const CommandLine& request);

// What is wrong with the command line, on standard error with the way to
// the help; returns kStatusUsage. Also for what the program itself finds
// wrong in an option's value.
int RefuseCommandLine(const ProgramInfo& program, const QString& error);

}  // namespace common
