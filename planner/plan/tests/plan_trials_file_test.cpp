// Plans that keep their variants and their last sweep: version 2 of the
// file, written only where there is something besides the boxes, read back
// to exactly what was kept, and refused, with what is wrong, where damaged.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <random>
#include <string>

#include "common/case_names/case_names.h"
#include "planner/plan/plan_file.h"
#include "planner/plan/tests/damaged_plan.h"

namespace {

using planner::Box;
using planner::ConditionKind;
using planner::Figure;
using planner::PlanBoxes;
using planner::PlanTrials;
using planner::SweepSpacing;

// Any text of valid UTF-8: letters of several scripts, controls, quotes and
// backslashes, U+FEFF and characters beyond the 16-bit plane.
std::string AnyName(std::mt19937& rng) {
    // Both ends of a range are included. A range is picked first and a character in it second, so
    // the two separators come up as often as the whole Cyrillic block. None of the ranges touches
    // the surrogates U+D800 to U+DFFF, which UTF-8 cannot hold and which would make WrittenPlan
    // refuse the plan.
    static const std::vector<std::pair<char32_t, char32_t>> ranges = {
        {0x00, 0x1F},     {0x20, 0x7E},     {0x7F, 0x9F},       {0x400, 0x4FF},
        {0x2028, 0x2029}, {0xFEFF, 0xFEFF}, {0x1F600, 0x1F64F},
    };
    QString text;
    // Length 0 is included, so empty names and empty boxes come up as well.
    const int length = std::uniform_int_distribution<int>(0, 12)(rng);
    for (int i = 0; i < length; ++i) {
        const auto& [from, to] = ranges[std::uniform_int_distribution<std::size_t>(0, ranges.size() - 1)(rng)];
        const char32_t c = std::uniform_int_distribution<char32_t>(from, to)(rng);
        text += QString::fromUcs4(&c, 1);
    }
    // toStdString encodes as UTF-8 and keeps the length, so a U+0000 in the middle does not cut
    // the name short.
    return text.toStdString();
}

double AnyNumber(std::mt19937& rng) {
    // Values whose shortest text is long, so that a number written with
    // fewer digits than it needs reads back as another.
    return std::uniform_real_distribution<double>(-1e6, 1e6)(rng) / 3.0;
}

// Makes only trials that the reader accepts, as the tests demand that each of them be written and
// read back. A new rule in the reader has to be respected here too, or the random tests fail with
// a refusal.
PlanTrials AnyTrials(std::mt19937& rng) {
    PlanTrials trials;
    const int variants = std::uniform_int_distribution<int>(0, 4)(rng);
    for (int v = 0; v < variants; ++v) {
        planner::Variant variant{AnyName(rng), {}};
        for (int n = 1; n <= planner::kBoxCount; ++n) variant.boxes[static_cast<std::size_t>(n)] = AnyName(rng);
        trials.variants.push_back(variant);
    }
    if (std::bernoulli_distribution(0.7)(rng)) {
        planner::SweepSettings sweep;
        sweep.request.box = static_cast<Box>(std::uniform_int_distribution<int>(1, planner::kBoxCount)(rng));
        sweep.request.first = AnyNumber(rng);
        if (std::bernoulli_distribution(0.5)(rng)) {
            // A step of 1/7 over a span of 1000/7 makes about 1001 values, well below the 10000 a
            // sweep may have. Neither number has an exact binary form, so rounding in the file
            // would show.
            sweep.request.last = sweep.request.first + 1000.0 / 7.0;
            sweep.request.step = 1.0 / 7.0;
        } else {
            // The last value lies below the first. With a count that is allowed, since the
            // direction follows from the two ends, whereas a positive step here would be refused
            // as leading away from the last value. The step is left at its default because the
            // file holds either a step or a count, not both.
            sweep.request.last = sweep.request.first - 1.0;
            sweep.request.spacing = SweepSpacing::Count;
            sweep.request.count = std::uniform_int_distribution<std::size_t>(2, planner::kMaxSweepValues)(rng);
        }
        // The index must name a variant that is kept, and it must be 0 when there are none;
        // anything else is refused on reading. The test for 0 also keeps variants - 1 from going
        // below zero.
        sweep.variant = variants == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, variants - 1)(rng);
        const int kind = std::uniform_int_distribution<int>(0, 3)(rng);
        sweep.condition.kind = static_cast<ConditionKind>(kind);
        // Only these two kinds have a figure and a bound in the file. For the others both fields
        // keep their defaults, because the file would not bring a value back: "withinLoanLimit"
        // even refuses a "bound" key.
        if (sweep.condition.kind == ConditionKind::AtLeast || sweep.condition.kind == ConditionKind::AtMost) {
            sweep.condition.figure = std::bernoulli_distribution(0.5)(rng) ? Figure::UnitCost : Figure::RatingEstimate;
            sweep.condition.bound = AnyNumber(rng);
        }
        sweep.charted = std::bernoulli_distribution(0.5)(rng) ? Figure::Loans : Figure::NetProfit;
        // The open period itself half the time, which writes no key.
        if (std::bernoulli_distribution(0.5)(rng))
            sweep.periods = std::uniform_int_distribution<std::size_t>(2, 50)(rng);
        trials.sweep = sweep;
    }
    return trials;
}

