// Plans that keep a season: version 3 of the file, written only where there
// is a history or an actual figure, read back to exactly what was kept,
// refused where damaged with the period and the key named, and large enough
// for fifty periods beside their variants.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <random>
#include <string>

#include "common/case_names/case_names.h"
#include "planner/plan/plan_file.h"
#include "planner/plan/tests/damaged_plan.h"
#include "planner/trial/trial_tables.h"

namespace {

using planner::Box;
using planner::ClosedPeriod;
using planner::Figure;
using planner::PlanBoxes;
using planner::Season;

// std::to_string gives six digits after the point, so a value may read "1234567.891234", or
// "1234567,891234" with a comma as separator. The point is looked for and not assumed, because
// std::to_string follows the C locale; where that writes something else the text is left alone.
std::string AnyFigureText(std::mt19937& rng, const char* separator) {
    const double value = std::uniform_real_distribution<double>(-1e6, 1e7)(rng);
    std::string text = std::to_string(value);
    if (const std::size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

// A season of periods whose every figure is shown and whose actual figures
// are typed in either locale, the longest texts of numbers there are.
Season AnySeason(std::mt19937& rng, std::size_t periods) {
    Season season;
    for (std::size_t p = 0; p < periods; ++p) {
        ClosedPeriod period;
        // Boxes are numbered from 1, so slot 0 is left empty: the file has no key for it and could
        // not bring a text there back.
        for (int n = 1; n <= planner::kBoxCount; ++n) {
            period.boxes[static_cast<std::size_t>(n)] = AnyFigureText(rng, ".");
        }
        for (const planner::Figure figure : planner::SweepFigures()) {
            period.report[planner::Number(figure)] = AnyFigureText(rng, ".");
            // About half of the figures get an actual value, so a period mixes figures that have
            // one with figures that do not, and the reader must not fill the gaps. The texts have
            // to be numbers, with a comma or a point, since an actual figure that is not a number
            // is refused.
            if (std::bernoulli_distribution(0.5)(rng))
                period.actual[planner::Number(figure)] =
                    AnyFigureText(rng, std::bernoulli_distribution(0.5)(rng) ? "," : ".");
        }
        period.loanLimitExceeded = std::bernoulli_distribution(0.3)(rng);
        // fromActual may name only boxes that are carried over from the report; Text1 and Text27,
        // for example, are refused in the damaged cases below. Setting a bit for such a box here
        // would make a season that is written but does not open.
        for (const Box box : {Box::Cash, Box::Loans, Box::StaffEmployed}) {
            period.fromActual.set(static_cast<std::size_t>(planner::Number(box)),
                                  std::bernoulli_distribution(0.5)(rng));
        }
        season.periods.push_back(period);
    }
    // These belong to the open period and are set even when periods is 0. That is why
    // AnySeason(rng, 0) still counts as a season and is written as version 3.
    season.actual[planner::Number(Figure::OrdersReceived)] = "640";
    season.actual[planner::Number(Figure::RatingEstimate)] = "71";
    return season;
}

TEST(PlanSeasonFile, WhatIsKeptReadsBackExactly) {
    // A fixed seed repeats the same season on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(3);
    // No closed period, a single one and several: the first has only the open period's actual
    // figures to keep, the last also shows that the order of the periods survives.
    for (std::size_t periods : {0u, 1u, 5u}) {
        const Season season = AnySeason(rng, periods);
        planner::PlanTrials trials;
        // A variant goes along to show that version 3 still carries what version 2 introduced, and
        // that reading the season does not disturb the trials.
        trials.variants.push_back({"вариант", {}});
        const QByteArray json = planner::FormatPlanFile({}, trials, season);
        EXPECT_TRUE(json.contains("\"version\": 3,")) << periods;
        const planner::PlanFileRead read = planner::ParsePlanFile(json, QStringLiteral("p.zplan"));
        // Stops before the comparisons, so a refused plan is reported once with its reason and not
        // as a string of mismatches.
        ASSERT_TRUE(read.boxes.has_value()) << read.refusal.toStdString();
        EXPECT_EQ(read.season, season) << periods;
        EXPECT_EQ(read.trials, trials);
    }
}

// The version is the lowest that can hold what is kept: boxes alone give 1, a variant gives 2 even
// when an empty Season is passed with it, and a single actual figure gives 3 without any closed
// period. Writing 3 throughout would shut the plan out of programs that read only the earlier
// versions.
TEST(PlanSeasonFile, APlanWithoutASeasonKeepsItsEarlierVersion) {
    EXPECT_TRUE(planner::FormatPlanFile({}).contains("\"version\": 1,"));
    planner::PlanTrials trials;
    trials.variants.push_back({"a", {}});
    EXPECT_TRUE(planner::FormatPlanFile({}, trials, Season{}).contains("\"version\": 2,"));
    Season actualOnly;
    actualOnly.actual[planner::Number(Figure::Cash)] = "1";
    EXPECT_TRUE(planner::FormatPlanFile({}, {}, actualOnly).contains("\"version\": 3,"));
}

TEST(PlanSeasonFile, TakesFiftyPeriodsBesideTheirVariants) {
    std::mt19937 rng(5);
    // Fifty periods are 1350 box texts, with a report and some actual figures beside them, and the
    // twenty variants below add another 540 box texts.
    const Season season = AnySeason(rng, 50);
    planner::PlanTrials trials;
    for (int v = 0; v < 20; ++v) {
        planner::Variant variant{"вариант " + std::to_string(v), {}};
        for (int n = 1; n <= planner::kBoxCount; ++n)
            variant.boxes[static_cast<std::size_t>(n)] = AnyFigureText(rng, ".");
        trials.variants.push_back(variant);
    }
    // WrittenPlan is used because it answers with a refusal when the plan would be too large. The
    // empty refusal is thus the check that all of this stays within kMaxPlanBytes; a larger layout
    // or a lower limit would fail here first.
    const planner::PlanToWrite written = planner::WrittenPlan({}, trials, season);
    EXPECT_EQ(written.refusal, "");
}

// A text may begin with a byte order mark, as typed or read from a plan;
// QString::fromUtf8 drops one there, and the texts the trials and the
// season hold as UTF-8 would lose it on their way back into a file.
TEST(PlanSeasonFile, KeepsAByteOrderMarkAtTheStartOfAnyText) {
    // The literal is split on purpose. A hex escape runs on for as long as hex digits follow, so
    // "\xBF12" would be read as one escape with a value too large for a char. Two adjacent
    // literals are joined only after their escapes have been read.
    const std::string marked =
        "\xEF\xBB\xBF"
        "12";
    Season season;
    ClosedPeriod period;
    // The marked text is put in a closed period's box and report, then in a variant's name and
    // boxes, and through PlanBoxesOf in the open boxes, so the mark has to survive each of these
    // ways into the file.
    period.boxes[planner::Number(Box::Cash)] = marked;
    period.report[planner::Number(Figure::Cash)] = marked;
    season.periods.push_back(period);
    planner::PlanTrials trials;
    trials.variants.push_back({marked, period.boxes});
    // This is the way back from UTF-8 to QString, checked by itself on the next line. Were the
    // mark lost here, the file would agree with the damaged boxes and the final comparison could
    // not notice.
    const planner::PlanBoxes open = planner::PlanBoxesOf(period.boxes);
    EXPECT_EQ(open[planner::Number(Box::Cash)], QString(QChar(0xFEFF)) + QStringLiteral("12"));
    const planner::PlanToWrite written = planner::WrittenPlan(open, trials, season);
    ASSERT_EQ(written.refusal, "");
    const planner::PlanFileRead read = planner::ParsePlanFile(written.bytes, QStringLiteral("p.zplan"));
    ASSERT_TRUE(read.boxes.has_value()) << read.refusal.toStdString();
    EXPECT_EQ(read.season, season);
    EXPECT_EQ(read.trials, trials);
    EXPECT_EQ(*read.boxes, open);
}

using plan_test::DamagedCase;

class DamagedSeason : public testing::TestWithParam<DamagedCase> {};

// The 3 is the version these keys belong to; under an earlier version a season's key is refused as
// unknown before its contents matter. The cases count periods from 1, so the damaged entry placed
// after a good one is named as period 2.
TEST_P(DamagedSeason, IsRefusedNamingThePeriodAndTheKey) {
    plan_test::ExpectRefused(GetParam(), 3, QStringLiteral("сезон.zplan"));
}

// A list of two periods, the second as given.
QByteArray Second(const QByteArray& period) { return R"("periods": [{"boxes": {}}, )" + period + "]"; }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSeason,
    testing::Values(
        DamagedCase{"periods not a list", R"("periods": {})", "\"periods\" не массив JSON"},
        DamagedCase{"a period not an object", Second("3"), "период 2 в \"periods\" не объект JSON"},
        DamagedCase{"a period without boxes", Second("{}"), "у периода 2 нет ключа \"boxes\""},
        DamagedCase{"an unknown key in a period", Second(R"({"boxes": {}, "rating": 1})"),
                    "неизвестный ключ \"rating\" периода 2"},
        DamagedCase{"a period's box beyond the 27", Second(R"({"boxes": {"Text28": ""}})"),
                    "неизвестный ключ \"Text28\" в \"boxes\" периода 2"},
        DamagedCase{"a report figure not a string", Second(R"({"boxes": {}, "report": {"Label49": 7577}})"),
                    "значение \"Label49\" в \"report\" периода 2 не строка"},
        DamagedCase{"a report keyed by a caption", Second(R"({"boxes": {}, "report": {"Label48": "7577"}})"),
                    "неизвестный ключ \"Label48\" в \"report\" периода 2"},
        DamagedCase{"an actual figure that is no number", Second(R"({"boxes": {}, "actual": {"Label21": "много"}})"),
                    "значение \"Label21\" в \"actual\" периода 2 не число"},
        DamagedCase{"the open period's actual figure that is no number", R"("actual": {"Label109": "12 шт"})",
                    "значение \"Label109\" в \"actual\" открытого периода не число"},
        DamagedCase{"the open period's actual figures as a list", R"("actual": [])",
                    "\"actual\" открытого периода не объект JSON"},
        DamagedCase{"the loan limit as text", Second(R"({"boxes": {}, "loanLimitExceeded": "да"})"),
                    "\"loanLimitExceeded\" периода 2 не true и не false"},
        DamagedCase{"a box carried from a figure that no rule carries", Second(R"({"boxes": {}, "fromActual": ["Text1"]})"),
                    "в \"fromActual\" периода 2 не поле, переносимое из отчёта: \"Text1\""},
        DamagedCase{"the period number carried from a figure", Second(R"({"boxes": {}, "fromActual": ["Text27"]})"),
                    "в \"fromActual\" периода 2 не поле, переносимое из отчёта: \"Text27\""},
        DamagedCase{"a carried box not a string", Second(R"({"boxes": {}, "fromActual": [16]})"),
                    "в \"fromActual\" периода 2 не поле, переносимое из отчёта: не строка"}),
    common::NameOf<DamagedCase>);
// clang-format on

TEST(PlanSeasonFile, AVersionTwoPlanKeepsNoSeason) {
    // The list is empty and keeps nothing, so the refusal can only come from the key itself: a
    // version 2 plan does not know "periods" at the top level, whatever it holds.
    plan_test::ExpectRefused({"a season", R"("periods": [])", "неизвестный ключ \"periods\""}, 2,
                             QStringLiteral("p.zplan"));
}

}  // namespace
