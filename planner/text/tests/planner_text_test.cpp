// The planner's text library alone, linked without Qt Widgets or Qt GUI:
// the report as `zolvent --report` prints it, with no window and no
// display.
#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <QStringList>

#include <link.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "common/case_names/case_names.h"
#include "common/text_test/text_test.h"
#include "planner/sheet/tests/worked_example.h"
#include "planner/text/report_text.h"

namespace {

using common::NameOf;
using planner::Box;
using planner::Number;
using Boxes = std::map<Box, QString>;

// The boxes as the report reads them; a box not named is empty.
planner::BoxTexts Plan(const Boxes& boxes) {
    planner::BoxTexts plan;
    // A box's number is its index in the plan, so the order in which a test names its boxes has no
    // effect. The texts cross from Qt as UTF-8.
    for (const auto& [box, text] : boxes) plan[static_cast<std::size_t>(Number(box))] = text.toStdString();
    return plan;
}

// The worked example with the rating panel filled, changed.
Boxes WorkedExample(const Boxes& changes = {}) {
    // Filled in three layers, each overwriting the one before: the worked example's own boxes, the
    // three boxes of the rating panel, then the caller's changes.
    Boxes boxes;
    for (const auto& [box, text] : planner::kWorkedExampleBoxes) boxes[box] = QString::fromLatin1(text);
    boxes[Box::PeriodZeroProfit] = QStringLiteral("1000");
    boxes[Box::ExpectedNetProfit] = QStringLiteral("500");
    boxes[Box::PeriodNumber] = QStringLiteral("3");
    // The changes have to come last to win over the rating boxes set above. An empty text is a
    // change too: {Box::PeriodZeroProfit, ""} replaces the 1000 and leaves the estimate a zero to
    // divide by.
    for (const auto& [box, text] : changes) boxes[box] = text;
    return boxes;
}

// Every line of a report, the last included, must end in a newline. Splitting "a\nb\n" then gives
// "a", "b" and an empty piece, and only that empty piece is dropped. Without the final newline
// removeLast would take away a real line, which is why the ending is checked first.
QStringList LinesOf(const planner::ReportText& report) {
    EXPECT_TRUE(report.text.endsWith('\n')) << report.text.toStdString();
    QStringList lines = report.text.split('\n');
    lines.removeLast();  // after the last newline
    return lines;
}

// ---------------------------------------------------------------------------
// The library needs no more of Qt than QtCore.

std::vector<std::string> LoadedLibraries() {
    std::vector<std::string> names;
    // dl_iterate_phdr calls back once for each object loaded into the process at this moment, so
    // the list depends on when it is taken. The callback is a plain C function pointer: the lambda
    // can capture nothing, and the vector reaches it through the data pointer.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            // A std::string cannot be built from a null pointer, so a missing name becomes an
            // empty one. The main program commonly appears with an empty name as well.
            static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name ? info->dlpi_name : "");
            // Zero asks for the next object; any other value would end the walk early and leave
            // libraries unchecked.
            return 0;
        },
        &names);
    return names;
}

TEST(PlannerText, RunsWithQtCoreAloneLoaded) {
    // A report first, so that anything it loads is loaded.
    ASSERT_FALSE(planner::ReportOf(Plan(WorkedExample())).fault);
    // The two checks for absent libraries would also pass on an empty list, so QtCore has to turn
    // up in the same list for them to mean anything.
    bool core = false;
    for (const std::string& name : LoadedLibraries()) {
        // The names are usually full paths with a version suffix, hence a search for a part of the
        // name and not a comparison.
        core = core || name.find("libQt6Core") != std::string::npos;
        EXPECT_EQ(name.find("libQt6Gui"), std::string::npos) << name;
        EXPECT_EQ(name.find("libQt6Widgets"), std::string::npos) << name;
    }
    EXPECT_TRUE(core) << "the libraries seen are not those the program loaded";
}

// ---------------------------------------------------------------------------
// The report as text.

