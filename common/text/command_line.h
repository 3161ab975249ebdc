// The command line both programs share: --help and --version, in Russian,
// and for the planner a plan to open and --report. It is read before any
// window exists, so that what needs no window also needs no display.
#pragma once

#include <QString>
#include <QStringList>

namespace command_line {

// What a program takes besides --help and --version.
struct Program {
    const char* name;     // "zolvent"
    const char* summary;  // one line on what it is, for --help
    bool plans = false;   // a plan to open, and --report PLAN
};

struct Request {
    enum class Kind { Window, Help, Version, Report, Usage };
    Kind kind = Kind::Window;
    QString plan;   // the plan to open (Window) or to report, or empty
    QString error;  // Usage: what is wrong with the command line
};

// The program's arguments as given, the program itself first.
QStringList Arguments(int argc, char* argv[]);

// Reads the arguments. The toolkit's options (-platform, -style and the
// like, see qt6options(7)) are left to the window.
Request Parse(const Program& program, const QStringList& arguments);

// What --help prints.
QString HelpText(const Program& program);
// What --version prints: the name and the version of the project.
QString VersionText(const Program& program);

// Writes text to standard output or standard error as UTF-8.
void Print(const QString& text);
void PrintError(const QString& text);

// The answer to every request that needs no window: prints help, the
// version or what is wrong with the command line, and returns the exit
// status (0, or 2 for a bad command line); -1 for the requests the program
// answers itself (Window, Report).
int Answer(const Program& program, const Request& request);

}  // namespace command_line
