/*
 * Turns the raw arguments into a CommandLine, answers the requests that need no window, and writes
 * to the standard streams while remembering lost output. ParseCommandLine splits the arguments
 * among the toolkit, the Qt parser and the words after "--", then puts the program's options back
 * in the order typed. AnswerCommandLine acts on the resulting kind: help and version go through
 * Print and FinishOutput, a mistake goes to RefuseCommandLine, a run comes back as -1. Print,
 * PrintBytes and FinishOutput share outputError, so FinishOutput has to come after the last output
 * for its status to hold.
 */
#include "common/text/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include "common/text/shown_text.h"
#include "common/text/system_reason.h"

namespace common {

namespace {

// The toolkit's options that every Qt program accepts; the first ones take
// a value as the next argument or after "=".
struct ToolkitOption {
    const char* name;
    bool value;
};
// ParseCommandLine asks this table before the program's own options, so an own option with a name
// listed here would go to the window instead.
constexpr ToolkitOption kToolkitOptions[] = {
    {"platform", true},        {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},        {"qwindowtitle", true},  {"session", true},
    {"display", true},         {"geometry", true},           {"style", true},         {"stylesheet", true},
    {"qmljsdebugger", false},  {"dialogs", false},           {"fontengine", false},   {"reverse", false},
    {"widgetcount", false},
};

// The toolkit option an argument is ("-style", "--style", "-style=x"), or null.
const ToolkitOption* ToolkitOptionOf(const QString& argument, bool* valueAttached) {
    if (!argument.startsWith(QLatin1Char('-'))) return nullptr;
    QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    *valueAttached = name.contains(QLatin1Char('='));
    name = name.section(QLatin1Char('='), 0, 0);
    for (const ToolkitOption& option : kToolkitOptions) {
        if (name == QLatin1String(option.name)) return &option;
    }
    return nullptr;
}

// The parser and HelpText both build the option here, but HelpText spells "-h, --help" by hand, so
// a change of names has to be made there as well.
QCommandLineOption HelpOption() {
    return {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("показать эту справку")};
}
QCommandLineOption VersionOption() {
    return {{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("показать версию программы")};
}

// The option's name without its dashes and its value ("--sweep=x": "sweep").
QString BareName(const QString& argument) {
    QString bare = argument.section(QLatin1Char('='), 0, 0);
    while (bare.startsWith(QLatin1Char('-'))) bare.remove(0, 1);
    return bare;
}

// The program's option an argument is, one dash or two, or null.
const OptionSpec* OwnOption(const ProgramInfo& program, const QString& argument) {
    // Without the dash test a positional argument spelled "report" would pass for the option
    // --report, since BareName leaves a word with no dashes as it is.
    if (!argument.startsWith(QLatin1Char('-'))) return nullptr;
    for (const OptionSpec& option : program.options) {
        if (BareName(argument) == QLatin1String(option.name)) return &option;
    }
    return nullptr;
}

// An option that takes a value, its value not attached: the next argument is it.
bool AwaitsValue(const ProgramInfo& program, const QString& argument) {
    const OptionSpec* option = OwnOption(program, argument);
    // "--report=" does not wait: its "=" attaches a value, though an empty one, and the word after
    // "--" stays positional.
    return option != nullptr && option->valueName != nullptr && !argument.contains(QLatin1Char('='));
}

}  // namespace

QStringList Arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << FromNativeName(argv[i]);
    return arguments;
}

QStringList CommandLine::Values(const char* name) const {
    QStringList values;
    for (const Given& given : options) {
        if (given.name == QLatin1String(name)) values << given.value;
    }
    return values;
}

bool CommandLine::Has(const char* name) const {
    return std::any_of(options.begin(), options.end(),
                       [name](const Given& given) { return given.name == QLatin1String(name); });
}

CommandLine ParseCommandLine(const ProgramInfo& program, const QStringList& arguments) {
    CommandLine request;
    // The toolkit's options go to the window, what follows "--" is
    // positional, the rest goes to the parser.
    QStringList own{arguments.value(0)};
    // These words bypass the parser, which would read "-x" as an option. At most the first of them
    // moves to own, as the value of the option that stands last there.
    QStringList literal;
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--")) {
            literal = arguments.mid(i + 1);
            break;
        }
        bool valueAttached = false;
        const ToolkitOption* option = ToolkitOptionOf(arguments[i], &valueAttached);
        if (option == nullptr) {
            own << arguments[i];
            continue;
        }
        // Indexes count in arguments, not in own. For "-platform offscreen --report p" the loop
        // notes 1 and 2, ++i steps over the value, and own gets the program, "--report" and "p".
        request.toolkit << i;
        if (option->value && !valueAttached && i + 1 < arguments.size()) request.toolkit << ++i;
    }
    // "--report -- PLAN", "--sweep -- ROW PLAN": the argument after "--" is
    // the value of the option before it.
    if (!literal.isEmpty() && own.size() > 1 && AwaitsValue(program, own.constLast())) own << literal.takeFirst();

    const QCommandLineOption help = HelpOption();
    const QCommandLineOption version = VersionOption();
    QCommandLineParser parser;
    // In Qt's default mode "-report" would be read as a run of short options, -r, -e, -p and so
    // on; here it is one name.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(help);
    parser.addOption(version);
    for (const OptionSpec& option : program.options) {
        parser.addOption(option.valueName != nullptr ? QCommandLineOption(QLatin1String(option.name), QString(),
                                                                          QString::fromUtf8(option.valueName))
                                                     : QCommandLineOption(QLatin1String(option.name)));
    }

    auto usage = [&request](const QString& error) {
        request.kind = CommandLine::Kind::Usage;
        request.error = error;
        return request;
    };
    if (!parser.parse(own)) {
        // The option as it was typed, one dash or two: the parser keeps
        // only its name.
        const QStringList unknown = parser.unknownOptionNames();
        // Walking own instead of the parser's list finds the first unknown option as typed. A lone
        // "-" is skipped: to the parser it is a positional argument.
        for (const QString& argument : own.mid(1)) {
            if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) continue;
            if (unknown.contains(BareName(argument))) {
                return usage(QStringLiteral("неизвестный параметр «%1»")
                                 .arg(ShownFileName(argument.section(QLatin1Char('='), 0, 0))));
            }
        }
        // The other mistakes the parser knows: a value after an option that
        // takes none, or none after the last option, which takes one.
        for (const QString& argument : own.mid(1)) {
            const QString bare = BareName(argument);
            const OptionSpec* option = OwnOption(program, argument);
            // Help and version take no value either but are not in program.options, so their names
            // are checked apart: "--help=x" is caught here as well.
            const bool flag = help.names().contains(bare) || version.names().contains(bare) ||
                              (option != nullptr && option->valueName == nullptr);
            if (argument.startsWith(QLatin1Char('-')) && argument.contains(QLatin1Char('=')) && flag) {
                return usage(QStringLiteral("у параметра «%1» не бывает значения")
                                 .arg(ShownFileName(argument.section(QLatin1Char('='), 0, 0))));
            }
        }
        // own holds at least the program's name, so constLast has an element. When the last
        // argument is no own option, the program's first option lends its text.
        const OptionSpec* last = OwnOption(program, own.constLast());
        if (last == nullptr && !program.options.empty()) last = &program.options.front();
        return usage(last != nullptr ? QString::fromUtf8(last->missing) : QStringLiteral("неверная командная строка"));
    }
    // The options in the order given: the parser keeps each option's values
    // in order, and the arguments tell the order of the options.
    QHash<QString, QStringList> values;
    for (const OptionSpec& option : program.options) {
        if (option.valueName != nullptr) values[QLatin1String(option.name)] = parser.values(QLatin1String(option.name));
    }
    for (const QString& argument : own.mid(1)) {
        const OptionSpec* option = OwnOption(program, argument);
        // An argument can look like an option and be a value: in "--report --sweep" the parser
        // takes the second word as the value of the first, so "sweep" is not set and is passed
        // over.
        if (option == nullptr || !parser.isSet(QLatin1String(option->name))) continue;
        const QString name = QLatin1String(option->name);
        request.options << CommandLine::Given{name,
                                              option->valueName != nullptr ? values[name].takeFirst() : QString()};
    }
    request.positional = parser.positionalArguments() + literal;
    if (parser.isSet(help)) {
        request.kind = CommandLine::Kind::Help;
    } else if (parser.isSet(version)) {
        request.kind = CommandLine::Kind::Version;
    } else if (!program.plans && !request.positional.isEmpty()) {
        return usage(QStringLiteral("лишний аргумент «%1»").arg(ShownFileName(request.positional.constFirst())));
    }
    return request;
}

