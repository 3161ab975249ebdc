// The command line both programs share: --help and --version, in Russian,
// the toolkit's options, "--", and the options each program lists of its
// own, which it then makes its request of (for the planner:
// planner/command). It is read before any window exists, so that what
// needs no window also needs no display.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <span>
#include <string_view>

namespace common {

// The exit statuses of both programs, as --help and the manual pages give them.
inline constexpr int kStatusDone = 0;
inline constexpr int kStatusFault = 1;       // a calculation fault stopped --report, a variant or a row
inline constexpr int kStatusUsage = 2;       // a wrong command line, or a plan that does not open
inline constexpr int kStatusOutputLost = 3;  // standard output could not be written
inline constexpr int kStatusNoDisplay = 4;   // the window found no display to open on

// An option of a program's own, besides --help and --version, one dash or
// two: "--report PLAN", "-report=PLAN".
struct OptionSpec {
    const char* name;         // "report"
    const char* valueName;    // "ПЛАН"; null for an option that takes no value
    const char* usage;        // as --help lists it: "--sweep ПОЛЕ=ОТ:ДО:ШАГ ПЛАН"
    const char* description;  // for --help; "\n" between its lines
    const char* missing;      // what is wrong when the option is last and its value missing
};

// What a program takes besides --help and --version.
struct ProgramInfo {
    const char* name;                          // "zolvent"
    const char* summary;                       // one line on what it is, for --help
    bool plans = false;                        // takes a plan to open, and its options' plans
    std::span<const OptionSpec> options = {};  // the program's own options
    const char* helpNotes = "";                // what --help says after the options: arguments, statuses
};

// What the command line asks for, as far as both programs read it: help,
// the version, a mistake in it, or a run the program makes out of its own
// options and arguments.
struct CommandLine {
    enum class Kind { Run, Help, Version, Usage };
    Kind kind = Kind::Run;
    struct Given {
        QString name;   // the option's name, without its dashes
        QString value;  // its value, empty for an option that takes none
    };
    QList<Given> options;    // the program's own options, in the order given
    QStringList positional;  // the other arguments, those after "--" last
    QString error;           // Usage: what is wrong with the command line
    QList<int> toolkit;      // the indexes of the toolkit's options and their values, for the window

    // The values of every time the option was given, in order.
    QStringList Values(const char* name) const;
    bool Has(const char* name) const;
};

// The program's arguments as given, the program itself first; a byte that
// is not UTF-8 is kept as shown_text.h describes.
QStringList Arguments(int argc, char* argv[]);

// Reads the arguments. The toolkit's options (-platform, -style and the
// like, see qt6options(7)) are left to the window; "--" ends the options,
// and every argument after it is a positional one, even one that starts
// with "-", or, right after an option that takes a value, that option's
// value. --help wins over everything else, --version over the rest; a
// program without plans takes no positional argument.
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
// Bytes for standard output, already UTF-8, through its buffer, flushed
// when it fills and at FinishOutput: for output written as it is made. The
// same answer as Print's; after a failure nothing more is written.
bool PrintBytes(std::string_view bytes);

// The status a program ends with after printing its answer: status when
// standard output took everything, else kStatusOutputLost after a message
// on standard error that says why.
int FinishOutput(const ProgramInfo& program, int status);

// The answer to every request that needs no window: prints help, the
// version or what is wrong with the command line, and returns the exit
// status; -1 for a run, which the program answers itself.
int AnswerCommandLine(const ProgramInfo& program, const CommandLine& request);

// What is wrong with the command line, on standard error with the way to
// the help; returns kStatusUsage. Also for what the program itself finds
// wrong in an option's value.
int RefuseCommandLine(const ProgramInfo& program, const QString& error);

}  // namespace common
