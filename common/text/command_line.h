// The command line both programs share: --help and --version, in Russian,
// and for the planner a plan to open and --report. It is read before any
// window exists, so that what needs no window also needs no display.
#pragma once

#include <QString>
#include <QStringList>

namespace common {

// What a program takes besides --help and --version.
struct ProgramInfo {
    const char* name;     // "zolvent"
    const char* summary;  // one line on what it is, for --help
    bool plans = false;   // a plan to open, and --report PLAN
};

struct CommandLine {
    enum class Kind { Window, Help, Version, Report, Usage };
    Kind kind = Kind::Window;
    QString plan;   // the plan to open (Window) or to report, or empty
    QString error;  // Usage: what is wrong with the command line
};

// The program's arguments as given, the program itself first.
QStringList Arguments(int argc, char* argv[]);

// Reads the arguments. The toolkit's options (-platform, -style and the
// like, see qt6options(7)) are left to the window.
CommandLine ParseCommandLine(const ProgramInfo& program, const QStringList& arguments);

// What --help prints.
QString HelpText(const ProgramInfo& program);
// What --version prints: the name and the version of the project.
QString VersionText(const ProgramInfo& program);

// Writes text to standard output or standard error as UTF-8.
void Print(const QString& text);
void PrintError(const QString& text);

// The answer to every request that needs no window: prints help, the
// version or what is wrong with the command line, and returns the exit
// status (0, or 2 for a bad command line); -1 for the requests the program
// answers itself (Window, Report).
int AnswerCommandLine(const ProgramInfo& program, const CommandLine& request);

}  // namespace common
