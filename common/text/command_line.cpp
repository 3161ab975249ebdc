#include "common/text/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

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

struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("показать эту справку")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("показать версию программы")};
    QCommandLineOption report{QStringLiteral("report"),
                              QStringLiteral("напечатать отчёт за период и примерный РИФ плана ПЛАН, без окна"),
                              QStringLiteral("ПЛАН")};
    QCommandLineOption variants{QStringLiteral("variants"),
                                QStringLiteral("напечатать варианты плана ПЛАН рядом, столбец на вариант, без окна"),
                                QStringLiteral("ПЛАН")};
    QCommandLineOption sweep{QStringLiteral("sweep"),
                             QStringLiteral("напечатать отчёт и РИФ плана ПЛАН при каждом значении поля ПОЛЕ\n"
                                            "от ОТ до ДО с шагом ШАГ, строка на значение, без окна"),
                             QStringLiteral("ПОЛЕ=ОТ:ДО:ШАГ")};
};

// The requests the planner prints without a window: an option with its
// value each, at most one of them on a command line.
struct Printed {
    const char* name;
    CommandLine::Kind kind;
    const char* missing;  // what is wrong when nothing follows the option
};
constexpr Printed kPrinted[] = {
    {"report", CommandLine::Kind::Report, "после --report нужен файл плана"},
    {"variants", CommandLine::Kind::Variants, "после --variants нужен файл плана"},
    {"sweep", CommandLine::Kind::Sweep, "после --sweep нужны ряд ПОЛЕ=ОТ:ДО:ШАГ и файл плана"},
};

// The option's name without its dashes and its value ("--sweep=x": "sweep").
QString BareName(const QString& argument) {
    QString bare = argument.section(QLatin1Char('='), 0, 0);
    while (bare.startsWith(QLatin1Char('-'))) bare.remove(0, 1);
    return bare;
}

// The printed request an argument is, one dash or two, its value not attached.
const Printed* PrintedOption(const QString& argument) {
    if (!argument.startsWith(QLatin1Char('-')) || argument.contains(QLatin1Char('='))) return nullptr;
    for (const Printed& printed : kPrinted) {
        if (BareName(argument) == QLatin1String(printed.name)) return &printed;
    }
    return nullptr;
}

}  // namespace

QStringList Arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << FromNativeName(argv[i]);
    return arguments;
}

CommandLine ParseCommandLine(const ProgramInfo& program, const QStringList& arguments) {
    CommandLine request;
    // The toolkit's options go to the window, what follows "--" is plans,
    // the rest goes to the parser.
    QStringList own{arguments.value(0)};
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
        request.toolkit << i;
        if (option->value && !valueAttached && i + 1 < arguments.size()) request.toolkit << ++i;
    }
    // "--report -- PLAN", "--variants -- PLAN", "--sweep -- ROW PLAN": the
    // argument after "--" is the option's value.
    if (program.plans && !literal.isEmpty() && own.size() > 1 && PrintedOption(own.constLast()) != nullptr) {
        own << literal.takeFirst();
    }

    const Options options;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(options.help);
    parser.addOption(options.version);
    if (program.plans) {
        for (const QCommandLineOption* option : {&options.report, &options.variants, &options.sweep})
            parser.addOption(*option);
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
        for (const QString& argument : own.mid(1)) {
            if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) continue;
            if (unknown.contains(BareName(argument))) {
                return usage(QStringLiteral("неизвестный параметр «%1»")
                                 .arg(ShownFileName(argument.section(QLatin1Char('='), 0, 0))));
            }
        }
        // The other mistakes the parser knows: a value after --help or
        // --version, or none after the last option, which takes one.
        for (const QString& argument : own.mid(1)) {
            const QString bare = BareName(argument);
            const bool flag = options.help.names().contains(bare) || options.version.names().contains(bare);
            if (argument.startsWith(QLatin1Char('-')) && argument.contains(QLatin1Char('=')) && flag) {
                return usage(QStringLiteral("у параметра «%1» не бывает значения")
                                 .arg(ShownFileName(argument.section(QLatin1Char('='), 0, 0))));
            }
        }
        const Printed* last = PrintedOption(own.constLast());
        return usage(QString::fromUtf8(last != nullptr ? last->missing : kPrinted[0].missing));
    }
    QStringList positional = parser.positionalArguments() + literal;
    // The request to print, or what is wrong with the ones given; --help
    // and --version win over both.
    const Printed* printed = nullptr;
    QString printedError;
    for (const Printed& option : kPrinted) {
        if (!program.plans || !parser.isSet(QLatin1String(option.name)) || !printedError.isEmpty()) continue;
        if (parser.values(QLatin1String(option.name)).size() > 1) {
            printedError = QStringLiteral("--%1 можно дать только один раз").arg(QLatin1String(option.name));
        } else if (printed != nullptr) {
            printedError = QStringLiteral("--report, --variants и --sweep не даются вместе");
        }
        printed = &option;
    }
    if (parser.isSet(options.help)) {
        request.kind = CommandLine::Kind::Help;
    } else if (parser.isSet(options.version)) {
        request.kind = CommandLine::Kind::Version;
    } else if (!program.plans && !positional.isEmpty()) {
        return usage(QStringLiteral("лишний аргумент «%1»").arg(ShownFileName(positional.constFirst())));
    } else if (!printedError.isEmpty()) {
        return usage(printedError);
    } else if (printed != nullptr) {
        // A sweep's value is its row, and its plan comes after it.
        const bool sweep = printed->kind == CommandLine::Kind::Sweep;
        const QString value = parser.value(QLatin1String(printed->name));
        if (sweep && positional.isEmpty()) return usage(QString::fromUtf8(printed->missing));
        const QString plan = sweep ? positional.takeFirst() : value;
        if (!positional.isEmpty()) {
            return usage(QStringLiteral("лишний аргумент «%1»").arg(ShownFileName(positional.constFirst())));
        }
        request.kind = printed->kind;
        request.plan = plan;
        if (sweep) request.sweep = value;
    } else if (positional.size() > 1) {
        return usage(QStringLiteral("открыть можно один план, а не %1").arg(positional.size()));
    } else if (!positional.isEmpty()) {
        request.plan = positional.constFirst();
    }
    return request;
}

