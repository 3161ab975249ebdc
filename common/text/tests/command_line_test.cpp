// Both programs' command lines, run as a user runs them, with no display:
// no QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY in their environment.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

#include "common/case_names/case_names.h"

namespace {

struct Finished {
    int status = -1;  // -1: the program crashed or did not end
    QString out, err;
};

Finished RunProgram(const char* binary, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(binary), arguments);
    Finished run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

struct Case {
    std::string what;
    const char* binary;
    QStringList arguments;  // "PLAN" stands for a plan that opens, "EMPTY" for one with every box empty
    int status;
    QString outStart;  // what standard output starts with; empty: nothing is printed there
    QString lastLine;  // what the last line of standard output starts with
    QString err;       // standard error, exactly
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class CommandLine : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QStringList Arguments() {
        QStringList arguments;
        for (const QString& argument : GetParam().arguments) {
            if (argument == "PLAN" || argument == "EMPTY") {
                const QString path = folder_.filePath(argument + ".zplan");
                QFile file(path);
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(argument == "EMPTY" ? R"({"format": "zolvent-plan", "version": 1, "boxes": {}})"
                                               : R"({"format": "zolvent-plan", "version": 1, "boxes": {
                    "Text1": "6", "Text2": "1000", "Text3": "20", "Text4": "700", "Text5": "1000",
                    "Text6": "100", "Text7": "100", "Text8": "800", "Text9": "10", "Text10": "5000",
                    "Text11": "20", "Text12": "3000", "Text13": "30", "Text16": "5000", "Text19": "700",
                    "Text20": "10000", "Text23": "10", "Text24": "100", "Text25": "100", "Text26": "300",
                    "Text27": "2"}})");
                arguments << path;
            } else {
                arguments << argument;
            }
        }
        return arguments;
    }

    QTemporaryDir folder_;
};

TEST_P(CommandLine, AnswersWithoutADisplay) {
    const Case& c = GetParam();
    const Finished run = RunProgram(c.binary, Arguments());
    EXPECT_EQ(run.status, c.status);
    if (c.outStart.isEmpty()) {
        EXPECT_EQ(run.out, "");
    } else {
        EXPECT_TRUE(run.out.startsWith(c.outStart)) << run.out.toStdString();
        EXPECT_TRUE(run.out.endsWith('\n')) << run.out.toStdString();
        EXPECT_TRUE(run.out.section('\n', -2, -2).startsWith(c.lastLine)) << run.out.toStdString();
    }
    EXPECT_EQ(run.err, c.err);
}

constexpr char kZolvent[] = ZOLVENT_BINARY;
constexpr char kCalculate[] = CALCULATE_BINARY;
const QString kVersion = QStringLiteral(ZOLVENT_VERSION);
const QString kZolventHelp = QStringLiteral("Использование: zolvent [параметры] [ПЛАН]\n");
const QString kCalculateHelp = QStringLiteral("Использование: calculate [параметры]\n");

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    BothPrograms, CommandLine,
    testing::Values(
        Case{"zolvent help", kZolvent, {"--help"}, 0, kZolventHelp, "Принимаются и параметры любой программы Qt", ""},
        Case{"zolvent help, short", kZolvent, {"-h"}, 0, kZolventHelp, "Принимаются", ""},
        Case{"zolvent version", kZolvent, {"--version"}, 0, "zolvent " + kVersion + "\n", "zolvent " + kVersion, ""},
        Case{"calculate help", kCalculate, {"--help"}, 0, kCalculateHelp + "Калькулятор", "Принимаются", ""},
        Case{"calculate version", kCalculate, {"-v"}, 0, "calculate " + kVersion + "\n", "calculate " + kVersion, ""},
        Case{"a report", kZolvent, {"--report", "PLAN"}, 0, "Отчёт о прибыли и убытках\nВыручка\t16000\nСППТ\t-9934\n",
             "РИФ\t", ""},
        Case{"a report beside the toolkit's options", kZolvent, {"-style", "Fusion", "--report", "PLAN", "-platform=xcb"},
             0, "Отчёт о прибыли и убытках\nВыручка\t16000\n", "РИФ\t", ""},
        Case{"a report that a fault stops", kZolvent, {"--report", "EMPTY"}, 1, "Отчёт о прибыли и убытках\nВыручка\t0\n",
             "Деление на ноль: «Ст. производства ед. продукции». Проверьте: «Число фирм в лиге»", ""},
        Case{"a report of no file", kZolvent, {"--report", "/nonexistent/plan.zplan"}, 2, "", "",
             "Не удалось открыть план «/nonexistent/plan.zplan»: файла нет.\n"},
        Case{"a report without a plan", kZolvent, {"--report"}, 2, "", "",
             "zolvent: после --report нужен файл плана\nСправка: zolvent --help\n"},
        Case{"a report and a plan to open", kZolvent, {"--report", "PLAN", "other.zplan"}, 2, "", "",
             "zolvent: лишний аргумент «other.zplan»\nСправка: zolvent --help\n"},
        Case{"two plans to open", kZolvent, {"a.zplan", "b.zplan"}, 2, "", "",
             "zolvent: открыть можно один план, а не 2\nСправка: zolvent --help\n"},
        Case{"an unknown option", kZolvent, {"--print"}, 2, "", "",
             "zolvent: неизвестный параметр «--print»\nСправка: zolvent --help\n"},
        Case{"a value after help", kZolvent, {"--help=all"}, 2, "", "",
             "zolvent: у параметра «--help» не бывает значения\nСправка: zolvent --help\n"},
        Case{"a plan for the calculator", kCalculate, {"plan.zplan"}, 2, "", "",
             "calculate: лишний аргумент «plan.zplan»\nСправка: calculate --help\n"},
        Case{"a report from the calculator", kCalculate, {"--report", "plan.zplan"}, 2, "", "",
             "calculate: неизвестный параметр «--report»\nСправка: calculate --help\n"}),
    common::NameOf<Case>);
// clang-format on

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);  // for QProcess
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