PlanBoxes SomeBoxes() {
    PlanBoxes boxes;
    boxes[1] = QStringLiteral("6");
    // A box holds free text and not a number, so a unit typed after the figure has to be kept as
    // it is.
    boxes[4] = QStringLiteral("600 шт.");
    return boxes;
}

// Reads the version with Qt's own JSON reader and not with ParsePlanFile, so it checks what stands
// in the file independently of the code under test. Broken JSON or a missing version gives 0,
// which matches no expected version.
int VersionOf(const QByteArray& bytes) {
    return QJsonDocument::fromJson(bytes).object().value(QStringLiteral("version")).toInt();
}

// Each plan passes through WrittenPlan and ParsePlanFile and must come back equal, the open boxes
// included. The version is checked on the way: 2 when the trials keep something, 1 when they keep
// nothing.
TEST(PlanTrialsFile, WhatIsKeptReadsBackExactlyNamesOfAnyUnicodeIncluded) {
    std::mt19937 rng(20261224);
    int kept = 0;
    for (int plan = 0; plan < 300; ++plan) {
        const PlanTrials trials = AnyTrials(rng);
        const planner::PlanToWrite written = planner::WrittenPlan(SomeBoxes(), trials);
        ASSERT_EQ(written.refusal, "") << plan;
        const planner::PlanFileRead read = planner::ParsePlanFile(written.bytes, QStringLiteral("p.zplan"));
        ASSERT_TRUE(read.boxes.has_value()) << read.refusal.toStdString() << "\n" << written.bytes.toStdString();
        EXPECT_EQ(*read.boxes, SomeBoxes()) << plan;
        // Compared inside EXPECT_TRUE so that a failure prints the written file, which shows
        // directly which key went wrong.
        EXPECT_TRUE(read.trials == trials) << written.bytes.toStdString();
        EXPECT_EQ(VersionOf(written.bytes), trials.Kept() ? 2 : 1) << plan;
        // Kept() is added as 0 or 1, so kept ends as the number of plans that had something
        // besides their boxes.
        kept += trials.Kept();
    }
    // Guards the generator and not the format. Trials are empty when there are no variants, one
    // chance in five, and no sweep, three in ten, so about 6 in 100; some 282 of the 300 plans
    // should keep something. Far fewer would mean that the comparisons above had proved little.
    EXPECT_GT(kept, 200) << "most plans keep something";
}

TEST(PlanTrialsFile, APlanOfBoxesAloneIsWrittenAsVersionOneForEarlierBuilds) {
    // Passing empty trials must give the same bytes as passing none, so a caller need not choose
    // between the two forms.
    EXPECT_EQ(planner::FormatPlanFile(SomeBoxes(), {}), planner::FormatPlanFile(SomeBoxes()));
    const QJsonObject plan = QJsonDocument::fromJson(planner::FormatPlanFile(SomeBoxes(), {})).object();
    EXPECT_EQ(plan.value(QStringLiteral("version")).toInt(), 1);
    // QJsonObject returns its keys sorted, so this list is alphabetical although the file itself
    // begins with "format". It also shows that no empty "variants" or "sweep" was written.
    EXPECT_EQ(plan.keys(), (QStringList{"boxes", "format", "version"}));
    // A sweep alone is kept too.
    PlanTrials sweepOnly;
    sweepOnly.sweep = planner::SweepSettings{};
    sweepOnly.sweep->request.last = 10;
    EXPECT_EQ(VersionOf(planner::FormatPlanFile(SomeBoxes(), sweepOnly)), 2);
}

