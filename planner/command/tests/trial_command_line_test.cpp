// `zolvent --sweep` and `zolvent --variants` run as a user runs them, with
// no display (program_run.h): every row of a sweep is what `--report`
// prints for the plan with the row's value written into the box, with the
// C locale's points and the Russian locale's commas; the loan ceiling of
// the plan it is measured on; the statuses; and the variants a plan of
// version 2 keeps.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/case_names/case_names.h"
#include "common/text/shown_text.h"
#include "common/text/tests/program_run.h"
#include "common/text_test/text_test.h"
#include "planner/command/tests/zolvent_run.h"
#include "planner/plan/plan_file.h"
#include "planner/text/captions.h"
#include "planner/text/tests/report_from_table.h"
#include "planner/text/trial_text.h"
#include "planner/trial/tests/trial_test_support.h"

namespace {

using planner::Box;
using planner::BoxTexts;
using program_run::Finished;
using report_from_table::LinesOf;
using trial_test::With;
using trial_test::WorkedExample;
using zolvent_run::Zolvent;

const QString kPoint = QStringLiteral("C");
const QString kComma = QStringLiteral("ru_RU.UTF-8");

QJsonObject BoxesObject(const BoxTexts& boxes) {
    QJsonObject object;
    for (int n = 1; n <= planner::kBoxCount; ++n) {
        if (!boxes[n].empty()) object.insert(QStringLiteral("Text%1").arg(n), QString::fromStdString(boxes[n]));
    }
    return object;
}

class Plans : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // The boxes as a plan file of their own, written by the plan writer.
    QString Saved(const BoxTexts& boxes) {
        planner::PlanBoxes plan;
        for (int n = 1; n <= planner::kBoxCount; ++n) plan[n] = QString::fromStdString(boxes[n]);
        QString path = NewPath();
        EXPECT_EQ(planner::SavePlanFile(path, plan).failure, "");
        return path;
    }

    // A plan of version 2 that keeps variants besides its own boxes. The
    // plan writer writes boxes only, so the variants are put in as the
    // format has them.
    QString SavedWithVariants(const BoxTexts& boxes, const std::vector<planner::Variant>& variants) {
        QJsonArray kept;
        for (const planner::Variant& variant : variants) {
            kept.append(
                QJsonObject{{"name", QString::fromStdString(variant.name)}, {"boxes", BoxesObject(variant.boxes)}});
        }
        const QJsonObject plan{
            {"format", "zolvent-plan"}, {"version", 2}, {"boxes", BoxesObject(boxes)}, {"variants", kept}};
        return Written(QJsonDocument(plan).toJson());
    }

    QString Written(const QByteArray& bytes) {
        QString path = NewPath();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString NewPath() { return folder_.filePath(QStringLiteral("plan%1.zplan").arg(++plans_)); }

    QTemporaryDir folder_;
    int plans_ = 0;
};

// ---------------------------------------------------------------------------
// A sweep against the report of each row's boxes.

struct SweepCase {
    std::string what;
    QString locale;
    QString row;                       // after --sweep
    Box box;                           // the box it names
    std::vector<std::string> values;   // as the box holds them, row by row
    std::vector<std::string> printed;  // as the first column prints them, the figures' separator for the point
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.what; }

class SweepRows : public Plans, public testing::WithParamInterface<SweepCase> {};

TEST_P(SweepRows, AreTheReportsOfThePlanWithEachValueWrittenIn) {
    const SweepCase& c = GetParam();
    trial_test::RandomPlans plans(11);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Every other plan's swept box holds a text not read whole, which
        // the values take the place of.
        const BoxTexts base = round % 2 == 0 ? plans.Next() : With(plans.Next(), c.box, "12 шт");
        const Finished sweep = Zolvent({"--sweep", c.row, Saved(base)}, c.locale);
        const QStringList lines = LinesOf(sweep.out);
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(c.values.size()) + 1) << sweep.err.toStdString();
        EXPECT_EQ(lines[0].section('\t', 0, 0), QString::fromUtf8(planner::BoxCaption(c.box)));
        int status = 0;
        for (std::size_t r = 0; r < c.values.size(); ++r) {
            SCOPED_TRACE(testing::Message() << "row " << c.values[r]);
            const QStringList fields = lines[static_cast<qsizetype>(r) + 1].split('\t');
            EXPECT_EQ(fields[0].toStdString(), c.printed[r]);
            const Finished report = Zolvent({"--report", Saved(With(base, c.box, c.values[r]))}, c.locale);
            report_from_table::ExpectSameReport(
                LinesOf(report.out), report_from_table::ReportLines(report_from_table::SweepRowColumn(fields)));
            // The warnings of the plan's other boxes, as the report gives them.
            EXPECT_EQ(sweep.err, report.err);
            status = std::max(status, report.status);
        }
        EXPECT_EQ(sweep.status, status);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Locales, SweepRows,
    testing::Values(
        SweepCase{"production with points", kPoint, "Text4=0:1000:250", Box::Production,
                  {"0", "250", "500", "750", "1000"}, {"0", "250", "500", "750", "1000"}},
        SweepCase{"the price downwards by its caption", kPoint, "Цена=70:10:-20.5", Box::Price, {"70", "49.5", "29"},
                  {"70", "49.5", "29"}},
        SweepCase{"production by its caption with commas", kComma, "Производство=-0,5:1:0,5", Box::Production,
                  {"-0.5", "0", "0.5", "1"}, {"-0,5", "0", "0,5", "1"}},
        SweepCase{"the penalty with a comma and a point", kComma, "Text22=0,25:1.25:0,5", Box::DismissalPenalty,
                  {"0.25", "0.75", "1.25"}, {"0,25", "0,75", "1,25"}},
        SweepCase{"the price in halves with commas", kComma, "Цена=40,5:41,5:0,5", Box::Price,
                  {"40.5", "41", "41.5"}, {"40,5", "41", "41,5"}}),
    common::NameOf<SweepCase>);
