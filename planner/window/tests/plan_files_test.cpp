// Plan files through the window: opening, refusing, saving, the report as
// text and copying it, driven as a user drives the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/case_names/case_names.h"
#include "common/widget_test/random_box_texts.h"
#include "common/window/readable_controls.h"
#include "planner/text/captions.h"
#include "planner/window/report_layout.h"
#include "planner/window/tests/planner_fixture.h"

namespace {

using planner::Box;
using planner::Caption;
using planner::Figure;
using planner::kEveryBox;
using planner::Number;

using common::PlanJson;
using common::ReadAll;
using common::WriteAll;

// Everything of the window that opening a plan may change.
struct WindowState {
    QStringList boxes;
    QStringList results;
    QString filePath;
    QString title;
    QWidget* focus = nullptr;
    planner::FormValues values;
    friend bool operator==(const WindowState&, const WindowState&) = default;
};

class PlanFiles : public PlanFileFixture {
protected:
    WindowState State() {
        WindowState state;
        for (const Box box : kEveryBox) state.boxes << BoxFor(box)->text();
        for (const Figure figure : planner::kResetOrder) state.results << Shown(figure);
        state.filePath = window()->windowFilePath();
        state.title = window()->windowTitle();
        state.focus = window()->focusWidget();
        state.values = values();
        return state;
    }

    // Texts in every box and a report shown, so that a change shows.
    void FillWindow() {
        for (const Box box : kEveryBox) BoxFor(box)->setText(QString::number(Number(box) * 10));
        QTest::mouseClick(Button("Command2"), Qt::LeftButton);
        common::DismissFaultMessage(window());
        closeLoanLimitWindow();
        BoxFor(Box::Marketing)->setFocus();
    }

    // The text of the open message about a plan file, or empty.
    QString PlanMessage() { return PlanFileFixture::PlanMessage(window()); }
    void DismissPlanMessage() { PlanFileFixture::DismissPlanMessage(window()); }
};

struct MalformedCase {
    std::string what;
    QByteArray bytes;
    QString reason;  // after "Не удалось открыть план «path»: "
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.what; }

class MalformedPlans : public PlanFiles, public testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedPlans, AreRefusedWithTheirReasonAndNothingInTheWindowChanges) {
    WriteAll(Path("earlier.zplan"), PlanJson(R"("Text1": "6")"));
    ASSERT_TRUE(window()->OpenPlan(Path("earlier.zplan")));  // the title names it
    FillWindow();
    const QString path = Path("plan.zplan");
    WriteAll(path, GetParam().bytes);
    const WindowState before = State();

    EXPECT_FALSE(window()->OpenPlan(path));
    EXPECT_EQ(PlanMessage(), QStringLiteral("Не удалось открыть план «%1»: %2.").arg(path, GetParam().reason));
    DismissPlanMessage();
    EXPECT_EQ(State(), before);
}

const QByteArray kTooLarge = [] {
    QByteArray plan = PlanJson(R"("Text1": "6")");
    return plan + QByteArray(16 * 1024 * 1024 + 1 - plan.size(), ' ');  // one byte over, in valid JSON
}();