TEST(PlanTrialsFile, IsWrittenIndentedWithTheVariantsBoxesInNumberOrder) {
    PlanTrials trials;
    trials.variants.push_back({"Вариант 1", {}});
    // The only filled box of the variant; the others are still written, as empty strings, which is
    // why the expected text below begins with "Text1": "".
    trials.variants[0].boxes[4] = "700";
    planner::SweepSettings sweep;
    // The fields are box, first, last, spacing, step and count. As the spacing is Step, the 25 is
    // written and the trailing 2 is not: the expected text has "step": 25 and no "count".
    sweep.request = {Box::Production, 0, 1000, SweepSpacing::Step, 25, 2};
    sweep.condition = {ConditionKind::AtLeast, Figure::NetProfit, 5000.5};
    trials.sweep = sweep;
    const QString text = QString::fromUtf8(planner::FormatPlanFile(SomeBoxes(), trials));
    EXPECT_TRUE(
        text.contains("\n    \"variants\": [\n        {\n            \"name\": \"Вариант 1\",\n"
                      "            \"boxes\": {\n                \"Text1\": \"\",\n"))
        << text.toStdString();
    // Sorting the keys as strings would put "Text10" before "Text9", so this pair tells number
    // order from alphabetical order.
    EXPECT_LT(text.indexOf("\"Text9\": \"\""), text.indexOf("\"Text10\": \"\"")) << text.toStdString();
    // Here the sweep is the last key, so the ending can be matched down to the final brace. The
    // condition stays on one line while the sweep is indented, 5000.5 keeps its fraction and 1000
    // is written without one, and the sweep of the open period alone has no "periods" key.
    EXPECT_TRUE(
        text.endsWith("    \"sweep\": {\n        \"box\": \"Text4\",\n        \"first\": 0,\n"
                      "        \"last\": 1000,\n        \"step\": 25,\n        \"variant\": 0,\n"
                      "        \"condition\": {\"kind\": \"atLeast\", \"figure\": \"Label49\", "
                      "\"bound\": 5000.5},\n        \"charted\": \"Label49\"\n    }\n}\n"))
        << text.toStdString();
}

TEST(PlanTrialsFile, VariantsThatWouldMakeThePlanOverTheLimitAreNotWritten) {
    PlanTrials trials;
    planner::Variant big{"большой", {}};
    for (int n = 1; n <= planner::kBoxCount; ++n) big.boxes[static_cast<std::size_t>(n)] = std::string(4000, 'x');
    // Enough variants for their box texts alone to pass the limit. A variant holds 27 times 4000,
    // or 108000 bytes; 16 MiB divided by that is 155 after rounding down, and the added one makes
    // 156 variants with 16848000 bytes against 16777216. The qint64 keeps the arithmetic in 64
    // bits.
    trials.variants.assign(static_cast<std::size_t>(planner::kMaxPlanBytes / (qint64{planner::kBoxCount} * 4000) + 1),
                           big);
    const planner::PlanToWrite written = planner::WrittenPlan(SomeBoxes(), trials);
    // Only the opening of the refusal is compared, which ties the test to the reason and not to
    // the rest of the message.
    EXPECT_TRUE(written.refusal.startsWith("план занял бы ")) << written.refusal.toStdString();
}

// A variant's name or box is kept as UTF-8, but the file holds Unicode: a
// text that is not UTF-8 would come back with U+FFFD in place of its bad
// bytes, so the plan is not written at all.
struct NotUtf8Case {
    // In each case one of name and box is bad and the other is good, so the refusal can be put
    // down to that one field.
    std::string what;
    std::string name;
    std::string box;  // the variant's Text4
};

// Prints the label alone, so the malformed bytes of name and box do not end up in the test's
// output.
void PrintTo(const NotUtf8Case& c, std::ostream* os) { *os << c.what; }