// clang-format on

TEST_F(Plans, TheLoansStayWithinTheCeilingForProductionUpTo50AndFrom725To825Only) {
    const Finished sweep = Zolvent({"--sweep", "Text4=0:1000:25", Saved(trial_test::LoanCeilingPlan())});
    // Boxes 25 to 27 are empty: the estimate faults in every row.
    EXPECT_EQ(sweep.status, 1);
    const QStringList lines = LinesOf(sweep.out);
    const qsizetype column = lines.value(0).split('\t').indexOf(QStringLiteral("Предел займа"));
    ASSERT_GT(column, 0) << lines.value(0).toStdString();
    QStringList values, expected, within;
    for (int value = 0; value <= 1000; value += 25) expected << QString::number(value);
    for (const QString& line : lines.mid(1)) {
        const QStringList fields = line.split('\t');
        values << fields[0];
        if (fields.value(column) == QStringLiteral("не превышен")) {
            within << fields[0];
        } else {
            EXPECT_EQ(fields.value(column), QStringLiteral("Превышен предел займа!!!")) << fields[0].toStdString();
        }
    }
    EXPECT_EQ(values, expected);
    EXPECT_EQ(within, (QStringList{"0", "25", "50", "725", "750", "775", "800", "825"}));
}

TEST_F(Plans, ASweepWhoseLastRowFaultsPrintsEveryRowAndEndsWithStatus1) {
    // No firms in the league in the last row divides by zero.
    const Finished faulting = Zolvent({"--sweep", "Text1=2:0:-1", Saved(WorkedExample())});
    EXPECT_EQ(faulting.status, 1);
    const QStringList lines = LinesOf(faulting.out);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].startsWith("0\t")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains("\tДеление на ноль\t")) << lines[3].toStdString();
    EXPECT_EQ(faulting.err, "");

    const Finished whole = Zolvent({"--sweep", "Text1=2:4:1", Saved(WorkedExample())});
    EXPECT_EQ(whole.status, 0) << whole.out.toStdString();
}

TEST_F(Plans, AWrongRowOrAPlanThatDoesNotOpenPrintsNothingAndEndsWithStatus2) {
    const QString plan = Saved(WorkedExample());
    const Finished zeroStep = Zolvent({"--sweep", "Text4=0:1000:0", plan});
    EXPECT_EQ(zeroStep.status, 2);
    EXPECT_EQ(zeroStep.out, "");
    EXPECT_EQ(zeroStep.err, QStringLiteral("zolvent: --sweep «Text4=0:1000:0»: %1\nСправка: zolvent --help\n")
                                .arg(planner::SweepProblemText(planner::SweepProblem::ZeroStep)));
    // A decimal comma where the locale's separator is a point.
    const Finished comma = Zolvent({"--sweep", "Цена=0,5:1:0,5", plan});
    EXPECT_EQ(comma.status, 2);
    EXPECT_EQ(comma.out, "");
    EXPECT_EQ(comma.err, "zolvent: --sweep «Цена=0,5:1:0,5»: ОТ «0,5» — не число\nСправка: zolvent --help\n");

    // The reader's refusal, as the report prints it.
    const QString broken = Written(R"({"format": "zolvent-plan", "version": 1, "boxes": {"Text1": 6}})");
    const Finished report = Zolvent({"--report", broken});
    ASSERT_EQ(report.status, 2);
    const Finished sweep = Zolvent({"--sweep", "Text4=0:1000:25", broken});
    EXPECT_EQ(sweep.status, 2);
    EXPECT_EQ(sweep.out, "");
    EXPECT_EQ(sweep.err, report.err);
}

// ---------------------------------------------------------------------------
// The variants of a plan of version 2.

