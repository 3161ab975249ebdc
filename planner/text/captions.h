// The planner's words: the captions of its boxes, its report lines, its
// frames and buttons, the blocks that tell lines of the same caption apart,
// and the loan-limit warning. The windows, the printed report and the fault
// messages all take their words from here; the layout tables hold places
// only. Plain text, no Qt.
#pragma once

#include <iterator>
#include <span>
#include <string_view>

#include "planner/sheet/names.h"
#include "planner/sheet/report_lines.h"

namespace planner {

// The caption beside each box: what the box is for. It is also the box's
// accessible name and the name a fault message gives the box.
struct BoxCaptionRow {
    Box box;
    const char* caption;
};

// clang-format off
inline constexpr BoxCaptionRow kBoxCaptions[] = {
    {Box::Firms, "Число фирм в лиге"},
    {Box::Capacity, "Мощность"},
    {Box::Price, "Цена"},
    {Box::Production, "Производство"},
    {Box::Marketing, "Маркетинг"},
    {Box::Investment, "Инвестиции"},
    {Box::Research, "НИОКР"},
    {Box::ExpectedSales, "Предполагаемый объём продаж"},
    {Box::MainRate, "Банк. ст. (осн), %"},
    {Box::MainLoanLimit, "Предел займа (осн)"},
    {Box::ExtraRate, "Банк. ст. (экс), %"},
    {Box::ExtraLoanLimit, "Предел займа (экс)"},
    {Box::TaxRate, "Ст. нал. на прибыль"},
    {Box::StoredUnits, "Складировано, шт."},
    {Box::StoredValue, "На складе, $"},
    {Box::Cash, "Наличные средства"},
    {Box::CapitalInvestment, "Капвложения"},
    {Box::Loans, "Займы"},
    {Box::AccumulatedProfit, "Накопленная приб."},
    {Box::Capital, "Капитал"},
    {Box::StorageCost, "Стоимость хран."},
    {Box::DismissalPenalty, "Штраф за увольнение"},
    {Box::StaffEmployed, "Занято в производстве"},
    {Box::MachineCost, "Стоимость станка"},
    {Box::PeriodZeroProfit, "Накопленная прибыль нулевого периода"},
    {Box::ExpectedNetProfit, "Ожидаемая чистая прибыль"},
    {Box::PeriodNumber, "Номер периода"},
};
// clang-format on
static_assert(std::size(kBoxCaptions) == kBoxCount);

constexpr const char* BoxCaption(Box box) {
    for (const BoxCaptionRow& row : kBoxCaptions) {
        if (row.box == box) return row.caption;
    }
    return "";
}

// The text of every fixed label of the report and the rating panel.
struct CaptionRow {
    Caption caption;
    const char* text;
};

// clang-format off
inline constexpr CaptionRow kCaptionTexts[] = {
    {Caption::InputHeading, "Введите данные"},
    // Profit and loss.
    {Caption::ProfitAndLossHeading, "Отчёт о прибыли и убытках :"},
    {Caption::Revenue, "Выручка"},
    {Caption::CostOfSales, "СППТ"},
    {Caption::GrossIncome, "Валовый доход"},
    {Caption::Marketing, "Маркетинг"},
    {Caption::Research, "НИОКР"},
    {Caption::Depreciation, "Амортизация"},
    {Caption::FiringPenalty, "Штраф за увольнения"},
    {Caption::StorageCost, "Стоимость хранения"},
    {Caption::BankInterest, "Банковский процент"},
    {Caption::ProfitBeforeTax, "Прибыль до налога"},
    {Caption::ProfitTax, "Налог"},
    {Caption::NetProfit, "Чистая прибыль"},
    // The decisions echo.
    {Caption::PriceEcho, "Цена"},
    {Caption::ProductionEcho, "Производство"},
    {Caption::MarketingEcho, "Маркетинг"},
    {Caption::InvestmentEcho, "Инвестиции"},
    {Caption::ResearchEcho, "НИОКР"},
    // The balance.
    {Caption::Cash, "Наличные средства"},
    {Caption::StockValue, "На складе"},
    {Caption::CapitalInvestment, "Капвложения"},
    {Caption::TotalAssets, "Суммарный актив"},
    {Caption::Loans, "Займы"},
    {Caption::AccumulatedProfit, "Накопленная прибыль"},
    {Caption::Capital, "Капитал"},
    {Caption::LiabilitiesAndCapital, "Обязат-ва + капитал"},
    // Orders and stock.
    {Caption::OrdersReceived, "Получено заказов"},
    {Caption::StockOnHand, "На складе"},
    // Production.
    {Caption::FullCapacity, "Полная мощность"},
    {Caption::AddedInvestment, "Доп. вложения"},
    {Caption::NextCapacity, "Мощность сл. пер."},
    {Caption::CapacityUse, "Использование мощности"},
    {Caption::CapacityUsePercent, "%"},
    {Caption::UnitCost, "Ст. производства ед. продукции"},
    {Caption::StaffNeeded, "Занято в производстве"},
    // Bank conditions.
    {Caption::MainRate, "Банк. ставка (осн)"},
    {Caption::MainRatePercent, "%"},
    {Caption::MainLoanLimit, "Предел займа (осн)"},
    {Caption::ExtraRate, "Банк. ставка (экс)"},
    {Caption::ExtraRatePercent, "%"},
    {Caption::ExtraLoanLimit, "Предел займа (экс)"},
    {Caption::TaxRate, "Ставка налога на прибыль"},
    {Caption::TaxRatePercent, "%"},
    // The rating panel.
    {Caption::RatingTitle, "РИФ"},
};
// clang-format on

constexpr const char* CaptionText(Caption caption) {
    for (const CaptionRow& row : kCaptionTexts) {
        if (row.caption == caption) return row.text;
    }
    return "";
}

// The report's blocks: the heading the report as text puts before each,
// the first as the window's own heading says, and the name by which a
// fault message or a screen reader tells apart lines of the same caption.
struct BlockRow {
    Block block;
    const char* heading;
    const char* name;
};
inline constexpr BlockRow kBlocks[] = {
    {Block::ProfitAndLoss, "Отчёт о прибыли и убытках", "прибыль и убытки"},
    {Block::Decisions, "Решения", "решения"},
    {Block::Balance, "Баланс", "баланс"},
    {Block::OrdersAndStock, "Заказы и склад", "заказы и склад"},
    {Block::Production, "Производство", "производство"},
    {Block::BankConditions, "Условия банка", "условия банка"},
};

constexpr const BlockRow& BlockOf(Block block) {
    for (const BlockRow& row : kBlocks) {
        if (row.block == block) return row;
    }
    return kBlocks[0];
}

// The block a line caption that another line shares is told apart by, or
// null for a caption of its own.
constexpr const char* SameCaptionBlock(Caption caption) {
    const ReportLine* own = nullptr;
    bool shared = false;
    for (const ReportLine& line : kReportLines) {
        if (line.caption == caption) own = &line;
    }
    if (own == nullptr) return nullptr;
    for (const ReportLine& line : kReportLines) {
        shared =
            shared || (line.caption != caption && std::string_view(CaptionText(line.caption)) == CaptionText(caption));
    }
    return shared ? BlockOf(own->block).name : nullptr;
}

// Lines of the same caption stand in different blocks, so that the block
// tells them apart.
static_assert([] {
    for (const ReportLine& a : kReportLines) {
        for (const ReportLine& b : kReportLines) {
            if (a.caption != b.caption && std::string_view(CaptionText(a.caption)) == CaptionText(b.caption) &&
                a.block == b.block) {
                return false;
            }
        }
    }
    return true;
}());

// Every caption of the report has its text.
static_assert([] {
    for (const ReportLine& line : kReportLines) {
        if (std::string_view(CaptionText(line.caption)).empty()) return false;
        if (line.suffix != Caption::None && std::string_view(CaptionText(line.suffix)).empty()) return false;
    }
    return true;
}());

// The captions of the frames Framen and the buttons Commandn, by n.
struct NumberedCaptionRow {
    int number;
    const char* caption;
};
inline constexpr NumberedCaptionRow kFrameCaptions[] = {
    {1, "Отчёт"}, {2, "Начальные"}, {3, "Решения"}, {4, "Предположения"},          {5, "Условия"},
    {6, "Склад"}, {7, "Баланс"},    {8, "Общие"},   {9, "Примерный рассчёт РИФа"},
};
inline constexpr NumberedCaptionRow kButtonCaptions[] = {
    {1, "Выход"}, {2, "Рассчитать"}, {3, "Сброс"}, {4, "Рассчитать РИФ"}};

constexpr const char* NumberedCaption(std::span<const NumberedCaptionRow> rows, int number) {
    for (const NumberedCaptionRow& row : rows) {
        if (row.number == number) return row.caption;
    }
    return "";
}
constexpr const char* FrameCaption(int frame) { return NumberedCaption(kFrameCaptions, frame); }
constexpr const char* ButtonCaption(int command) { return NumberedCaption(kButtonCaptions, command); }

// What the loan-limit warning says; the printed report says it too.
inline constexpr char kLoanLimitWarningText[] = "Превышен предел займа!!!";

// The answers to the question before anything would drop the changes of a
// plan (ChangesQuestion, trial_text.h).
inline constexpr char kSaveAnswer[] = "Сохранить";
inline constexpr char kDiscardAnswer[] = "Не сохранять";
inline constexpr char kCancelAnswer[] = "Отмена";

// What refuses a drop that is not one plan file; %1 is what was dropped.
inline constexpr char kNotAPlanDropped[] = "Не удалось открыть «%1»: это не план (*.zplan); открыть можно один план.";

// What the window says of a report or an estimate whose boxes have changed
// since they were calculated; the copy of such a report begins with it.
inline constexpr char kStaleReportText[] = "Отчёт устарел: нажмите «Рассчитать»";
inline constexpr char kStaleRatingText[] = "РИФ устарел: нажмите «Рассчитать РИФ»";

// The menu «Файл» of the plan and what opening and saving a plan say;
// %1 is a file's name, %2 the name typed for it, the filter's %1 the plan's
// suffix.
inline constexpr char kFileMenu[] = "&Файл";
inline constexpr char kNewPlanItem[] = "&Новый план";
inline constexpr char kOpenItem[] = "&Открыть…";
inline constexpr char kSaveItem[] = "&Сохранить";
inline constexpr char kSaveAsItem[] = "Сохранить &как…";
inline constexpr char kCopyReportItem[] = "&Копировать отчёт";
inline constexpr char kExitItem[] = "&Выход";
inline constexpr char kOpenPlanTitle[] = "Открыть план";
inline constexpr char kSavePlanTitle[] = "Сохранить план";
inline constexpr char kPlanFilter[] = "Планы zolvent (*.%1)";
inline constexpr char kAllFilesFilter[] = "Все файлы (*)";
inline constexpr char kOpeningPlanTitle[] = "Открытие плана";
inline constexpr char kSavingPlanTitle[] = "Сохранение плана";
inline constexpr char kPlanNameNotKept[] = "План не сохранён: окно выбора файла дало имя «%1» вместо набранного «%2».";
inline constexpr char kPlanChangedQuestion[] = "План «%1» изменён другой программой. Сохранить поверх?";
inline constexpr char kQuoteInNameText[] =
    "Имя «%1» не сохранить: в этом окне кавычка \" разделяет имена нескольких файлов. Уберите из имени кавычки.";

// The title of the loan-limit warning's window.
inline constexpr char kLoanLimitWarningTitle[] = "Ошибка";

// The decisions tried side by side: the menu items, the window «Варианты»
// with its comparison of variants and its sweeps of one box, and what they
// say. The sentences built of several parts are in trial_text.h.
inline constexpr char kRememberVariantItem[] = "&Запомнить вариант";
inline constexpr char kVariantsItem[] = "Вар&ианты…";
inline constexpr char kVariantsTitle[] = "Варианты";
inline constexpr char kVariantNameTitle[] = "Имя варианта";
inline constexpr char kVariantNameLabel[] = "Под каким именем запомнить поля:";
inline constexpr char kRenameTitle[] = "Переименовать вариант";
inline constexpr char kRenameLabel[] = "Новое имя варианта:";
inline constexpr char kComparisonTab[] = "Сравнение";
inline constexpr char kSweepTab[] = "Ряд значений";

// The buttons of the comparison.
inline constexpr char kRememberButton[] = "Запомнить поля";
inline constexpr char kLoadButton[] = "Загрузить в поля";
inline constexpr char kRenameButton[] = "Переименовать…";
inline constexpr char kDeleteButton[] = "Удалить";
inline constexpr char kMakeBaseButton[] = "Сделать базой";
inline constexpr char kCopyTableButton[] = "Копировать таблицу";
// The question before «Удалить», %1 the variant's name, and what
// remembering boxes that a variant holds already says, %1 its name.
inline constexpr char kDeleteQuestion[] = "Удалить вариант «%1»?";
inline constexpr char kAlreadyKeptText[] = "Эти поля уже запомнены как вариант «%1»: второй такой же не нужен.";
inline constexpr char kNoVariantsText[] =
    "Вариантов пока нет: «Запомнить поля» сохраняет 27 полей планировщика под именем.";

// The rows of the comparison and of a sweep besides the report lines.
inline constexpr char kDifferingBoxesHeading[] = "Поля, которые различаются";
inline constexpr char kLoanLimitRow[] = "Предел займа";
// The trials' row and column of the ceiling minus the loans.
inline constexpr char kLoanHeadroomRow[] = "Запас до предела займа";
// The row of periods side by side: assets less liabilities and capital at the start.
inline constexpr char kOpeningDifferenceRow[] = "Расхождение баланса на начало периода";
inline constexpr char kWithinLoanLimitText[] = "не превышен";
inline constexpr char kBaseMark[] = "база";
inline constexpr char kDifferenceHeader[] = "разница с базой";
// The tooltip of a column of differences: «VARIANT минус BASE».
inline constexpr char kDifferenceTip[] = "%1 минус %2";
inline constexpr char kNoteColumn[] = "Примечание";
// The mark of the best value of a row of the comparison, as a screen reader
// says it, and which way is best, in the tooltips of the row and the cell.
inline constexpr char kBestMark[] = "лучшее в строке";
inline constexpr char kBestHighestTip[] =
    "Лучшее — наибольшее значение (выделено жирным); щелчок по строке "
    "упорядочивает варианты по ней, повторный — в обратном порядке.";
inline constexpr char kBestLowestTip[] =
    "Лучшее — наименьшее значение (выделено жирным); щелчок по строке "
    "упорядочивает варианты по ней, повторный — в обратном порядке.";

// The sweep's form.
inline constexpr char kSweepBoxLabel[] = "Поле";
inline constexpr char kSweepFirstLabel[] = "От";
inline constexpr char kSweepLastLabel[] = "До";
inline constexpr char kSweepStepChoice[] = "Шаг";
inline constexpr char kSweepCountChoice[] = "Число значений";
inline constexpr char kSweepVariantLabel[] = "Остальные поля из";
inline constexpr char kPlannerBoxesChoice[] = "полей планировщика";
inline constexpr char kConditionLabel[] = "Условие";
inline constexpr char kChartedLabel[] = "На графике";
inline constexpr char kRunSweepButton[] = "Рассчитать ряд";
inline constexpr char kFindButton[] = "Найти";
inline constexpr char kLargestChoice[] = "наибольшее";
inline constexpr char kSmallestChoice[] = "наименьшее";
inline constexpr char kSaveChartButton[] = "Сохранить график…";
inline constexpr char kSaveChartTitle[] = "Сохранить график";
inline constexpr char kSaveChartMessageTitle[] = "Сохранение графика";
// Saving a chart as a picture: the kinds of file, the question before a
// file is replaced, the name the dialog did not keep (%1 given, %2 typed)
// and why a chart was not saved.
inline constexpr char kPngFilter[] = "Рисунок PNG (*.png)";
inline constexpr char kSvgFilter[] = "Рисунок SVG (*.svg)";
inline constexpr char kReplaceFileQuestion[] = "Файл «%1» уже есть. Заменить его?";
inline constexpr char kChartNameNotKept[] =
    "График не сохранён: окно выбора файла дало имя «%1» вместо набранного «%2».";
inline constexpr char kPictureNotDrawnReason[] = "рисунок не нарисовался";
inline constexpr char kChartMissingReason[] = "график недоступен";
// Why a chart is not saved before its sweep is drawn.
inline constexpr char kChartNotDrawnReason[] = "ряд не рассчитан";
// What the sweep's table offers on its rows.
inline constexpr char kCopyRowsAction[] = "Копировать";
inline constexpr char kSelectAllRowsAction[] = "Выделить всё";
inline constexpr char kSweepBusyText[] = "Идёт расчёт ряда…";
inline constexpr char kNoSweepText[] = "Ряд ещё не рассчитан: задайте поле и значения и нажмите «Рассчитать ряд».";
inline constexpr char kSweepMessageTitle[] = "Ряд значений";

// The exact boundaries and the goal seek of the sweep's tab; their
// sentences are in refine_text.h.
inline constexpr char kPrecisionLabel[] = "Точность";
// How many periods out a sweep, a table and a seek look (1: the open one).
inline constexpr char kPeriodsOutLabel[] = "Периодов вперёд";
inline constexpr char kRefineButton[] = "Уточнить";
inline constexpr char kSeekButton[] = "Подбор значения…";
inline constexpr char kSeekItem[] = "Подбор зна&чения…";
inline constexpr char kSeekTitle[] = "Подбор значения";
inline constexpr char kSeekFigureLabel[] = "Показатель";
inline constexpr char kSeekTargetLabel[] = "Цель";
inline constexpr char kSeekRangeLabel[] = "Искать от";
inline constexpr char kSeekEndLabel[] = "до";
inline constexpr char kSeekWhichLabel[] = "Значение поля";
inline constexpr char kSeekAtLeast[] = "не меньше";
inline constexpr char kSeekAtMost[] = "не больше";
inline constexpr char kSeekEqual[] = "равно";
inline constexpr char kSeekRunButton[] = "Подобрать";
inline constexpr char kSeekApplyButton[] = "Подставить";
inline constexpr char kSeekCloseButton[] = "Закрыть";
inline constexpr char kSeekBusyText[] = "Идёт подбор…";
inline constexpr char kSeekCancelledText[] = "Подбор отменён.";

// The tab of the table of two boxes; its sentences are in grid_text.h.
inline constexpr char kGridTab[] = "Таблица двух полей";
inline constexpr char kGridRowsLabel[] = "Строки: поле";
inline constexpr char kGridColumnsLabel[] = "Столбцы: поле";
inline constexpr char kGridShownLabel[] = "В клетках";
inline constexpr char kRunGridButton[] = "Рассчитать таблицу";
inline constexpr char kCancelButton[] = "Отмена";
inline constexpr char kGridProgressName[] = "Расчёт таблицы";
inline constexpr char kGridMessageTitle[] = "Таблица двух полей";
inline constexpr char kNoGridText[] =
    "Таблица ещё не рассчитана: задайте два поля и их значения и нажмите «Рассчитать таблицу».";
inline constexpr char kGridCancelledText[] = "Расчёт таблицы отменён; показана прежняя таблица, если она была.";
inline constexpr char kGridFailsText[] = "условие не выполняется";
inline constexpr char kGridStoppedText[] = "предел займа превышен или прогноз прерван в одном из прежних периодов";

// The conditions a sweep can carry, as the form lists them.
inline constexpr char kNoConditionText[] = "без условия";
inline constexpr char kAtLeastText[] = "не меньше (≥)";
inline constexpr char kAtMostText[] = "не больше (≤)";
inline constexpr char kWithinLoanLimitCondition[] = "без превышения предела займа";

// The chart's words.
inline constexpr char kOverLoanLimitSeries[] = "превышен предел займа";
inline constexpr char kEightyPercentMark[] = "80 % мощности";
// The level a chart of the loans draws them against, as the legend names it.
inline constexpr char kLoanCeilingLine[] = "предел займа (осн + экс + 10)";

// What a sweep says of the report's model where it matters for reading it:
// a swept price moves the revenue and nothing else, and a row whose sales
// the stock and production do not cover.
inline constexpr char kPriceSweepNote[] =
    "Цена меняется, а продажи остаются такими, как введены в «Предполагаемый объём продаж»: отчёт не меняет их "
    "с ценой, поэтому выручка здесь — цена, умноженная на введённый объём продаж.";
inline constexpr char kSalesBeyondStockNote[] = "продажи больше складированного и произведённого";
// The notes on a value looked at several periods out, %1 the period.
inline constexpr char kOverLimitOnTheWayNote[] = "предел займа превышен в периоде %1";
inline constexpr char kProjectionEndedNote[] = "прогноз прерван в периоде %1";

// The season: the menu items, the carry's dialog, the window of the game's
// actual figures and the periods side by side in the window «Варианты».
// The sentences built of several parts are in season_text.h.
inline constexpr char kNextPeriodItem[] = "Следующий &период";
inline constexpr char kActualFiguresItem[] = "&Фактические данные…";

// The carry's dialog.
inline constexpr char kCarryTitle[] = "Следующий период";
inline constexpr char kCarryBoxColumn[] = "Поле";
inline constexpr char kCarryBeforeColumn[] = "Этот период";
inline constexpr char kCarryAfterColumn[] = "Следующий период";
inline constexpr char kCarrySourceColumn[] = "Откуда";
inline constexpr char kCarryButton[] = "Перенести";

// The window of the actual figures.
inline constexpr char kActualTitle[] = "Фактические данные";
inline constexpr char kActualPeriodLabel[] = "Период";
inline constexpr char kPlanColumn[] = "План";
inline constexpr char kFactColumn[] = "Факт";
inline constexpr char kDeviationColumn[] = "Отклонение";
inline constexpr char kActualHint[] =
    "Введите в столбец «Факт» цифры, которые отчёт игры показал за период, с точкой или запятой; пустая ячейка — "
    "цифры нет. «Следующий период» переносит поля из фактических цифр, где они введены.";
inline constexpr char kRecarryButton[] = "Перенести заново";

// The periods side by side and the projection.
inline constexpr char kPeriodsTab[] = "Периоды";
inline constexpr char kProjectionTab[] = "Прогноз";
inline constexpr char kProjectionLabel[] = "Прогноз на";
inline constexpr char kPeriodAxis[] = "Период";
inline constexpr char kPlanSeries[] = "план";
inline constexpr char kFactSeries[] = "факт";
inline constexpr char kProjectedMark[] = "прогноз";
// The widest header of a period's column, which every column is wide
// enough for.
inline constexpr char kWidestPeriodHeader[] = "Период 00: откл. (прогноз)";
// The title of the trend of a line across the periods, %1 the line, and
// its line of the plan's file, %1 the file.
inline constexpr char kByPeriodsTitle[] = "%1 по периодам";
inline constexpr char kPlanFileLine[] = "план «%1»";
inline constexpr char kNoHistoryText[] =
    "Закрытых периодов пока нет: «Файл» → «Следующий период» закрывает открытый период и открывает следующий.";
inline constexpr char kProjectionNotSaved[] =
    "Прогноз не сохраняется в плане: в историю период входит, когда его переносят («Файл» → «Следующий период»).";

}  // namespace planner
