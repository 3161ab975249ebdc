// Plans that say one thing and keep it: a key twice in one object is
// refused, naming the key and where; a text the plan keeps as UTF-8 is
// refused where it holds a lone surrogate, which UTF-8 cannot; the limits
// agree, so that every plan that opens can be saved; and every plan that
// opens saves back to the very texts its file holds.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringDecoder>

#include <charconv>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/case_names/case_names.h"
#include "common/text_test/text_test.h"
#include "planner/plan/plan_file.h"
#include "planner/trial/trial_tables.h"

namespace {

using common::NameOf;
using planner::PlanBoxes;

QString Refusal(const QString& reason) { return QStringLiteral("Не удалось открыть план «p.zplan»: %1.").arg(reason); }

// A text kept as UTF-8, a U+FEFF at its start included.
QString Text(const std::string& utf8) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8));
}

planner::PlanFileRead Parse(const QByteArray& bytes) {
    return planner::ParsePlanFile(bytes, QStringLiteral("p.zplan"));
}

// ---------------------------------------------------------------------------
// Keys twice.

struct DuplicateCase {
    std::string what;
    QByteArray json;    // on one line
    QByteArray second;  // what the second time starts with, the last such text of the line
    QString reason;     // before " (второй раз: строка 1, символ N)"
};

void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.what; }

class DuplicateKeys : public testing::TestWithParam<DuplicateCase> {};

// QJsonDocument keeps the last of two keys without a word: "variants"
// twice opened with the second list only, and the next save dropped the
// first; "version" twice was read as the later. Every such plan is
// refused, and the message names the key, the objects it stands in and
// where its second time is.
TEST_P(DuplicateKeys, AreRefusedNamingTheKeyAndWhere) {
    const DuplicateCase& c = GetParam();
    const planner::PlanFileRead read = Parse(c.json);
    EXPECT_FALSE(read.boxes.has_value());
    const qsizetype column = c.json.lastIndexOf(c.second) + 1;  // ASCII: a byte a character
    EXPECT_EQ(read.refusal, Refusal(QStringLiteral("%1 (второй раз: строка 1, символ %2)").arg(c.reason).arg(column)));
}

const QByteArray kHead = R"({"format": "zolvent-plan", "version": 2, "boxes": {"Text1": "6"}, )";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateKeys,
    testing::Values(
        DuplicateCase{"variants twice", kHead + R"("variants": [{"name": "a", "boxes": {}}], "variants": []})",
                      R"("variants")", R"(ключ "variants" дважды)"},
        DuplicateCase{"the version twice", R"({"format": "zolvent-plan", "version": 1, "boxes": {}, "version": 2})",
                      R"("version")", R"(ключ "version" дважды)"},
        DuplicateCase{"a box twice, of equal texts", R"({"format": "zolvent-plan", "version": 1, "boxes": {"Text1": "6", "Text1": "6"}})",
                      R"("Text1")", R"(ключ "Text1" дважды в "boxes")"},
        DuplicateCase{"a key written once with an escape",
                      kHead + R"("variants": [], "variant\u0073": []})", R"("variant\u0073")", R"(ключ "variants" дважды)"},
        DuplicateCase{"a box of the third variant twice",
                      kHead + R"("variants": [{"name": "a", "boxes": {}}, {"name": "b", "boxes": {"Text1": "x"}}, )"
                              R"({"name": "c", "boxes": {"Text2": "1", "Text3": "2", "Text2": "3"}}]})",
                      R"("Text2")", R"(ключ "Text2" дважды в "variants" → 3 → "boxes")"},
        DuplicateCase{"the bound of the sweep's condition twice",
                      kHead + R"("sweep": {"box": "Text4", "first": 0, "last": 100, "step": 25, )"
                              R"("condition": {"kind": "atLeast", "figure": "Label49", "bound": 1, "bound": 2}}})",
                      R"("bound")", R"(ключ "bound" дважды в "sweep" → "condition")"},
        DuplicateCase{"a figure of the second period's report twice, past arrays of numbers and strings",
                      R"({"format": "zolvent-plan", "version": 3, "boxes": {}, "periods": [)"
                      R"({"boxes": {}, "fromActual": ["Text13", "Text14"]}, )"
                      R"({"boxes": {}, "report": {"Label49": "1", "Label9": "2", "Label49": "3"}}]})",
                      R"("Label49")", R"(ключ "Label49" дважды в "periods" → 2 → "report")"}),
    NameOf<DuplicateCase>);