// The bad names fail UTF-8 in different ways: a byte that can start nothing, a sequence cut short,
// C0 AF, which is the slash 2F in two bytes where one is due, and ED A0 80, which would decode to
// the surrogate U+D800. A check for stray bytes alone would let the last two through.
class NotUtf8Variant : public testing::TestWithParam<NotUtf8Case> {};

TEST_P(NotUtf8Variant, IsNotWritten) {
    PlanTrials trials;
    trials.variants.push_back({GetParam().name, {}});
    trials.variants[0].boxes[4] = GetParam().box;
    const planner::PlanToWrite written = planner::WrittenPlan(SomeBoxes(), trials);
    // The refusal says that the written plan does not read back the same. The bad bytes are thus
    // noticed by their effect on the round trip, and the reason does not name the variant or the
    // box.
    EXPECT_EQ(written.refusal, "записанный план не читается таким же");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, NotUtf8Variant,
    testing::Values(
        NotUtf8Case{"a byte that begins no character", "\xFF", "600"},
        NotUtf8Case{"a Cyrillic letter cut short", "\xD0\x92\xD0", "600"},
        NotUtf8Case{"an overlong slash", "\xC0\xAF", "600"},
        NotUtf8Case{"an encoded surrogate", "\xED\xA0\x80", "600"},
        NotUtf8Case{"a box of Latin-1", "Вариант 1", "600 \xB5"}),
    common::NameOf<NotUtf8Case>);
// clang-format on

// Where the sweep says nothing of its variant and its chart, it is that of
// the first variant and the net profit, as the window first offers them.
TEST(PlanTrialsFile, ASweepWithoutVariantOrChartTakesTheFirstVariantAndTheNetProfit) {
    // The sweep has only the keys it cannot do without: its box, both ends and a step. Two
    // variants are kept, so taking the first is a real choice and not the only one possible.
    const planner::PlanFileRead read = planner::ParsePlanFile(
        R"({"format": "zolvent-plan", "version": 2, "boxes": {},
            "variants": [{"name": "a", "boxes": {}}, {"name": "b", "boxes": {}}],
            "sweep": {"box": "Text4", "first": 0, "last": 100, "step": 25}})",
        QStringLiteral("p.zplan"));
    // The sweep is an optional and is dereferenced below, so the test must stop here if the plan
    // was refused or the sweep left out.
    ASSERT_TRUE(read.trials.sweep.has_value()) << read.refusal.toStdString();
    EXPECT_EQ(read.trials.sweep->variant, 0u);
    EXPECT_EQ(read.trials.sweep->charted, Figure::NetProfit);
    EXPECT_EQ(read.trials.sweep->condition.kind, ConditionKind::None);
    // Nor of the periods: the open period itself, as before the key was kept.
    EXPECT_EQ(read.trials.sweep->periods, 1u);
}