INSTANTIATE_TEST_SUITE_P(
    Refusals, MalformedPlans,
    testing::Values(
        MalformedCase{"not JSON", "Text1 = 6\n", "это не JSON: недопустимое значение (строка 1, символ 2)"},
        MalformedCase{"JSON broken on its second line", "{\"format\": \"zolvent-plan\",\n  \"version\" 1}",
                      "это не JSON: нет двоеточия после ключа (строка 2, символ 14)"},
        MalformedCase{"a string left open after Cyrillic letters", "{\"boxes\": {\"Text1\": \"шесть",
                      "это не JSON: строка не закрыта (строка 1, символ 27)"},
        MalformedCase{"empty file", "", "файл пуст"}, MalformedCase{"a file of blank lines", "\n \n", "файл пуст"},
        MalformedCase{"a byte order mark before broken JSON", "\xEF\xBB\xBF{,}",
                      "это не JSON: объект не закрыт (строка 1, символ 3)"},
        MalformedCase{"invalid UTF-8", PlanJson("\"Text1\": \"\xff\""),
                      "это не JSON: текст не в UTF-8 (строка 1, символ 62)"},
        MalformedCase{"an array", R"(["zolvent-plan", 1])",
                      "это файл другого формата, нет \"format\": \"zolvent-plan\""},
        MalformedCase{"another format", R"({"format": "calc-sheet", "version": 1, "boxes": {}})",
                      "это файл другого формата, нет \"format\": \"zolvent-plan\""},
        MalformedCase{"no format", R"({"version": 1, "boxes": {}})",
                      "это файл другого формата, нет \"format\": \"zolvent-plan\""},
        MalformedCase{"a newer version", R"({"format": "zolvent-plan", "version": 4, "boxes": {}})",
                      "план версии 4, а эта программа читает версии 1, 2 и 3"},
        MalformedCase{"no version", R"({"format": "zolvent-plan", "boxes": {}})", "нет номера версии \"version\": 1"},
        MalformedCase{"a version as text", R"({"format": "zolvent-plan", "version": "1", "boxes": {}})",
                      "нет номера версии \"version\": 1"},
        MalformedCase{"a version between releases", R"({"format": "zolvent-plan", "version": 1.5, "boxes": {}})",
                      "план версии 1.5, а эта программа читает версии 1, 2 и 3"},
        MalformedCase{"an unknown key beside the boxes",
                      R"({"format": "zolvent-plan", "version": 1, "boxes": {}, "name": "x"})",
                      "неизвестный ключ \"name\""},
        MalformedCase{"a box beyond the 27", PlanJson(R"("Text1": "6", "Text28": "1")"),
                      "неизвестный ключ \"Text28\" в \"boxes\""},
        MalformedCase{"a box name in other letters", PlanJson(R"("text1": "6")"),
                      "неизвестный ключ \"text1\" в \"boxes\""},
        MalformedCase{"a box numbered with a leading zero", PlanJson(R"("Text01": "6")"),
                      "неизвестный ключ \"Text01\" в \"boxes\""},
        MalformedCase{"a long unknown key", PlanJson("\"" + QByteArray(100, 'k') + "\": \"\""),
                      "неизвестный ключ \"" + QString(40, QLatin1Char('k')) + QChar(0x2026) + "\" в \"boxes\""},
        MalformedCase{"a number in a box", PlanJson(R"("Text2": 750)"), "значение \"Text2\" не строка"},
        MalformedCase{"null in a box", PlanJson(R"("Text27": null)"), "значение \"Text27\" не строка"},
        MalformedCase{"no boxes", R"({"format": "zolvent-plan", "version": 1})", "нет ключа \"boxes\""},
        MalformedCase{"boxes as a list", R"({"format": "zolvent-plan", "version": 1, "boxes": ["6"]})",
                      "\"boxes\" не объект JSON"},
        MalformedCase{"one byte over 16 MiB", kTooLarge, "файл больше 16 МиБ"}),
    common::NameOf<MalformedCase>);

TEST_F(PlanFiles, UnreadableFilesAreRefusedWithTheirReason) {
    WriteAll(Path("earlier.zplan"), PlanJson(R"("Text1": "6")"));
    ASSERT_TRUE(window()->OpenPlan(Path("earlier.zplan")));
    FillWindow();
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.zplan"));
    const WindowState before = State();
    struct Case {
        QString path;
        QString reason;
    };
    for (const Case& c :
         {Case{Path("missing.zplan"), "файла нет"}, Case{Path("folder.zplan"), "это папка, а не файл"}}) {
        EXPECT_FALSE(window()->OpenPlan(c.path));
        EXPECT_EQ(PlanMessage(), QStringLiteral("Не удалось открыть план «%1»: %2.").arg(c.path, c.reason));
        DismissPlanMessage();
        EXPECT_EQ(State(), before);
    }
}

TEST_F(PlanFiles, APlanAfterAByteOrderMarkOpens) {
    WriteAll(Path("marked.zplan"), "\xEF\xBB\xBF" + PlanJson(R"("Text1": "6")"));
    EXPECT_TRUE(window()->OpenPlan(Path("marked.zplan"))) << PlanMessage().toStdString();
    EXPECT_EQ(BoxFor(Box::Firms)->text(), "6");
}