// clang-format on

// The same key in different objects, and a value that is the text of a
// key, are no key twice.
TEST(DuplicateKeys, OfDifferentObjectsAndValuesLikeKeysAreNone) {
    const planner::PlanFileRead read =
        Parse(kHead + R"("variants": [{"name": "boxes", "boxes": {"Text1": "Text1"}}, )"
                      R"({"name": "name", "boxes": {"Text1": "variants"}}], "sweep": {"box": "Text1", )"
                      R"("first": 0, "last": 2, "step": 1, "variant": 1}})");
    ASSERT_TRUE(read.boxes.has_value()) << read.refusal.toStdString();
    ASSERT_EQ(read.trials.variants.size(), 2u);
    EXPECT_EQ(read.trials.variants[1].name, "name");
    EXPECT_EQ(read.trials.variants[1].boxes[1], "variants");
}

// ---------------------------------------------------------------------------
// Lone surrogates.

struct SurrogateCase {
    std::string what;
    QByteArray rest;  // the keys after "boxes", or the plan's own boxes' texts
    QString reason;   // empty: the plan opens and keeps the text exactly
};

void PrintTo(const SurrogateCase& c, std::ostream* os) { *os << c.what; }

class LoneSurrogates : public testing::TestWithParam<SurrogateCase> {};

// A variant's name "\ud800x" was saved back as "?x": a variant keeps its
// texts as UTF-8, which holds no lone surrogate. Such a plan is refused on
// opening, naming the key; the plan's own boxes, kept as Unicode text,
// keep one exactly, and a surrogate pair is a character like any other.
TEST_P(LoneSurrogates, AreRefusedWhereThePlanKeepsUtf8AndKeptExactlyElsewhere) {
    const SurrogateCase& c = GetParam();
    const QByteArray json = R"({"format": "zolvent-plan", "version": 3, )" + c.rest + "}";
    const planner::PlanFileRead read = Parse(json);
    if (!c.reason.isEmpty()) {
        EXPECT_FALSE(read.boxes.has_value());
        EXPECT_EQ(read.refusal, Refusal(c.reason));
        return;
    }
    ASSERT_TRUE(read.boxes.has_value()) << read.refusal.toStdString();
    const QJsonObject plan = QJsonDocument::fromJson(json).object();
    EXPECT_EQ((*read.boxes)[1], plan.value("boxes").toObject().value("Text1").toString());
    for (qsizetype i = 0; i < plan.value("variants").toArray().size(); ++i) {
        const QJsonObject variant = plan.value("variants").toArray().at(i).toObject();
        EXPECT_EQ(Text(read.trials.variants[static_cast<std::size_t>(i)].name), variant.value("name").toString());
    }
    const planner::PlanFileRead again = Parse(planner::FormatPlanFile(*read.boxes, read.trials, read.season));
    ASSERT_TRUE(again.boxes.has_value()) << again.refusal.toStdString();
    EXPECT_EQ(*again.boxes, *read.boxes);
    EXPECT_EQ(again.trials, read.trials);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, LoneSurrogates,
    testing::Values(
        SurrogateCase{"a high surrogate in a variant's name",
                      R"("boxes": {}, "variants": [{"name": "\ud800x", "boxes": {}}])",
                      R"("name" варианта 1 держит одиночный суррогат \uD800, которого нет в UTF-8)"},
        SurrogateCase{"a low surrogate ending a variant's name",
                      R"("boxes": {}, "variants": [{"name": "a", "boxes": {}}, {"name": "x\udfff", "boxes": {}}])",
                      R"("name" варианта 2 держит одиночный суррогат \uDFFF, которого нет в UTF-8)"},
        SurrogateCase{"a pair the wrong way round",
                      R"("boxes": {}, "variants": [{"name": "\ude00\ud83d", "boxes": {}}])",
                      R"("name" варианта 1 держит одиночный суррогат \uDE00, которого нет в UTF-8)"},
        SurrogateCase{"a variant's box",
                      R"("boxes": {}, "variants": [{"name": "a", "boxes": {"Text1": "6", "Text3": "5\udbff"}}])",
                      R"("Text3" варианта 1 держит одиночный суррогат \uDBFF, которого нет в UTF-8)"},
        SurrogateCase{"a closed period's box", R"("boxes": {}, "periods": [{"boxes": {"Text27": "\udc80"}}])",
                      R"("Text27" периода 1 держит одиночный суррогат \uDC80, которого нет в UTF-8)"},
        SurrogateCase{"a closed period's report",
                      R"("boxes": {}, "periods": [{"boxes": {}, "report": {"Label49": "7\ud800"}}])",
                      R"("Label49" в "report" периода 1 держит одиночный суррогат \uD800, которого нет в UTF-8)"},
        SurrogateCase{"a surrogate pair in a variant's name",
                      R"("boxes": {}, "variants": [{"name": "\ud83d\ude00", "boxes": {}}])", ""},
        SurrogateCase{"a lone surrogate in the plan's own box", R"("boxes": {"Text1": "6\ud800"})", ""}),
    NameOf<SurrogateCase>);