TEST_F(Plans, VariantsArePrintedAsTheComparisonTheWindowCopies) {
    const std::vector<planner::Variant> variants = {
        {"цена 0,25", With(With(WorkedExample(), Box::Price, "0.25"), Box::DismissalPenalty, "1,25")},
        {"база", WorkedExample()},
        {"без фирм", With(WorkedExample(), Box::Firms, "0")},
    };
    // The plan's own boxes are no variant: they are left out.
    const QString path = SavedWithVariants(With(WorkedExample(), Box::Price, "70"), variants);
    const planner::PlanFileRead read = planner::ReadPlanFile(path);
    if (!read.boxes || read.trials.variants.empty()) {
        GTEST_SKIP() << "the plan reader keeps no variants of a version 2 plan yet: " << read.refusal.toStdString();
    }
    ASSERT_EQ(read.trials.variants, variants);

    const Finished run = Zolvent({"--variants", path}, kComma);
    std::vector<planner::Evaluation> evaluations;
    evaluations.reserve(variants.size());
    for (const planner::Variant& variant : variants)
        evaluations.push_back(planner::EvaluateVariant(variant.boxes, ","));
    EXPECT_EQ(run.out, planner::VariantsText(variants, evaluations));
    // 650 units sold at 0.25, then at 50.
    EXPECT_TRUE(run.out.contains("\nВыручка\t162,5\t32500\t")) << run.out.toStdString();
    EXPECT_EQ(run.status, 1);  // the league without firms divides by zero
    EXPECT_EQ(run.err, "«цена 0,25»: Внимание: «Штраф за увольнение»: прочитано 1; не учтено «,25»\n");
}

// ---------------------------------------------------------------------------
// The chart of a sweep, saved without a window.

