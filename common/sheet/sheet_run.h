// One run of a calculation over a sheet: the box texts it reads and the
// figures it writes, without a window. The run writes every figure on the
// sheet and records it, in order; it records which of its results it did
// not reach, and empties them on the sheet, so that no figure of an earlier
// run stands beside the new inputs; and it records the fault that stopped
// it: its kind, the report line it stopped on, the step as numbered and the
// boxes that step read. A window feeds a sheet from its controls and shows
// what the run recorded; nothing here knows of widgets.
//
// Box, Figure and Caption are a program's names of its boxes, result labels
// and line captions: enums whose values are the controls' numbers.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "numeric/calc_value.h"
#include "numeric/unit_cost.h"

namespace common {

template <class Figure>
struct Write {
    Figure figure;
    std::string text;
    friend bool operator==(const Write&, const Write&) = default;
};

template <class Box, class Caption>
struct Fault {
    numeric::FaultKind kind;
    Caption line;            // the report line whose step faulted
    int step = 0;            // that step as numbered, 0 where steps are not numbered
    std::vector<Box> boxes;  // the boxes that step read, in the order of their numbers
};

template <class Box, class Figure, class Caption>
struct Outcome {
    std::vector<Write<Figure>> written;  // every figure written, in order
    std::vector<Figure> unreached;       // results not written, in the order of the results
    std::optional<Fault<Box, Caption>> fault;
};

// The control number a name stands for, as an index into a sheet.
template <class Name>
constexpr std::size_t Slot(Name name) {
    return static_cast<std::size_t>(name);
}

// Whether every name of a table has its slot among the first slotCount.
template <class Names>
constexpr bool WithinSlots(const Names& names, std::size_t slotCount) {
    for (const auto name : names) {
        if (Slot(name) >= slotCount) return false;
    }
    return true;
}

// What the steps of a calculation see of their run. BoxSlots and
// FigureSlots are the sizes of the sheet's arrays of boxes and figures, by
// control number; a program's sheet static_asserts that its tables of
// boxes and results stand within them.
template <class Box, class Figure, class Caption, std::size_t BoxSlots, std::size_t FigureSlots>
class Recorder {
public:
    using Figures = std::array<std::string, FigureSlots>;
    using Run = Outcome<Box, Figure, Caption>;

    // Runs steps(recorder) over the sheet's figures. results: every result
    // the calculation writes when nothing faults. A CalcError stops the
    // steps and is recorded; the results not reached are emptied here.
    template <class Steps>
    static Run RunSteps(std::span<const Figure> results, Figures& figures, Steps&& steps) {
        Recorder recorder(figures);
        recorder.outcome_.written.reserve(results.size());
        try {
            std::forward<Steps>(steps)(recorder);
        } catch (const numeric::UnitCostError& e) {
            recorder.KeepModelInputs(e.inputs());
            recorder.Stop(e);
        } catch (const numeric::CalcError& e) {
            recorder.Stop(e);
        }
        for (const Figure figure : results) {
            if (recorder.written_.test(Slot(figure))) continue;
            recorder.outcome_.unreached.push_back(figure);
            figures[Slot(figure)].clear();
        }
        return std::move(recorder.outcome_);
    }

    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The report line whose steps run from here on.
    void At(Caption line) { line_ = line; }
    // The step that runs from here on; it has read no box yet.
    void Step(int number) {
        step_ = number;
        read_.reset();
    }
    void Read(Box box) { read_.set(Slot(box)); }

    // Writes a figure on the sheet and records it.
    void Show(Figure figure, std::string text) {
        figures_[Slot(figure)] = text;
        written_.set(Slot(figure));
        outcome_.written.push_back({figure, std::move(text)});
    }
    // A figure as the sheet shows it now: written by this run, or left by
    // an earlier one.
    const std::string& Shown(Figure figure) const { return figures_[Slot(figure)]; }

    // The unit cost model on the values of three boxes that the step has
    // read: its fault names, of them, the ones the faulting part of the
    // model depends on.
    void ComputeUnitCost(Box firmsBox, Box capacityBox, Box productionBox, const numeric::CalcValue& firms,
                         const numeric::CalcValue& capacity, const numeric::CalcValue& production,
                         numeric::Currency& capacityUse, numeric::Currency& unitCost) {
        modelBoxes_ = {firmsBox, capacityBox, productionBox};
        numeric::ComputeUnitCost(firms, capacity, production, capacityUse, unitCost);
    }

private:
    explicit Recorder(Figures& figures) : figures_(figures) {}

    void KeepModelInputs(numeric::UnitCostInputs inputs) {
        std::bitset<BoxSlots> kept;
        if (inputs.firms) kept.set(Slot(modelBoxes_[0]));
        if (inputs.capacity) kept.set(Slot(modelBoxes_[1]));
        if (inputs.production) kept.set(Slot(modelBoxes_[2]));
        read_ &= kept;
    }

    void Stop(const numeric::CalcError& e) {
        std::vector<Box> boxes;
        for (std::size_t slot = 0; slot < BoxSlots; ++slot) {
            if (read_.test(slot)) boxes.push_back(static_cast<Box>(slot));
        }
        outcome_.fault = Fault<Box, Caption>{e.kind(), line_, step_, std::move(boxes)};
    }

    Figures& figures_;
    std::bitset<FigureSlots> written_;
    Caption line_{};
    int step_ = 0;
    std::bitset<BoxSlots> read_;
    std::array<Box, 3> modelBoxes_{};  // the model's firms, capacity and production
    Run outcome_;
};

}  // namespace common
