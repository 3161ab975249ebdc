// What must hold after any run of a calculation over a sheet, whatever the
// boxes held: the boxes keep their texts, every caption written is a number
// as the calculation writes it, a fault is one of the three kinds and stops
// the run at a numbered step, the results not reached are emptied, and a
// run that did not fault reached every result.
#pragma once

#include <string>
#include <vector>

#include "fuzz/outcome.h"
#include "numeric/number_text.h"

namespace fuzz {

// lastStep: the steps are numbered 1 to lastStep, or 0 where they are not
// numbered.
template <class Sheet, class Run, class Box>
void CheckRun(const Sheet& sheet, const Run& run, const std::vector<std::string>& texts, const std::vector<Box>& boxes,
              int lastStep) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (sheet.Text(boxes[i]) != texts[i]) Finding("a box's text changed");
    }
    for (const auto& write : run.written) {
        const Outcome read = OutcomeOf([&] { return numeric::ParseCaption(write.text, sheet.separator); });
        if (read.fault) Finding("a caption shows \"" + write.text + "\", not a number");
    }
    for (const auto line : run.unreached) {
        if (!sheet.Shown(line).empty()) Finding("a result not reached keeps its text");
    }
    if (!run.fault) {
        if (!run.unreached.empty()) Finding("a run without a fault left results unwritten");
        return;
    }
    const auto kind = run.fault->kind;
    if (kind != numeric::FaultKind::Overflow && kind != numeric::FaultKind::DivisionByZero &&
        kind != numeric::FaultKind::TypeMismatch) {
        Finding("a fault of no known kind");
    }
    const int step = run.fault->step;
    if (lastStep == 0 ? step != 0 : step < 1 || step > lastStep) Finding("a fault at no step");
    for (const Box box : run.fault->boxes) {
        bool known = false;
        for (const Box b : boxes) known = known || b == box;
        if (!known) Finding("a fault names a box the calculation does not read");
    }
}

}  // namespace fuzz