TEST_F(PlanFiles, APlanOfExactly1MiBOpens) {
    QByteArray plan = PlanJson(R"("Text1": "6")");
    plan += QByteArray(qsizetype{1024} * 1024 - plan.size(), '\n');
    WriteAll(Path("big.zplan"), plan);
    EXPECT_TRUE(window()->OpenPlan(Path("big.zplan"))) << PlanMessage().toStdString();
    EXPECT_EQ(BoxFor(Box::Firms)->text(), "6");
}

TEST_F(PlanFiles, OpeningSetsTheBoxesEmptiesTheResultsAndKeepsTheFormValues) {
    FillWindow();
    values().RifValue = -7;
    values().CostOfSales = 5000;
    const planner::FormValues valuesBefore = values();
    ASSERT_FALSE(Shown(Figure::Revenue).isEmpty()) << "the report stands before the plan opens";
    // Another tool's plan: keys in any order, on one line, some boxes missing.
    WriteAll(Path("other.zplan"),
             R"({"boxes": {"Text27": "3", "Text2": " 750 ", "Text10": "1,5", "Text12": "10000000"}, "version": 1, )"
             R"("format": "zolvent-plan"})");

    ASSERT_TRUE(window()->OpenPlan(Path("other.zplan")));
    const planner::Boxes opened = {{Box::Capacity, " 750 "},
                                   {Box::MainLoanLimit, "1,5"},
                                   {Box::ExtraLoanLimit, "10000000"},
                                   {Box::PeriodNumber, "3"}};
    for (const Box box : kEveryBox) {
        EXPECT_EQ(BoxFor(box)->text(), opened.contains(box) ? opened.at(box) : "") << Number(box);
        EXPECT_EQ(BoxFor(box)->cursorPosition(), 0) << Number(box) << " is shown from the start";
    }
    // Drawn from its first digit, as after Home, where the end would hide it.
    QLineEdit* wide = BoxFor(Box::ExtraLoanLimit);
    ASSERT_GT(wide->fontMetrics().horizontalAdvance(wide->text()), wide->width()) << "the text is wider than its box";
    const QImage opening = wide->grab().toImage();
    QTest::keyClick(wide, Qt::Key_Home);
    EXPECT_EQ(wide->grab().toImage(), opening);
    for (const Figure figure : planner::kResetOrder) EXPECT_EQ(Shown(figure), "") << Number(figure);
    EXPECT_EQ(values(), valuesBefore);
    EXPECT_EQ(window()->focusWidget(), BoxFor(Box::Firms));
    EXPECT_EQ(window()->windowFilePath(), Path("other.zplan"));
    EXPECT_EQ(window()->windowTitle(), "other.zplan[*]");
    EXPECT_EQ(PlanMessage(), "");
}