QString HelpText(const ProgramInfo& program) {
    const Options options;
    const QString name = QString::fromUtf8(program.name);
    QString text =
        QStringLiteral("Использование: %1 [параметры]%2\n%3\n\nПараметры:\n")
            .arg(name, program.plans ? QStringLiteral(" [ПЛАН]") : QString(), QString::fromUtf8(program.summary));
    // Names too long for their column stand on a line of their own; a
    // description of two lines keeps to its column.
    auto line = [&text](const QString& names, QString description) {
        const QString indent(22, QLatin1Char(' '));
        const QString column = names.size() < 20 ? names.leftJustified(20) : names + QLatin1Char('\n') + indent;
        text +=
            QStringLiteral("  %1%2\n").arg(column, description.replace(QLatin1Char('\n'), QLatin1Char('\n') + indent));
    };
    line(QStringLiteral("-h, --help"), options.help.description());
    line(QStringLiteral("-v, --version"), options.version.description());
    if (program.plans) {
        line(QStringLiteral("--report ПЛАН"), options.report.description());
        line(QStringLiteral("--variants ПЛАН"), options.variants.description());
        line(QStringLiteral("--sweep ПОЛЕ=ОТ:ДО:ШАГ ПЛАН"), options.sweep.description());
        line(QStringLiteral("--"),
             QStringLiteral("конец параметров: дальше только ПЛАН, даже если он начинается с «-»"));
        text += QStringLiteral(
            "\nАргументы:\n"
            "  ПЛАН                файл плана (.zplan), который окно откроет при запуске\n"
            "  ПОЛЕ                поле, как ключ плана (Text1 … Text27) или как его подпись в окне,\n"
            "                      например Text4 или «Производство»\n"
            "  ОТ, ДО, ШАГ         первое и последнее значения ряда и шаг: числа с точкой или с десятичным\n"
            "                      разделителем системы, например --sweep Text4=0:1000:25 план.zplan\n"
            "\n-h и --help печатают только справку, что бы ни было дано ещё (и --version, и\n"
            "--report, --variants, --sweep); -v и --version без -h печатают только версию,\n"
            "даже с ними. --report, --variants и --sweep не даются вместе.\n"
            "\nКоды выхода: 0 \u2014 готово; 1 \u2014 расчёт остановлен ошибкой (--report; у --variants\n"
            "и --sweep \u2014 хотя бы в одном варианте или строке; напечатано всё);\n"
            "2 \u2014 неверная командная строка или ряд --sweep, план не открывается или\n"
            "в нём нет вариантов для --variants;\n"
            "3 \u2014 вывод не записан (диск полон, поток или канал закрыт);\n"
            "4 \u2014 окну не на чем открыться: нет дисплея.\n");
    } else {
        text += QStringLiteral(
            "\n-h и --help печатают только справку, даже вместе с --version.\n"
            "\nКоды выхода: 0 \u2014 готово; 2 \u2014 неверная командная строка;\n"
            "3 \u2014 вывод не записан (диск полон, поток или канал закрыт);\n"
            "4 \u2014 окну не на чем открыться: нет дисплея.\n");
    }
    text += QStringLiteral("Принимаются и параметры любой программы Qt, например -platform и -style.\n");
    return text;
}

QString VersionText(const ProgramInfo& program) {
    return QStringLiteral("%1 %2\n").arg(QString::fromUtf8(program.name), QCoreApplication::applicationVersion());
}

void GuardStandardStreams() {
#ifdef Q_OS_UNIX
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

int outputError = 0;  // errno of the first write to standard output that failed

}  // namespace

bool Print(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (outputError != 0) return false;
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
            static_cast<std::size_t>(bytes.size()) ||
        std::fflush(stdout) != 0) {
        outputError = errno != 0 ? errno : EIO;
    }
    return outputError == 0;
}

void PrintError(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

int FinishOutput(const ProgramInfo& program, int status) {
    errno = 0;
    if (outputError == 0 && std::fflush(stdout) != 0) outputError = errno != 0 ? errno : EIO;
    if (outputError == 0) return status;
    PrintError(QStringLiteral("%1: стандартный вывод не записан: %2.\n")
                   .arg(QString::fromUtf8(program.name), SystemReason(outputError)));
    return kStatusOutputLost;
}

int AnswerCommandLine(const ProgramInfo& program, const CommandLine& request) {
    QCoreApplication::setApplicationName(QString::fromUtf8(program.name));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZOLVENT_VERSION));
    switch (request.kind) {
        case CommandLine::Kind::Help: Print(HelpText(program)); return FinishOutput(program, kStatusDone);
        case CommandLine::Kind::Version: Print(VersionText(program)); return FinishOutput(program, kStatusDone);
        case CommandLine::Kind::Usage: return RefuseCommandLine(program, request.error);
        case CommandLine::Kind::Window:
        case CommandLine::Kind::Report:
        case CommandLine::Kind::Variants:
        case CommandLine::Kind::Sweep: break;
    }
    return -1;
}

int RefuseCommandLine(const ProgramInfo& program, const QString& error) {
    PrintError(QStringLiteral("%1: %2\nСправка: %1 --help\n").arg(QString::fromUtf8(program.name), error));
    return kStatusUsage;
}

}  // namespace common
