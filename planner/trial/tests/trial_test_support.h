// What the tests of the decisions tried side by side share: readable names
// in failure messages, the plans they start from, plans made up at random,
// and the check that an evaluation reads as the report run directly on a
// fresh sheet.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include "planner/sheet/sheet.h"
#include "planner/sheet/tests/readable_names.h"
#include "planner/trial/evaluation.h"

namespace trial_test {

using planner::Box;
using planner::BoxTexts;
using planner::Figure;

inline BoxTexts Boxes(std::initializer_list<const char*> texts) {
    BoxTexts boxes{};
    std::size_t n = 1;
    for (const char* text : texts) boxes[n++] = text;
    return boxes;
}

inline BoxTexts With(BoxTexts boxes, Box box, std::string text) {
    boxes[common::Slot(box)] = std::move(text);
    return boxes;
}

// The worked example of the sheet's tests, with the rating boxes filled:
// every line reached, no fault, the loans within the ceiling.
inline BoxTexts WorkedExample() {
    return Boxes({"3.8181818181818183",
                  "750",
                  "50",
                  "600",
                  "3000",
                  "3000",
                  "2000",
                  "650",
                  "11",
                  "10000",
                  "19",
                  "5000",
                  "20",
                  "100",
                  "2000",
                  "20000",
                  "20000",
                  "5000",
                  "7000",
                  "30000",
                  "4",
                  "100",
                  "91",
                  "100",
                  "1000",
                  "500",
                  "3"});
}

// The worked example as a season starts it: period 3, period zero's
// accumulated profit 1000.
inline BoxTexts SeasonExample() {
    return With(With(WorkedExample(), Box::PeriodNumber, "3"), Box::PeriodZeroProfit, "1000");
}

// The plan the loan ceiling is measured on, production left empty.
inline BoxTexts LoanCeilingPlan() {
    return Boxes({"6",  "1000", "50",   "",      "3000",  "3000", "2000", "650",   "11", "10000", "19",  "5000",
                  "20", "100",  "2000", "14300", "20000", "5000", "7000", "30000", "4",  "100",   "150", "10"});
}

// Plans a player might type, made up from a seed: the worked example with
// about one box in four replaced by a number of another size, a text that
// is no plain number (a comma, a unit, letters, nothing, "&H"), or one
// that makes a step fault (a zero to divide by, a number beyond 32 bits or
// beyond the double range). The same seed gives the same plans.
class RandomPlans {
public:
    explicit RandomPlans(std::uint32_t seed) : rng_(seed) {}

    BoxTexts Next() {
        BoxTexts boxes = WorkedExample();
        for (int n = 1; n <= planner::kBoxCount; ++n) {
            if (Pick(4) == 0) boxes[static_cast<std::size_t>(n)] = Text();
        }
        return boxes;
    }

    std::string Text() {
        static constexpr std::array<const char*, 12> kOdd = {"",    "0",    "-7",    "abc",    "12 шт", " 7 5",
                                                             "1,5", "&H10", "1e999", "-1e999", "3e9",   "2147483648"};
        switch (Pick(4)) {
            case 0: return kOdd[Pick(kOdd.size())];
            case 1: return Written(static_cast<double>(Pick(60'000)) - 5'000);
            case 2: return Written(static_cast<double>(Pick(2'000'000)) / 1'000);
            default: return Written(std::uniform_real_distribution<double>(-1e6, 1e7)(rng_));
        }
    }

    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    std::mt19937& rng() { return rng_; }

private:
    static std::string Written(double x) {
        std::array<char, 32> buffer{};
        const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
        return std::string(buffer.data(), end);
    }

    std::mt19937 rng_;
};

// The two separators the property tests run with, named in the test list.
inline std::string SeparatorName(const testing::TestParamInfo<const char*>& param) {
    return std::string(param.param) == "." ? "Point" : "Comma";
}

inline void ExpectSameFault(const std::optional<planner::SheetFault>& actual,
                            const std::optional<planner::SheetFault>& expected) {
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!expected) return;
    EXPECT_EQ(actual->kind, expected->kind);
    EXPECT_EQ(actual->line, expected->line);
    EXPECT_EQ(actual->step, expected->step);
    EXPECT_EQ(actual->boxes, expected->boxes);
}

inline void ExpectSameFaultWhole(const std::optional<planner::SheetFault>& actual,
                                 const std::optional<planner::SheetFault>& expected) {
    ExpectSameFault(actual, expected);
    if (!actual || !expected) return;
    EXPECT_EQ(actual->divisorBoxes, expected->divisorBoxes);
    EXPECT_EQ(actual->onlyDecided, expected->onlyDecided);
}

// Two evaluations alike in every part.
inline void ExpectSameEvaluation(const planner::Evaluation& actual, const planner::Evaluation& expected) {
    EXPECT_EQ(actual.figures, expected.figures);
    EXPECT_EQ(actual.reached, expected.reached);
    EXPECT_EQ(actual.loanLimitExceeded, expected.loanLimitExceeded);
    ExpectSameFaultWhole(actual.fault, expected.fault);
    EXPECT_EQ(actual.ratingRan, expected.ratingRan);
    EXPECT_EQ(actual.rating, expected.rating);
    ExpectSameFaultWhole(actual.ratingFault, expected.ratingFault);
    EXPECT_EQ(actual.salesBeyondStock, expected.salesBeyondStock);
    EXPECT_EQ(actual.separator, expected.separator);
}

// The evaluation is what --report computes for the boxes: the period
// report on a fresh sheet, then, unless it faulted, the rating estimate.
inline void ExpectReportOf(const planner::Evaluation& evaluation, const BoxTexts& boxes, std::string_view separator) {
    planner::Sheet sheet;
    sheet.boxes = boxes;
    sheet.separator = separator;
    const planner::ReportRun report = planner::RunPeriodReport(sheet);
    for (const Figure figure : planner::kReportFigures) {
        const bool reached =
            std::find(report.unreached.begin(), report.unreached.end(), figure) == report.unreached.end();
        EXPECT_EQ(evaluation.Text(figure), sheet.Shown(figure)) << testing::PrintToString(figure);
        EXPECT_EQ(evaluation.Reached(figure), reached) << testing::PrintToString(figure);
    }
    EXPECT_EQ(evaluation.loanLimitExceeded, report.loanLimitExceeded);
    ExpectSameFault(evaluation.fault, report.fault);
    EXPECT_EQ(evaluation.separator, separator);
    if (report.fault) {
        EXPECT_FALSE(evaluation.ratingRan);
        EXPECT_EQ(evaluation.Text(Figure::RatingEstimate), "");
        EXPECT_FALSE(evaluation.ratingFault.has_value());
        return;
    }
    const planner::RatingRun rating = planner::RunRatingEstimate(sheet);
    EXPECT_TRUE(evaluation.ratingRan);
    EXPECT_EQ(evaluation.Text(Figure::RatingEstimate), sheet.Shown(Figure::RatingEstimate));
    EXPECT_EQ(evaluation.Reached(Figure::RatingEstimate), !rating.fault.has_value());
    ExpectSameFault(evaluation.ratingFault, rating.fault);
}

}  // namespace trial_test