QString HelpText(const ProgramInfo& program) {
    const QString name = QString::fromUtf8(program.name);
    QString text =
        QStringLiteral("Использование: %1 [параметры]%2\n%3\n\nПараметры:\n")
            .arg(name, program.plans ? QStringLiteral(" [ПЛАН]") : QString(), QString::fromUtf8(program.summary));
    // Names too long for their column stand on a line of their own; a
    // description of two lines keeps to its column.
    auto line = [&text](const QString& names, QString description) {
        // 22 is the two leading spaces plus the 20 of the name column. "-h, --help" has 10
        // characters and gets 10 spaces; a name of 19 keeps one, and a name of 20 goes on its own
        // line.
        const QString indent(22, QLatin1Char(' '));
        const QString column = names.size() < 20 ? names.leftJustified(20) : names + QLatin1Char('\n') + indent;
        text +=
            QStringLiteral("  %1%2\n").arg(column, description.replace(QLatin1Char('\n'), QLatin1Char('\n') + indent));
    };
    line(QStringLiteral("-h, --help"), HelpOption().description());
    line(QStringLiteral("-v, --version"), VersionOption().description());
    for (const OptionSpec& option : program.options)
        line(QString::fromUtf8(option.usage), QString::fromUtf8(option.description));
    if (program.plans) {
        line(QStringLiteral("--"),
             QStringLiteral("конец параметров: дальше только ПЛАН, даже если он начинается с «-»"));
    }
    // The notes are added as they are, so notes that are not empty must bring their own closing
    // newline, or the next sentence runs on in their last line.
    text += QString::fromUtf8(program.helpNotes);
    text += QStringLiteral("Принимаются и параметры любой программы Qt, например -platform и -style.\n");
    return text;
}