TEST(ReportOf, TheWorkedExampleLineByLineInTheOrderTheWindowIsRead) {
    // The report takes its decimal separator from the default locale, so the locale is pinned to
    // keep the text independent of the machine's settings.
    const common::ScopedLocale c(QLocale::c());
    const planner::ReportText report = planner::ReportOf(Plan(WorkedExample()));
    // The profit lines can be followed by hand: 650 orders at 50 give 32500; less 16001 that is
    // 16499; the six expenses from marketing to interest sum to 7028 and leave 9471; a tax of 1894
    // leaves 7577.
    EXPECT_FALSE(report.fault);
    // clang-format off
    const QStringList expected = {
        // Profit and loss, under the heading the window gives it.
        "Отчёт о прибыли и убытках",
        "Выручка\t32500",
        "СППТ\t-16001",
        "Валовый доход\t16499",
        "Маркетинг\t-3000",
        "НИОКР\t-2000",
        "Амортизация\t-1000",
        "Штраф за увольнения\t-600",
        "Стоимость хранения\t-200",
        "Банковский процент\t-228",
        "Прибыль до налога\t9471",
        "Налог\t-1894",
        "Чистая прибыль\t7577",
        // The decisions.
        "Решения",
        "Цена\t50",
        "Производство\t600",
        "Маркетинг\t3000",
        "Инвестиции\t3000",
        "НИОКР\t2000",
        // The balance.
        "Баланс",
        "Наличные средства\t29178",
        "На складе\t1000",
        "Капвложения\t22000",
        "Суммарный актив\t52178",
        "Займы\t7600",
        "Накопленная прибыль\t14577",
        "Капитал\t30000",
        "Обязат-ва + капитал\t52178",
        // Orders and stock.
        "Заказы и склад",
        "Получено заказов\t650",
        "На складе\t50",
        // Production: money, then units.
        "Производство",
        "Полная мощность\t75000\t750",
        "Доп. вложения\t2000\t20",
        "Мощность сл. пер.\t22000\t770",
        "Использование мощности\t80\t%",
        "Ст. производства ед. продукции\t25",
        "Занято в производстве\t85",
        // Bank conditions.
        "Условия банка",
        "Банк. ставка (осн)\t11\t%",
        "Предел займа (осн)\t10000",
        "Банк. ставка (экс)\t19\t%",
        "Предел займа (экс)\t5000",
        "Ставка налога на прибыль\t20\t%",
        // (500 + 7000) / 1000 / (3 + 1) x 50 + 40 = 133.75.
        "РИФ\t134",
    };
    // clang-format on
    EXPECT_EQ(LinesOf(report), expected);
}

TEST(ReportOf, WritesTheDecimalSeparatorOfTheUsersLocale) {
    // Values chosen to give a fraction: 0.5 x 25 = 12.5 of revenue, and a gross income of -613.5.
    // The price is typed with a point for both locales, since only the written figures follow the
    // locale.
    const Boxes half = WorkedExample({{Box::Price, "0.5"}, {Box::ExpectedSales, "25"}});
    {
        // The inner block ends the Russian locale before the C locale is set below, so the two
        // never overlap.
        const common::ScopedLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
        const QStringList lines = LinesOf(planner::ReportOf(Plan(half)));
        EXPECT_TRUE(lines.contains("Выручка\t12,5")) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains("Валовый доход\t-613,5")) << lines.join('\n').toStdString();
    }
    const common::ScopedLocale c(QLocale::c());
    const QStringList lines = LinesOf(planner::ReportOf(Plan(half)));
    EXPECT_TRUE(lines.contains("Выручка\t12.5")) << lines.join('\n').toStdString();
}

TEST(UnreadWarnings, NameEachBoxNotReadWholeInNumberOrderWithWhatWasRead) {
    // Five boxes changed, three warnings expected: the spaces around 750 and the empty research
    // box count as read whole. The penalty is named first here but warned of last, because the
    // warnings follow the box numbers.
    const Boxes plan = WorkedExample({{Box::DismissalPenalty, "1,25"},
                                      {Box::Price, "12.5 $"},
                                      {Box::Cash, "abc"},
                                      {Box::Capacity, " 750 "},
                                      {Box::Research, ""}});
    {
        // The locale changes how the number read is written, not how a box is read: "12.5 $" is
        // reported as 12,5, while the comma in "1,25" still ends the number at 1.
        const common::ScopedLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
        EXPECT_EQ(planner::UnreadWarnings(Plan(plan)),
                  "Внимание: «Цена»: прочитано 12,5; не учтено «$»\n"
                  "Внимание: «Наличные средства»: прочитано 0; не учтено «abc»\n"
                  "Внимание: «Штраф за увольнение»: прочитано 1; не учтено «,25»\n");
    }
    EXPECT_EQ(planner::UnreadWarnings(Plan(WorkedExample())), "") << "the worked example is read whole";
}

TEST(ReportOf, SaysWhereTheLoanLimitWindowWouldOpenAfterTheReportsLines) {
    const common::ScopedLocale c(QLocale::c());
    // 2600 of loans needed on top of 12410.5: 15010.5 against a ceiling of
    // 10000 + 5000 + 10.
    const QStringList over = LinesOf(planner::ReportOf(Plan(WorkedExample({{Box::Loans, "12410.5"}}))));
    // The lines are indexed from the end below, down to the third last, so a shorter report must
    // stop the test here.
    ASSERT_GE(over.size(), 3);
    EXPECT_TRUE(over.contains("Займы\t15010.5"));
    // Going over the ceiling is no fault: the report is complete to its last line, the warning
    // follows it, and the estimate still closes the text.
    EXPECT_EQ(over[over.size() - 3], "Ставка налога на прибыль\t20\t%");
    EXPECT_EQ(over[over.size() - 2], "Превышен предел займа!!!");
    EXPECT_TRUE(over.last().startsWith("РИФ\t")) << over.last().toStdString();

    // 12410 + 2600 = 15010 is exactly the ceiling. Only loans above it bring the warning, so this
    // is the largest whole amount without one.
    const QStringList at = LinesOf(planner::ReportOf(Plan(WorkedExample({{Box::Loans, "12410"}}))));
    EXPECT_TRUE(at.contains("Займы\t15010"));
    EXPECT_FALSE(at.contains("Превышен предел займа!!!"));
}