// clang-format on

// U+FEFF at the start of a text is a character like any other: Qt's JSON
// reader dropped it there as raw UTF-8, taking it for a byte order mark,
// and a variant's name that began with it (as UTF-8, turned back into text)
// lost it too, so that such a plan opened changed and could not be saved.
TEST(ByteOrderMarks, ThatBeginATextAreKeptRawOrEscaped) {
    const QByteArray json =
        "{\"format\": \"zolvent-plan\", \"version\": 2, \"boxes\": {\"Text1\": \"\xEF\xBB\xBF"
        "6\"}, "
        "\"variants\": [{\"name\": \"\xEF\xBB\xBF\", \"boxes\": {\"Text2\": \"\\ufeff\xEF\xBB\xBF"
        "7\"}}]}";
    const planner::PlanFileRead read = Parse(json);
    ASSERT_TRUE(read.boxes.has_value()) << read.refusal.toStdString();
    const QChar mark(0xFEFF);
    EXPECT_EQ((*read.boxes)[1], QString(mark) + "6");
    ASSERT_EQ(read.trials.variants.size(), 1u);
    EXPECT_EQ(Text(read.trials.variants[0].name), QString(mark));
    EXPECT_EQ(Text(read.trials.variants[0].boxes[2]), QString(mark) + mark + "7");
    const planner::PlanToWrite written = planner::WrittenPlan(*read.boxes, read.trials);
    ASSERT_EQ(written.refusal, "");
    EXPECT_EQ(Parse(written.bytes).trials, read.trials);
    // A key that begins with one is another key, not a second "Text1".
    EXPECT_EQ(Parse(common::PlanJson("\"Text1\": \"6\", \"\xEF\xBB\xBFText1\": \"7\"")).refusal,
              Refusal(QStringLiteral("неизвестный ключ \"\uFEFFText1\" в \"boxes\"")));
}

// ---------------------------------------------------------------------------
// The limits.

// A plan whose written form would be over the limit opens no more, and
// says why: Ctrl+S refused a plan that had opened. Each size at its edge:
// the written form of exactly the limit opens, one byte more does not,
// even from a smaller file (DEL is written as an escape of six bytes);
// many variants are refused by the least they would take.
TEST(PlanLimits, APlanOpensOnlyWhereItsWrittenFormFitsTheLimit) {
    const qsizetype limit = planner::kMaxPlanBytes;
    const qsizetype frame = planner::FormatPlanFile(PlanBoxes{}).size();
    PlanBoxes exact;
    exact[5] = QString(limit - frame, QLatin1Char('x'));
    const QByteArray exactFile = planner::FormatPlanFile(exact);
    ASSERT_EQ(exactFile.size(), limit);
    const planner::PlanFileRead opened = Parse(exactFile);
    ASSERT_TRUE(opened.boxes.has_value()) << opened.refusal.toStdString();
    EXPECT_EQ(planner::WrittenPlan(*opened.boxes).refusal, "");

    const QByteArray over = common::PlanJson("\"Text5\": \"" + QByteArray(limit - frame - 5, 'x') + "\x7f\"");
    ASSERT_LT(over.size(), limit);
    EXPECT_EQ(Parse(over).refusal,
              Refusal(QStringLiteral("такой план не сохранить: записанный заново, он занял бы %1 байт, а план "
                                     "бывает не больше 16777216 байт (16 МиБ)")
                          .arg(limit + 1)));

    QByteArray many = R"({"format": "zolvent-plan", "version": 2, "boxes": {}, "variants": [)";
    for (int i = 0; i < 20000; ++i) many += i == 0 ? R"({"name":"","boxes":{}})" : R"(,{"name":"","boxes":{}})";
    many += "]}";
    const planner::PlanFileRead manyRead = Parse(many);
    EXPECT_FALSE(manyRead.boxes.has_value());
    EXPECT_TRUE(manyRead.refusal.contains(QStringLiteral("он занял бы не меньше "))) << manyRead.refusal.toStdString();
    EXPECT_TRUE(manyRead.refusal.endsWith(QStringLiteral("а план бывает не больше 16777216 байт (16 МиБ).")));
}