// A sweep and a table several periods out say so under "periods", after
// their figure.
TEST(PlanTrialsFile, PeriodsOutAreWrittenAfterTheFigure) {
    PlanTrials trials;
    trials.sweep = planner::DefaultSweepSettings();
    trials.sweep->periods = 3;
    trials.grid = planner::DefaultGridSettings();
    // 50 is the most periods the reader accepts, so the upper end of the range is written here.
    trials.grid->periods = 50;
    const QString text = QString::fromUtf8(planner::FormatPlanFile(SomeBoxes(), trials));
    // The comma after the closing brace is there because the table follows. The table comes last,
    // so its own brace is followed only by the one that closes the file.
    EXPECT_TRUE(text.contains("        \"charted\": \"Label49\",\n        \"periods\": 3\n    },"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("        \"shown\": \"Label49\",\n        \"periods\": 50\n    }\n}\n"))
        << text.toStdString();
}

using plan_test::DamagedCase;

class DamagedPlan : public testing::TestWithParam<DamagedCase> {};

// The fragment of each case goes into a version 2 plan, where "variants", "sweep" and "grid" are
// known keys, so the refusal has to come from what they contain. Variants are counted from 1 in
// the messages but from 0 in the "variant" key.
TEST_P(DamagedPlan, IsRefusedWithWhatIsWrong) {
    plan_test::ExpectRefused(GetParam(), 2, QStringLiteral("период 3.zplan"));
}

// A sweep of production from 0 to 100 by 25, the rest as given.
QByteArray Sweep(const QByteArray& rest) {
    // The caller's text follows a comma, so it must begin with a key and must bring "step" or
    // "count" itself, because a sweep needs exactly one of them. With "step": 25 the values are 0,
    // 25, 50, 75 and 100.
    return R"("sweep": {"box": "Text4", "first": 0, "last": 100, )" + rest + "}";
}
// Ends in a comma and a space so that a sweep can be joined straight on. The one variant has index
// 0, so a sweep naming variant 1 is refused with the range "от 0 до 0".
const QByteArray kOneVariant = R"("variants": [{"name": "a", "boxes": {}}], )";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPlan,
    testing::Values(
        DamagedCase{"variants not a list", R"("variants": {})", "\"variants\" не массив JSON"},
        DamagedCase{"a variant not an object", R"("variants": [{"name": "a", "boxes": {}}, "b"])",
                    "вариант 2 не объект JSON"},
        DamagedCase{"a variant without a name", R"("variants": [{"boxes": {}}])", "у варианта 1 нет ключа \"name\""},
        DamagedCase{"a variant without boxes", R"("variants": [{"name": "a"}])", "у варианта 1 нет ключа \"boxes\""},
        DamagedCase{"a name not a string", R"("variants": [{"name": 2, "boxes": {}}])", "имя варианта 1 не строка"},
        DamagedCase{"an unknown key in a variant", R"("variants": [{"name": "a", "boxes": {}, "base": true}])",
                    "неизвестный ключ \"base\" варианта 1"},
        DamagedCase{"a variant's box beyond the 27", R"("variants": [{"name": "a", "boxes": {"Text28": ""}}])",
                    "неизвестный ключ \"Text28\" в \"boxes\" варианта 1"},
        DamagedCase{"a variant's box not a string", R"("variants": [{"name": "a", "boxes": {"Text3": 50}}])",
                    "значение \"Text3\" варианта 1 не строка"},
        DamagedCase{"a variant's boxes as a list", R"("variants": [{"name": "a", "boxes": []}])",
                    "\"boxes\" варианта 1 не объект JSON"},
        DamagedCase{"a sweep not an object", R"("sweep": 1)", "\"sweep\" не объект JSON"},
        DamagedCase{"an unknown key in the sweep", Sweep(R"("step": 25, "charted": "Label49", "speed": 2)"),
                    "неизвестный ключ \"speed\" в \"sweep\""},
        DamagedCase{"a sweep of a box beyond the 27",
                    R"("sweep": {"box": "Text28", "first": 0, "last": 1, "step": 1, "charted": "Label49"})",
                    "\"box\" в \"sweep\" не поле от \"Text1\" до \"Text27\""},
        DamagedCase{"a first value as text",
                    R"("sweep": {"box": "Text4", "first": "0", "last": 1, "step": 1, "charted": "Label49"})",
                    "\"first\" в \"sweep\" не число"},
        DamagedCase{"neither step nor count", Sweep(R"("charted": "Label49")"),
                    "в \"sweep\" нужен либо \"step\", либо \"count\""},
        DamagedCase{"both step and count", Sweep(R"("step": 25, "count": 5, "charted": "Label49")"),
                    "в \"sweep\" нужен либо \"step\", либо \"count\""},
        DamagedCase{"a fractional count", Sweep(R"("count": 2.5, "charted": "Label49")"),
                    "\"count\" в \"sweep\" не целое число от 1 до 10000"},
        DamagedCase{"a count beyond the most values", Sweep(R"("count": 10001, "charted": "Label49")"),
                    "\"count\" в \"sweep\" не целое число от 1 до 10000"},
        DamagedCase{"a step of zero", Sweep(R"("step": 0, "charted": "Label49")"),
                    "ряд значений в \"sweep\" не составить: шаг равен нулю"},
        DamagedCase{"a step away from the last value", Sweep(R"("step": -25, "charted": "Label49")"),
                    "ряд значений в \"sweep\" не составить: шаг ведёт в другую сторону от последнего значения"},
        DamagedCase{"a variant of a plan that keeps none", Sweep(R"("step": 25, "variant": 1, "charted": "Label49")"),
                    "\"variant\" в \"sweep\" не 0, а вариантов в плане нет"},
        DamagedCase{"a variant beyond those kept", kOneVariant + Sweep(R"("step": 25, "variant": 1, "charted": "Label49")"),
                    "\"variant\" в \"sweep\" не номер варианта от 0 до 0"},
        DamagedCase{"a charted label that is a caption", Sweep(R"("step": 25, "charted": "Label48")"),
                    "\"charted\" в \"sweep\" не строка отчёта"},
        DamagedCase{"an unknown condition",
                    Sweep(R"("step": 25, "charted": "Label49", "condition": {"kind": "atleast"})"),
                    "в \"condition\" ряда значений нет условия \"kind\": \"atLeast\", \"atMost\" или \"withinLoanLimit\""},
        DamagedCase{"a bound of no figure",
                    Sweep(R"("step": 25, "charted": "Label49", "condition": {"kind": "atMost", "bound": 1})"),
                    "\"figure\" в \"condition\" ряда значений не строка отчёта"},
        DamagedCase{"a bound as text",
                    Sweep(R"("step": 25, "charted": "Label49", "condition": {"kind": "atMost", "figure": "Label69", "bound": "1"})"),
                    "\"bound\" в \"condition\" ряда значений не число"},
        DamagedCase{"a bound on the loan condition",
                    Sweep(R"("step": 25, "charted": "Label49", "condition": {"kind": "withinLoanLimit", "bound": 1})"),
                    "неизвестный ключ \"bound\" в \"condition\" ряда значений"},
        DamagedCase{"periods of zero", Sweep(R"("step": 25, "periods": 0)"),
                    "\"periods\" в \"sweep\" не целое число от 1 до 50"},
        DamagedCase{"periods beyond fifty", Sweep(R"("step": 25, "periods": 51)"),
                    "\"periods\" в \"sweep\" не целое число от 1 до 50"},
        DamagedCase{"fractional periods", Sweep(R"("step": 25, "periods": 2.5)"),
                    "\"periods\" в \"sweep\" не целое число от 1 до 50"},
        DamagedCase{"periods as text", Sweep(R"("step": 25, "periods": "3")"),
                    "\"periods\" в \"sweep\" не целое число от 1 до 50"}),
    common::NameOf<DamagedCase>);
