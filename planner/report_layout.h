// The report area Frame1 "Отчёт" as tables: its labels, its lines and the
// order in which Reset empties the results. Places are in twips relative to
// Frame1; a number names a control of its kind (label 9 is Label9).
#pragma once

#include <iterator>
#include <string_view>

#include "planner/window_layout.h"

namespace planner_layout {

inline constexpr int kReportFrame = 1;

// Every report label is this high; a result stands on its caption's top.
inline constexpr int kReportLabelHeight = 255;

struct ReportLabelRow {
    int label;
    int left, top, width;
    const char* caption = "";  // none: a result that a calculation writes
};

// A label without a caption is a result, "%" a unit suffix; both stand
// right-aligned against what they follow.
constexpr LabelLook ReportLook(std::string_view caption) {
    if (caption.empty()) return LabelLook::ReportResult;
    if (caption == "%") return LabelLook::UnitSuffix;
    return LabelLook::ReportCaption;
}

inline constexpr ReportLabelRow kReportLabels[] = {
    // Profit and loss.
    {1, 480, 480, 2295, "Отчёт о прибыли и убытках :"},
    {8, 480, 1200, 1455, "Выручка"},              {9, 3240, 1200, 1095},
    {10, 480, 1560, 1455, "СППТ"},                {11, 3240, 1560, 1095},
    {16, 480, 2280, 1455, "Валовый доход"},       {17, 3240, 2280, 1095},
    {18, 480, 2640, 1455, "Маркетинг"},           {19, 3240, 2640, 1095},
    {22, 480, 3000, 1455, "НИОКР"},               {23, 3240, 3000, 1095},
    {26, 480, 3360, 1455, "Амортизация"},         {27, 3240, 3360, 1095},
    {30, 480, 3720, 1815, "Штраф за увольнения"}, {31, 3240, 3720, 1095},
    {32, 480, 4080, 1695, "Стоимость хранения"},  {33, 3240, 4080, 1095},
    {36, 480, 4440, 1695, "Банковский процент"},  {37, 3240, 4440, 1095},
    {40, 480, 5160, 1695, "Прибыль до налога"},   {41, 3240, 5160, 1095},
    {44, 480, 5520, 1695, "Налог"},               {45, 3240, 5520, 1095},
    {48, 480, 6240, 1695, "Чистая прибыль"},      {49, 3240, 6240, 1095},
    // The decisions echo.
    {2, 5280, 480, 1335, "Цена"},                 {3, 7320, 480, 855},
    {4, 5280, 840, 1335, "Производство"},         {5, 7320, 840, 855},
    {6, 5280, 1200, 1335, "Маркетинг"},           {7, 7320, 1200, 855},
    {12, 5280, 1560, 1335, "Инвестиции"},         {13, 7320, 1560, 855},
    {14, 5280, 1920, 1335, "НИОКР"},              {15, 7320, 1920, 855},
    // The balance.
    {20, 5280, 2640, 1575, "Наличные средства"},  {21, 7800, 2640, 855},
    {24, 5280, 3000, 1575, "На складе"},          {25, 7800, 3000, 855},
    {28, 5280, 3360, 1575, "Капвложения"},        {29, 7800, 3360, 855},
    {34, 5280, 4080, 1575, "Суммарный актив"},    {35, 7800, 4080, 855},
    {38, 5280, 4800, 1575, "Займы"},              {39, 7800, 4800, 855},
    {42, 5280, 5160, 1815, "Накопленная прибыль"}, {43, 7800, 5160, 855},
    {46, 5280, 5520, 1815, "Капитал"},            {47, 7800, 5520, 855},
    {50, 5280, 6240, 1815, "Обязат-ва + капитал"}, {51, 7800, 6240, 855},
    // Orders and stock.
    {52, 480, 6960, 1695, "Получено заказов"},    {53, 3240, 6960, 1095},
    {54, 480, 7320, 1695, "На складе"},           {55, 3240, 7320, 1095},
    // Production: money at 6720, capacity units at 7800.
    {56, 4920, 6960, 1455, "Полная мощность"},    {57, 6720, 6960, 855}, {58, 7800, 6960, 855},
    {59, 4920, 7320, 1455, "Доп. вложения"},      {60, 6720, 7320, 855}, {61, 7800, 7320, 855},
    {62, 4920, 8040, 1455, "Мощность сл. пер."},  {63, 6720, 8040, 855}, {64, 7800, 8040, 855},
    {65, 4920, 8640, 2175, "Использование мощности"}, {66, 7560, 8640, 735}, {67, 8400, 8640, 255, "%"},
    {68, 4920, 9000, 2535, "Ст. производства ед. продукции"}, {69, 7680, 9000, 735},
    {70, 4920, 9360, 2055, "Занято в производстве"}, {71, 7680, 9360, 735},
    // Bank conditions.
    {72, 480, 8040, 1695, "Банк. ставка (осн)"},  {73, 2880, 8040, 495}, {74, 3480, 8040, 255, "%"},
    {75, 480, 8400, 1695, "Предел займа (осн)"},  {76, 2760, 8400, 615},
    {77, 480, 8760, 1695, "Банк. ставка (экс)"},  {78, 2880, 8760, 495}, {79, 3480, 8760, 255, "%"},
    {80, 480, 9120, 1695, "Предел займа (экс)"},  {81, 2760, 9120, 615},
    {82, 480, 9480, 2055, "Ставка налога на прибыль"}, {83, 2880, 9480, 495}, {84, 3480, 9480, 255, "%"},
};
static_assert(std::size(kReportLabels) == 84);

// Horizontal one-pixel lines in dark yellow, each under a report line.
struct LineRow {
    int line;
    int fromX, toX, y;
};

inline constexpr LineRow kLines[] = {
    {1, 480, 4560, 960},   // the profit-and-loss heading
    {2, 3120, 4560, 2040},  // cost of goods sold
    {3, 5280, 8640, 2400},  // the decisions echo
    {4, 7560, 8640, 3840},  // capital investments
    {5, 5280, 8640, 4560},  // total assets
    {6, 3120, 4560, 4920},  // bank interest
    {9, 3120, 4560, 6000},  // profit tax
    {10, 7560, 8640, 6000}, // capital
    {7, 480, 4560, 6720},   // the profit-and-loss column
    {8, 4920, 8640, 6720},  // the balance column
    {13, 480, 4560, 7800},  // the orders-and-stock block
    {12, 6720, 8640, 7800}, // additional investment
    {11, 4920, 8640, 8520}, // capacity next period
};
static_assert(std::size(kLines) == 13);

// What Reset empties after the boxes, in this order: the results the period
// report writes and the rating estimate Label109.
inline constexpr int kResetResults[] = {
    9,  11, 17, 19, 23, 27, 31, 33, 37, 41, 45, 49, 73, 76, 78, 81, 83, 53, 55, 3,  5,
    7,  13, 15, 21, 25, 29, 35, 39, 43, 47, 51, 57, 58, 60, 61, 63, 64, 66, 69, 71, 109,
};
static_assert(std::size(kResetResults) == 42);

}  // namespace planner_layout