// A plan as large as players keep: 1,700 variants of every box, written
// compactly in 867 KB by another tool, and a season of 50 periods with
// their reports and facts beside 2,000 variants: both open, save and read
// back the same.
TEST(PlanLimits, LargePlansOfPlayersOpenAndSave) {
    const auto box = [](int variant, int n) { return QStringLiteral("%1.%2").arg(variant * 31 + n).arg(n % 7); };
    QJsonArray variants;
    for (int v = 0; v < 1700; ++v) {
        QJsonObject boxes;
        for (int n = 1; n <= planner::kBoxCount; ++n) boxes.insert(QStringLiteral("Text%1").arg(n), box(v, n));
        variants.append(QJsonObject{{"name", QStringLiteral("Вариант %1").arg(v + 1)}, {"boxes", boxes}});
    }
    const QByteArray compact =
        QJsonDocument(
            QJsonObject{{"format", "zolvent-plan"}, {"version", 2}, {"boxes", QJsonObject{}}, {"variants", variants}})
            .toJson(QJsonDocument::Compact);
    ASSERT_LT(compact.size(), 1024 * 1024);
    const planner::PlanFileRead read = Parse(compact);
    ASSERT_TRUE(read.boxes.has_value()) << read.refusal.toStdString();
    const planner::PlanToWrite written = planner::WrittenPlan(*read.boxes, read.trials);
    EXPECT_EQ(written.refusal, "");
    EXPECT_GT(written.bytes.size(), 1024 * 1024);  // over the former limit of 1 MiB

    planner::Season season;
    for (int p = 0; p < 50; ++p) {
        planner::ClosedPeriod period;
        for (int n = 1; n <= planner::kBoxCount; ++n)
            period.boxes[static_cast<std::size_t>(n)] = box(p, n).toStdString();
        for (const planner::Figure figure : planner::SweepFigures())
            period.report[common::Slot(figure)] = "-1234567.89";
        period.actual[common::Slot(planner::Figure::NetProfit)] = "15032.79";
        season.periods.push_back(period);
    }
    planner::PlanTrials trials = read.trials;
    trials.variants.resize(2000, trials.variants.back());
    const planner::PlanToWrite seasonWritten = planner::WrittenPlan(*read.boxes, trials, season);
    ASSERT_EQ(seasonWritten.refusal, "");
    const planner::PlanFileRead seasonRead = Parse(seasonWritten.bytes);
    ASSERT_TRUE(seasonRead.boxes.has_value()) << seasonRead.refusal.toStdString();
    EXPECT_EQ(seasonRead.season, season);
    EXPECT_EQ(seasonRead.trials, trials);
}

// ---------------------------------------------------------------------------
// Every plan that opens saves back to the same texts.