// clang-format on

// The table of two boxes, kept beside anything else the plan keeps: each of
// its boxes' values by step or by count, its variant, condition and figure.
TEST(PlanTrialsFile, TheTableOfTwoBoxesReadsBackExactly) {
    std::mt19937 rng(20261226);
    for (int plan = 0; plan < 200; ++plan) {
        // The table is added to random trials, so it is tried with and without variants and a
        // sweep beside it.
        PlanTrials trials = AnyTrials(rng);
        planner::GridSettings grid;
        const int rowBox = std::uniform_int_distribution<int>(1, planner::kBoxCount)(rng);
        grid.request.rows.box = static_cast<Box>(rowBox);
        // Takes the next box, with 27 going round to 1: row box 5 gives column box 6. The two must
        // differ, since a table with one box in both directions is refused.
        grid.request.columns.box = static_cast<Box>(rowBox % planner::kBoxCount + 1);
        // The same steps fill the rows and the columns, through pointers because the requests in
        // the grid itself have to change. Each direction draws its own spacing, so a step in one
        // meets a count in the other.
        for (planner::SweepRequest* request : {&grid.request.rows, &grid.request.columns}) {
            request->first = AnyNumber(rng);
            if (std::bernoulli_distribution(0.5)(rng)) {
                // About 101 values with a step of 1/7. The span is shorter than in AnyTrials
                // because the values of the two directions multiply.
                request->last = request->first + 100.0 / 7.0;
                request->step = 1.0 / 7.0;
            } else {
                request->last = request->first - 1.0;
                request->spacing = SweepSpacing::Count;
                // Capped at 400 because a table may hold at most 250000 cells: 400 by 400 is
                // 160000, while 501 by 500 is 250500 and is refused.
                request->count = std::uniform_int_distribution<std::size_t>(2, 400)(rng);
            }
        }
        // Follows the same rule as a sweep's variant: an index among those kept, or 0 when there
        // are none. The test for empty comes first because size() - 1 would wrap round to a huge
        // number.
        grid.variant = trials.variants.empty()
                           ? 0
                           : std::uniform_int_distribution<std::size_t>(0, trials.variants.size() - 1)(rng);
        grid.condition.kind = static_cast<ConditionKind>(std::uniform_int_distribution<int>(0, 3)(rng));
        // As for the sweep, figure and bound are set only for the kinds that write them; set for
        // another kind, they would be lost in the file.
        if (grid.condition.kind == ConditionKind::AtLeast || grid.condition.kind == ConditionKind::AtMost) {
            grid.condition.figure = Figure::UnitCost;
            grid.condition.bound = AnyNumber(rng);
        }
        grid.shown = std::bernoulli_distribution(0.5)(rng) ? Figure::Loans : Figure::RatingEstimate;
        if (std::bernoulli_distribution(0.5)(rng))
            grid.periods = std::uniform_int_distribution<std::size_t>(2, 50)(rng);
        trials.grid = grid;
        const planner::PlanToWrite written = planner::WrittenPlan(SomeBoxes(), trials);
        ASSERT_EQ(written.refusal, "") << plan;
        const planner::PlanFileRead read = planner::ParsePlanFile(written.bytes, QStringLiteral("p.zplan"));
        ASSERT_TRUE(read.boxes.has_value()) << read.refusal.toStdString() << "\n" << written.bytes.toStdString();
        EXPECT_TRUE(read.trials == trials) << written.bytes.toStdString();
        // The table alone is enough for version 2, so this holds even where AnyTrials gave neither
        // a variant nor a sweep.
        EXPECT_EQ(VersionOf(written.bytes), 2) << plan;
    }
}

