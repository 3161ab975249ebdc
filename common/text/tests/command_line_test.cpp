// Both programs' command lines, run as a user runs them, with no display
// (program_run.h).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <tuple>

#include <sys/stat.h>

#include "common/case_names/case_names.h"
#include "common/text/command_line.h"
#include "common/text/tests/program_run.h"
#include "common/text_test/text_test.h"

namespace {

using program_run::Finished;
using program_run::Output;
using program_run::RunProgram;

struct Case {
    std::string what;
    const char* binary;
    // "PLAN" stands for a plan that opens, "EMPTY" for one with every box
    // empty, "KEYS" for one with an unknown key of control characters.
    QStringList arguments;
    // In the rows below 0 goes with a printed answer, 1 with a calculation fault, which leaves
    // standard error empty, 2 with a refusal told on standard error, and 4 with a window that
    // cannot open. Status 3, for lost output, has its own suite, LostOutput.
    int status;
    QString outStart;  // what standard output starts with; empty: nothing is printed there
    // Looked at only where outStart is not empty, so a row that prints nothing leaves it empty.
    QString lastLine;  // what the last line of standard output starts with
    QString err;       // standard error, exactly; FOLDER stands for the plans' folder
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it a failure
// would show the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Runs one row of the table. gtest makes a new fixture for each test, so each row has a temporary
// folder of its own, and the plans written there go away with it.
class CommandLine : public testing::TestWithParam<Case> {
protected:
    // A fatal failure here keeps the test body from running, so no program is started with paths
    // in a folder that was not made.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // Turns the row's arguments into those the program gets: a placeholder becomes the path of a
    // plan written on the spot, anything else is passed as it stands. An argument is compared
    // whole and by case, so "plan.zplan" or "--report=PLAN" would not be replaced.
    QStringList Arguments() {
        QStringList arguments;
        for (const QString& argument : GetParam().arguments) {
            if (argument == "PLAN" || argument == "EMPTY" || argument == "KEYS") {
                // The file is named after its placeholder, so PLAN becomes PLAN.zplan in the
                // folder, the name the expected messages carry. A placeholder used twice in one
                // row writes the same file again, since WriteOnly truncates it.
                const QString path = folder_.filePath(argument + ".zplan");
                QFile file(path);
                // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not
                // compile in a function that returns a list.
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(argument == "EMPTY"  ? R"({"format": "zolvent-plan", "version": 1, "boxes": {}})"
                           : argument == "KEYS" ? R"({"format": "zolvent-plan", "version": 1,
                                                     "boxes": {"a\u0000\u001b[31mb": ""}})"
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

// Checks the exit status and both streams of one run. The streams are kept apart, so an answer
// that is right but goes to the wrong one fails.
TEST_P(CommandLine, AnswersWithoutADisplay) {
    const Case& c = GetParam();
    const Finished run = RunProgram(c.binary, Arguments());
    EXPECT_EQ(run.status, c.status);
    // An empty outStart cannot go through startsWith, which is true of an empty prefix whatever
    // was printed; such a row demands that there be no output at all.
    if (c.outStart.isEmpty()) {
        EXPECT_EQ(run.out, "");
    } else {
        EXPECT_TRUE(run.out.startsWith(c.outStart)) << run.out.toStdString();
        EXPECT_TRUE(run.out.endsWith('\n')) << run.out.toStdString();
        // The output ends with a line feed, so the last section is the empty piece after it and
        // section -2 is the last line: "a\nb\n" splits into "a", "b" and "", and -2 gives "b".
        EXPECT_TRUE(run.out.section('\n', -2, -2).startsWith(c.lastLine)) << run.out.toStdString();
    }
    // replace changes the string it is called on and the row is const, hence the copy. The whole
    // stream is compared, so one stray warning from the toolkit fails the row as well.
    EXPECT_EQ(run.err, QString(c.err).replace(QStringLiteral("FOLDER"), folder_.path()));
}

// The build has to define this macro and the next two as quoted strings: a char array and
// QStringLiteral both take nothing but a literal.
constexpr char kZolvent[] = ZOLVENT_BINARY;
constexpr char kCalculate[] = CALCULATE_BINARY;
const QString kVersion = QStringLiteral(ZOLVENT_VERSION);
// The first line of the help, by which a row tells that the help was printed and not another
// answer.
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
             "Не удалось открыть план «/nonexistent/plan.zplan»: файла нет: нет папки «/nonexistent».\n"},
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
             "calculate: неизвестный параметр «--report»\nСправка: calculate --help\n"},
        Case{"help wins over version", kZolvent, {"--help", "--version"}, 0, kZolventHelp, "Принимаются", ""},
        Case{"help wins over version given first", kZolvent, {"--version", "--help"}, 0, kZolventHelp, "Принимаются", ""},
        Case{"help wins over a report", kZolvent, {"--report", "PLAN", "-h"}, 0, kZolventHelp, "Принимаются", ""},
        Case{"calculate help wins over version", kCalculate, {"-v", "-h"}, 0, kCalculateHelp, "Принимаются", ""},
        Case{"version after a toolkit option with its value attached", kZolvent, {"-style=fusion", "--version"}, 0,
             "zolvent " + kVersion + "\n", "zolvent", ""},
        Case{"calculate version after a toolkit option with its value attached", kCalculate,
             {"-platform=offscreen", "-v"}, 0, "calculate " + kVersion + "\n", "calculate", ""},
        Case{"an unknown option of one dash as typed", kZolvent, {"-bogus"}, 2, "", "",
             "zolvent: неизвестный параметр «-bogus»\nСправка: zolvent --help\n"},
        Case{"short options run together as typed", kZolvent, {"-hv"}, 2, "", "",
             "zolvent: неизвестный параметр «-hv»\nСправка: zolvent --help\n"},
        Case{"an unknown option without its value", kCalculate, {"--bogus=1"}, 2, "", "",
             "calculate: неизвестный параметр «--bogus»\nСправка: calculate --help\n"},
        Case{"a report of the plan after the end of options", kZolvent, {"--report", "--", "PLAN"}, 0,
             "Отчёт о прибыли и убытках\nВыручка\t16000\n", "РИФ\t", ""},
        Case{"a plan named like a toolkit option after the end of options", kZolvent, {"--report", "--", "-style"}, 2,
             "", "", "Не удалось открыть план «-style»: файла нет.\n"},
        Case{"a plan named like an option after the end of options is counted", kZolvent,
             {"a.zplan", "--", "-platform"}, 2, "", "",
             "zolvent: открыть можно один план, а не 2\nСправка: zolvent --help\n"},
        Case{"a report given twice", kZolvent, {"--report", "PLAN", "--report", "EMPTY"}, 2, "", "",
             "zolvent: --report можно дать только один раз\nСправка: zolvent --help\n"},
        Case{"an unknown key of control characters", kZolvent, {"--report", "KEYS"}, 2, "", "",
             "Не удалось открыть план «FOLDER/KEYS.zplan»: неизвестный ключ \"a\\u0000\\u001B[31mb\" в \"boxes\".\n"},
        Case{"variants of a plan that keeps none", kZolvent, {"--variants", "PLAN"}, 2, "", "",
             "zolvent: в плане «FOLDER/PLAN.zplan» нет запомненных вариантов\n"},
        Case{"variants of no file", kZolvent, {"--variants", "/nonexistent/plan.zplan"}, 2, "", "",
             "Не удалось открыть план «/nonexistent/plan.zplan»: файла нет: нет папки «/nonexistent».\n"},
        Case{"variants without a plan", kZolvent, {"--variants"}, 2, "", "",
             "zolvent: после --variants нужен файл плана\nСправка: zolvent --help\n"},
        Case{"variants of a plan after the end of options", kZolvent, {"--variants", "--", "-style"}, 2, "", "",
             "Не удалось открыть план «-style»: файла нет.\n"},
        Case{"a sweep", kZolvent, {"--sweep", "Text4=0:1000:250", "PLAN"}, 0, "Производство\tВыручка\tСППТ\t",
             "1000\t16000\t-15245\t", ""},
        Case{"a sweep by a caption, its plan after the end of options", kZolvent,
             {"--sweep", "Цена=20:30:10", "--", "PLAN"}, 0, "Цена\tВыручка\tСППТ\t", "30\t24000\t", ""},
        Case{"a sweep that faults", kZolvent, {"--sweep", "Text1=0:1:1", "PLAN"}, 1, "Число фирм в лиге\tВыручка\t",
             "1\t16000\t", ""},
        Case{"a sweep of a wrong row", kZolvent, {"--sweep", "Text28=0:1:1", "PLAN"}, 2, "", "",
             "zolvent: --sweep «Text28=0:1:1»: нет поля «Text28»: поле — ключ плана от Text1 до Text27 или подпись "
             "поля, как в окне, например «Производство»\nСправка: zolvent --help\n"},
        Case{"a sweep without a plan", kZolvent, {"--sweep", "Text4=0:1:1"}, 2, "", "",
             "zolvent: после --sweep нужны ряд ПОЛЕ=ОТ:ДО:ШАГ и файл плана\nСправка: zolvent --help\n"},
        Case{"a sweep without a row or a plan", kZolvent, {"--sweep"}, 2, "", "",
             "zolvent: после --sweep нужны ряд ПОЛЕ=ОТ:ДО:ШАГ и файл плана\nСправка: zolvent --help\n"},
        Case{"a sweep and a plan to open", kZolvent, {"--sweep", "Text4=0:1:1", "PLAN", "other.zplan"}, 2, "", "",
             "zolvent: лишний аргумент «other.zplan»\nСправка: zolvent --help\n"},
        Case{"a sweep given three times", kZolvent,
             {"--sweep", "Text4=0:1:1", "PLAN", "--sweep", "Text3=0:1:1", "--sweep", "Text5=0:1:1"}, 2, "", "",
             "zolvent: --sweep можно дать один раз, или дважды для таблицы двух полей\nСправка: zolvent --help\n"},
        Case{"a report and variants", kZolvent, {"--report", "PLAN", "--variants", "PLAN"}, 2, "", "",
             "zolvent: --report и --variants не даются вместе\nСправка: zolvent --help\n"},
        Case{"variants and a sweep", kZolvent, {"--sweep", "Text4=0:1:1", "--variants", "PLAN", "PLAN"}, 2, "", "",
             "zolvent: --sweep и --variants не даются вместе\nСправка: zolvent --help\n"},
        Case{"help wins over a sweep of a wrong row", kZolvent, {"--sweep", "Text28", "PLAN", "--help"}, 0, kZolventHelp,
             "Принимаются", ""},
        Case{"version wins over a report and a sweep", kZolvent, {"--report", "PLAN", "--sweep", "x", "PLAN", "-v"}, 0,
             "zolvent " + kVersion + "\n", "zolvent", ""},
        Case{"variants from the calculator", kCalculate, {"--variants", "plan.zplan"}, 2, "", "",
             "calculate: неизвестный параметр «--variants»\nСправка: calculate --help\n"},
        Case{"a sweep from the calculator", kCalculate, {"-sweep", "Text4=0:1:1", "plan.zplan"}, 2, "", "",
             "calculate: неизвестный параметр «-sweep»\nСправка: calculate --help\n"},
        Case{"the planner without a display", kZolvent, {"PLAN"}, 4, "", "",
             "zolvent: окно не открывается: нет дисплея: не заданы ни DISPLAY, ни WAYLAND_DISPLAY.\n"
             "Отчёт без окна: zolvent --report ПЛАН\n"},
        Case{"the calculator without a display", kCalculate, {}, 4, "", "",
             "calculate: окно не открывается: нет дисплея: не заданы ни DISPLAY, ни WAYLAND_DISPLAY.\n"},
        Case{"the calculator on a platform that does not start", kCalculate, {"-platform", "nosuch"}, 4, "", "",
             "calculate: окно не открывается: графическая платформа «nosuch» не запускается.\n"}),
    common::NameOf<Case>);
// clang-format on

TEST(Help, SaysWhatWinsAndEveryExitStatus) {
    // The braces make a list of const char*, so binary holds the address of kZolvent or kCalculate
    // itself; the comparison with kZolvent further down relies on that.
    for (const char* binary : {kZolvent, kCalculate}) {
        const Finished run = RunProgram(binary, {"--help"});
        EXPECT_TRUE(run.out.contains(QStringLiteral("-h и --help печатают только справку"))) << binary;
        // Looked for in the help of both programs alike, unlike the options after them.
        for (const char* status : {"0 \u2014 готово", "2 \u2014 неверная командная строка", "3 \u2014 вывод не записан",
                                   "4 \u2014 окну не на чем открыться"}) {
            EXPECT_TRUE(run.out.contains(QString::fromUtf8(status))) << binary << ": " << status;
        }
        // The planner's own requests, with their arguments, and only the planner's.
        for (const char* option : {"  --report ПЛАН ", "  --variants ПЛАН ", "  --sweep ПОЛЕ=ОТ:ДО:ШАГ ПЛАН\n"}) {
            // One check for both directions: the text must be there for the planner and must not
            // be there for the calculator. binary == kZolvent compares addresses, not characters,
            // which works because the loop runs over the arrays themselves. The two spaces in
            // front and the space or line feed behind tie the match to the option's own row in the
            // help, so a mention inside a sentence does not count.
            EXPECT_EQ(run.out.contains(QString::fromUtf8(option)), binary == kZolvent) << binary << ": " << option;
        }
    }
}

// The parser alone, for a program of two options of its own: the options
// in the order given with their values, what is positional, and what goes
// to the toolkit.
constexpr common::OptionSpec kTwoOptions[] = {
    {"line", "ПОДПИСЬ", "--line ПОДПИСЬ", "", "после --line нужна подпись"},
    {"largest", nullptr, "--largest", "", ""},
};
// Of its two options "line" takes a value and has its own words for a missing one, while
// "largest", with a null value name, takes none; the two tests below lean on this difference.
constexpr common::ProgramInfo kTwoOptionsProgram{"two", "", true, kTwoOptions};

// One command line mixes the forms the parser takes: a value attached with "=" and a value in the
// next argument, one dash and two, a toolkit option with its value, a plan between options, and a
// name with a dash after "--".
TEST(Parsing, KeepsTheOptionsInTheOrderGivenWithTheirValues) {
    const common::CommandLine line = common::ParseCommandLine(
        kTwoOptionsProgram, {"two", "--line=a", "p.zplan", "-largest", "-style", "fusion", "-line", "b", "--", "-q"});
    // Fatal, since the lists below mean nothing for a refused command line; the parser's own error
    // is printed to tell why.
    ASSERT_EQ(line.kind, common::CommandLine::Kind::Run) << line.error.toStdString();
    QStringList given;
    // Name and value are joined so that one comparison covers both, and the order too. "largest"
    // has no value and so gives "largest=", with nothing after the sign.
    for (const common::CommandLine::Given& option : line.options) given << option.name + "=" + option.value;
    EXPECT_EQ(given, (QStringList{"line=a", "largest=", "line=b"}));
    // Both values of the repeated option, in the order given; "largest", which stood between them,
    // leaves no gap.
    EXPECT_EQ(line.Values("line"), (QStringList{"a", "b"}));
    EXPECT_TRUE(line.Has("largest"));
    // "-q" is positional because it stands after "--", which itself is in no list.
    EXPECT_EQ(line.positional, (QStringList{"p.zplan", "-q"}));
    // Indices into the argument list, the program's name being 0: "--line=a" is 1, "p.zplan" 2,
    // "-largest" 3, and so "-style" is 4 and its value "fusion" 5. That value must be claimed with
    // its option, or it would be taken for a second plan.
    EXPECT_EQ(line.toolkit, (QList<int>{4, 5}));
}

// Two refusals of the parser. Its error holds the bare reason: the program's name before it and
// the "Справка" line after it, which the table of runs above expects, are not part of it.
TEST(Parsing, RefusesAValueAfterAnOptionThatTakesNoneAndNamesTheMissingValue) {
    const common::CommandLine flag = common::ParseCommandLine(kTwoOptionsProgram, {"two", "--largest=1"});
    EXPECT_EQ(flag.kind, common::CommandLine::Kind::Usage);
    EXPECT_EQ(flag.error, "у параметра «--largest» не бывает значения");
    // "--line" is the last argument, so nothing is left to be its value, and the error is the text
    // its own row in kTwoOptions gives. The plan before it does not count as the value.
    const common::CommandLine missing = common::ParseCommandLine(kTwoOptionsProgram, {"two", "p.zplan", "--line"});
    EXPECT_EQ(missing.kind, common::CommandLine::Kind::Usage);
    EXPECT_EQ(missing.error, "после --line нужна подпись");
}

// Output that cannot be written: every answer that prints, for each way of
// losing it, ends with status 3 and says why on standard error.
struct Printing {
    // Forms the first half of a test's name, with Loss::what as the second, so no two rows may
    // have the same words.
    const char* what;
    const char* binary;
    QStringList arguments;
};
// The sweep from 0 to 1000 by 10, both ends included, has 101 rows where the table of runs above
// has 5, so a longer output is tried beside the short ones.
const Printing kPrinting[] = {
    {"zolvent help", kZolvent, {"--help"}},
    {"zolvent version", kZolvent, {"--version"}},
    {"zolvent report", kZolvent, {"--report", "PLAN"}},
    {"zolvent sweep", kZolvent, {"--sweep", "Text4=0:1000:10", "PLAN"}},
    {"calculate help", kCalculate, {"--help"}},
    {"calculate version", kCalculate, {"-v"}},
};
struct Loss {
    const char* what;
    Output output;
    // The words SystemReason has for the error each loss brings: ENOSPC, EBADF and EPIPE in the
    // order of kLosses. A change to those rows of its table has to be made here too.
    const char* reason;
};
void PrintTo(const Printing& p, std::ostream* os) { *os << p.what; }
void PrintTo(const Loss& l, std::ostream* os) { *os << l.what; }
// A write to a pipe without a reader raises SIGPIPE, which by default ends the process before it
// can say anything. The status and message expected for that row therefore hold only for a program
// that lives on and gets EPIPE from the write.
const Loss kLosses[] = {
    {"a full disk", Output::DevFull, "на диске нет места"},
    {"a closed output", Output::Closed, "поток закрыт"},
    {"a pipe nobody reads", Output::BrokenPipe, "канал закрыт читающей стороной"},
};

// One pair of an answer and a way to lose it, with a folder for the plan that some of the answers
// read.
class LostOutput : public testing::TestWithParam<std::tuple<Printing, Loss>> {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    QTemporaryDir folder_;
};

TEST_P(LostOutput, EndsWithStatus3AndSaysWhy) {
    const auto& [printing, loss] = GetParam();
    // /dev/full is a device that refuses each write with ENOSPC. Not every Unix has it, so the
    // test is skipped there instead of failing.
    if (loss.output == Output::DevFull && !QFile::exists(QStringLiteral("/dev/full"))) {
        GTEST_SKIP() << "this system has no /dev/full";
    }
    // A copy, because the parameter is const and the placeholder is replaced in it.
    QStringList arguments = printing.arguments;
    if (arguments.contains("PLAN")) {
        const QString path = folder_.filePath("plan.zplan");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The same boxes end a report with status 1 in the Plans test below, because the empty
        // ones fault. Here 3 is expected, so lost output has to win over a fault in the
        // calculation.
        file.write(R"({"format": "zolvent-plan", "version": 1, "boxes": {"Text1": "6"}})");
        file.close();
        // Only the first "PLAN" is replaced, which is enough while no row of kPrinting has two.
        arguments.replace(arguments.indexOf("PLAN"), path);
    }
    const Finished run = RunProgram(printing.binary, arguments, {loss.output});
    // The message begins with the program's name, taken here from the binary's path, so the built
    // file must be called what the program calls itself.
    const QString name = QFileInfo(QString::fromUtf8(printing.binary)).fileName();
    EXPECT_EQ(run.status, 3);
    // Both pieces go into one arg call, which fills the places in a single pass; with two calls a
    // "%2" inside the name would be taken for a place.
    EXPECT_EQ(run.err,
              QStringLiteral("%1: стандартный вывод не записан: %2.\n").arg(name, QString::fromUtf8(loss.reason)));
}

// Every answer meets every loss: 6 rows of kPrinting by 3 of kLosses make 18 tests.
INSTANTIATE_TEST_SUITE_P(EveryAnswer, LostOutput,
                         testing::Combine(testing::ValuesIn(kPrinting), testing::ValuesIn(kLosses)),
                         [](const testing::TestParamInfo<std::tuple<Printing, Loss>>& param) {
                             // The joined words have spaces, which gtest does not allow in the
                             // name of a test, so they go through TestName.
                             return common::TestName(std::string(std::get<0>(param.param).what) + " to " +
                                                     std::get<1>(param.param).what);
                         });

// For plans a row of the table cannot describe: a name that is not text, and a path that is not a
// regular file.
class Plans : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    QTemporaryDir folder_;
};