// A text of code units drawn from the edges: ASCII, controls, DEL and C1,
// Cyrillic, the byte order mark, both halves of surrogate pairs in and out
// of order, written as JSON escapes or raw UTF-8 where UTF-8 has them.
QByteArray AnyJsonText(std::mt19937& rng, QString& text) {
    static const char16_t kUnits[] = {u'6', u'.',  u',',   u' ',   u'"',   u'\\',  0x01,   0x1B,   0x7F,
                                      0x9B, 0x416, 0x2028, 0x202E, 0xFEFF, 0xD83D, 0xDE00, 0xD800, 0xDFFF};
    text.clear();
    QByteArray json = "\"";
    const int length = std::uniform_int_distribution<int>(0, 6)(rng);
    for (int i = 0; i < length; ++i) {
        const char16_t unit = kUnits[std::uniform_int_distribution<std::size_t>(0, std::size(kUnits) - 1)(rng)];
        text += QChar(unit);
        const bool surrogate = QChar::isSurrogate(unit);
        if (surrogate || unit < 0x20 || unit == u'"' || unit == u'\\' || std::bernoulli_distribution(0.3)(rng)) {
            char hex[4];
            const auto [end, error] = std::to_chars(std::begin(hex), std::end(hex), unsigned{unit}, 16);
            json += "\\u" + QByteArray(4 - (end - hex), '0') + QByteArray(hex, end - hex);
        } else {
            json += QString(QChar(unit)).toUtf8();
        }
    }
    return json + '"';
}

// Random plans with variants and periods whose every text comes from
// AnyJsonText: whatever opens holds each text exactly as the file says it
// (a lone surrogate never turns into "?"), is written within the limit and
// reads back to the same plan; whatever is refused holds a lone surrogate
// in a text kept as UTF-8 and says so.
TEST(PlanTexts, EveryPlanThatOpensSavesBackToTheSameTexts) {
    std::mt19937 rng(22);
    int opened = 0, refused = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        QString text;
        std::vector<QString> variantNames, variantBoxes, periodBoxes, reports;
        QByteArray json = R"({"format": "zolvent-plan", "version": 3, "boxes": {"Text1": )" + AnyJsonText(rng, text);
        const QString ownBox = text;
        json += R"(}, "variants": [)";
        const int variants = std::uniform_int_distribution<int>(0, 3)(rng);
        for (int v = 0; v < variants; ++v) {
            json += v == 0 ? R"({"name": )" : R"(, {"name": )";
            json += AnyJsonText(rng, text);
            variantNames.push_back(text);
            json += R"(, "boxes": {"Text2": )" + AnyJsonText(rng, text) + "}}";
            variantBoxes.push_back(text);
        }
        json += R"(], "periods": [)";
        const int periods = std::uniform_int_distribution<int>(0, 2)(rng);
        for (int p = 0; p < periods; ++p) {
            json += p == 0 ? R"({"boxes": {"Text3": )" : R"(, {"boxes": {"Text3": )";
            json += AnyJsonText(rng, text);
            periodBoxes.push_back(text);
            json += R"(}, "report": {"Label49": )" + AnyJsonText(rng, text) + "}}";
            reports.push_back(text);
        }
        json += "]}";
        const planner::PlanFileRead read = Parse(json);
        if (!read.boxes) {
            ++refused;
            EXPECT_TRUE(read.refusal.contains(QStringLiteral("одиночный суррогат"))) << read.refusal.toStdString();
            continue;
        }
        ++opened;
        EXPECT_EQ((*read.boxes)[1], ownBox);
        ASSERT_EQ(read.trials.variants.size(), variantNames.size());
        for (std::size_t v = 0; v < variantNames.size(); ++v) {
            EXPECT_EQ(Text(read.trials.variants[v].name), variantNames[v]);
            EXPECT_EQ(Text(read.trials.variants[v].boxes[2]), variantBoxes[v]);
        }
        ASSERT_EQ(read.season.periods.size(), periodBoxes.size());
        for (std::size_t p = 0; p < periodBoxes.size(); ++p) {
            EXPECT_EQ(Text(read.season.periods[p].boxes[3]), periodBoxes[p]);
            EXPECT_EQ(Text(read.season.periods[p].report[49]), reports[p]);
        }
        const planner::PlanToWrite written = planner::WrittenPlan(*read.boxes, read.trials, read.season);
        ASSERT_EQ(written.refusal, "");
        const planner::PlanFileRead again = Parse(written.bytes);
        ASSERT_TRUE(again.boxes.has_value()) << again.refusal.toStdString();
        EXPECT_EQ(*again.boxes, *read.boxes);
        EXPECT_EQ(again.trials, read.trials);
        EXPECT_EQ(again.season, read.season);
    }
    // Both ways are taken many times.
    EXPECT_GT(opened, 50);
    EXPECT_GT(refused, 50);
}

}  // namespace