TEST(PlanTrialsFile, TheTableIsWrittenIndentedAfterTheSweep) {
    PlanTrials trials;
    trials.sweep = planner::DefaultSweepSettings();
    trials.grid = planner::DefaultGridSettings();
    // The default columns may go by step, but once the spacing is Count only the count is written:
    // the expected text has "count": 7 for the columns while the rows keep "step": 100.
    trials.grid->request.columns.spacing = SweepSpacing::Count;
    trials.grid->request.columns.count = 7;
    // This condition needs neither a figure nor a bound, so only its kind appears in the file.
    trials.grid->condition = {ConditionKind::WithinLoanLimit, Figure::None, 0};
    const QString text = QString::fromUtf8(planner::FormatPlanFile(SomeBoxes(), trials));
    EXPECT_TRUE(text.endsWith(
        "        \"charted\": \"Label49\"\n    },\n    \"grid\": {\n        \"rows\": {\n"
        "            \"box\": \"Text4\",\n            \"first\": 0,\n            \"last\": 1000,\n"
        "            \"step\": 100\n        },\n        \"columns\": {\n"
        "            \"box\": \"Text3\",\n            \"first\": 10,\n            \"last\": 100,\n"
        "            \"count\": 7\n        },\n        \"variant\": 0,\n"
        "        \"condition\": {\"kind\": \"withinLoanLimit\"},\n        \"shown\": \"Label49\"\n    }\n}\n"))
        << text.toStdString();
    // A table alone is kept too.
    PlanTrials gridOnly;
    gridOnly.grid = planner::DefaultGridSettings();
    EXPECT_EQ(VersionOf(planner::FormatPlanFile(SomeBoxes(), gridOnly)), 2);
}

