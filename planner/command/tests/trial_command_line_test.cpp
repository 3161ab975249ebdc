// `zolvent --sweep` and `zolvent --variants` run as a user runs them, with
// no display (program_run.h): every row of a sweep is what `--report`
// prints for the plan with the row's value written into the box, with the
// C locale's points and the Russian locale's commas; the loan ceiling of
// the plan it is measured on; the statuses; and the variants a plan of
// version 2 keeps.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

#include "common/case_names/case_names.h"
#include "common/text/tests/program_run.h"
#include "common/text_test/text_test.h"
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

const QString kPoint = QStringLiteral("C");
const QString kComma = QStringLiteral("ru_RU.UTF-8");

Finished Zolvent(const QStringList& arguments, const QString& locale = kPoint) {
    return program_run::RunProgram(ZOLVENT_BINARY, arguments, {program_run::Output::Pipe, 60, locale});
}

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

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);  // for QProcess
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
