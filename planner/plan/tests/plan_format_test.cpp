// Plan files read from their bytes and written: what opens, what is
// refused and why, and that every text reads back exactly.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <map>
#include <ostream>
#include <string>

#include "common/case_names/case_names.h"
#include "common/text_test/text_test.h"
#include "planner/plan/plan_file.h"

namespace {

using common::NameOf;
using planner::Box;
using planner::Number;
using planner::PlanBoxes;
using Boxes = std::map<Box, QString>;

// The boxes as a plan; a box not named is empty.
PlanBoxes Plan(const Boxes& boxes) {
    PlanBoxes plan;
    // Number(box) is the number in the key's name, so Box::Price goes to slot 3 and appears in the
    // file as "Text3". Slot 0 belongs to no box and stays empty here; the tests compare whole
    // PlanBoxes values, so a stray text in any slot would show.
    for (const auto& [box, text] : boxes) plan[static_cast<std::size_t>(Number(box))] = text;
    return plan;
}

using common::PlanJson;

// One row serves both kinds of outcome, and reason decides which: when it is empty the bytes must
// open and give exactly these boxes, otherwise they must be refused with that reason and boxes is
// not looked at. A refusal case therefore leaves boxes as {}.
struct PlanCase {
    std::string what;
    QByteArray bytes;
    Boxes boxes;     // of a plan that opens; every other box is empty
    QString reason;  // of a refusal, after "Не удалось открыть план «name»: "; empty for a plan
};

// googletest finds this overload through the type's namespace and uses it when it reports a
// parameter. Without it a failing case would be shown as a dump of the struct's raw bytes, so what
// should tell one case from the others.
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.what; }

class ParsePlanFile : public testing::TestWithParam<PlanCase> {};

// Checks both halves of the result every time: a refused plan must give no boxes along with its
// reason, and an opened plan must give an empty refusal along with its boxes. A reader that filled
// in both, or neither, fails here.
TEST_P(ParsePlanFile, GivesThePlanOrTheReasonItIsRefused) {
    const PlanCase& c = GetParam();
    // The file name has a space and Cyrillic letters, and the refusal must quote it unchanged
    // between the guillemets.
    const planner::PlanFileRead read = planner::ParsePlanFile(c.bytes, QStringLiteral("период 3.zplan"));
    if (!c.reason.isEmpty()) {
        EXPECT_FALSE(read.boxes.has_value());
        // The case gives only the middle of the sentence. The opening, the file name and the
        // closing full stop are added here, so a reason in the table must not end with a full stop
        // of its own.
        EXPECT_EQ(read.refusal, QStringLiteral("Не удалось открыть план «период 3.zplan»: %1.").arg(c.reason));
        return;
    }
    // An ASSERT and not an EXPECT, because the optional is dereferenced below; the test has to
    // stop here when the plan was refused, and it prints the refusal as the explanation.
    ASSERT_TRUE(read.boxes.has_value()) << read.refusal.toStdString();
    EXPECT_EQ(read.refusal, "");
    EXPECT_EQ(*read.boxes, Plan(c.boxes));
}

// A small valid plan padded with line feeds up to kMaxPlanBytes. JSON allows whitespace after the
// closing brace, so the padding changes the size and nothing else, and the plan still opens with
// its one box. The refusal case for one byte more appends a space to the same bytes, which leaves
// the size as the only thing wrong with it.
const QByteArray kExactlyTheLimit = [] {
    QByteArray plan = PlanJson(R"("Text1": "6")");
    return plan + QByteArray(planner::kMaxPlanBytes - plan.size(), '\n');
}();

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Plans, ParsePlanFile,
    testing::Values(
        PlanCase{"three boxes", PlanJson(R"("Text1": "6", "Text2": "750", "Text27": "3")"),
                 {{Box::Firms, "6"}, {Box::Capacity, "750"}, {Box::PeriodNumber, "3"}}, ""},
        PlanCase{"keys in any order on one line",
                 R"({"boxes": {"Text27": "3", "Text2": " 750 ", "Text10": "1,5"}, "version": 1, "format": "zolvent-plan"})",
                 {{Box::Capacity, " 750 "}, {Box::MainLoanLimit, "1,5"}, {Box::PeriodNumber, "3"}}, ""},
        PlanCase{"no box at all", PlanJson(""), {}, ""},
        PlanCase{"every box empty but one", PlanJson(R"("Text1": "", "Text14": "100", "Text27": "")"),
                 {{Box::StoredUnits, "100"}}, ""},
        PlanCase{"escapes in a box", PlanJson(R"("Text3": "\u0035\u0030\t\"\\")"), {{Box::Price, "50\t\"\\"}}, ""},
        PlanCase{"Cyrillic in a box", PlanJson("\"Text4\": \"600 \xD1\x88\xD1\x82.\""), {{Box::Production, "600 шт."}}, ""},
        PlanCase{"a byte order mark before the plan", "\xEF\xBB\xBF" + PlanJson(R"("Text1": "6")"),
                 {{Box::Firms, "6"}}, ""},
        PlanCase{"the version written with a decimal point",
                 R"({"format": "zolvent-plan", "version": 1.0, "boxes": {"Text1": "6"}})", {{Box::Firms, "6"}}, ""},
        PlanCase{"a plan of exactly 16 MiB", kExactlyTheLimit, {{Box::Firms, "6"}}, ""}),
    NameOf<PlanCase>);

