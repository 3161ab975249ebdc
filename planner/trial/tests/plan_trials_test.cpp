// What a plan keeps of the decisions tried: compared whole, kept only when
// there is something, and the boxes a comparison shows.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/case_names/case_names.h"
#include "planner/trial/plan_trials.h"
#include "trial_test_support.h"

namespace {

using planner::Box;
using planner::PlanTrials;
using planner::Variant;

// Makes the same trials afresh on each call, so a test can change its copy and compare it with an
// untouched one.
PlanTrials Kept() {
    PlanTrials trials;
    trials.variants = {Variant{"Вариант 1", trial_test::WorkedExample()},
                       Variant{"Запас 🙂 e\u0301", trial_test::LoanCeilingPlan()}};
    // The optional must hold a value, even a default one, because most of the sweep cases reach
    // through it with an arrow, which is undefined on an empty optional.
    trials.sweep = planner::SweepSettings{};
    return trials;
}

TEST(PlanTrials, AreKeptOnlyWithAVariantOrASweep) {
    PlanTrials trials;
    EXPECT_FALSE(trials.Kept());
    // A variant counts by being there: its boxes are empty, and the trials are kept all the same.
    // Default sweep settings count likewise.
    trials.variants.push_back(Variant{"Вариант 1", {}});
    EXPECT_TRUE(trials.Kept());
    trials.variants.clear();
    trials.sweep = planner::SweepSettings{};
    EXPECT_TRUE(trials.Kept());
}

struct ChangeCase {
    const char* what;
    // Edits the trials in place. The new value must differ from what Kept() puts there, or the
    // test fails with nothing wrong in the comparison.
    std::function<void(PlanTrials&)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.what; }

class PlanTrialsChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(PlanTrialsChange, MakesThemDiffer) {
    PlanTrials changed = Kept();
    GetParam().change(changed);
    EXPECT_NE(changed, Kept());
    // Guards the other side: a comparison that called everything different would pass the line
    // above for each change.
    EXPECT_EQ(Kept(), Kept());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanTrialsChange,
    testing::Values(
        // "é" written as one letter and as e with an accent: names are their bytes.
        ChangeCase{"a name written otherwise", [](PlanTrials& trials) { trials.variants[1].name = "Запас 🙂 \u00e9"; }},
        ChangeCase{"a box text", [](PlanTrials& trials) { trials.variants[0].boxes[27] = "4"; }},
        ChangeCase{"the order of the variants", [](PlanTrials& trials) { std::swap(trials.variants[0], trials.variants[1]); }},
        ChangeCase{"the swept box", [](PlanTrials& trials) { trials.sweep->request.box = Box::Price; }},
        ChangeCase{"the spacing", [](PlanTrials& trials) { trials.sweep->request.spacing = planner::SweepSpacing::Count; }},
        ChangeCase{"the count", [](PlanTrials& trials) { trials.sweep->request.count = 3; }},
        ChangeCase{"the variant swept", [](PlanTrials& trials) { trials.sweep->variant = 1; }},
        ChangeCase{"the condition's bound", [](PlanTrials& trials) { trials.sweep->condition.bound = 1; }},
        ChangeCase{"the figure charted", [](PlanTrials& trials) { trials.sweep->charted = planner::Figure::UnitCost; }},
        ChangeCase{"no sweep", [](PlanTrials& trials) { trials.sweep.reset(); }}),
    common::NameOf<ChangeCase>);
// clang-format on

TEST(DifferingBoxes, AreThoseThatDifferBetweenAnyTwoVariants) {
    // Three identical variants, so the first answer is an empty list.
    std::vector<Variant> variants(3, Variant{"", trial_test::WorkedExample()});
    EXPECT_EQ(planner::DifferingBoxes(variants), std::vector<Box>{});
    // Slot 3 is Price and slot 27 is PeriodNumber. Each is changed in a different variant, and
    // both must be listed, Price first.
    variants[1].boxes[3] = "55";
    variants[2].boxes[27] = "4";
    EXPECT_EQ(planner::DifferingBoxes(variants), (std::vector<Box>{Box::Price, Box::PeriodNumber}));
    // Between the second and the third only: not a difference from the first.
    variants[0].boxes[3] = "55";
    // Price is now 55 in the first variant and 50 in the second, so it is still listed;
    // PeriodNumber still differs through the third variant's 4.
    variants[1].boxes[3] = "50";
    EXPECT_EQ(planner::DifferingBoxes(variants), (std::vector<Box>{Box::Price, Box::PeriodNumber}));
}

}  // namespace