QString VersionText(const ProgramInfo& program) {
    return QStringLiteral("%1 %2\n").arg(QString::fromUtf8(program.name), QCoreApplication::applicationVersion());
}

void GuardStandardStreams() {
#ifdef Q_OS_UNIX
    // Going upwards matters: with 0 and 1 already taken, a closed 2 is the lowest free number when
    // open runs.
    for (int stream = 0; stream <= 2; ++stream) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number: the stream's own.
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0 && null != stream) close(null);
    }
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

namespace {

// The first failure stays: nothing here clears it or writes over it, so FinishOutput names the
// original cause.
int outputError = 0;  // errno of the first write to standard output that failed

}  // namespace

bool Print(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (outputError != 0) return false;
    // Cleared so that an errno left by an earlier call is not taken for this failure; a write that
    // fails without setting it counts as EIO.
    errno = 0;
    // The flush makes the answer cover bytes PrintBytes left in the buffer, even when text is
    // empty.
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
            static_cast<std::size_t>(bytes.size()) ||
        std::fflush(stdout) != 0) {
        outputError = errno != 0 ? errno : EIO;
    }
    return outputError == 0;
}

bool PrintBytes(std::string_view bytes) {
    if (outputError != 0) return false;
    errno = 0;
    // No flush here: a true answer may cover bytes still waiting in the buffer, and their failure
    // shows at a later write or in FinishOutput.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) outputError = errno != 0 ? errno : EIO;
    return outputError == 0;
}

// Its own failures are dropped and leave outputError alone, so a lost message does not change the
// exit status.
void PrintError(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

int FinishOutput(const ProgramInfo& program, int status) {
    errno = 0;
    if (outputError == 0 && std::fflush(stdout) != 0) outputError = errno != 0 ? errno : EIO;
    // Lost output outranks the caller's status: kStatusFault, 1, becomes kStatusOutputLost, 3,
    // just as kStatusDone does.
    if (outputError == 0) return status;
    PrintError(QStringLiteral("%1: стандартный вывод не записан: %2.\n")
                   .arg(QString::fromUtf8(program.name), SystemReason(outputError)));
    return kStatusOutputLost;
}

int AnswerCommandLine(const ProgramInfo& program, const CommandLine& request) {
    QCoreApplication::setApplicationName(QString::fromUtf8(program.name));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZOLVENT_VERSION));
    switch (request.kind) {
        // Print's answer can be ignored, since FinishOutput reads the same failure from
        // outputError.
        case CommandLine::Kind::Help: Print(HelpText(program)); return FinishOutput(program, kStatusDone);
        case CommandLine::Kind::Version: Print(VersionText(program)); return FinishOutput(program, kStatusDone);
        case CommandLine::Kind::Usage: return RefuseCommandLine(program, request.error);
        case CommandLine::Kind::Run: break;
    }
    return -1;
}

int RefuseCommandLine(const ProgramInfo& program, const QString& error) {
    // Both values go in at one pass, so a "%1" typed by the user and quoted in error is not filled
    // in.
    PrintError(QStringLiteral("%1: %2\nСправка: %1 --help\n").arg(QString::fromUtf8(program.name), error));
    return kStatusUsage;
}

}  // namespace common
