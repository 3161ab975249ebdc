// The boxes a run's fault names, part by part, on calculations of a few
// boxes: those that fed a zero divisor first, then the other boxes of the
// faulting operation and those that decided in its step, each part by
// number and no box twice; apart, those that only decided. The programs'
// own calculations pin their faults' lists; this one reaches what theirs
// do not: a divisor of two boxes, and a box that both decided and divided.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/sheet/sheet_run.h"

namespace {

enum class Box { A = 1, B, C, D };
enum class Figure { X = 1 };
enum class Caption { Line = 1 };

using Recorder = common::Recorder<Box, Figure, Caption, 5, 2>;
using Outcome = Recorder::Run;

constexpr std::array<Figure, 1> kResults = {Figure::X};

template <class Steps>
Outcome RunOf(const Steps& steps) {
    Recorder::Figures figures{};
    return Recorder::RunSteps(kResults, figures, steps);
}

TEST(SheetRunFault, NamesADivisorOfTwoBoxesFirst) {
    const Outcome run = RunOf([](Recorder& recorder) {
        recorder.At(Caption::Line);
        recorder.Step(7);
        const numeric::Traced<double> a = recorder.Read(Box::A, "1"), b = recorder.Read(Box::B, "5"),
                                      c = recorder.Read(Box::C, "-1");
        numeric::Complete(numeric::Expr(b) / (numeric::Expr(a) + c));
    });
    ASSERT_TRUE(run.fault.has_value());
    EXPECT_EQ(run.fault->kind, numeric::FaultKind::DivisionByZero);
    EXPECT_EQ(run.fault->line, Caption::Line);
    EXPECT_EQ(run.fault->step, 7);
    EXPECT_EQ(run.fault->boxes, (std::vector<Box>{Box::A, Box::C, Box::B}));
    EXPECT_EQ(run.fault->divisorBoxes, 2u);
    EXPECT_TRUE(run.fault->onlyDecided.empty());
}

// A and C decided whether to divide B by A: A is the divisor's, C only a
// decision's. D decided in an earlier step, not in the faulting one.
TEST(SheetRunFault, NamesOnlyTheBoxesThatDecidedAndFedNothingApart) {
    const Outcome run = RunOf([](Recorder& recorder) {
        recorder.At(Caption::Line);
        recorder.Step(1);
        recorder.Decide(recorder.Read(Box::D, "5") > 0.0);
        recorder.Step(2);
        const numeric::Traced<double> a = recorder.Read(Box::A, "0");
        if (recorder.Decide(a == 0.0) && recorder.Decide(recorder.Read(Box::C, "2") > 1.0)) {
            numeric::Complete(numeric::Expr(recorder.Read(Box::B, "5")) / a);
        }
    });
    ASSERT_TRUE(run.fault.has_value());
    EXPECT_EQ(run.fault->step, 2);
    EXPECT_EQ(run.fault->boxes, (std::vector<Box>{Box::A, Box::B, Box::C}));
    EXPECT_EQ(run.fault->divisorBoxes, 1u);
    EXPECT_EQ(run.fault->onlyDecided, std::vector<Box>{Box::C});
}

}  // namespace
