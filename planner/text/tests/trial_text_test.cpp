// The decisions tried side by side as text: the comparison of variants and
// a sweep as tab-separated text, each column or row held against
// `--report` of the same boxes; the cells of a fault and of the loan
// ceiling; the numbers the sweep's form reads; the sentences of the
// intervals.
#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <QStringList>

#include <set>
#include <string>
#include <vector>

#include "common/case_names/case_names.h"
#include "common/text/decimal_separator.h"
#include "common/text_test/text_test.h"
#include "planner/season/projection.h"
#include "planner/text/captions.h"
#include "planner/text/report_text.h"
#include "planner/text/tests/report_from_table.h"
#include "planner/text/trial_text.h"
#include "planner/trial/tests/trial_test_support.h"

namespace {

using planner::Box;
using planner::BoxTexts;
using planner::Figure;
using planner::Variant;
using report_from_table::LinesOf;
using trial_test::With;
using trial_test::WorkedExample;

QStringList ReportLinesOf(const BoxTexts& boxes) { return LinesOf(planner::ReportOf(boxes).text); }

std::vector<planner::Evaluation> Evaluate(const std::vector<Variant>& variants) {
    std::vector<planner::Evaluation> evaluations;
    evaluations.reserve(variants.size());
    for (const Variant& variant : variants) {
        evaluations.push_back(planner::EvaluateVariant(variant.boxes, common::DecimalSeparator()));
    }
    return evaluations;
}

// The comparison's lines as fields: the names, the boxes that differ, then
// the report's figures, the loan limit and the estimate, headings apart.
struct ComparisonText {
    QStringList names;
    std::vector<QStringList> boxes;    // caption, then a text a variant
    std::vector<QStringList> figures;  // the lines of figures, in order
    QStringList headings;
};

ComparisonText Read(const QString& text) {
    ComparisonText read;
    const QStringList lines = LinesOf(text);
    read.names = lines.value(0).split('\t');
    bool report = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split('\t');
        if (fields.size() == 1) {
            read.headings << fields[0];
            report = report || fields[0] == QString::fromUtf8(planner::kBlocks[0].heading);
            continue;
        }
        (report ? read.figures : read.boxes).push_back(fields);
    }
    return read;
}

// Every variant's column, read back from the text, is the report printed
// for its boxes; the boxes that differ are listed with each variant's text.
class VariantsTextProperty : public testing::TestWithParam<const char*> {};

