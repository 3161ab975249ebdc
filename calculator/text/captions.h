// The calculator's words: the captions of its labels, which say what each
// box and result is for, and its window's title and button. The window and
// the fault message take their words from here. Plain text, no Qt.
#pragma once

#include <span>

#include "calculator/sheet/sheet.h"

namespace calculator {

inline constexpr char kWindowTitle[] = "Calculate";
inline constexpr char kCalculateCaption[] = "Рассчитать";

// The captions of the labels Labeln by n; the results Label1 and Label2
// have none until a calculation writes them.
struct LabelCaptionRow {
    int label;
    const char* caption;
};
inline constexpr LabelCaptionRow kLabelCaptions[] = {
    {3, "Число фирм в лиге"},          {4, "Мощность"},      {5, "Производство"},
    {6, "Использование мощности (%)"}, {7, "Себестоимость"},
};

// The label above each box and each result says what it is.
struct BoxLabelRow {
    Box box;
    int label;
};
inline constexpr BoxLabelRow kBoxLabels[] = {{Box::Firms, 3}, {Box::Capacity, 4}, {Box::Production, 5}};
struct FigureLabelRow {
    Figure figure;
    int label;
};
inline constexpr FigureLabelRow kFigureLabels[] = {{Figure::CapacityUse, 6}, {Figure::UnitCost, 7}};

// The caption of label number, "" for none.
constexpr const char* LabelCaption(int number) {
    for (const LabelCaptionRow& row : kLabelCaptions) {
        if (row.label == number) return row.caption;
    }
    return "";
}

// What a box or a result is for, as the caption above it says: a screen
// reader announces it, and a fault message names the box by it.
constexpr const char* BoxCaption(Box box) {
    for (const BoxLabelRow& row : kBoxLabels) {
        if (row.box == box) return LabelCaption(row.label);
    }
    return "";
}
constexpr const char* FigureCaption(Figure figure) {
    for (const FigureLabelRow& row : kFigureLabels) {
        if (row.figure == figure) return LabelCaption(row.label);
    }
    return "";
}

}  // namespace calculator
