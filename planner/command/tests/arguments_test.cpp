// The values of the planner's options as typed: a sweep's row, its box
// named by key or caption, its numbers in either separator, and what is
// wrong with it in words.
#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <string>

#include "common/case_names/case_names.h"
#include "common/text_test/text_test.h"
#include "planner/command/arguments.h"
#include "planner/text/trial_text.h"

namespace planner {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of SweepRequest; there it also serves the optional that holds a request. The spacing is not
// printed: two requests that differ in it alone look the same in a failure message.
inline void PrintTo(const SweepRequest& request, std::ostream* os) {
    *os << "Text" << Number(request.box) << '=' << request.first << ':' << request.last << ':' << request.step;
}
}  // namespace planner

namespace {

using planner::Box;
using planner::SweepProblem;
using planner::SweepRequest;

// The third number of a typed row is a step, so each request expected below has this spacing.
constexpr auto kStep = planner::SweepSpacing::Step;

// A row and what the parser must make of it: either a request with an empty error, or no request
// and the error's words.
struct ArgumentCase {
    std::string what;
    QString argument;
    // The decimal separator handed to the parser. A point is read under either separator, a comma
    // only where it is the separator: "0.5" passes with ",", while "0,5" fails with ".".
    const char* separator;
    // Empty for a row that must be refused; only then is the error below looked at.
    std::optional<SweepRequest> request;
    QString error;  // after "--sweep «ARGUMENT»: "
};

// Without this GoogleTest would show a failing case as a dump of its bytes.
void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.what; }

// Shares its name with planner::SweepArgument, the parser's result, which is why the tests write
// that one qualified.
class SweepArgument : public testing::TestWithParam<ArgumentCase> {};

TEST_P(SweepArgument, NamesTheBoxAndTheValuesOrWhatIsWrong) {
    const ArgumentCase& c = GetParam();
    const planner::SweepArgument parsed = planner::ParseSweepArgument(c.argument, c.separator);
    // Compared as optionals, so a row wrongly accepted or wrongly refused fails here just as wrong
    // numbers do.
    EXPECT_EQ(parsed.request, c.request);
    if (c.request) {
        EXPECT_EQ(parsed.error, "");
        // The request made good is the one the rows are computed from.
        const planner::SweepPlan plan = planner::PlanSweep(*c.request).plan;
        // The parser returns a plan beside the request, and a caller may run it without planning
        // again, so it must agree with what PlanSweep makes of the expected request. For
        // Text4=0:1000:25 that is 41 values, both ends counted.
        EXPECT_EQ(parsed.plan.box, plan.box);
        EXPECT_EQ(parsed.plan.count, plan.count);
        EXPECT_EQ(parsed.plan.last, plan.last);
    } else {
        // Both texts go into one call of arg, which fills the places in a single pass. With two
        // chained calls a place mark inside the typed argument would be filled as well.
        EXPECT_EQ(parsed.error, QStringLiteral("--sweep «%1»: %2").arg(c.argument, c.error));
    }
}

// The place takes whatever stood before the equals sign, exactly as typed: "Цена " keeps its space
// in the message.
const QString kNoBox = QStringLiteral(
    "нет поля «%1»: поле — ключ плана от Text1 до Text27 или подпись поля, как в окне, например «Производство»");
