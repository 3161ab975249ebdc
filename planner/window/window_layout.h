// The input side of the planner's main window as tables: the frames, the
// field map, the free-standing labels, the buttons, the looks of the labels
// and the focus order. The report area is in report_layout.h.
//
// Places are in twips as left, top, width, height. Boxes and the report's
// labels go by their names (planner/sheet/names.h); a number names any
// other control of its kind: frame 2 is Frame2, label 86 is Label86. A
// parent is a frame number, or kWindow for the window's client area. The
// captions are in planner/text/captions.h.
#pragma once

#include <Qt>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "common/window/look.h"
#include "planner/sheet/names.h"

namespace planner {

struct Place {
    int left, top, width, height;
};

inline constexpr int kWindow = 0;
// The rating panel, Frame9: it holds its own boxes and button.
inline constexpr int kRatingFrame = 9;

// The restored window: its inside starts at 165, 510 and the client area
// below the menu bar is 10485 wide and 7530 high.
inline constexpr Place kRestoredClient{165, 510, 10485, 7530};

struct FrameRow {
    int frame;
    Place place;
    std::uint32_t background;  // the caption is yellow on every frame
};

// clang-format off
inline constexpr FrameRow kFrames[] = {
    {1, {5880, 360, 9015, 9975}, common::kSystemButtonText},
    {2, {480, 840, 2535, 975}, common::kBlack},
    {3, {480, 1920, 2535, 2055}, common::kBlack},
    {4, {480, 4080, 2535, 855}, common::kBlack},
    {5, {480, 5040, 2535, 2055}, common::kBlack},
    {6, {480, 7200, 2535, 975}, common::kBlack},
    {7, {480, 8280, 2535, 2055}, common::kBlack},
    {8, {3240, 840, 2415, 2295}, common::kBlack},
    {9, {3240, 3240, 2415, 4815}, common::kBlack},
};
// clang-format on

// Every input box is this size.
inline constexpr int kBoxWidth = 615;
inline constexpr int kBoxHeight = 285;

// One input box and the label that names it with the box's caption.
struct FieldRow {
    Box box;
    int boxParent;
    int boxLeft, boxTop;
    int label;
    int labelFrame;
    Place labelPlace;
};

// clang-format off
inline constexpr FieldRow kFieldMap[] = {
    {Box::Firms, kWindow, 2280, 1080, 86, 2, {120, 240, 1575, 255}},
    {Box::Capacity, kWindow, 2280, 1440, 87, 2, {120, 600, 1575, 255}},
    {Box::Price, kWindow, 2280, 2160, 88, 3, {120, 240, 1575, 255}},
    {Box::Production, kWindow, 2280, 2520, 89, 3, {120, 600, 1575, 255}},
    {Box::Marketing, kWindow, 2280, 2880, 90, 3, {120, 960, 1575, 255}},
    {Box::Investment, kWindow, 2280, 3240, 91, 3, {120, 1320, 1575, 255}},
    {Box::Research, kWindow, 2280, 3600, 92, 3, {120, 1680, 1575, 255}},
    {Box::ExpectedSales, kWindow, 2280, 4320, 93, 4, {120, 240, 1575, 495}},
    {Box::MainRate, kWindow, 2280, 5280, 94, 5, {120, 240, 1575, 255}},
    {Box::MainLoanLimit, kWindow, 2280, 5640, 95, 5, {120, 600, 1575, 255}},
    {Box::ExtraRate, kWindow, 2280, 6000, 96, 5, {120, 960, 1575, 255}},
    {Box::ExtraLoanLimit, kWindow, 2280, 6360, 97, 5, {120, 1320, 1575, 255}},
    {Box::TaxRate, kWindow, 2280, 6720, 98, 5, {120, 1680, 1575, 255}},
    {Box::StoredUnits, kWindow, 2280, 7440, 99, 6, {120, 240, 1575, 255}},
    {Box::StoredValue, kWindow, 2280, 7800, 100, 6, {120, 600, 1575, 255}},
    {Box::Cash, kWindow, 2280, 8520, 101, 7, {120, 240, 1575, 255}},
    {Box::CapitalInvestment, kWindow, 2280, 8880, 102, 7, {120, 600, 1575, 255}},
    {Box::Loans, kWindow, 2280, 9240, 103, 7, {120, 960, 1575, 255}},
    {Box::AccumulatedProfit, kWindow, 2280, 9600, 104, 7, {120, 1320, 1575, 255}},
    {Box::Capital, kWindow, 2280, 9960, 105, 7, {120, 1680, 1575, 255}},
    {Box::StorageCost, kWindow, 4920, 1080, 106, 8, {120, 240, 1455, 255}},
    {Box::DismissalPenalty, kWindow, 4920, 1560, 107, 8, {120, 600, 1455, 495}},
    {Box::StaffEmployed, kWindow, 4920, 2040, 111, 8, {120, 1200, 1335, 495}},
    {Box::MachineCost, kWindow, 4920, 2520, 112, 8, {120, 1680, 1335, 495}},
    {Box::PeriodZeroProfit, kRatingFrame, 1560, 2520, 110, kRatingFrame, {120, 2400, 1335, 855}},
    {Box::ExpectedNetProfit, kRatingFrame, 1560, 3360, 114, kRatingFrame, {120, 3360, 1095, 615}},
    {Box::PeriodNumber, kRatingFrame, 1560, 4200, 113, kRatingFrame, {120, 4200, 1335, 255}},
};
// clang-format on
static_assert(std::size(kFieldMap) == kBoxCount);

// How a label looks, by its kind. Every label has a black background and
// wraps its caption inside its own rectangle, from the top.
enum class LabelLook { InputCaption, InputHeading, ReportCaption, ReportResult, UnitSuffix, RatingTitle, RatingResult };

struct LabelLookRow {
    LabelLook look;
    std::uint32_t text;
    Qt::AlignmentFlag alignment;
    double pointSize;  // "MS Sans Serif" at this size; 0 keeps the window's font
};

// clang-format off
inline constexpr LabelLookRow kLabelLooks[] = {
    {LabelLook::InputCaption, common::kDarkYellow, Qt::AlignLeft, 0},
    {LabelLook::InputHeading, common::kYellow, Qt::AlignHCenter, 0},
    {LabelLook::ReportCaption, common::kDarkYellow, Qt::AlignLeft, 0},
    {LabelLook::ReportResult, common::kDarkYellow, Qt::AlignRight, 0},
    {LabelLook::UnitSuffix, common::kDarkYellow, Qt::AlignRight, 0},
    {LabelLook::RatingTitle, common::kDarkYellow, Qt::AlignHCenter, 0},
    {LabelLook::RatingResult, common::kYellow, Qt::AlignHCenter, 12},
};
// clang-format on

constexpr const LabelLookRow& LookOf(LabelLook look) {
    for (const LabelLookRow& row : kLabelLooks) {
        if (row.look == look) return row;
    }
    return kLabelLooks[0];
}

// The labels that are neither a box's caption nor part of the report.
struct LabelRow {
    LabelId label;
    int parent;
    Place place;
    LabelLook look;
};

// clang-format off
inline constexpr LabelRow kLabels[] = {
    {Caption::InputHeading, kWindow, {2280, 480, 1695, 255}, LabelLook::InputHeading},
    {Caption::RatingTitle, kRatingFrame, {600, 960, 1215, 375}, LabelLook::RatingTitle},
    {Figure::RatingEstimate, kRatingFrame, {480, 1560, 1455, 375}, LabelLook::RatingResult},
};
// clang-format on

// Buttons are drawn in olive with the toolkit's text colour.
struct ButtonRow {
    int command;
    int parent;
    Place place;
    double pointSize;  // "MS Sans Serif" at this size; 0 keeps the window's font
};

// The buttons by what they do: Command1 is Exit, and so on.
inline constexpr int kExitButton = 1;
inline constexpr int kCalculateButton = 2;
inline constexpr int kResetButton = 3;
inline constexpr int kRatingButton = 4;

// clang-format off
inline constexpr ButtonRow kButtons[] = {
    {kResetButton, kWindow, {3240, 8280, 2415, 615}, 9.75},
    {kCalculateButton, kWindow, {3240, 9000, 2415, 615}, 9.75},
    {kExitButton, kWindow, {3240, 9720, 2415, 615}, 9.75},
    {kRatingButton, kRatingFrame, {360, 360, 1695, 495}, 0},
};
// clang-format on

// Tab follows this list, Shift+Tab runs it backwards; after the last comes
// the first again.
struct FocusStop {
    Box box{};        // a box, or
    int command = 0;  // the button Commandn
};
// clang-format off
inline constexpr FocusStop kFocusOrder[] = {
    {Box::Firms},          {Box::Capacity},         {Box::Price},
    {Box::Production},     {Box::Marketing},        {Box::Investment},
    {Box::Research},       {Box::ExpectedSales},    {Box::MainRate},
    {Box::MainLoanLimit},  {Box::ExtraRate},        {Box::ExtraLoanLimit},
    {Box::TaxRate},        {Box::StoredUnits},      {Box::StoredValue},
    {Box::Cash},           {Box::CapitalInvestment}, {Box::Loans},
    {Box::AccumulatedProfit}, {Box::Capital},       {Box::StorageCost},
    {Box::DismissalPenalty}, {.command = kExitButton},       {.command = kCalculateButton},
    {.command = kResetButton},      {.command = kRatingButton},       {Box::StaffEmployed},
    {Box::MachineCost},    {Box::PeriodZeroProfit}, {Box::PeriodNumber},
    {Box::ExpectedNetProfit},
};
// clang-format on

// The highest number of each kind of control the tables name: the windows'
// arrays of controls are this big and one more.
constexpr int HighestFrame() {
    int highest = 0;
    for (const FrameRow& row : kFrames) highest = std::max(highest, row.frame);
    return highest;
}
constexpr int HighestCommand() {
    int highest = 0;
    for (const ButtonRow& row : kButtons) highest = std::max(highest, row.command);
    return highest;
}
inline constexpr int kHighestFrame = HighestFrame();
inline constexpr int kHighestCommand = HighestCommand();

static_assert(
    [] {
        for (const FocusStop& stop : kFocusOrder) {
            if (stop.command > kHighestCommand || Number(stop.box) > kBoxCount) return false;
        }
        for (const FieldRow& row : kFieldMap) {
            if (row.boxParent > kHighestFrame || row.labelFrame > kHighestFrame) return false;
        }
        for (const LabelRow& row : kLabels) {
            if (row.parent > kHighestFrame) return false;
        }
        for (const ButtonRow& row : kButtons) {
            if (row.parent > kHighestFrame) return false;
        }
        return true;
    }(),
    "a table names a frame, box or button beyond the window's controls");

}  // namespace planner
