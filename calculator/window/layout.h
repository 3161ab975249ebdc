// The calculator's window "Calculate" as a table: its controls top to
// bottom with their places in twips (left, top, width, height). The
// captions are in calculator/text/captions.h.
#pragma once

#include <Qt>

#include "calculator/sheet/sheet.h"

namespace calculator {

enum class ControlKind { Label, Box, Button };

struct ControlRow {
    ControlKind kind;
    int number;  // Labeln or Textn; 0 for the button Cal
    int left, top, width, height;
    Qt::Alignment alignment;
};

// clang-format off
inline constexpr ControlRow kControls[] = {
    {ControlKind::Label,  3, 240,  120, 1575, 255, Qt::AlignHCenter},
    {ControlKind::Box,    1, 240,  480, 1575, 375, Qt::AlignLeft},
    {ControlKind::Label,  4, 240,  840, 1575, 255, Qt::AlignHCenter},
    {ControlKind::Box,    2, 240, 1200, 1575, 375, Qt::AlignLeft},
    {ControlKind::Label,  5, 240, 1560, 1575, 255, Qt::AlignHCenter},
    {ControlKind::Box,    3, 240, 1920, 1575, 375, Qt::AlignLeft},
    {ControlKind::Button, 0, 240, 2520, 1575, 735, Qt::AlignHCenter},
    {ControlKind::Label,  6, 360, 3360, 1455, 495, Qt::AlignHCenter},
    {ControlKind::Label,  2, 360, 3960, 1455, 375, Qt::AlignLeft},
    {ControlKind::Label,  7, 360, 4440, 1455, 255, Qt::AlignHCenter},
    {ControlKind::Label,  1, 360, 4800, 1455, 375, Qt::AlignLeft},
};
// clang-format on

inline constexpr int kClientWidth = 2160;
inline constexpr int kClientHeight = 5715;

// The highest label and box numbers of the table: the window's arrays of
// controls are this big and one more.
inline constexpr int kHighestLabel = [] {
    int highest = 0;
    for (const ControlRow& row : kControls) {
        if (row.kind == ControlKind::Label && row.number > highest) highest = row.number;
    }
    return highest;
}();
inline constexpr int kHighestBox = [] {
    int highest = 0;
    for (const ControlRow& row : kControls) {
        if (row.kind == ControlKind::Box && row.number > highest) highest = row.number;
    }
    return highest;
}();
static_assert(static_cast<int>(Box::Production) <= kHighestBox &&
                  static_cast<int>(Figure::CapacityUse) <= kHighestLabel &&
                  static_cast<int>(Figure::UnitCost) <= kHighestLabel,
              "a box or a result has no control");

}  // namespace calculator