// Takes the wording from the planner's own text, so these cases fix which problem is found and not
// how it is phrased.
QString Problem(SweepProblem problem) { return planner::SweepProblemText(problem); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, SweepArgument,
    testing::Values(
        ArgumentCase{"a box by its key", "Text4=0:1000:25", ".", SweepRequest{Box::Production, 0, 1000, kStep, 25}, ""},
        ArgumentCase{"the key of box two is the capacity", "Text2=500:1000:250", ".",
                     SweepRequest{Box::Capacity, 500, 1000, kStep, 250}, ""},
        ArgumentCase{"a key of two digits", "Text12=0:10:5", ".", SweepRequest{Box::ExtraLoanLimit, 0, 10, kStep, 5}, ""},
        ArgumentCase{"the last box by its key", "Text27=1:3:1", ".", SweepRequest{Box::PeriodNumber, 1, 3, kStep, 1}, ""},
        ArgumentCase{"the caption of box two", "Мощность=500:1000:250", ".",
                     SweepRequest{Box::Capacity, 500, 1000, kStep, 250}, ""},
        ArgumentCase{"a caption with a point and a comma of its own", "Банк. ст. (осн), %=5:15:5", ",",
                     SweepRequest{Box::MainRate, 5, 15, kStep, 5}, ""},
        ArgumentCase{"decimal commas where the separator is a comma", "Цена=0,5:2,5:0,5", ",",
                     SweepRequest{Box::Price, 0.5, 2.5, kStep, 0.5}, ""},
        ArgumentCase{"decimal points where the separator is a comma", "Цена=0.5:2.5:0.5", ",",
                     SweepRequest{Box::Price, 0.5, 2.5, kStep, 0.5}, ""},
        ArgumentCase{"a negative step", "Text4=1000:0:-250", ".", SweepRequest{Box::Production, 1000, 0, kStep, -250}, ""},
        ArgumentCase{"negative values and a fractional step", "Штраф за увольнение=-1.5:1.5:0.75", ".",
                     SweepRequest{Box::DismissalPenalty, -1.5, 1.5, kStep, 0.75}, ""},
        ArgumentCase{"exponents and spaces around the numbers", "Text10= 1e3 :2E3: 5e+2", ".",
                     SweepRequest{Box::MainLoanLimit, 1000, 2000, kStep, 500}, ""},
        ArgumentCase{"the most values", "Text4=0:9999:1", ".", SweepRequest{Box::Production, 0, 9999, kStep, 1}, ""},

        ArgumentCase{"no equals sign", "Text4", ".", std::nullopt,
                     "нет «=»: нужен ряд ПОЛЕ=ОТ:ДО:ШАГ, например Text4=0:1000:25"},
        ArgumentCase{"a key beyond the boxes", "Text28=0:1:1", ".", std::nullopt, kNoBox.arg("Text28")},
        ArgumentCase{"a key of no box", "Text0=0:1:1", ".", std::nullopt, kNoBox.arg("Text0")},
        ArgumentCase{"a key with a leading zero", "Text04=0:1:1", ".", std::nullopt, kNoBox.arg("Text04")},
        ArgumentCase{"a caption in other letters", "производство=0:1:1", ".", std::nullopt,
                     kNoBox.arg("производство")},
        ArgumentCase{"a caption with a space after it", "Цена =0:1:1", ".", std::nullopt, kNoBox.arg("Цена ")},
        ArgumentCase{"the caption of a report line", "Выручка=0:1:1", ".", std::nullopt, kNoBox.arg("Выручка")},
        ArgumentCase{"two numbers", "Text4=0:1000", ".", std::nullopt,
                     "после «=» нужны три числа ОТ:ДО:ШАГ через «:», а не «0:1000»"},
        ArgumentCase{"four numbers", "Text4=0:1000:25:5", ".", std::nullopt,
                     "после «=» нужны три числа ОТ:ДО:ШАГ через «:», а не «0:1000:25:5»"},
        ArgumentCase{"a decimal comma where the separator is a point", "Text4=0,5:1:0.5", ".", std::nullopt,
                     "ОТ «0,5» — не число"},
        ArgumentCase{"a last value that is no number", "Text4=0:abc:1", ".", std::nullopt, "ДО «abc» — не число"},
        ArgumentCase{"an empty step", "Text4=0:1000:", ".", std::nullopt, "ШАГ «» — не число"},
        ArgumentCase{"a number beyond the double range", "Text4=0:1e999:1", ".", std::nullopt,
                     "ДО «1e999» — не число"},
        ArgumentCase{"a step of zero", "Text4=0:1000:0", ".", std::nullopt, Problem(SweepProblem::ZeroStep)},
        ArgumentCase{"a step away from the last value", "Text4=0:1000:-25", ".", std::nullopt,
                     Problem(SweepProblem::StepAwayFromLast)},
        ArgumentCase{"a span beyond the double range", "Text4=-1e308:1e308:1e305", ".", std::nullopt,
                     Problem(SweepProblem::NotFinite)},
        ArgumentCase{"a step lost beside the values", "Text4=1e16:1.0000000000000002e16:1", ".", std::nullopt,
                     Problem(SweepProblem::StepTooFine)},
        ArgumentCase{"one value too many", "Text4=0:10000:1", ".", std::nullopt, Problem(SweepProblem::TooManyValues)}),
    common::NameOf<ArgumentCase>);
// clang-format on

TEST(SweepArgument, ShowsTheControlCharactersOfWhatWasTyped) {
    // The hex escape ends at the bracket, which is no hex digit, so the row holds the escape
    // character followed by "[2J", a sequence that clears a terminal.
    const planner::SweepArgument parsed = planner::ParseSweepArgument("Text4=0:1\x1b[2J:1", ".");
    EXPECT_EQ(parsed.error, "--sweep «Text4=0:1\\u001B[2J:1»: ДО «1\\u001B[2J» — не число");
}

}  // namespace