// Positions count characters, not bytes, and point one past the last character taken. In the
// unclosed string, 21 characters run up to and including the opening quote and five Cyrillic
// letters follow, so the message says 27; counting bytes would give 32, as each letter takes two.
// On the broken second line the stray 1 is character 13 and the message says 14. A key quoted in a
// refusal is cut to 40 characters and an ellipsis, as the key of 100 letters shows.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ParsePlanFile,
    testing::Values(
        PlanCase{"one byte over 16 MiB", kExactlyTheLimit + ' ', {}, "файл больше 16 МиБ"},
        PlanCase{"an empty file", "", {}, "файл пуст"},
        PlanCase{"blank lines", "\n \r\n\t", {}, "файл пуст"},
        PlanCase{"a byte order mark alone", "\xEF\xBB\xBF", {}, "файл пуст"},
        PlanCase{"not JSON", "Text1 = 6\n", {}, "это не JSON: недопустимое значение (строка 1, символ 2)"},
        PlanCase{"JSON broken on its second line", "{\"format\": \"zolvent-plan\",\n  \"version\" 1}", {},
                 "это не JSON: нет двоеточия после ключа (строка 2, символ 14)"},
        PlanCase{"a string left open after Cyrillic letters", "{\"boxes\": {\"Text1\": \"\xD1\x88\xD0\xB5\xD1\x81\xD1\x82\xD1\x8C",
                 {}, "это не JSON: строка не закрыта (строка 1, символ 27)"},
        PlanCase{"invalid UTF-8", PlanJson("\"Text1\": \"\xff\""), {},
                 "это не JSON: текст не в UTF-8 (строка 1, символ 62)"},
        PlanCase{"an array", R"(["zolvent-plan", 1])", {}, "это файл другого формата, нет \"format\": \"zolvent-plan\""},
        PlanCase{"another format", R"({"format": "calc-sheet", "version": 1, "boxes": {}})", {},
                 "это файл другого формата, нет \"format\": \"zolvent-plan\""},
        PlanCase{"no format", R"({"version": 1, "boxes": {}})", {},
                 "это файл другого формата, нет \"format\": \"zolvent-plan\""},
        PlanCase{"a newer version", R"({"format": "zolvent-plan", "version": 4, "boxes": {}})", {},
                 "план версии 4, а эта программа читает версии 1, 2 и 3"},
        PlanCase{"no version", R"({"format": "zolvent-plan", "boxes": {}})", {}, "нет номера версии \"version\": 1"},
        PlanCase{"a version as text", R"({"format": "zolvent-plan", "version": "1", "boxes": {}})", {},
                 "нет номера версии \"version\": 1"},
        // A version that is a number but not one this build reads is named.
        PlanCase{"a version between releases", R"({"format": "zolvent-plan", "version": 1.5, "boxes": {}})", {},
                 "план версии 1.5, а эта программа читает версии 1, 2 и 3"},
        PlanCase{"an older version than any", R"({"format": "zolvent-plan", "version": 0, "boxes": {}})", {},
                 "план версии 0, а эта программа читает версии 1, 2 и 3"},
        PlanCase{"an unknown key beside the boxes",
                 R"({"format": "zolvent-plan", "version": 1, "boxes": {}, "name": "x"})", {},
                 "неизвестный ключ \"name\""},
        PlanCase{"no boxes", R"({"format": "zolvent-plan", "version": 1})", {}, "нет ключа \"boxes\""},
        PlanCase{"boxes as a list", R"({"format": "zolvent-plan", "version": 1, "boxes": ["6"]})", {},
                 "\"boxes\" не объект JSON"},
        PlanCase{"a box beyond the 27", PlanJson(R"("Text1": "6", "Text28": "1")"), {},
                 "неизвестный ключ \"Text28\" в \"boxes\""},
        PlanCase{"a box numbered 0", PlanJson(R"("Text0": "6")"), {}, "неизвестный ключ \"Text0\" в \"boxes\""},
        PlanCase{"a box name in other letters", PlanJson(R"("text1": "6")"), {},
                 "неизвестный ключ \"text1\" в \"boxes\""},
        PlanCase{"a box numbered with a leading zero", PlanJson(R"("Text01": "6")"), {},
                 "неизвестный ключ \"Text01\" в \"boxes\""},
        PlanCase{"a long unknown key", PlanJson("\"" + QByteArray(100, 'k') + "\": \"\""), {},
                 "неизвестный ключ \"" + QString(40, QLatin1Char('k')) + QChar(0x2026) + "\" в \"boxes\""},
        PlanCase{"a number in a box", PlanJson(R"("Text2": 750)"), {}, "значение \"Text2\" не строка"},
        PlanCase{"null in a box", PlanJson(R"("Text27": null)"), {}, "значение \"Text27\" не строка"},
        PlanCase{"a list in a box", PlanJson(R"("Text5": ["3000"])"), {}, "значение \"Text5\" не строка"}),
    NameOf<PlanCase>);