TEST_F(Plans, ANameThatIsNotUtf8OpensAndIsShownWithItsBytes) {
    // The name goes to the program as bytes, through the shell: QProcess
    // would pass it as text.
    const QByteArray plan = R"({"format": "zolvent-plan", "version": 1, "boxes": {"Text1": "6"}})";
    // 0xFF occurs nowhere in UTF-8, so this name has no plain decoding. The escape ends at the
    // dot; a letter from a to f or a digit there would be read as part of it.
    const QByteArray name = QFile::encodeName(folder_.path()) + "/plan\xff.zplan";
    // fopen takes the name as bytes and hands it on as it is, where QFile would want a QString
    // first.
    FILE* file = std::fopen(name.constData(), "w");
    ASSERT_NE(file, nullptr);
    std::fwrite(plan.constData(), 1, static_cast<std::size_t>(plan.size()), file);
    std::fclose(file);
    // The shell gets the program as $0 and the folder as $1. printf turns \377, octal for 0xFF,
    // into the raw byte, and exec puts the program in the shell's place, so the status seen is the
    // program's own. %1 is QString's place for more bytes: an empty one gives the file written
    // above, "\\376" a name with 0xFF and 0xFE that no file has. The raw string needs the
    // delimiter sh because the script itself contains a bracket followed by a quote.
    const QString script = QStringLiteral(R"sh(exec "$0" --report "$1$(printf '/plan\377%1.zplan')")sh");
    const Finished opened = RunProgram("/bin/sh", {"-c", script.arg(""), kZolvent, folder_.path()});
    EXPECT_EQ(opened.status, 1) << opened.err.toStdString();  // the empty boxes fault, after the first lines
    EXPECT_TRUE(opened.out.startsWith(QStringLiteral("Отчёт о прибыли и убытках\nВыручка\t")))
        << opened.out.toStdString();
    EXPECT_EQ(opened.err, "");

    // The reason given is for a file that is not there, so the name can be seen in a message. Each
    // odd byte appears as ShownFileName writes one kept by FromNativeName: 0xFF is held as U+DCFF,
    // and 0xDCFF less 0xDC00 gives \xFF.
    const Finished missing = RunProgram("/bin/sh", {"-c", script.arg("\\376"), kZolvent, folder_.path()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              QStringLiteral("Не удалось открыть план «%1/plan\\xFF\\xFE.zplan»: файла нет.\n").arg(folder_.path()));
}

// The kind of file has to be found out before anything is read, and without an open that waits:
// opening a FIFO for reading normally blocks until a writer comes.
TEST_F(Plans, AFifoOrStandardInputIsRefusedAtOnce) {
    const QString fifo = folder_.filePath("plan.zplan");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Nobody writes to the FIFO, and standard input is a pipe the test holds
    // open: a program that read either would wait for ever, and is killed
    // after 20 seconds.
    struct Refusal {
        QString plan, reason;
    };
    // Both get the same words because the system reports the pipe behind /dev/stdin as a FIFO too,
    // though it has no name in a folder.
    for (const Refusal& c : {Refusal{fifo, "именованный канал"}, Refusal{"/dev/stdin", "именованный канал"}}) {
        const Finished run = RunProgram(kZolvent, {"--report", c.plan}, {Output::Pipe, 20});
        // A program killed at the time limit does not end with status 2, so a hang shows up here
        // as a failure and does not stop the whole run.
        EXPECT_EQ(run.status, 2) << c.plan.toStdString() << " hung or crashed";
        EXPECT_EQ(run.err,
                  QStringLiteral("Не удалось открыть план «%1»: это не обычный файл, а %2.\n").arg(c.plan, c.reason));
    }
}

}  // namespace

// The tests have a main of their own so that the application object exists while they run.
// InitGoogleTest must come before RUN_ALL_TESTS: it takes gtest's flags out of argv and registers
// the rows of the parameterized suites.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);  // for QProcess
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
