// The boxes a run's fault names, part by part, on calculations of a few
// boxes: those that fed a zero divisor first, then the other boxes of the
// faulting operation and those that decided in its step, each part by
// number and no box twice; apart, those that only decided. The programs'
// own calculations pin their faults' lists; this one reaches what theirs
// do not: a divisor of two boxes, and a box that both decided and divided.
// A fault the steps find as a value is recorded as the one raised, and the
// boxes read ahead give what reading their texts gives.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/case_names/case_names.h"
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

// A fault the steps find as a value and note through Passed is recorded as
// the same fault raised at that point would be: its kind, line, step and
// every part of its boxes, those that decided in its step among them.
struct NotedFault {
    const char* what;
    const char* a;  // the divisor's box
    numeric::FaultKind kind;
    std::vector<Box> boxes;
    std::size_t divisorBoxes;
};

void PrintTo(const NotedFault& c, std::ostream* os) { *os << c.what; }

class FaultsNoted : public testing::TestWithParam<NotedFault> {};

TEST_P(FaultsNoted, AreRecordedAsTheSameFaultRaised) {
    const NotedFault& c = GetParam();
    // D decides in the faulting step; B / A faults, or not.
    const auto steps = [&c](Recorder& recorder, bool raised) {
        recorder.At(Caption::Line);
        recorder.Step(4);
        if (!recorder.Decide(recorder.Read(Box::D, "1") > 0.0)) return;
        const numeric::TracedExpr quotient = numeric::Expr(recorder.Read(Box::B, "6")) / recorder.Read(Box::A, c.a);
        if (raised) {
            recorder.Show(Figure::X, "shown", numeric::Complete(quotient).from);
        } else if (const auto value = recorder.Passed(numeric::CheckedComplete(quotient))) {
            recorder.Show(Figure::X, "shown", value->from);
        }
    };
    const Outcome raised = RunOf([&](Recorder& recorder) { steps(recorder, true); });
    const Outcome noted = RunOf([&](Recorder& recorder) { steps(recorder, false); });
    ASSERT_TRUE(raised.fault.has_value());
    ASSERT_TRUE(noted.fault.has_value());
    EXPECT_EQ(noted.fault->kind, c.kind);
    EXPECT_EQ(noted.fault->boxes, c.boxes);
    EXPECT_EQ(noted.fault->divisorBoxes, c.divisorBoxes);
    EXPECT_EQ(noted.fault->onlyDecided, std::vector<Box>{Box::D});
    for (const Outcome* run : {&raised, &noted}) {
        EXPECT_EQ(run->fault->line, Caption::Line);
        EXPECT_EQ(run->fault->step, 4);
        EXPECT_TRUE(run->written.empty());
        EXPECT_EQ(run->unreached, std::vector<Figure>{Figure::X});
    }
    EXPECT_EQ(raised.fault->kind, noted.fault->kind);
    EXPECT_EQ(raised.fault->boxes, noted.fault->boxes);
    EXPECT_EQ(raised.fault->divisorBoxes, noted.fault->divisorBoxes);
    EXPECT_EQ(raised.fault->onlyDecided, noted.fault->onlyDecided);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaultsNoted,
    testing::Values(
        NotedFault{"a division by zero", "0", numeric::FaultKind::DivisionByZero, {Box::A, Box::B, Box::D}, 1},
        NotedFault{
            "a quotient beyond the double range", "1e-308", numeric::FaultKind::Overflow, {Box::A, Box::B, Box::D}, 0}),
    common::NameOf<NotedFault>);

// A box read ahead gives the run what reading its text gives, its fault
// too, raised at the step that reads it; a box whose text is no longer the
// one read ahead is read as it stands. A run may leave its texts on the
// sheet.
TEST(SheetRunReads, GiveWhatReadingTheTextGives) {
    std::array<std::string, 5> texts{"", "2", "1e999", "5", "7"};
    const Recorder::Reads reads(texts);
    texts[4] = "8";  // D changed since
    const auto steps = [&texts](Recorder& recorder) {
        recorder.At(Caption::Line);
        recorder.Step(1);
        const numeric::Traced<double> a = recorder.Read(Box::A, texts[1]);
        const numeric::Traced<double> d = recorder.Read(Box::D, texts[4]);
        recorder.Show(Figure::X, std::to_string(static_cast<int>(a.value * d.value)), a.from | d.from);
        recorder.Step(2);
        recorder.Read(Box::B, texts[2]);
    };
    Recorder::Figures direct{}, ahead{};
    const Outcome read = Recorder::RunSteps(kResults, direct, steps);
    const Outcome readAhead = Recorder::RunSteps(kResults, ahead, {&reads}, steps);
    ASSERT_EQ(readAhead.written.size(), 1u);
    EXPECT_EQ(readAhead.written[0].text, "16");
    EXPECT_EQ(readAhead.written, read.written);
    ASSERT_TRUE(readAhead.fault.has_value());
    EXPECT_EQ(readAhead.fault->kind, numeric::FaultKind::Overflow);
    EXPECT_EQ(readAhead.fault->step, 2);
    EXPECT_EQ(readAhead.fault->boxes, std::vector<Box>{Box::B});
    EXPECT_EQ(readAhead.fault->boxes, read.fault->boxes);
    // A run that leaves its texts on the sheet records no write, and the
    // same figures reached and the same fault.
    Recorder::Figures onSheet{};
    const Outcome unrecorded = Recorder::RunSteps(kResults, onSheet, {&reads, false}, steps);
    EXPECT_TRUE(unrecorded.written.empty());
    EXPECT_EQ(onSheet, ahead);
    EXPECT_EQ(unrecorded.unreached, readAhead.unreached);
    EXPECT_EQ(unrecorded.fault->boxes, readAhead.fault->boxes);

    // Read checked, the fault is a value.
    Recorder::Figures checked{};
    Recorder::RunSteps(kResults, checked, {&reads}, [](Recorder& recorder) {
        const numeric::CheckedTraced<double> b = recorder.CheckedRead(Box::B, "1e999");
        ASSERT_TRUE(b.fault.has_value());
        EXPECT_EQ(b.fault->kind(), numeric::FaultKind::Overflow);
        EXPECT_EQ(b.fault->all(), numeric::Sources::Of(2));
        EXPECT_EQ(recorder.CheckedRead(Box::C, "5").value.value, 5);
    });
}

}  // namespace

// A figure written with the number its text reads back as gives that
// number to a later step of the same run, until it is written again
// without one; a figure an earlier run wrote gives none, whatever its
// text still says.
TEST(SheetRunNumbers, AreTheLastWriteOfThisRunOnly) {
    Recorder::Figures figures{};
    Recorder::RunSteps(kResults, figures, [](Recorder& recorder) {
        EXPECT_FALSE(recorder.ShownNumber(Figure::X).has_value());
        recorder.ShowNumbered(Figure::X, "12", {}, 12.0);
        EXPECT_EQ(recorder.ShownNumber(Figure::X), 12.0);
        recorder.Show(Figure::X, "13,5", {});
        EXPECT_FALSE(recorder.ShownNumber(Figure::X).has_value());
        recorder.ShowNumbered(Figure::X, "14", {}, 14.0);
    });
    EXPECT_EQ(figures[1], "14");
    Recorder::RunSteps(kResults, figures, [](Recorder& recorder) {
        EXPECT_FALSE(recorder.ShownNumber(Figure::X).has_value());
        recorder.Show(Figure::X, "15", {});
    });
}