// clang-format on

// ---------------------------------------------------------------------------
// Writing a plan and reading it back.

struct RoundTripCase {
    // The label goes through NameOf into the name of the test, so two cases of one suite need
    // labels that still differ there; googletest does not accept duplicate parameter names.
    std::string what;
    QString text;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.what; }

class PlanRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PlanRoundTrip, ReadsBackEveryTextExactly) {
    // The text in the first box, the last and one between, beside plain ones.
    Boxes boxes;
    // Each box gets its own number as text, so a box written under a neighbour's key or skipped
    // would read back as a different plan. With one text in every box such a mix-up would not be
    // noticed.
    for (int n = 1; n <= planner::kBoxCount; ++n) boxes[static_cast<Box>(n)] = QString::number(n);
    // These are boxes 1, 14 and 27. The last one matters by itself because it is the one written
    // without a comma after it, and the plain numbers around them show that an odd text does not
    // spill into its neighbours.
    for (const Box box : {Box::Firms, Box::StoredUnits, Box::PeriodNumber}) boxes[box] = GetParam().text;
    const PlanBoxes plan = Plan(boxes);

    const QByteArray json = planner::FormatPlanFile(plan);
    const planner::PlanFileRead read = planner::ParsePlanFile(json, QStringLiteral("plan.zplan"));
    // A text that breaks the JSON shows up here as a refusal, while one that is merely altered on
    // the way gets through and is caught by the comparison below.
    ASSERT_TRUE(read.boxes.has_value()) << read.refusal.toStdString();
    EXPECT_EQ(*read.boxes, plan);
    // The reader accepts a file that starts with a byte order mark, so reading back would not
    // reveal that one had been written. The bytes themselves have to be checked.
    EXPECT_FALSE(json.startsWith("\xEF\xBB\xBF"));
}

// Takes whole code points, since a QChar holds a single UTF-16 unit. U+1F600 becomes the surrogate
// pair D83D DE00, so the string's size is 2 for that one character. The length is passed along, so
// the text needs no terminator.
QString Ucs4(std::initializer_list<char32_t> characters) {
    const std::u32string text(characters);
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// Holds the 32 characters from U+0000 to U+001F, then DEL and two of the C1 controls, 35 in all.
// U+0000 comes first, so code that treats the text as a zero-terminated string would lose
// everything.
const QString kControlCharacters = [] {
    QString text;
    for (char16_t c = 0; c < 0x20; ++c) text += QChar(c);
    return text + QChar(0x7F) + QChar(0x85) + QChar(0x9F);
}();

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, PlanRoundTrip,
    testing::Values(
        RoundTripCase{"an empty text", ""},
        RoundTripCase{"spaces around a number", "  750  "},
        RoundTripCase{"a byte order mark at the start", Ucs4({0xFEFF, '1', '2'})},
        RoundTripCase{"two byte order marks at the start", Ucs4({0xFEFF, 0xFEFF, '1', '2'})},
        RoundTripCase{"a byte order mark alone", Ucs4({0xFEFF})},
        RoundTripCase{"a byte order mark inside", Ucs4({'1', 0xFEFF, '2'})},
        RoundTripCase{"control characters", kControlCharacters},
        RoundTripCase{"quotes slashes and backslashes", "\"\\/\\u0041\""},
        RoundTripCase{"non-BMP characters", Ucs4({0x10000, 0x1F600, '6', 0x10FFFF})},
        RoundTripCase{"line and paragraph separators", Ucs4({0x2028, '1', 0x2029})},
        RoundTripCase{"noncharacters", Ucs4({0xFFFE, 0xFFFF, 0xFDD0})},
        RoundTripCase{"combining marks and Cyrillic", Ucs4({0x0448, 0x0301, 0x0442, '.'})},
        RoundTripCase{"a long text", QString(20000, QChar(0x0416))}),
    NameOf<RoundTripCase>);
// clang-format on

