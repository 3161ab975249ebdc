// The controls of the planner's main window that the calculations' results
// go to, by number: text[n] is the box Textn, label[n] the label Labeln.
// The arrays are as big as the window's tables need.
#pragma once

#include <array>

#include "planner/sheet/names.h"
#include "planner/window/report_layout.h"

class QLabel;
class QLineEdit;

namespace planner {

struct Controls {
    std::array<QLineEdit*, kBoxCount + 1> text{};    // text[0] unused
    std::array<QLabel*, kHighestLabel + 1> label{};  // label[0] unused

    QLineEdit* BoxFor(Box box) const { return text[static_cast<std::size_t>(Number(box))]; }
    QLabel* LabelFor(LabelId id) const { return label[static_cast<std::size_t>(id.number)]; }
};

}  // namespace planner