// One plan that faults and what its text must and must not hold. The texts are UTF-8 literals, so
// the test converts them with fromUtf8 before comparing.
struct FaultCase {
    const char* what;
    Boxes boxes;
    const char* lastLine;                    // the fault message
    // Whole lines, tabs and figures included, whereas notReached gives the caption alone.
    std::vector<const char*> writtenBefore;  // lines the text holds before it
    std::vector<const char*> notReached;     // captions of lines left out
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase. It makes a failure show the case's words instead of a raw dump of the structure.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class ReportOfAFault : public testing::TestWithParam<FaultCase> {};

// The lines written before a fault need not be an unbroken run from the top of the report. With no
// machine price «Доп. вложения» faults, yet «Использование мощности», which a whole report prints
// further down, is still there. The message comes after all of them.
TEST_P(ReportOfAFault, EndsWithTheFaultMessageAfterTheLinesWrittenUpToIt) {
    const FaultCase& c = GetParam();
    const common::ScopedLocale locale(QLocale::c());
    const planner::ReportText report = planner::ReportOf(Plan(c.boxes));
    EXPECT_TRUE(report.fault);
    const QStringList lines = LinesOf(report);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last(), QString::fromUtf8(c.lastLine));
    for (const char* line : c.writtenBefore) {
        const qsizetype at = lines.indexOf(QString::fromUtf8(line));
        // indexOf gives -1 for a line that is absent, and -1 would satisfy the next check, so
        // presence is checked on its own. The next check then keeps the line above the message,
        // which has the last index.
        EXPECT_GE(at, 0) << line;
        EXPECT_LT(at, lines.size() - 1) << line;
    }
    for (const char* caption : c.notReached) {
        // The tab after the caption limits the match to lines with figures. «Производство» is both
        // a block heading and a line of the decisions; without the tab the heading above «Полная
        // мощность» would count as the line that was not reached.
        for (const QString& line : lines) EXPECT_FALSE(line.startsWith(QString::fromUtf8(caption) + '\t')) << caption;
    }
    // The estimate does not stand beside a report that stopped short.
    for (const QString& line : lines) EXPECT_FALSE(line.startsWith("РИФ\t")) << line.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportOfAFault,
    testing::Values(
        FaultCase{"no machine price", WorkedExample({{Box::MachineCost, "0"}}),
                  "Деление на ноль: «Доп. вложения». Проверьте: «Стоимость станка», «Инвестиции», «Капвложения»",
                  {"Выручка\t32500", "Валовый доход\t16499", "Полная мощность\t0\t750", "Использование мощности\t80\t%"},
                  {"Доп. вложения", "Мощность сл. пер.", "Займы", "Чистая прибыль"}},
        // The price's echo is the first line that reads it.
        FaultCase{"a price beyond the double range", WorkedExample({{Box::Price, "1e999"}}),
                  "Переполнение: «Цена». Проверьте: «Цена»",
                  {"Полная мощность\t75000\t750"},
                  {"Цена", "Выручка", "Производство"}},
        FaultCase{"every box empty", {},
                  "Деление на ноль: «Ст. производства ед. продукции». Проверьте: «Число фирм в лиге»",
                  {"Выручка\t0", "Амортизация\t0", "Полная мощность\t0\t0"},
                  {"Использование мощности", "Ст. производства ед. продукции", "СППТ"}},
        // Loans of exactly the main limit bear the main rate alone, so the
        // message names no extra rate; the empty boxes of the spending feed
        // the loans as zeros.
        FaultCase{"an interest beyond 32 bits on loans of exactly the main limit",
                  {{Box::Firms, "6"}, {Box::Capacity, "1000"}, {Box::MainRate, "11"}, {Box::MainLoanLimit, "1e12"},
                   {Box::Loans, "1e12"}, {Box::MachineCost, "10"}},
                  "Переполнение: «Банковский процент». Проверьте: «Число фирм в лиге», «Мощность», «Производство», "
                  "«Маркетинг», «Инвестиции», «НИОКР», «Банк. ст. (осн), %», «Предел займа (осн)», «Наличные "
                  "средства», «Капвложения», «Займы», «Занято в производстве»",
                  {"Займы\t1000000000000"}, {"Банковский процент", "Прибыль до налога"}},
        // The report is whole; the estimate faults in its place.
        FaultCase{"no period zero profit",
                  WorkedExample({{Box::PeriodZeroProfit, ""}}),
                  "Деление на ноль: «РИФ». Проверьте: «Накопленная прибыль нулевого периода», «Накопленная приб.», "
                  "«Ожидаемая чистая прибыль», «Номер периода»",
                  {"Выручка\t32500", "Ставка налога на прибыль\t20\t%"}, {}}),
    NameOf<FaultCase>);
// clang-format on

}  // namespace