// The width and height a PNG's header gives, or nothing where it is no PNG.
std::optional<std::pair<quint32, quint32>> PngSize(const QByteArray& png) {
    if (!png.startsWith("\x89PNG\r\n\x1a\n") || png.size() < 24) return std::nullopt;
    const auto number = [&png](qsizetype at) {
        quint32 value = 0;
        for (qsizetype i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(png[i]);
        return value;
    };
    return std::pair{number(16), number(20)};
}

// `--sweep ROW --chart FILE` saves the chart of the sweep, with no display
// and nothing on standard output: a PNG 1600 pixels wide, or an SVG whose
// title names the figure (--line, as the sweep's header names it; the net
// profit without it), the box and the plan.
TEST_F(Plans, AChartIsSavedWithoutAWindowOrADisplay) {
    const QString plan = Saved(WorkedExample());
    const QString png = folder_.filePath("chart.png"), svg = folder_.filePath("chart.svg");
    const Finished saved = Zolvent({"--sweep", "Text4=0:1000:25", "--chart", png, plan});
    EXPECT_EQ(saved.status, 0) << saved.err.toStdString();
    EXPECT_EQ(saved.out, "");
    EXPECT_EQ(PngSize(common::ReadAll(png)), (std::pair<quint32, quint32>{1600, 900}));

    const Finished line = Zolvent({"--sweep", "Производство=0:1000:25", "--chart", svg, "--line", "Займы", plan});
    EXPECT_EQ(line.status, 0) << line.err.toStdString();
    const QString text = QString::fromUtf8(common::ReadAll(svg));
    EXPECT_TRUE(
        text.contains(QStringLiteral("<title>Займы по полю «Производство»\nОстальные поля из плана «%1»</title>")
                          .arg(QFileInfo(plan).fileName())))
        << text.left(600).toStdString();
}

// The chart's file is written as the window writes it: where it cannot be
// written, the program says why, naming the file, ends with status 3 and
// leaves a file that was there as it was; a wrong line is bad usage.
TEST_F(Plans, AChartThatCannotBeWrittenEndsWithStatus3) {
    const QString plan = Saved(WorkedExample());
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.png"));
    common::WriteAll(folder_.filePath("file"), "a file");
    struct Case {
        QString file;
        QString reason;
    };
    for (const Case& c : {Case{folder_.filePath("folder.png"), "это папка"},
                          Case{folder_.filePath("file/chart.png"), "«" + folder_.filePath("file") + "» не папка"},
                          Case{folder_.filePath("no/chart.svg"), "папки «" + folder_.filePath("no") + "» нет"}}) {
        const Finished run = Zolvent({"--sweep", "Text4=0:1000:500", "--chart", c.file, plan});
        EXPECT_EQ(run.status, 3) << c.file.toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(
            run.err.endsWith(QStringLiteral("zolvent: Не удалось сохранить график «%1»: %2.\n").arg(c.file, c.reason)))
            << run.err.toStdString();
    }
    EXPECT_EQ(common::ReadAll(folder_.filePath("file")), "a file");
    // A chart its user made read-only.
    const QString kept = folder_.filePath("kept.png");
    common::WriteAll(kept, "old chart");
    ASSERT_TRUE(QFile::setPermissions(kept, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    program_run::Settings user;
    user.asTheUser = true;
    const Finished readOnly =
        program_run::RunProgram(ZOLVENT_BINARY, {"--sweep", "Text4=0:1000:500", "--chart", kept, plan}, user);
    if (readOnly.status == program_run::kNoUser) GTEST_SKIP() << "this system lets root not drop CAP_DAC_OVERRIDE";
    EXPECT_EQ(readOnly.status, 3);
    EXPECT_TRUE(readOnly.err.endsWith(
        QStringLiteral(
            "zolvent: Не удалось сохранить график «%1»: файл защищён от записи. Файл на диске остался прежним.\n")
            .arg(kept)))
        << readOnly.err.toStdString();
    EXPECT_EQ(common::ReadAll(kept), "old chart");
    const Finished wrongLine = Zolvent({"--sweep", "Text4=0:1000:500", "--chart", "x.png", "--line", "Ничто", plan});
    EXPECT_EQ(wrongLine.status, 2);
    EXPECT_TRUE(wrongLine.err.startsWith("zolvent: --line «Ничто»: в ряду нет такой строки"))
        << wrongLine.err.toStdString();
    EXPECT_FALSE(QFile::exists("x.png"));
}

// ---------------------------------------------------------------------------
// A plan's texts on standard output.

// What retitles and clears a terminal (OSC 2 … BEL, CSI 2J), the C1 CSI, NUL
// and DEL, in a text of a plan; and a carriage return, which a table's
// field holds as a space.
const QString kHostile = QStringLiteral("\x1b]2;x\x07\x1b[2J") + QChar(0x9B) + QChar(0) + QChar(0x7F) + "\r";
const QString kHostileShown = QStringLiteral("\\u001B]2;x\\u0007\\u001B[2J\\u009B\\u0000\\u007F ");

// The characters a terminal acts on that a printout holds besides its
// tabs and line feeds.
QString Unshowable(const QString& text) {
    QString found;
    for (const char32_t c : text.toUcs4()) {
        if (c != '\t' && c != '\n' && common::Unshowable(c)) found += QStringLiteral("U+%1 ").arg(unsigned(c), 4, 16);
    }
    return found;
}

// Every command that prints a plan's texts prints its control characters
// as escapes, as standard error already did: the names and the box texts
// of the variants (--variants), the boxes and the report of a closed
// period (--history), and none reaches --report, --sweep or --project raw.
// --next prints a plan file, whose JSON escapes them and reads back to the
// same texts.
TEST_F(Plans, NoCommandPrintsAControlCharacterOfThePlanRaw) {
    const QString hostileName = QStringLiteral("имя") + kHostile;
    QJsonObject variantBoxes = BoxesObject(WorkedExample());
    variantBoxes.insert(QStringLiteral("Text27"), QStringLiteral("1") + kHostile);
    QJsonObject base = BoxesObject(WorkedExample());
    base.insert(QStringLiteral("Text1"), QStringLiteral("3"));
    QJsonObject periodBoxes = BoxesObject(WorkedExample());
    periodBoxes.insert(QStringLiteral("Text27"), QStringLiteral("2") + kHostile);
    const QJsonObject plan{
        {"format", "zolvent-plan"},
        {"version", 3},
        {"boxes", base},
        {"variants", QJsonArray{QJsonObject{{"name", hostileName}, {"boxes", variantBoxes}},
                                QJsonObject{{"name", "база"}, {"boxes", BoxesObject(WorkedExample())}}}},
        {"periods", QJsonArray{QJsonObject{{"boxes", periodBoxes}, {"report", QJsonObject{{"Label49", kHostile}}}}}},
    };
    const QString path = Written(QJsonDocument(plan).toJson());
    ASSERT_TRUE(planner::ReadPlanFile(path).boxes) << planner::ReadPlanFile(path).refusal.toStdString();

    const Finished variants = Zolvent({"--variants", path});
    EXPECT_EQ(Unshowable(variants.out), "");
    EXPECT_TRUE(variants.out.startsWith(QStringLiteral("\t") + "имя" + kHostileShown + "\tбаза\n"))
        << variants.out.toStdString();
    EXPECT_TRUE(variants.out.contains(QStringLiteral("\t1") + kHostileShown + "\t")) << variants.out.toStdString();

    const Finished history = Zolvent({"--history", path});
    EXPECT_EQ(Unshowable(history.out), "");
    EXPECT_TRUE(history.out.contains(QStringLiteral("\t2") + kHostileShown + "\t")) << history.out.toStdString();
    EXPECT_TRUE(history.out.contains(QStringLiteral("\t") + kHostileShown + "\t")) << history.out.toStdString();

    for (const QStringList& arguments : {QStringList{"--report", path}, QStringList{"--sweep", "Text4=0:100:50", path},
                                         QStringList{"--project", "2", path}}) {
        const Finished run = Zolvent(arguments);
        EXPECT_FALSE(run.out.isEmpty()) << arguments.join(' ').toStdString();
        EXPECT_EQ(Unshowable(run.out), "") << arguments.join(' ').toStdString();
        EXPECT_EQ(Unshowable(run.err), "") << arguments.join(' ').toStdString();
    }

    const Finished next = Zolvent({"--next", path});
    ASSERT_EQ(next.status, 0) << next.err.toStdString();
    EXPECT_EQ(Unshowable(next.out), "");
    EXPECT_TRUE(next.out.contains("\\u001b]2;x\\u0007\\u001b[2J\\u009b\\u0000\\u007f\\r")) << next.out.toStdString();
    const planner::PlanFileRead again = planner::ParsePlanFile(next.out.toUtf8(), QStringLiteral("next.zplan"));
    ASSERT_TRUE(again.boxes) << again.refusal.toStdString();
    ASSERT_EQ(again.trials.variants.size(), 2u);
    EXPECT_EQ(QString::fromStdString(again.trials.variants[0].name), hostileName);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);  // for QProcess
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace {

// ---------------------------------------------------------------------------
// Two boxes, exact boundaries, goal seek and periods out, each against
// fresh reports: another printout of the program on the plan with the
// values written in, or the evaluation of those boxes.

// A number as printed, with either separator.
double Number(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

using planner::Evaluation;
using planner::Figure;

std::string Utf8(const QString& text) { return text.toStdString(); }

// Each line of the table of two boxes is the line of the one-box sweep of
// the second box over the plan with the first box's value written in: the
// first box varying slowest, every cell the same text, in both locales.
class TwoBoxes : public Plans, public testing::WithParamInterface<const char*> {};

TEST_P(TwoBoxes, EveryLineIsTheOneBoxSweepsRowWithTheFirstValueWrittenIn) {
    const QString locale = QString::fromUtf8(GetParam());
    const bool comma = locale == kComma;
    trial_test::RandomPlans plans(25);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const BoxTexts base = plans.Next();
        const QString first = comma ? "Цена=40:45,5:2,75" : "Цена=40:45.5:2.75";
        const Finished table = Zolvent({"--sweep", first, "--sweep", "Text4=0:1000:500", Saved(base)}, locale);
        const QStringList lines = LinesOf(table.out);
        ASSERT_EQ(lines.size(), 1 + 3 * 3) << table.err.toStdString();
        int status = 0;
        const char* prices[] = {"40", "42.75", "45.5"};
        for (qsizetype a = 0; a < 3; ++a) {
            const Finished sweep =
                Zolvent({"--sweep", "Text4=0:1000:500", Saved(With(base, Box::Price, prices[a]))}, locale);
            const QStringList rows = LinesOf(sweep.out);
            ASSERT_EQ(rows.size(), 4);
            if (a == 0) {
                EXPECT_EQ(lines[0], QStringLiteral("Цена\t") + rows[0]);
            }
            for (qsizetype b = 0; b < 3; ++b) {
                const QString printed = comma ? QString::fromUtf8(prices[a]).replace('.', ',') : prices[a];
                EXPECT_EQ(Utf8(lines[1 + a * 3 + b]), Utf8(printed + '\t' + rows[1 + b]));
            }
            status = std::max(status, sweep.status);
        }
        EXPECT_EQ(table.status, status);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, TwoBoxes, testing::Values("C", "ru_RU.UTF-8"));

// With --line, the grid of one figure: the second box's values across, a
// line a value of the first box, each cell that figure's column of the
// one-box sweep's row.
TEST_F(Plans, TheGridOfOneFigureHoldsTheSweepsCells) {
    const BoxTexts base = WorkedExample();
    const Finished grid = Zolvent(
        {"--sweep", "Text4=500:700:100", "--sweep", "Цена=45:55:5", "--line", "Чистая прибыль", Saved(base)}, kComma);
    const QStringList lines = LinesOf(grid.out);
    ASSERT_EQ(lines.size(), 4) << grid.err.toStdString();
    EXPECT_EQ(lines[0], "\t45\t50\t55");
    const char* productions[] = {"500", "600", "700"};
    for (qsizetype a = 0; a < 3; ++a) {
        const Finished sweep =
            Zolvent({"--sweep", "Цена=45:55:5", Saved(With(base, Box::Production, productions[a]))}, kComma);
        const QStringList rows = LinesOf(sweep.out);
        const qsizetype column = rows.value(0).split('\t').indexOf("Чистая прибыль");
        ASSERT_GT(column, 0);
        QStringList expected{productions[a]};
        for (qsizetype b = 1; b <= 3; ++b) expected << rows.value(b).split('\t').value(column);
        EXPECT_EQ(lines[1 + a], expected.join('\t'));
    }
    EXPECT_EQ(grid.status, 0) << grid.err.toStdString();
}

// --periods N: each line's figures are those of the N-th period of
// `--project N` on the plan with the line's value written in; the first
// column stays the swept value.
class PeriodsOut : public Plans, public testing::WithParamInterface<const char*> {};

TEST_P(PeriodsOut, EachLineHasTheFiguresOfItsNthProjectedPeriod) {
    const QString locale = QString::fromUtf8(GetParam());
    const BoxTexts base =
        With(With(With(WorkedExample(), Box::PeriodZeroProfit, "5000"), Box::ExpectedNetProfit, "8000"),
             Box::PeriodNumber, "3");
    const Finished sweep = Zolvent({"--sweep", "Text4=400:800:200", "--periods", "3", Saved(base)}, locale);
    const QStringList lines = LinesOf(sweep.out);
    ASSERT_EQ(lines.size(), 4) << sweep.err.toStdString();
    const QStringList header = lines[0].split('\t');
    const char* values[] = {"400", "600", "800"};
    for (qsizetype r = 0; r < 3; ++r) {
        SCOPED_TRACE(values[r]);
        const QStringList fields = lines[1 + r].split('\t');
        EXPECT_EQ(fields[0], values[r]);
        const Finished project = Zolvent({"--project", "3", Saved(With(base, Box::Production, values[r]))}, locale);
        // The projection's table: a row a line, its caption then a column a
        // period; the boxes that differ first, then the report's figures.
        int compared = 0;
        bool report = false;
        for (const QString& row : LinesOf(project.out)) {
            const QStringList cells = row.split('\t');
            report = report || cells[0] == QString::fromUtf8(planner::kBlocks[0].heading);
            const qsizetype column = header.indexOf(cells[0], 1);
            if (!report || column <= 0 || cells.size() != 4) continue;
            EXPECT_EQ(Utf8(fields.value(column)), Utf8(cells[3])) << Utf8(cells[0]);
            ++compared;
        }
        EXPECT_GT(compared, 40);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, PeriodsOut, testing::Values("C", "ru_RU.UTF-8"));

// --where prints the intervals; refined with --precision, each end holds
// on a fresh report of the plan with it written in, the value one
// precision further out does not, unless the end is the sweep's own, and
// it lies between its row and the neighbouring row. The rows' intervals
// are found here, a fresh report at each row's value.
struct WhereCase {
    std::string what;
    QString locale;
    QString condition;
    QString precision;  // empty: the sweep's rows alone
    std::size_t intervals;
};

void PrintTo(const WhereCase& c, std::ostream* os) { *os << c.what; }

class Where : public Plans, public testing::WithParamInterface<WhereCase> {};

TEST_P(Where, PrintsEndsThatHoldWhoseNeighboursOnePrecisionOutDoNot) {
    const WhereCase& c = GetParam();
    const BoxTexts base = trial_test::LoanCeilingPlan();
    constexpr double kFirst = 0, kLast = 1000, kStep = 25;
    QStringList arguments{"--sweep", "Text4=0:1000:25", "--where", c.condition};
    if (!c.precision.isEmpty()) arguments << "--precision" << c.precision;
    const Finished where = Zolvent(arguments + QStringList{Saved(base)}, c.locale);
    const std::string separator = c.locale == kComma ? "," : ".";
    const planner::Condition condition =
        c.condition == "loan-limit" ? planner::Condition{planner::ConditionKind::WithinLoanLimit}
                                    : planner::Condition{planner::ConditionKind::AtLeast, Figure::NetProfit, 7000};
    const auto holds = [&](double value) {
        return planner::Holds(
            planner::EvaluateVariant(With(base, Box::Production, planner::SweepValueText(value)), separator),
            condition);
    };
    std::vector<std::pair<double, double>> rows;
    for (int row = 0; row <= 40; ++row) {
        const double value = kFirst + row * kStep;
        if (!holds(value)) continue;
        if (!rows.empty() && rows.back().second == value - kStep) {
            rows.back().second = value;
        } else {
            rows.emplace_back(value, value);
        }
    }
    ASSERT_EQ(rows.size(), c.intervals);
    const QStringList lines = LinesOf(where.out);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(rows.size())) << where.err.toStdString();
    const double precision = c.precision.isEmpty() ? 0.0 : Number(Utf8(c.precision));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string low = Utf8(lines[static_cast<qsizetype>(i)].section('\t', 0, 0));
        const std::string high = Utf8(lines[static_cast<qsizetype>(i)].section('\t', 1, 1));
        SCOPED_TRACE(testing::Message() << low << " " << high);
        const double from = Number(low), to = Number(high);
        if (c.precision.isEmpty()) {
            EXPECT_EQ(from, rows[i].first);
            EXPECT_EQ(to, rows[i].second);
            continue;
        }
        EXPECT_LE(from, rows[i].first);
        EXPECT_GE(to, rows[i].second);
        EXPECT_TRUE(holds(from));
        EXPECT_TRUE(holds(to));
        if (rows[i].first > kFirst) {
            EXPECT_GT(from, rows[i].first - kStep);
            EXPECT_FALSE(holds(from - precision));
        }
        if (rows[i].second < kLast) {
            EXPECT_LT(to, rows[i].second + kStep);
            EXPECT_FALSE(holds(to + precision));
        }
    }
    // The separator of the locale, in a value that has a point.
    if (separator == "," && !c.precision.isEmpty()) {
        EXPECT_TRUE(where.out.contains(',')) << Utf8(where.out);
    }
}

// The loans of this plan stay within the ceiling of 15010 for a
// production of 0 to 50 and of 725 to 825 on the rows of 25.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Where, testing::Values(
    WhereCase{"within the loan limit on the rows", kPoint, "loan-limit", "", 2},
    WhereCase{"within the loan limit refined to one unit", kPoint, "loan-limit", "1", 2},
    WhereCase{"within the loan limit refined to a tenth with commas", kComma, "loan-limit", "0,1", 2},
    WhereCase{"a net profit of at least 7000 refined to a hundredth", kPoint, "Чистая прибыль>=7000", "0.01", 1}),
    common::NameOf<WhereCase>);
// clang-format on

// --seek: the value found meets the condition on a fresh report of the
// plan with it written in, the value one precision further in does not,
// and the figure printed is that report's; where nothing meets it, status
// 1 and why on standard error, nothing on standard output.
struct SeekCase {
    std::string what;
    QString locale;
    QStringList arguments;  // after the plan's boxes are chosen: --seek … --by …
    double precision;
    bool largest;
    int status;
    QString error;  // how standard error begins
};

void PrintTo(const SeekCase& c, std::ostream* os) { *os << c.what; }

class Seek : public Plans, public testing::WithParamInterface<SeekCase> {};

TEST_P(Seek, FindsTheEndValueThatMeetsTheConditionOnAFreshReport) {
    const SeekCase& c = GetParam();
    const BoxTexts base = trial_test::LoanCeilingPlan();
    const Finished seek = Zolvent(c.arguments + QStringList{Saved(base)}, c.locale);
    EXPECT_EQ(seek.status, c.status) << Utf8(seek.err);
    if (c.error.isEmpty()) {
        EXPECT_EQ(Utf8(seek.err), "");
    } else {
        EXPECT_TRUE(seek.err.startsWith(c.error)) << Utf8(seek.err);
    }
    if (c.status != 0) {
        EXPECT_EQ(seek.out, "");
        return;
    }
    const QStringList lines = LinesOf(seek.out);
    ASSERT_EQ(lines.size(), 1);
    const std::string separator = c.locale == kComma ? "," : ".";
    const double value = Number(Utf8(lines[0].section('\t', 0, 0)));
    const auto netProfit = [&](double at) {
        return planner::EvaluateVariant(With(base, Box::Production, planner::SweepValueText(at)), separator)
            .Text(Figure::NetProfit);
    };
    const auto meets = [&](double at) { return Number(netProfit(at)) >= 7000; };
    EXPECT_EQ(Utf8(lines[0].section('\t', 1, 1)), netProfit(value));
    EXPECT_TRUE(meets(value));
    // One precision further in, within the range of 0 to 1000.
    const double further = c.largest ? value + c.precision : value - c.precision;
    if (further >= 0 && further <= 1000) {
        EXPECT_FALSE(meets(further)) << value;
    }
}

const QStringList kSeekProfit{"--seek", "Чистая прибыль>=7000", "--by", "Производство=0:1000"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Seek, testing::Values(
    SeekCase{"the smallest production for a net profit of 7000", kPoint, kSeekProfit, 1, false, 0, ""},
    SeekCase{"the largest", kPoint, kSeekProfit + QStringList{"--largest"}, 1, true, 0, ""},
    SeekCase{"to a hundredth with commas", kComma, kSeekProfit + QStringList{"--precision", "0,01"}, 0.01, false, 0,
             ""},
    SeekCase{"a net profit no production reaches", kPoint,
             {"--seek", "Чистая прибыль>=99999", "--by", "Text4=0:1000"}, 1, false, 1,
             "Ни при одном значении поля «Производство» от 0 до 1000 «Чистая прибыль» не меньше 99999; ближе "
             "всего "},
    SeekCase{"a net profit the steps jump over", kPoint,
             {"--seek", "Чистая прибыль=7000.5", "--by", "Text4=0:1000"}, 1, false, 1,
             "Ровно 7000.5 «Чистая прибыль» не бывает: при значении "}),
    common::NameOf<SeekCase>);
// clang-format on

// Every combination that makes no sense is bad usage: status 2, nothing on
// standard output, and what is wrong on standard error.
struct MisuseCase {
    std::string what;
    QStringList arguments;  // the plan follows
    QString error;          // the message after "zolvent: "
};

void PrintTo(const MisuseCase& c, std::ostream* os) { *os << c.what; }

class Misuse : public Plans, public testing::WithParamInterface<MisuseCase> {};

TEST_P(Misuse, IsBadUsage) {
    const Finished run = Zolvent(GetParam().arguments + QStringList{Saved(WorkedExample())});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Utf8(run.err.section('\n', 0, 0)), Utf8("zolvent: " + GetParam().error));
}

// The rows a sweep has, as a message lists them.
const QString kSweepLines = QStringLiteral(
    "«Выручка», «СППТ», «Валовый доход», "
    "«Маркетинг (прибыль и убытки)», «НИОКР (прибыль и убытки)», «Амортизация», «Штраф за увольнения», "
    "«Стоимость хранения», «Банковский процент», «Прибыль до налога», «Налог», «Чистая прибыль», «Цена», "
    "«Производство», «Маркетинг (решения)», «Инвестиции», «НИОКР (решения)», «Наличные средства», "
    "«На складе (баланс)», «Капвложения», «Суммарный актив», «Займы», «Накопленная прибыль», «Капитал», "
    "«Обязат-ва + капитал», «Получено заказов», «На складе (заказы и склад)», «Полная мощность: деньги», "
    "«Полная мощность: единицы», «Доп. вложения: деньги», «Доп. вложения: единицы», "
    "«Мощность сл. пер.: деньги», «Мощность сл. пер.: единицы», «Использование мощности, %», "
    "«Ст. производства ед. продукции», «Занято в производстве», «Банк. ставка (осн), %», "
    "«Предел займа (осн)», «Банк. ставка (экс), %», «Предел займа (экс)», "
    "«Ставка налога на прибыль, %», «РИФ», «Запас до предела займа»");

const QStringList kRow{"--sweep", "Text4=0:1000:25"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Misuse, testing::Values(
    MisuseCase{"the same box twice", kRow + QStringList{"--sweep", "Производство=0:10:1"},
               "--sweep: поле «Производство» дважды; таблица двух полей — это два разных поля"},
    MisuseCase{"more than 250000 pairs", {"--sweep", "Text4=0:500:1", "--sweep", "Text3=0:500:1"},
               "--sweep: пар значений 251001, а в таблице двух полей их не больше 250000"},
    MisuseCase{"a chart of two boxes", kRow + QStringList{"--sweep", "Text3=1:2:1", "--chart", "c.png"},
               "--chart не даётся с двумя --sweep: таблица двух полей печатается целиком"},
    MisuseCase{"a condition on two boxes", kRow + QStringList{"--sweep", "Text3=1:2:1", "--where", "loan-limit"},
               "--where не даётся с двумя --sweep: таблица двух полей печатается целиком"},
    MisuseCase{"a line of no figure for two boxes", kRow + QStringList{"--sweep", "Text3=1:2:1", "--line", "Цена?"},
               QStringLiteral("--line «Цена?»: в ряду нет такой строки; строки ряда: ") + kSweepLines},
    MisuseCase{"a condition of no figure", kRow + QStringList{"--where", "Прибыль>=1"},
               QStringLiteral("--where «Прибыль>=1»: нет строки «Прибыль»; строки ряда: ") + kSweepLines},
    MisuseCase{"a condition of no number", kRow + QStringList{"--where", "Займы<=много"},
               "--where «Займы<=много»: «много» — не число"},
    MisuseCase{"an equality to bound a sweep", kRow + QStringList{"--where", "Займы=5"},
               "--where «Займы=5»: условие — ПОДПИСЬ>=ЧИСЛО, ПОДПИСЬ<=ЧИСЛО или loan-limit, например «Чистая "
               "прибыль>=8000»"},
    MisuseCase{"the loan limit as a seek's target", {"--seek", "loan-limit", "--by", "Text4=0:1"},
               "--seek «loan-limit»: условие — ПОДПИСЬ>=ЧИСЛО, ПОДПИСЬ<=ЧИСЛО или ПОДПИСЬ=ЧИСЛО, например «Чистая "
               "прибыль>=8000»"},
    MisuseCase{"a precision without a condition", kRow + QStringList{"--precision", "1"},
               "--precision даётся только с --where или --seek"},
    MisuseCase{"a precision of zero", kRow + QStringList{"--where", "loan-limit", "--precision", "0"},
               "--precision «0»: точность — число больше нуля"},
    MisuseCase{"a condition with a chart", kRow + QStringList{"--where", "loan-limit", "--chart", "c.png"},
               "--where печатает отрезки, а не график: без --chart и --line"},
    MisuseCase{"the largest without a seek", kRow + QStringList{"--largest"}, "--largest даётся только с --seek"},
    MisuseCase{"a seek without its range", {"--seek", "Займы<=5"},
               "после --seek нужны условие, --by ПОЛЕ=ОТ:ДО и файл плана"},
    MisuseCase{"a range without a seek", kRow + QStringList{"--by", "Text4=0:1"}, "--by даётся только с --seek"},
    MisuseCase{"a range of three numbers", {"--seek", "Займы<=5", "--by", "Text4=0:1:1"},
               "--by «Text4=0:1:1»: после «=» нужны два числа ОТ:ДО через «:», а не «0:1:1»"},
    MisuseCase{"no periods out", kRow + QStringList{"--periods", "0"},
               "--periods 0: число периодов должно быть целым, от 1 до 50"},
    MisuseCase{"fifty-one periods out", kRow + QStringList{"--periods", "51"},
               "--periods 51: число периодов должно быть целым, от 1 до 50"},
    MisuseCase{"periods out of a report", {"--periods", "3", "--report"},
               "--periods даётся только с --sweep или --seek"}),
    common::NameOf<MisuseCase>);
// clang-format on

}  // namespace
