#include "common/text/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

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
};

}  // namespace

QStringList Arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

CommandLine ParseCommandLine(const ProgramInfo& program, const QStringList& arguments) {
    CommandLine request;
    // The toolkit's options go to the window; the rest to the parser.
    QStringList own;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        bool valueAttached = false;
        const ToolkitOption* option = i == 0 ? nullptr : ToolkitOptionOf(arguments[i], &valueAttached);
        if (option == nullptr) {
            own << arguments[i];
            continue;
        }
        if (option->value && !valueAttached) ++i;
    }

    const Options options;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(options.help);
    parser.addOption(options.version);
    if (program.plans) parser.addOption(options.report);

    auto usage = [&request](const QString& error) {
        request.kind = CommandLine::Kind::Usage;
        request.error = error;
        return request;
    };
    if (!parser.parse(own)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.constFirst();
            return usage(QStringLiteral("неизвестный параметр «%1%2»").arg(name.size() == 1 ? "-" : "--", name));
        }
        // The other mistakes the parser knows: a value after --help or
        // --version, or none after --report.
        for (const QString& argument : own) {
            const QString name = argument.section(QLatin1Char('='), 0, 0);
            QString bare = name;
            while (bare.startsWith(QLatin1Char('-'))) bare.remove(0, 1);
            const bool flag = options.help.names().contains(bare) || options.version.names().contains(bare);
            if (argument.startsWith(QLatin1Char('-')) && argument.contains(QLatin1Char('=')) && flag) {
                return usage(QStringLiteral("у параметра «%1» не бывает значения").arg(name));
            }
        }
        return usage(QStringLiteral("после --report нужен файл плана"));
    }
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(options.help)) {
        request.kind = CommandLine::Kind::Help;
    } else if (parser.isSet(options.version)) {
        request.kind = CommandLine::Kind::Version;
    } else if (!program.plans && !positional.isEmpty()) {
        return usage(QStringLiteral("лишний аргумент «%1»").arg(positional.constFirst()));
    } else if (program.plans && parser.isSet(options.report)) {
        if (!positional.isEmpty()) return usage(QStringLiteral("лишний аргумент «%1»").arg(positional.constFirst()));
        request.kind = CommandLine::Kind::Report;
        request.plan = parser.value(options.report);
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
    auto line = [&text](const QString& names, const QString& description) {
        text += QStringLiteral("  %1%2\n").arg(names.leftJustified(20), description);
    };
    line(QStringLiteral("-h, --help"), options.help.description());
    line(QStringLiteral("-v, --version"), options.version.description());
    if (program.plans) {
        line(QStringLiteral("--report ПЛАН"), options.report.description());
        text += QStringLiteral(
            "\nАргументы:\n"
            "  ПЛАН                файл плана (.zplan), который окно откроет при запуске\n"
            "\nКоды выхода: 0 \u2014 готово; 1 \u2014 расчёт остановлен ошибкой (--report);\n"
            "2 \u2014 неверная командная строка или план не открывается.\n");
    } else {
        text += QStringLiteral("\nКоды выхода: 0 \u2014 готово; 2 \u2014 неверная командная строка.\n");
    }
    text += QStringLiteral("Принимаются и параметры любой программы Qt, например -platform и -style.\n");
    return text;
}

QString VersionText(const ProgramInfo& program) {
    return QStringLiteral("%1 %2\n").arg(QString::fromUtf8(program.name), QCoreApplication::applicationVersion());
}

void Print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void PrintError(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

int AnswerCommandLine(const ProgramInfo& program, const CommandLine& request) {
    QCoreApplication::setApplicationName(QString::fromUtf8(program.name));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZOLVENT_VERSION));
    switch (request.kind) {
        case CommandLine::Kind::Help: Print(HelpText(program)); return 0;
        case CommandLine::Kind::Version: Print(VersionText(program)); return 0;
        case CommandLine::Kind::Usage:
            PrintError(
                QStringLiteral("%1: %2\nСправка: %1 --help\n").arg(QString::fromUtf8(program.name), request.error));
            return 2;
        case CommandLine::Kind::Window:
        case CommandLine::Kind::Report: break;
    }
    return -1;
}

}  // namespace common