// Any Unicode but unpaired surrogates, which no file of UTF-8 can hold.
QString AnyText(std::mt19937& rng, int length) {
    static const std::vector<std::pair<char32_t, char32_t>> ranges = {
        {0x00, 0x1F},     {0x20, 0x7E},     {0x7F, 0x9F},       {0xA0, 0x2FF},
        {0x300, 0x36F},   {0x400, 0x4FF},   {0x2028, 0x2029},   {0x4E00, 0x4E80},
        {0xFEFF, 0xFEFF}, {0xFFFD, 0xFFFF}, {0x1F600, 0x1F64F}, {0x10FFFF, 0x10FFFF},
    };
    QString text;
    for (int i = 0; i < length; ++i) {
        const auto& [from, to] = ranges[std::uniform_int_distribution<std::size_t>(0, ranges.size() - 1)(rng)];
        const char32_t c = std::uniform_int_distribution<char32_t>(from, to)(rng);
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

TEST_F(PlanFiles, SaveAndOpenKeepEveryBoxTextExactly) {
    std::mt19937 rng(20261223);
    for (int round = 0; round < 8; ++round) {
        QStringList texts;
        for (const Box box : kEveryBox) {
            const int kind = std::uniform_int_distribution<int>(0, 5)(rng);
            texts << (kind == 0   ? QString()
                      : kind == 1 ? AnyText(rng, 10000 + std::uniform_int_distribution<int>(0, 3000)(rng))
                      : kind == 2 ? QStringLiteral(" \t\"\\/\n\r") + AnyText(rng, 3) + QStringLiteral("  ")
                                  : AnyText(rng, std::uniform_int_distribution<int>(1, 40)(rng)));
            BoxFor(box)->setText(texts.back());
        }
        ASSERT_EQ(BoxFor(Box::Firms)->text(), texts[0]) << "the box keeps what it was given";
        const QString path = Path(QStringLiteral("round%1.zplan").arg(round));
        ASSERT_TRUE(window()->SavePlan(path)) << PlanMessage().toStdString();
        QTest::mouseClick(Button("Command3"), Qt::LeftButton);  // Сброс

        ASSERT_TRUE(window()->OpenPlan(path)) << PlanMessage().toStdString();
        for (const Box box : kEveryBox) {
            ASSERT_EQ(BoxFor(box)->text(), texts[Number(box) - 1]) << "round " << round << ", Text" << Number(box);
        }
    }
    // A text that begins with U+FEFF, which a JSON reader may take for a byte
    // order mark.
    const QString marked = QString(QChar(0xFEFF)) + QChar(0xFEFF) + QStringLiteral("12");
    BoxFor(Box::Capacity)->setText(marked);
    ASSERT_TRUE(window()->SavePlan(Path("marked.zplan"))) << PlanMessage().toStdString();
    BoxFor(Box::Capacity)->clear();
    ASSERT_TRUE(window()->OpenPlan(Path("marked.zplan"))) << PlanMessage().toStdString();
    EXPECT_EQ(BoxFor(Box::Capacity)->text(), marked);
}

TEST_F(PlanFiles, SavedPlanIsIndentedWithTheBoxesInNumberOrder) {
    for (const Box box : kEveryBox) {
        BoxFor(box)->setText(box == Box::Price ? QStringLiteral("5\t\"0\"") : QString::number(Number(box)));
    }
    ASSERT_TRUE(window()->SavePlan(Path("ordered.zplan")));
    QByteArray expected = "{\n    \"format\": \"zolvent-plan\",\n    \"version\": 1,\n    \"boxes\": {\n";
    for (const Box box : kEveryBox) {
        const int n = Number(box);
        const QByteArray text = box == Box::Price ? R"(5\t\"0\")" : QByteArray::number(n);
        expected += "        \"Text" + QByteArray::number(n) + "\": \"" + text + "\"" + (n < 27 ? ",\n" : "\n");
    }
    expected += "    }\n}\n";
    EXPECT_EQ(ReadAll(Path("ordered.zplan")), expected);
    EXPECT_EQ(window()->windowFilePath(), Path("ordered.zplan"));
}

TEST_F(PlanFiles, ASaveThatFailsLeavesTheOldFileAsItWasAndSaysWhy) {
    // A folder that cannot be written: root writes into any folder whatever
    // its mode, but not into /proc.
    QString path;
    if (geteuid() == 0) {
        path = QStringLiteral("/proc/version");
    } else {
        ASSERT_TRUE(QDir(folder_.path()).mkdir("locked"));
        path = Path("locked/plan.zplan");
        WriteAll(path, PlanJson(R"("Text1": "old")"));
        ASSERT_TRUE(QFile::setPermissions(Path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    const QByteArray old = ReadAll(path);
    ASSERT_FALSE(old.isEmpty());
    BoxFor(Box::Firms)->setText("new");

    EXPECT_FALSE(window()->SavePlan(path));
    EXPECT_TRUE(PlanMessage().startsWith(QStringLiteral("Не удалось сохранить план «%1»: ").arg(path)))
        << PlanMessage().toStdString();
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(window()->windowFilePath(), "") << "the title names no file that holds other texts";
    QFile::setPermissions(Path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The file dialog the next menu action opens: the folder it starts in, then
// it is answered with name, or cancelled when name is empty.
QString AnswerDialog(QAction* action, const QString& name) {
    QString folder;
    // A timer of this call alone: it fires once the dialog's own event loop runs.
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, &answer, [&folder, name] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            folder = dialog->directory().absolutePath();
            if (name.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(name);
                QMetaObject::invokeMethod(dialog, "accept");  // as its button does
            }
        }
    });
    answer.start(0);
    action->trigger();
    common::Settle();
    return folder;
}

TEST_F(PlanFiles, DialogsStartInTheDocumentsFolderThenInTheFolderLastUsedAndAddTheSuffix) {
    // A home of the test's own, whose documents folder exists.
    const common::ScopedVariable home("HOME", Path("home").toUtf8());
    const common::ScopedVariable config("XDG_CONFIG_HOME", QByteArray());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    auto* open = common::Child<QAction>(window(), "Open");
    auto* saveAs = common::Child<QAction>(window(), "SaveAs");
    EXPECT_EQ(AnswerDialog(open, QString()), documents);

    BoxFor(Box::Firms)->setText("6");
    EXPECT_EQ(AnswerDialog(saveAs, Path("period 3")), documents);
    EXPECT_EQ(window()->windowFilePath(), Path("period 3.zplan"));
    EXPECT_TRUE(QFile::exists(Path("period 3.zplan")));

    EXPECT_EQ(AnswerDialog(open, QString()), QDir(folder_.path()).absolutePath());
    // "Сохранить" writes to the plan's own file without asking.
    BoxFor(Box::Firms)->setText("7");
    common::Child<QAction>(window(), "Save")->trigger();
    EXPECT_TRUE(ReadAll(Path("period 3.zplan")).contains(R"("Text1": "7")"));
}

// Without a documents folder the dialog proposed the file name "Documents"
// in the home folder: it starts in the home folder instead.
TEST_F(PlanFiles, DialogsWithoutADocumentsFolderStartAtHome) {
    const common::ScopedVariable home("HOME", Path("home").toUtf8());
    const common::ScopedVariable config("XDG_CONFIG_HOME", QByteArray());
    ASSERT_TRUE(QDir().mkpath(Path("home")));
    ASSERT_FALSE(QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    EXPECT_EQ(AnswerDialog(common::Child<QAction>(window(), "Open"), QString()), QDir(Path("home")).absolutePath());
    BoxFor(Box::Firms)->setText("6");
    QString folder, name;
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            folder = dialog->directory().absolutePath();
            name = common::Child<QLineEdit>(dialog, "fileNameEdit")->text();
            dialog->reject();
        }
    });
    answer.start(0);
    common::Child<QAction>(window(), "SaveAs")->trigger();
    common::Settle();
    EXPECT_EQ(folder, QDir(Path("home")).absolutePath());
    EXPECT_EQ(name, "") << "the folder that is not there proposed as the file's name";
}

// A plan a player might type, the texts of Text1 to Text27: figures about a
// worked example, now and then a text of any kind, and now and then a loan
// limit far too low.
QStringList GeneratedPlan(std::mt19937& rng, common::RandomBoxTexts& junk) {
    static const int base[27] = {6,    1000,  50,    700,  3000, 3000,  2000, 650, 11, 10000, 19,   5000, 20, 100,
                                 2000, 20000, 20000, 5000, 7000, 30000, 4,    100, 91, 100,   1000, 3000, 3};
    QStringList texts;
    for (const Box box : kEveryBox) {
        const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
        if (roll < 8) {
            texts << junk.Next();
        } else if (roll < 14 && (box == Box::MainLoanLimit || box == Box::ExtraLoanLimit)) {
            texts << QStringLiteral("10");
        } else {
            const int b = base[Number(box) - 1];
            texts << QString::number(std::uniform_int_distribution<int>(b / 2, b + b / 2)(rng));
        }
    }
    return texts;
}

// The report's lines as a reader reads the window, from the places of its
// labels and rules: the left column's profit and loss, then the right
// column's decisions and balance above their rules, then below them the
// left column's orders and stock, the right column's production and the
// left column's bank conditions. In each block the lines go from the top,
// each line's labels from the left, a line without a figure left out.
QStringList ReportAsRead(const QWidget* report) {
    const auto rule = [report](const char* name) { return common::Child<QWidget>(report, name)->geometry(); };
    const int columns = rule("Line7").right();  // the left column's rules end before the right column
    const int profitAndLoss = rule("Line7").y(), decisions = rule("Line3").y(), balance = rule("Line8").y(),
              ordersAndStock = rule("Line13").y();
    const int bottom = report->height();
    struct Block {
        const char* heading;  // the line the text puts before the block
        bool left;
        int from, to;  // tops, from the rule above to the one below
    };
    // The first heading is the window's own, Label1, without its colon.
    const QString firstHeading = common::Child<QLabel>(report, "Label1")->text().chopped(2);
    // clang-format off
    const Block blocks[] = {
        {"", true, 0, profitAndLoss},                                // profit and loss
        {"Решения", false, 0, decisions},                           // the decisions
        {"Баланс", false, decisions, balance},                      // the balance
        {"Заказы и склад", true, profitAndLoss, ordersAndStock},    // orders and stock
        {"Производство", false, balance, bottom},                   // production
        {"Условия банка", true, ordersAndStock, bottom},            // bank conditions
    };
    // clang-format on
    const QList<QLabel*> labels = report->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    QStringList lines;
    qsizetype placed = 0;
    for (const Block& block : blocks) {
        std::map<int, std::map<int, const QLabel*>> rows;  // by top, then by left
        for (const QLabel* label : labels) {
            const QRect place = label->geometry();
            if ((place.left() < columns) != block.left || place.top() < block.from || place.top() >= block.to) continue;
            rows[place.top()][place.left()] = label;
            ++placed;
        }
        bool headed = false;
        for (const auto& [top, row] : rows) {
            QStringList fields;
            bool figure = false;
            for (const auto& [left, label] : row) {
                fields << label->text();
                figure =
                    figure || (dynamic_cast<const common::FittingLabel*>(label) != nullptr && !label->text().isEmpty());
            }
            if (!figure) continue;
            if (!headed) lines << (*block.heading != '\0' ? QString::fromUtf8(block.heading) : firstHeading);
            headed = true;
            lines << fields.join('\t');
        }
    }
    EXPECT_EQ(placed, labels.size()) << "a report label in no block, or in two";
    return lines;
}

class ReportText : public PlanFiles {
protected:
    // The lines a fresh window shows, as it is read, after a click of
    // "Рассчитать", then, if no fault stopped it, of "Рассчитать РИФ"; the
    // window is left so. texts: Text1 to Text27.
    QStringList FirstClickLines(const QStringList& texts) {
        for (const Box box : kEveryBox) BoxFor(box)->setText(texts[Number(box) - 1]);
        QTest::mouseClick(Button("Command2"), Qt::LeftButton);
        QStringList lines = ReportAsRead(common::Child<QWidget>(window(), "Frame1"));
        if (loanLimitWarning() != nullptr) lines << common::Child<QLabel>(loanLimitWarning(), "Label1")->text();
        if (!FaultText().isEmpty()) return lines << FaultText();
        QTest::mouseClick(Button("Command4"), Qt::LeftButton);
        if (!FaultText().isEmpty()) return lines << FaultText();
        return lines << Shown(Caption::RatingTitle) + '\t' + Shown(Figure::RatingEstimate);
    }
    void Restart() {
        common::DismissFaultMessage(window());
        closeLoanLimitWindow();
        PlanFiles::TearDown();
        PlanFiles::SetUp();
    }
};

struct Printed {
    int status;
    QString out, err;
};

Printed RunZolvent(const QStringList& arguments, const QString& locale) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LANG", "LC_NUMERIC"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert("LC_ALL", locale);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZOLVENT_BINARY), arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

TEST_F(ReportText, CopyAndTheCommandLineAgreeWithTheWindowsFirstClicksLineForLine) {
    std::mt19937 rng(7);
    common::RandomBoxTexts junk(7);
    int faults = 0, loanWarnings = 0, complete = 0;
    for (int plan = 0; plan < 40; ++plan) {
        const QStringList texts = GeneratedPlan(rng, junk);
        const QStringList lines = FirstClickLines(texts);
        const bool fault = !FaultText().isEmpty();
        faults += fault;
        loanWarnings += loanLimitWarning() != nullptr;
        complete += !fault;
        const QString expected = lines.join('\n') + '\n';

        common::DismissFaultMessage(window());
        closeLoanLimitWindow();
        QApplication::setActiveWindow(window());
        // Копировать отчёт
        QTest::keyClick(BoxFor(Box::Firms), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), expected) << "plan " << plan;

        if (plan % 8 == 0) {  // through the program itself, a few times
            const QString path = Path(QStringLiteral("plan%1.zplan").arg(plan));
            ASSERT_TRUE(window()->SavePlan(path));
            const Printed printed = RunZolvent({"--report", path}, "C");
            EXPECT_EQ(printed.out, expected) << "plan " << plan;
            EXPECT_EQ(printed.status, fault ? 1 : 0) << printed.err.toStdString();
            // A warning for each box the window marks, in number order.
            QStringList warned;
            for (const Box box : kEveryBox) {
                if (dynamic_cast<const common::InputBox*>(BoxFor(box))->marked()) {
                    warned << QStringLiteral("Внимание: «%1»: прочитано ").arg(planner::BoxCaption(box));
                }
            }
            const QStringList warnings = printed.err.split('\n', Qt::SkipEmptyParts);
            ASSERT_EQ(warnings.size(), warned.size()) << printed.err.toStdString();
            for (qsizetype i = 0; i < warned.size(); ++i) EXPECT_TRUE(warnings[i].startsWith(warned[i])) << i;
        }
        Restart();
    }
    // The plans reach every ending: a fault, the loan-limit warning, the whole report.
    EXPECT_GT(faults, 3);
    EXPECT_GT(loanWarnings, 3);
    EXPECT_GT(complete, 10);
}

TEST_F(ReportText, TheCommandLineWritesTheDecimalSeparatorOfTheUsersLocale) {
    // The worked example at a price of a half and sales of 25: a revenue of
    // 12,5 and a gross income of -613,5, and the whole report to the rating.
    QStringList texts(planner::kBoxCount);
    for (const auto& [box, text] : planner::kWorkedExample) texts[Number(box) - 1] = text;
    texts[Number(Box::Price) - 1] = "0.5";
    texts[Number(Box::ExpectedSales) - 1] = "25";
    texts[Number(Box::PeriodZeroProfit) - 1] = "1000";
    texts[Number(Box::PeriodNumber) - 1] = "3";
    QStringList lines;
    {
        common::ScopedLocale russian{QLocale(QLocale::Russian, QLocale::Russia)};
        lines = FirstClickLines(texts);
    }
    ASSERT_EQ(FaultText(), "");
    ASSERT_TRUE(lines.contains("Выручка\t12,5")) << lines.join('\n').toStdString();
    ASSERT_TRUE(lines.contains("Валовый доход\t-613,5")) << lines.join('\n').toStdString();
    ASSERT_TRUE(window()->SavePlan(Path("comma.zplan")));

    const Printed russian = RunZolvent({"--report", Path("comma.zplan")}, "ru_RU.UTF-8");
    EXPECT_EQ(russian.out, lines.join('\n') + '\n');
    EXPECT_EQ(russian.status, 0) << russian.err.toStdString();
    // The same plan in the C locale: the points are the locale's too.
    const QStringList pointed = RunZolvent({"--report", Path("comma.zplan")}, "C").out.split('\n');
    EXPECT_TRUE(pointed.contains("Выручка\t12.5"));
    EXPECT_TRUE(pointed.contains("Валовый доход\t-613.5"));
}

TEST_F(PlanFiles, AResultFigureIsSelectedWithTheMouseAndCopiedWithCtrlC) {
    for (const Box box : kEveryBox) BoxFor(box)->setText("100");
    QTest::mouseClick(Button("Command2"), Qt::LeftButton);
    common::DismissFaultMessage(window());
    closeLoanLimitWindow();
    QApplication::setActiveWindow(window());
    QLabel* revenue = window()->controls().LabelFor(planner::Figure::Revenue);
    ASSERT_FALSE(revenue->text().isEmpty());
    for (const planner::Figure figure : planner::kResetOrder) {
        const QLabel* result = window()->controls().LabelFor(figure);
        EXPECT_TRUE(result->textInteractionFlags() & Qt::TextSelectableByMouse) << planner::Number(figure);
        EXPECT_FALSE(result->focusPolicy() & Qt::TabFocus) << planner::Number(figure);
    }
    QApplication::clipboard()->clear();
    // A drag across the whole label, then Ctrl+C.
    const int y = revenue->height() / 2;
    QTest::mousePress(revenue, Qt::LeftButton, Qt::NoModifier, QPoint(1, y));
    QTest::mouseMove(revenue, QPoint(revenue->width() - 1, y));
    QTest::mouseRelease(revenue, Qt::LeftButton, Qt::NoModifier, QPoint(revenue->width() - 1, y));
    EXPECT_EQ(revenue->selectedText(), revenue->text());
    EXPECT_EQ(QApplication::focusWidget(), revenue);
    QTest::keyClick(revenue, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), revenue->text());
    // Tab goes on to a box or a button, never to another figure.
    QTest::keyClick(revenue, Qt::Key_Tab);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()) ||
                qobject_cast<QPushButton*>(QApplication::focusWidget()));
}

}  // namespace