TEST_P(VariantsTextProperty, EveryColumnReadsAsTheReportOfItsBoxes) {
    const common::ScopedLocale locale(common::LocaleOf(GetParam()));
    trial_test::RandomPlans plans(20240611);
    for (int round = 0; round < 40; ++round) {
        const std::vector<Variant> variants = {
            {"первый", plans.Next()}, {"второй", plans.Next()}, {"третий", plans.Next()}};
        const ComparisonText read = Read(planner::VariantsText(variants, Evaluate(variants)));
        ASSERT_EQ(read.names, (QStringList{"", "первый", "второй", "третий"}));

        std::vector<Box> differing;
        for (int n = 1; n <= planner::kBoxCount; ++n) {
            const std::set<std::string> texts = {variants[0].boxes[n], variants[1].boxes[n], variants[2].boxes[n]};
            if (texts.size() > 1) differing.push_back(static_cast<Box>(n));
        }
        ASSERT_EQ(read.boxes.size(), differing.size());
        for (std::size_t i = 0; i < differing.size(); ++i) {
            const std::size_t n = static_cast<std::size_t>(planner::Number(differing[i]));
            EXPECT_EQ(read.boxes[i], (QStringList{QString::fromUtf8(planner::BoxCaption(differing[i])),
                                                  QString::fromStdString(variants[0].boxes[n]),
                                                  QString::fromStdString(variants[1].boxes[n]),
                                                  QString::fromStdString(variants[2].boxes[n])}));
        }
        EXPECT_EQ(read.headings.contains(QString::fromUtf8(planner::kDifferingBoxesHeading)), !differing.empty());

        // The report's figures, the loan-limit warning, the headroom, the estimate.
        ASSERT_EQ(read.figures.size(), planner::kReportFigures.size() + 3);
        EXPECT_EQ(read.figures[planner::kReportFigures.size() + 1].value(0), "Запас до предела займа");
        for (std::size_t v = 0; v < variants.size(); ++v) {
            const auto field = static_cast<qsizetype>(v) + 1;
            const report_from_table::Column column{[&](std::size_t i) { return read.figures[i].value(field); },
                                                   read.figures[planner::kReportFigures.size()].value(field),
                                                   read.figures[planner::kReportFigures.size() + 2].value(field)};
            SCOPED_TRACE(testing::Message() << "round " << round << ", variant " << v);
            report_from_table::ExpectSameReport(ReportLinesOf(variants[v].boxes),
                                                report_from_table::ReportLines(column));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, VariantsTextProperty, testing::Values(".", ","), trial_test::SeparatorName);

TEST(VariantsText, KeepsEachFieldToItsFieldAndNamesTheRowsByTheirCaptions) {
    const common::ScopedLocale c(QLocale::c());
    const std::vector<Variant> variants = {{"с\tтабуляцией", WorkedExample()},
                                           {"цена 60", With(WorkedExample(), Box::Price, "60")}};
    const QStringList lines = LinesOf(planner::VariantsText(variants, Evaluate(variants)));
    EXPECT_EQ(lines[0], "\tс табуляцией\tцена 60");
    EXPECT_TRUE(lines.contains("Поля, которые различаются"));
    EXPECT_TRUE(lines.contains("Цена\t50\t60"));
    // 650 units sold at 50, then at 60.
    EXPECT_TRUE(lines.contains("Выручка\t32500\t39000"));
    EXPECT_TRUE(lines.contains("Маркетинг (прибыль и убытки)\t-3000\t-3000"));
    EXPECT_TRUE(lines.contains("Полная мощность: единицы\t750\t750"));
    EXPECT_TRUE(lines.contains("Использование мощности, %\t80\t80"));
    EXPECT_TRUE(lines.contains("Предел займа\tне превышен\tне превышен"));
    EXPECT_EQ(lines.last(), "РИФ\t134\t" + QString::fromStdString(Evaluate(variants)[1].rating));
}

// A sweep's rows, read back from the text, are the reports printed for
// their boxes.
class SweepTextProperty : public testing::TestWithParam<const char*> {};

TEST_P(SweepTextProperty, EveryRowReadsAsTheReportOfItsBoxes) {
    const common::ScopedLocale locale(common::LocaleOf(GetParam()));
    trial_test::RandomPlans plans(7);
    const std::size_t figures = planner::kReportFigures.size();
    for (int round = 0; round < 10; ++round) {
        const BoxTexts base = plans.Next();
        const planner::SweepPlanning planning =
            planner::PlanSweep({Box::Production, 0, 1000, planner::SweepSpacing::Step, 250});
        const planner::Sweep sweep = planner::RunSweep(planning.plan, base, common::DecimalSeparator());
        const QStringList lines = LinesOf(planner::SweepText(sweep));
        ASSERT_EQ(lines.size(), 6);
        const QStringList header = lines[0].split('\t');
        ASSERT_EQ(header.size(), static_cast<qsizetype>(figures + 5));
        EXPECT_EQ(header.front(), "Производство");
        EXPECT_EQ(header[1], "Выручка");
        EXPECT_EQ(header[static_cast<qsizetype>(figures) + 1], "РИФ");
        EXPECT_EQ(header[static_cast<qsizetype>(figures) + 2], "Предел займа");
        EXPECT_EQ(header[static_cast<qsizetype>(figures) + 3], "Запас до предела займа");
        EXPECT_EQ(header.back(), "Примечание");
        const char* values[] = {"0", "250", "500", "750", "1000"};
        for (std::size_t r = 0; r < 5; ++r) {
            const QStringList fields = lines[static_cast<qsizetype>(r) + 1].split('\t');
            ASSERT_EQ(fields.size(), header.size());
            EXPECT_EQ(fields[0], values[r]);
            SCOPED_TRACE(testing::Message() << "round " << round << ", row " << r);
            report_from_table::ExpectSameReport(
                ReportLinesOf(With(base, Box::Production, values[r])),
                report_from_table::ReportLines(report_from_table::SweepRowColumn(fields)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, SweepTextProperty, testing::Values(".", ","), trial_test::SeparatorName);

TEST(SweepText, NotesARowWhoseSalesExceedStockAndProduction) {
    const common::ScopedLocale c(QLocale::c());
    // 100 stored and 600 produced against 650 expected sales: covered; 500
    // produced is not.
    const planner::SweepPlanning planning =
        planner::PlanSweep({Box::Production, 500, 600, planner::SweepSpacing::Step, 100});
    const QStringList lines = LinesOf(planner::SweepText(planner::RunSweep(planning.plan, WorkedExample(), ".")));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].endsWith("\tпродажи больше складированного и произведённого")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith("\t")) << lines[2].toStdString();
}

// In a comma locale the swept value stands with "," next to the figures
// with ",": the price of a row reads the same in its first column and in
// the report's echo of the price.
TEST(SweepText, WritesTheSweptValueWithTheFiguresSeparator) {
    const common::ScopedLocale comma(common::LocaleOf(","));
    const planner::SweepPlanning planning =
        planner::PlanSweep({Box::Price, 40.5, 41.5, planner::SweepSpacing::Step, 0.5});
    const QStringList lines = LinesOf(planner::SweepText(planner::RunSweep(planning.plan, WorkedExample(), ",")));
    ASSERT_EQ(lines.size(), 4);
    const auto echo = static_cast<qsizetype>(planner::ReportFigureIndex(Figure::PriceEcho)) + 1;
    const char* values[] = {"40,5", "41", "41,5"};
    for (qsizetype r = 0; r < 3; ++r) {
        const QStringList fields = lines[r + 1].split('\t');
        EXPECT_EQ(fields[0], values[r]);
        EXPECT_EQ(fields[echo], values[r]);
    }
}

// A number of the trials: the shortest text that reads back as the very
// double, then the figures' separator for its point, and nothing else of
// it changed.
struct ValueTextCase {
    const char* what;
    double value;
    const char* separator;
    const char* text;
};

class ValueText : public testing::TestWithParam<ValueTextCase> {};

TEST_P(ValueText, IsTheShortestTextWithTheSeparator) {
    EXPECT_EQ(planner::ValueText(GetParam().value, GetParam().separator), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueText,
    testing::Values(
        ValueTextCase{"a half with a comma",                40.5,         ",", "40,5"},
        ValueTextCase{"a half with a point",                -0.5,         ".", "-0.5"},
        ValueTextCase{"a whole number",                     1000,         ",", "1000"},
        ValueTextCase{"a tenth, not its 17 digits",         0.1,          ",", "0,1"},
        ValueTextCase{"a sum that is not three tenths",     0.1 + 0.2,    ",", "0,30000000000000004"},
        ValueTextCase{"a step of a count of values",        29.5 / 9999,  ",", "0,0029502950295029503"},
        ValueTextCase{"an exponent keeps its sign",         1e20,         ",", "1e+20"},
        ValueTextCase{"a small exponent",                   2.5e-7,       ",", "2,5e-07"},
        ValueTextCase{"another locale's separator",         2.5,          "٫", "2٫5"}),
    common::NameOf<ValueTextCase>);
// clang-format on

// The widest swept value, which the table's first column is made wide
// for: the first of those with the most characters, a separator counted
// as the characters it shows (a locale's "٫" is one character of two
// bytes), not as its bytes nor as the point.
struct LongestValueCase {
    const char* what;
    std::vector<double> values;
    const char* separator;
    const char* longest;
};

class SweepLongestValue : public testing::TestWithParam<LongestValueCase> {};

TEST_P(SweepLongestValue, IsTheFirstOfTheMostCharacters) {
    planner::Sweep sweep;
    for (const double value : GetParam().values) {
        planner::SweepRow& row = sweep.rows.emplace_back();
        row.value = value;
        row.evaluation.separator = GetParam().separator;
    }
    EXPECT_EQ(planner::SweepLongestValue(sweep), QString::fromUtf8(GetParam().longest));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepLongestValue,
    testing::Values(
        LongestValueCase{"a fraction longer than the whole numbers", {1, 0.25, 10},    ",", "0,25"},
        LongestValueCase{"the first of two as long",                 {100, 2.5, 300},  ",", "100"},
        LongestValueCase{"a separator of two bytes is one character", {100, 2.5},      "٫", "100"},
        LongestValueCase{"and the first of two as long again",       {2.5, 100},       "٫", "2٫5"},
        LongestValueCase{"a separator of two characters",            {100, 2.5},       "::", "2::5"},
        LongestValueCase{"an exponent",                              {1e20, 99999},    ".", "1e+20"},
        LongestValueCase{"no rows",                                  {},               ",", ""}),
    common::NameOf<LongestValueCase>);
// clang-format on

// What the status line says of a sweep shown: the box, the values and the
// step, where the other boxes came from and the whole condition.
struct DescriptionCase {
    const char* what;
    planner::SweepRequest request;
    planner::Condition condition;
    const char* separator;
    const char* text;
};

class SweepDescription : public testing::TestWithParam<DescriptionCase> {};

TEST_P(SweepDescription, RestatesTheWholeRequest) {
    const planner::SweepPlanning planning = planner::PlanSweep(GetParam().request);
    ASSERT_EQ(planning.problem, planner::SweepProblem::None);
    EXPECT_EQ(
        planner::SweepDescription(planning.plan, GetParam().condition, QStringLiteral("«А»"), GetParam().separator),
        QString::fromUtf8(GetParam().text));
}

using planner::ConditionKind;
using planner::SweepSpacing;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepDescription,
    testing::Values(
        DescriptionCase{"by a step, no condition", {Box::Price, 40.5, 60, SweepSpacing::Step, 0.5}, {}, ",",
                        "«Цена»: от 40,5 до 60, шаг 0,5 (40 значений); остальные поля из «А»"},
        DescriptionCase{"by a count, a bound", {Box::Production, 0, 29.5, SweepSpacing::Count, 1, 10000},
                        {ConditionKind::AtLeast, Figure::NetProfit, 2.5}, ",",
                        "«Производство»: от 0 до 29,5, шаг 0,0029502950295029503 (10000 значений); остальные поля "
                        "из «А»; условие: «Чистая прибыль» не меньше 2,5"},
        DescriptionCase{"at most", {Box::Production, 0, 10, SweepSpacing::Step, 5},
                        {ConditionKind::AtMost, Figure::CapacityUse, -1}, ".",
                        "«Производство»: от 0 до 10, шаг 5 (3 значения); остальные поля из «А»; условие: "
                        "«Использование мощности, %» не больше -1"},
        DescriptionCase{"within the ceiling", {Box::Loans, 1, 1, SweepSpacing::Count, 1, 1},
                        {ConditionKind::WithinLoanLimit}, ".",
                        "«Займы»: 1 (1 значение); остальные поля из «А»; условие: без превышения предела займа"}),
    common::NameOf<DescriptionCase>);
// clang-format on

// «Найти» in words: what it found, in a sentence whose adjective agrees
// with «значение» whatever the figure; that the condition holds nowhere;
// that the figure is no number where it holds.
struct BestCase {
    const char* what;
    std::optional<planner::Best> best;
    planner::ConditionKind condition;
    bool holdsAnywhere;
    planner::Extreme extreme;
    const char* text;
};

class BestText : public testing::TestWithParam<BestCase> {};

TEST_P(BestText, SaysWhatWasFoundOrWhyNothing) {
    const BestCase& c = GetParam();
    EXPECT_EQ(planner::BestText(c.best, {c.condition}, c.holdsAnywhere, Figure::NetProfit, c.extreme, Box::Price, ","),
              QString::fromUtf8(c.text));
}

using planner::Extreme;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, BestText,
    testing::Values(
        BestCase{"the largest within a condition", planner::Best{3, 40.5, "7577"}, ConditionKind::WithinLoanLimit,
                 true, Extreme::Largest,
                 "Наибольшее значение «Чистая прибыль»: 7577 при «Цена» = 40,5 (среди значений, где выполняется "
                 "условие)."},
        BestCase{"the smallest without one", planner::Best{0, 2, "-16,5"}, ConditionKind::None, true,
                 Extreme::Smallest,
                 "Наименьшее значение «Чистая прибыль»: -16,5 при «Цена» = 2 (среди значений, где отчёт рассчитан "
                 "без ошибки)."},
        BestCase{"a condition that holds nowhere", std::nullopt, ConditionKind::AtLeast, false, Extreme::Largest,
                 "Найти нечего: условие не выполняется ни при одном значении ряда."},
        BestCase{"every row faulted", std::nullopt, ConditionKind::None, false, Extreme::Largest,
                 "Найти нечего: ни при одном значении ряда отчёт не рассчитан без ошибки."},
        BestCase{"no number where it holds", std::nullopt, ConditionKind::AtMost, true, Extreme::Smallest,
                 "Найти нечего: ни в одной строке, где выполняется условие, «Чистая прибыль» не число."}),
    common::NameOf<BestCase>);
// clang-format on

// ---------------------------------------------------------------------------
// The cells of a fault and of the loan ceiling.

TEST(FigureCell, NamesTheFaultInTheCellOfItsLineAndLeavesTheLaterFiguresEmpty) {
    const common::ScopedLocale c(QLocale::c());
    // No firms in the league: 63000 / 0 in the unit cost.
    const planner::Evaluation evaluation = planner::EvaluateVariant(With(WorkedExample(), Box::Firms, "0"), ".");
    EXPECT_EQ(planner::FigureCell(evaluation, Figure::UnitCost), "Деление на ноль");
    EXPECT_TRUE(planner::FaultCellTip(evaluation).startsWith("Деление на ноль: «Ст. производства ед. продукции»"));
    for (const Figure figure : planner::kReportFigures) {
        if (figure == Figure::UnitCost) continue;
        EXPECT_EQ(planner::FigureCell(evaluation, figure).isEmpty(), !evaluation.Reached(figure))
            << testing::PrintToString(figure);
    }
    EXPECT_EQ(planner::FigureCell(evaluation, Figure::FullCapacityUnits), "750");
    EXPECT_EQ(planner::FigureCell(evaluation, Figure::RatingEstimate), "");
    // The estimate's own fault: period zero's profit of 0 divides.
    const planner::Evaluation rating = planner::EvaluateVariant(With(WorkedExample(), Box::PeriodZeroProfit, "0"), ".");
    EXPECT_EQ(planner::FigureCell(rating, Figure::RatingEstimate), "Деление на ноль");
    EXPECT_EQ(planner::FigureCell(rating, Figure::NetProfit), "7577");
}

struct LoanLimitCase {
    const char* what;
    BoxTexts boxes;
    const char* cell;
};

class LoanLimitCell : public testing::TestWithParam<LoanLimitCase> {};

TEST_P(LoanLimitCell, SaysInWordsWhatTheWarningWindowWould) {
    EXPECT_EQ(planner::LoanLimitCell(planner::EvaluateVariant(GetParam().boxes, ".")), GetParam().cell);
}

// 12410.5 of loans on top of what the example needs is 15010.5 against the
// ceiling of 15010; a main rate of 1e308 then overflows the interest.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, LoanLimitCell,
    testing::Values(
        LoanLimitCase{"within the ceiling", WorkedExample(), "не превышен"},
        LoanLimitCase{"over it", With(WorkedExample(), Box::Loans, "12410.5"), "Превышен предел займа!!!"},
        LoanLimitCase{"over it then a fault", With(With(WorkedExample(), Box::Loans, "12410.5"), Box::MainRate, "1e308"),
                      "Превышен предел займа!!!"},
        LoanLimitCase{"a fault before the test", With(WorkedExample(), Box::Firms, "0"), ""}),
    common::NameOf<LoanLimitCase>);
// clang-format on

// ---------------------------------------------------------------------------
// The form's numbers and the sentences.

TEST(SweepProblemText, SaysEveryProblemInWordsOfItsOwn) {
    using planner::SweepProblem;
    std::set<QString> texts;
    for (const SweepProblem problem :
         {SweepProblem::NoSuchBox, SweepProblem::NotFinite, SweepProblem::ZeroStep, SweepProblem::StepAwayFromLast,
          SweepProblem::StepTooFine, SweepProblem::CountBelowOne, SweepProblem::CountOfOneSpan,
          SweepProblem::TooManyValues}) {
        const QString text = planner::SweepProblemText(problem);
        EXPECT_FALSE(text.isEmpty()) << static_cast<int>(problem);
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 8u);
}

// The plan whose loans stay within the ceiling for a production of 0 to
// 50 and 725 to 825: the window says both pieces.
TEST(IntervalsText, SaysBothPiecesOfThePinnedPlan) {
    const planner::SweepPlanning planning =
        planner::PlanSweep({Box::Production, 0, 1000, planner::SweepSpacing::Step, 25});
    const planner::Sweep sweep = planner::RunSweep(planning.plan, trial_test::LoanCeilingPlan(), ".");
    const planner::Condition within{planner::ConditionKind::WithinLoanLimit};
    EXPECT_EQ(planner::IntervalsText(planner::WhereHolds(sweep.rows, within), within, "."),
              "Условие выполняется при значениях: от 0 до 50 (3 значения); от 725 до 825 (5 значений).");
    EXPECT_EQ(planner::IntervalsText({}, within, "."), "Условие не выполняется ни при одном значении ряда.");
    // Values between whole numbers with the figures' separator.
    EXPECT_EQ(planner::IntervalsText({{{0, 3, 0.5, 2}}}, within, ","),
              "Условие выполняется при значениях: от 0,5 до 2 (4 значения).");
}

TEST(IntervalText, CountsTheValuesInRussian) {
    struct Count {
        std::size_t values;
        const char* text;
    };
    const Count counts[] = {
        {1, "1 (1 значение)"},
        {2, "от 1 до 2 (2 значения)"},
        {5, "от 1 до 5 (5 значений)"},
        {11, "от 1 до 11 (11 значений)"},
        {21, "от 1 до 21 (21 значение)"},
        {104, "от 1 до 104 (104 значения)"},
        // 11 to 14 take the plural of many whatever their last digit, in
        // every hundred; 21 and 22 go by their last digit.
        {12, "от 1 до 12 (12 значений)"},
        {13, "от 1 до 13 (13 значений)"},
        {14, "от 1 до 14 (14 значений)"},
        {111, "от 1 до 111 (111 значений)"},
        {114, "от 1 до 114 (114 значений)"},
        {22, "от 1 до 22 (22 значения)"},
    };
    for (const Count& c : counts) {
        EXPECT_EQ(planner::IntervalText({0, c.values - 1, 1, static_cast<double>(c.values)}, "."), c.text) << c.values;
    }
}

// The question on leaving names what changed, and only that.
struct QuestionCase {
    const char* what;
    const char* file;
    planner::UnsavedParts parts;
    const char* question;
};

class ChangesQuestion : public testing::TestWithParam<QuestionCase> {};

TEST_P(ChangesQuestion, NamesOnlyWhatChanged) {
    EXPECT_EQ(planner::ChangesQuestion(QString::fromUtf8(GetParam().file), GetParam().parts),
              QString::fromUtf8(GetParam().question));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangesQuestion,
    testing::Values(
        QuestionCase{"the boxes", "план.zplan", {true, false, false, false},
                     "Сохранить изменения в плане «план.zplan»: поля?"},
        QuestionCase{"the sweep alone", "план.zplan", {false, false, true, false},
                     "Сохранить изменения в плане «план.zplan»: настройки ряда значений?"},
        QuestionCase{"two", "план.zplan", {true, true, false, false},
                     "Сохранить изменения в плане «план.zplan»: поля и варианты?"},
        QuestionCase{"everything", "план.zplan", {true, true, true, true},
                     "Сохранить изменения в плане «план.zplan»: поля, варианты, настройки ряда значений и периоды?"},
        QuestionCase{"variants without a file", "", {false, true, false, false},
                     "Сохранить в плане запомненные варианты?"},
        QuestionCase{"the periods and the sweep without a file", "", {false, false, true, true},
                     "Сохранить в плане настройки ряда значений и периоды?"},
        QuestionCase{"the table of two boxes alone", "план.zplan", {false, false, false, false, true},
                     "Сохранить изменения в плане «план.zplan»: настройки таблицы двух полей?"},
        QuestionCase{"the sweep and the table without a file", "", {false, false, true, false, true},
                     "Сохранить в плане настройки ряда значений и настройки таблицы двух полей?"}),
    common::NameOf<QuestionCase>);
// clang-format on

// Only the rows of figures show a difference from the base: a box's texts,
// a heading and the loan ceiling in words have none, not even a dash. The
// variant sells at 60 instead of 50 and expects a net profit of 8500
// instead of 500: its revenue is 650 × 10 more, its estimate
// (8500 + 7000) / 1000 / 4 × 50 + 40 = 233.75, shown 234, 100 more.
struct DifferenceRowCase {
    const char* what;
    planner::TrialRow row;
    QString difference;
};

void PrintTo(const DifferenceRowCase& c, std::ostream* os) { *os << c.what; }

class DifferenceCell : public testing::TestWithParam<DifferenceRowCase> {};

TEST_P(DifferenceCell, IsShownForFigureRowsOnly) {
    const planner::Evaluation base = planner::EvaluateVariant(WorkedExample(), ".");
    const planner::Evaluation variant =
        planner::EvaluateVariant(With(With(WorkedExample(), Box::Price, "60"), Box::ExpectedNetProfit, "8500"), ".");
    EXPECT_EQ(planner::DifferenceCell(GetParam().row, variant, base), GetParam().difference);
}

using Kind = planner::TrialRow::Kind;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, DifferenceCell,
    testing::Values(
        DifferenceRowCase{"the heading of the boxes", {Kind::BoxesHeading}, ""},
        DifferenceRowCase{"a box that differs", {Kind::Box, Box::Price}, ""},
        DifferenceRowCase{"the heading of a block", {Kind::BlockHeading, Box::Firms, planner::Block::ProfitAndLoss}, ""},
        DifferenceRowCase{"the loan limit", {Kind::LoanLimit}, ""},
        DifferenceRowCase{"a figure", {Kind::Figure, Box::Firms, planner::Block::ProfitAndLoss, Figure::Revenue},
                          "6500"},
        DifferenceRowCase{"the estimate", {Kind::Rating, Box::Firms, planner::Block::ProfitAndLoss,
                                           Figure::RatingEstimate}, "100"}),
    common::NameOf<DifferenceRowCase>);
// clang-format on

// The name proposed for a chart's file: the plan's name and the period
// where there are these, the figure and the box; what a file name may not
// hold on any system, and what a terminal acts on, as "_".
struct ChartNameCase {
    std::string what;
    QString plan, period;
    QString name;
};

void PrintTo(const ChartNameCase& c, std::ostream* os) { *os << c.what; }

class ChartFileName : public testing::TestWithParam<ChartNameCase> {};

TEST_P(ChartFileName, IsThePlanThePeriodTheFigureAndTheBox) {
    EXPECT_EQ(planner::ChartFileName(Figure::NetProfit, Box::Production, GetParam().plan, GetParam().period),
              GetParam().name);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartFileName,
    testing::Values(
        ChartNameCase{"neither plan nor period", "", "", "Чистая прибыль по Производство"},
        ChartNameCase{"a period alone", "", "Период 3", "Период 3 — Чистая прибыль по Производство"},
        ChartNameCase{"a plan and its period", "сезон", "Период 3", "сезон, период 3 — Чистая прибыль по Производство"},
        ChartNameCase{"characters no file name holds", "a/b\\c:d*e?f\"g<h>i|j", "",
                      "a_b_c_d_e_f_g_h_i_j — Чистая прибыль по Производство"},
        ChartNameCase{"characters a terminal acts on", QStringLiteral("x\x1b[2J") + QChar(0x202E), "",
                      "x_[2J_ — Чистая прибыль по Производство"}),
    common::NameOf<ChartNameCase>);
// clang-format on

// The title of a chart saved: the figure and the box, then the plan and
// where the other boxes came from, then where the condition holds.
TEST(ChartTitle, NamesTheFigureTheBoxThePlanTheSourceAndWhereTheConditionHolds) {
    planner::Condition condition;
    EXPECT_EQ(planner::ChartTitle(Figure::Loans, Box::Price, "сезон.zplan", "«Вариант 2»", condition, {}, ","),
              "Займы по полю «Цена»\nПлан «сезон.zplan», остальные поля из «Вариант 2»");
    EXPECT_EQ(planner::ChartTitle(Figure::Loans, Box::Price, "", "«Вариант 2»", condition, {}, ","),
              "Займы по полю «Цена»\nОстальные поля из «Вариант 2»");
    EXPECT_EQ(planner::ChartTitle(Figure::Loans, Box::Price, "сезон.zplan", "", condition, {}, ","),
              "Займы по полю «Цена»\nОстальные поля из плана «сезон.zplan»");
    condition.kind = planner::ConditionKind::WithinLoanLimit;
    const std::vector<planner::Interval> holds{{0, 2, 0, 50}};
    EXPECT_EQ(planner::ChartTitle(Figure::Loans, Box::Price, "", "«Вариант 2»", condition, holds, ","),
              "Займы по полю «Цена»\nОстальные поля из «Вариант 2»\n" + planner::IntervalsText(holds, condition, ","));
}

// The periods side by side put the opening difference before the
// loan-limit warning, the headroom after it and the estimate last: a row
// put in by its place from the end would land between the headroom and the
// warning.
TEST(PeriodRows, EndWithTheOpeningDifferenceTheWarningTheHeadroomAndTheEstimate) {
    const std::vector<planner::TrialRow> rows = planner::PeriodRows({});
    ASSERT_GE(rows.size(), 4u);
    const std::vector<planner::TrialRow> last(rows.end() - 4, rows.end());
    EXPECT_EQ(last[0].kind, Kind::OpeningDifference);
    EXPECT_EQ(last[1].kind, Kind::LoanLimit);
    EXPECT_EQ(last[2].kind, Kind::Figure);
    EXPECT_EQ(last[2].figure, Figure::LoanHeadroom);
    EXPECT_EQ(planner::RowCaption(last[2]), "Запас до предела займа");
    EXPECT_EQ(last[3].kind, Kind::Rating);
}

// A sweep several periods out notes the period the loans first broke the
// ceiling and the one the projection stopped at, in the table and in the
// lines written as they come alike. The plan's loans exceed the ceiling at a
// production of 1000 from the first period; no firms divides by zero in it.
TEST(SweepLines, NoteThePeriodsOnTheWayAsTheTableDoes) {
    const common::ScopedLocale c(QLocale::c());
    const planner::SweepPlanning planning = planner::PlanSweep({Box::Firms, 0, 6, planner::SweepSpacing::Step, 6});
    const BoxTexts base = With(trial_test::LoanCeilingPlan(), Box::Production, "1000");
    const planner::Sweep sweep = planner::RunSweep(planning.plan, base, planner::PeriodsOut(3, "."));
    const QStringList lines = LinesOf(planner::SweepText(sweep));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].endsWith("\tпрогноз прерван в периоде 1")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith("\tпредел займа превышен в периоде 1")) << lines[2].toStdString();

    const planner::SweepLines streamed(Box::Firms);
    std::string written = streamed.Header();
    for (const planner::SweepRow& row : sweep.rows) streamed.AppendRow(row, written);
    EXPECT_EQ(QString::fromStdString(written), planner::SweepText(sweep));
}

}  // namespace