// How a text is written into the JSON, at the edges of each way: a
// control character below U+0020 as an escape, since JSON holds none raw;
// the characters that UTF-8 cannot hold or Qt's reader would drop as
// escapes; DEL, the C1 controls and what else a terminal acts on as
// escapes, so that a plan printed to a terminal is shown, not obeyed; the
// rest as UTF-8 of one, two, three or four bytes.
struct WrittenCase {
    std::string what;
    QString text;
    QByteArray json;  // between the quotes
};

void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.what; }

class WrittenText : public testing::TestWithParam<WrittenCase> {};

// Looks at the written bytes, because reading back cannot tell an escape from a raw character:
// both give the same text. A change of the escaping rules would pass PlanRoundTrip and fail here.
TEST_P(WrittenText, IsEscapedWhereJsonHoldsItNotRaw) {
    PlanBoxes plan;
    plan[1] = GetParam().text;
    const QByteArray json = planner::FormatPlanFile(plan);
    // The key in front and the quote, comma and line feed behind pin the whole value, so an extra
    // or missing character on either side fails. The comma is there because Text1 is followed by
    // other boxes even when they are empty.
    const QByteArray expected = "\"Text1\": \"" + GetParam().json + "\",\n";
    EXPECT_TRUE(json.contains(expected)) << json.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, WrittenText,
    testing::Values(
        WrittenCase{"the first control character", QString(QChar(0x00)), "\\u0000"},
        WrittenCase{"the last control character", QString(QChar(0x1F)), "\\u001f"},
        WrittenCase{"a tab", QStringLiteral("\t"), "\\t"},
        WrittenCase{"a space", QStringLiteral(" "), " "},
        WrittenCase{"quotes and backslashes", QStringLiteral("\"\\"), "\\\"\\\\"},
        WrittenCase{"the last character of one byte before DEL", QString(QChar(0x7E)), "~"},
        WrittenCase{"DEL", QString(QChar(0x7F)), "\\u007f"},
        WrittenCase{"the first C1 control", QString(QChar(0x80)), "\\u0080"},
        WrittenCase{"the C1 control that starts a terminal's command", QString(QChar(0x9B)), "\\u009b"},
        WrittenCase{"the first character of two bytes after the C1 controls", QString(QChar(0xA0)), "\xC2\xA0"},
        WrittenCase{"a line separator", QString(QChar(0x2028)), "\\u2028"},
        WrittenCase{"a right-to-left override", QString(QChar(0x202E)), "\\u202e"},
        WrittenCase{"the last character of two bytes", QString(QChar(0x7FF)), "\xDF\xBF"},
        WrittenCase{"the first character of three bytes", QString(QChar(0x800)), "\xE0\xA0\x80"},
        WrittenCase{"a byte order mark", QString(QChar(0xFEFF)), "\\ufeff"},
        WrittenCase{"a lone high surrogate", QString(QChar(0xD800)), "\\ud800"},
        WrittenCase{"a lone low surrogate", QString(QChar(0xDFFF)), "\\udfff"},
        WrittenCase{"a character of four bytes", Ucs4({0x1F600}), "\xF0\x9F\x98\x80"}),
    NameOf<WrittenCase>);
// clang-format on

TEST(FormatPlanFile, IsIndentedWithTheBoxesInNumberOrder) {
    // Compares the whole file, so indentation, key order, line ends and the final line feed are
    // all fixed by this test. Any change of the layout, however harmless to the reader, has to be
    // made here too.
    Boxes boxes;
    for (int n = 1; n <= planner::kBoxCount; ++n) boxes[static_cast<Box>(n)] = QString::number(n);
    // A tab and quotes in the middle of the file show that escaping leaves the layout around the
    // value as it was.
    boxes[Box::Price] = QStringLiteral("5\t\"0\"");
    QByteArray expected = "{\n    \"format\": \"zolvent-plan\",\n    \"version\": 1,\n    \"boxes\": {\n";
    for (int n = 1; n <= planner::kBoxCount; ++n) {
        // The raw literal is the text as it stands in the file, already escaped: a backslash and a
        // t for the tab, and a backslash before each quote. The other boxes hold digits, which are
        // written as they are.
        const QByteArray text = n == Number(Box::Price) ? R"(5\t\"0\")" : QByteArray::number(n);
        // JSON allows no comma after the last member, so box 27 ends with a line feed alone.
        // Counting up also fixes the order: Text2 follows Text1, where sorting the keys as strings
        // would put Text10 there.
        expected +=
            "        \"Text" + QByteArray::number(n) + "\": \"" + text + "\"" + (n < planner::kBoxCount ? ",\n" : "\n");
    }
    expected += "    }\n}\n";
    EXPECT_EQ(planner::FormatPlanFile(Plan(boxes)), expected);
}

}  // namespace
