// The comparison's ranks: the order of a sort by a row, the base first,
// the better first or the worse, values without a number last, equal ones
// in their order; and the places of the best values, ties all of them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/case_names/case_names.h"
#include "planner/trial/ranking.h"

namespace {

using planner::Better;
using planner::Decimal;

// "-" stands for a value without a number (a fault, a line not reached).
std::vector<std::optional<Decimal>> Values(std::initializer_list<const char*> texts) {
    std::vector<std::optional<Decimal>> values;
    for (const char* text : texts) {
        values.push_back(std::string(text) == "-" ? std::nullopt : planner::ReadDecimal(text, "."));
    }
    return values;
}

struct RankCase {
    const char* what;
    std::vector<std::optional<Decimal>> values;
    Better better;
    std::vector<std::size_t> order, reversed;
    std::vector<std::size_t> best;
};

void PrintTo(const RankCase& c, std::ostream* os) { *os << c.what; }

class Ranks : public testing::TestWithParam<RankCase> {};

TEST_P(Ranks, PutTheBetterFirstTheBaseStayingFirst) {
    const RankCase& c = GetParam();
    EXPECT_EQ(planner::RankedOrder(c.values, c.better, false), c.order);
    EXPECT_EQ(planner::RankedOrder(c.values, c.better, true), c.reversed);
    EXPECT_EQ(planner::BestPlaces(c.values, c.better), c.best);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, Ranks,
    testing::Values(
        RankCase{"a profit, a fault last either way", Values({"5", "3", "9", "-", "7"}), Better::Higher,
                 {0, 2, 4, 1, 3}, {0, 1, 4, 2, 3}, {2}},
        RankCase{"a loan, the lowest first", Values({"5", "3", "9", "-", "7"}), Better::Lower,
                 {0, 1, 4, 2, 3}, {0, 2, 4, 1, 3}, {1}},
        RankCase{"the base stays first though the worst", Values({"1", "5", "6"}), Better::Higher,
                 {0, 2, 1}, {0, 1, 2}, {2}},
        RankCase{"the base among the best", Values({"6", "5", "6"}), Better::Higher, {0, 2, 1}, {0, 1, 2}, {0, 2}},
        RankCase{"equal values keep their order", Values({"0", "7", "7.0", "7"}), Better::Higher,
                 {0, 1, 2, 3}, {0, 1, 2, 3}, {1, 2, 3}},
        RankCase{"exactly, not as doubles", Values({"0", "0.30000000000000001", "0.3"}), Better::Higher,
                 {0, 1, 2}, {0, 2, 1}, {1}},
        RankCase{"no number anywhere", Values({"-", "-"}), Better::Higher, {0, 1}, {0, 1}, {}}),
    common::NameOf<RankCase>);
// clang-format on

TEST(BetterOf, ProfitsHigherLoansAndCostsLowerDecisionsNeither) {
    EXPECT_EQ(planner::BetterOf(planner::Figure::NetProfit), Better::Higher);
    EXPECT_EQ(planner::BetterOf(planner::Figure::RatingEstimate), Better::Higher);
    EXPECT_EQ(planner::BetterOf(planner::Figure::Loans), Better::Lower);
    // More room below the ceiling is better, the loans' opposite.
    EXPECT_EQ(planner::BetterOf(planner::Figure::LoanHeadroom), Better::Higher);
    EXPECT_EQ(planner::BetterOf(planner::Figure::UnitCost), Better::Lower);
    EXPECT_EQ(planner::BetterOf(planner::Figure::ProductionEcho), Better::Neither);
    EXPECT_EQ(planner::BetterOf(planner::Figure::Marketing), Better::Neither);
}

}  // namespace