// A table of production from 0 to 100 by 25 down and the price across, the
// rest as given.
QByteArray Grid(const QByteArray& columns, const QByteArray& rest = {}) {
    // Here rest comes straight after the columns, so it must start with its own comma, unlike the
    // text given to Sweep. The columns are passed whole, so a case can damage them while the rows
    // stay good. Any box but Text4 will do for them, as the same box twice has a refusal of its
    // own.
    return R"("grid": {"rows": {"box": "Text4", "first": 0, "last": 100, "step": 25}, "columns": )" + columns + rest +
           "}";
}
// Good columns for the cases where something else is wrong: the prices 10, 15 and 20, which with
// the five rows make 15 cells.
const QByteArray kPrices = R"({"box": "Text3", "first": 10, "last": 20, "step": 5})";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Grid, DamagedPlan,
    testing::Values(
        DamagedCase{"a table not an object", R"("grid": [])", "\"grid\" не объект JSON"},
        DamagedCase{"a table without columns",
                    R"("grid": {"rows": {"box": "Text4", "first": 0, "last": 100, "step": 25}})",
                    "в \"grid\" нет ключа \"columns\""},
        DamagedCase{"an unknown key in the table", Grid(kPrices, R"(, "colour": 1)"),
                    "неизвестный ключ \"colour\" в \"grid\""},
        DamagedCase{"columns as a number", Grid("3"), "\"columns\" таблицы \"grid\" не объект JSON"},
        DamagedCase{"an unknown key in the columns",
                    Grid(R"({"box": "Text3", "first": 10, "last": 20, "step": 5, "variant": 0})"),
                    "неизвестный ключ \"variant\" в \"columns\" таблицы \"grid\""},
        DamagedCase{"columns of a box beyond the 27", Grid(R"({"box": "Text0", "first": 10, "last": 20, "step": 5})"),
                    "\"box\" в \"columns\" таблицы \"grid\" не поле от \"Text1\" до \"Text27\""},
        DamagedCase{"columns with neither step nor count", Grid(R"({"box": "Text3", "first": 10, "last": 20})"),
                    "в \"columns\" таблицы \"grid\" нужен либо \"step\", либо \"count\""},
        DamagedCase{"columns with a step of zero", Grid(R"({"box": "Text3", "first": 10, "last": 20, "step": 0})"),
                    "ряд значений в \"columns\" таблицы \"grid\" не составить: шаг равен нулю"},
        DamagedCase{"the same box twice", Grid(R"({"box": "Text4", "first": 10, "last": 20, "step": 5})"),
                    "в \"grid\" одно поле и в строках, и в столбцах"},
        DamagedCase{"more cells than a table holds",
                    R"("grid": {"rows": {"box": "Text4", "first": 1, "last": 501, "count": 501}, )"
                    R"("columns": {"box": "Text3", "first": 1, "last": 500, "count": 500}})",
                    "в \"grid\" больше 250000 клеток"},
        DamagedCase{"a variant of a plan that keeps none", Grid(kPrices, R"(, "variant": 1)"),
                    "\"variant\" в \"grid\" не 0, а вариантов в плане нет"},
        DamagedCase{"a shown label that is a caption", Grid(kPrices, R"(, "shown": "Label48")"),
                    "\"shown\" в \"grid\" не строка отчёта"},
        DamagedCase{"a table's bound as text",
                    Grid(kPrices, R"(, "condition": {"kind": "atLeast", "figure": "Label49", "bound": "1"})"),
                    "\"bound\" в \"condition\" таблицы двух полей не число"},
        DamagedCase{"a table's periods of zero", Grid(kPrices, R"(, "periods": 0)"),
                    "\"periods\" в \"grid\" не целое число от 1 до 50"},
        DamagedCase{"a table's periods beyond fifty", Grid(kPrices, R"(, "periods": 51)"),
                    "\"periods\" в \"grid\" не целое число от 1 до 50"},
        DamagedCase{"a table's fractional periods", Grid(kPrices, R"(, "periods": 1.5)"),
                    "\"periods\" в \"grid\" не целое число от 1 до 50"}),
    common::NameOf<DamagedCase>);
// clang-format on

// A plan of version one is read as the builds before the variants read it:
// what came with version two is no key of its.
class VersionOnePlan : public testing::TestWithParam<DamagedCase> {};

// An empty table and an empty list of variants are refused all the same, so the key's name decides
// and its contents do not. The same "grid": {} under version 2 would get past the key check and be
// judged by what it lacks.
TEST_P(VersionOnePlan, KeepsNoTrials) { plan_test::ExpectRefused(GetParam(), 1, QStringLiteral("p.zplan")); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionOnePlan,
    testing::Values(
        DamagedCase{"a table", R"("grid": {})", "неизвестный ключ \"grid\""},
        DamagedCase{"variants", R"("variants": [])", "неизвестный ключ \"variants\""}),
    common::NameOf<DamagedCase>);
// clang-format on

}  // namespace
