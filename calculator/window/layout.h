// The calculator's window "Calculate" as a table: its controls top to
// bottom with their places in twips (left, top, width, height).
#pragma once

#include <Qt>

#include "calculator/sheet/sheet.h"

namespace calculator {

enum class Kind { Label, Box, Button };

struct ControlRow {
    Kind kind;
    int number;           // Labeln or Textn; 0 for the button Cal
    const char* caption;  // a label's caption; "" for a result
    int left, top, width, height;
    Qt::Alignment alignment;
};

inline constexpr ControlRow kControls[] = {
    {Kind::Label, 3, "Число фирм в лиге", 240, 120, 1575, 255, Qt::AlignHCenter},
    {Kind::Box, 1, "", 240, 480, 1575, 375, Qt::AlignLeft},
    {Kind::Label, 4, "Мощность", 240, 840, 1575, 255, Qt::AlignHCenter},
    {Kind::Box, 2, "", 240, 1200, 1575, 375, Qt::AlignLeft},
    {Kind::Label, 5, "Производство", 240, 1560, 1575, 255, Qt::AlignHCenter},
    {Kind::Box, 3, "", 240, 1920, 1575, 375, Qt::AlignLeft},
    {Kind::Button, 0, "Рассчитать", 240, 2520, 1575, 735, Qt::AlignHCenter},
    {Kind::Label, 6, "Использование мощности (%)", 360, 3360, 1455, 495, Qt::AlignHCenter},
    {Kind::Label, 2, "", 360, 3960, 1455, 375, Qt::AlignLeft},
    {Kind::Label, 7, "Себестоимость", 360, 4440, 1455, 255, Qt::AlignHCenter},
    {Kind::Label, 1, "", 360, 4800, 1455, 375, Qt::AlignLeft},
};

inline constexpr int kClientWidth = 2160;
inline constexpr int kClientHeight = 5715;

// The label above each box says what the box is for.
struct BoxCaptionRow {
    Box box;
    int label;
};
inline constexpr BoxCaptionRow kBoxCaptions[] = {
    {Box::Firms, 3}, {Box::Capacity, 4}, {Box::Production, 5}};

// The caption above each result says what it is.
struct ResultCaptionRow {
    Figure figure;
    int label;
};
inline constexpr ResultCaptionRow kResultCaptions[] = {{Figure::CapacityUse, 6}, {Figure::UnitCost, 7}};

// The caption of label number, "" for none.
constexpr const char* LabelCaption(int number) {
    for (const ControlRow& row : kControls) {
        if (row.kind == Kind::Label && row.number == number) return row.caption;
    }
    return "";
}

// What a box or a result is for, as the caption above it says; a screen
// reader announces it.
constexpr const char* CaptionOf(Box box) {
    for (const BoxCaptionRow& row : kBoxCaptions) {
        if (row.box == box) return LabelCaption(row.label);
    }
    return "";
}
constexpr const char* CaptionOf(Figure figure) {
    for (const ResultCaptionRow& row : kResultCaptions) {
        if (row.figure == figure) return LabelCaption(row.label);
    }
    return "";
}

// The highest label and box numbers of the table.
inline constexpr int kHighestLabel = [] {
    int highest = 0;
    for (const ControlRow& row : kControls) {
        if (row.kind == Kind::Label && row.number > highest) highest = row.number;
    }
    return highest;
}();
inline constexpr int kHighestBox = [] {
    int highest = 0;
    for (const ControlRow& row : kControls) {
        if (row.kind == Kind::Box && row.number > highest) highest = row.number;
    }
    return highest;
}();
static_assert([] {
    for (const BoxCaptionRow& row : kBoxCaptions) {
        if (row.label > kHighestLabel || static_cast<int>(row.box) > kHighestBox) return false;
    }
    return static_cast<int>(Box::Production) <= kHighestBox &&
           static_cast<int>(Figure::CapacityUse) <= kHighestLabel;
}(), "a table names a control beyond the window's controls");

}  // namespace calculator
