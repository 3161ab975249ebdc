// The controls of the planner's main window that the calculations address by
// their numbers: text[n] is the box Textn, label[n] the label Labeln.
#pragma once

#include <array>

class QLabel;
class QLineEdit;

struct PlannerControls {
    std::array<QLineEdit*, 28> text{};  // text[1] to text[27]; text[0] unused
    std::array<QLabel*, 115> label{};   // label[1] to label[114]; label[0] unused
};
