// One run of a calculation over a sheet: the box texts it reads and the
// captions it writes, without a window. The run records what it wrote, in
// order, which of its results it did not reach, and the fault that stopped
// it: its kind, the report line it stopped on, the step as numbered and the
// boxes that step read. A window feeds a sheet from its controls and shows
// what the run recorded; nothing here knows of widgets.
//
// Box, Figure and Caption are a program's names of its boxes, result labels and
// line captions: enums whose values are the controls' numbers.
#pragma once

#include <algorithm>
#include <array>
#include <bitset>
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
    std::vector<Write<Figure>> written;  // every caption written, in order
    std::vector<Figure> unreached;       // results not written, in the order of the results
    std::optional<Fault<Box, Caption>> fault;
};

// Result labels are numbered below this.
inline constexpr int kMaxLabels = 128;

template <class Box, class Figure, class Caption>
class Recorder {
public:
    // results: every result the calculation writes when nothing faults.
    explicit Recorder(std::span<const Figure> results) : results_(results) {
        outcome_.written.reserve(results.size() + 4);
    }

    // The report line whose steps run from here on.
    void At(Caption line) { line_ = line; }
    // The step that runs from here on; it has read no box yet.
    void Step(int number) {
        step_ = number;
        read_.clear();
    }
    void Read(Box box) {
        if (std::find(read_.begin(), read_.end(), box) == read_.end()) read_.push_back(box);
    }
    void Wrote(Figure figure, std::string text) {
        written_.set(static_cast<std::size_t>(figure));
        outcome_.written.push_back({figure, std::move(text)});
    }

    // The unit cost model on the values of three boxes that the step has
    // read: its fault names, of them, the ones the faulting part of the
    // model depends on.
    void ComputeUnitCost(Box firmsBox, Box capacityBox, Box productionBox, const numeric::CalcValue& firms,
                         const numeric::CalcValue& capacity, const numeric::CalcValue& production,
                         numeric::Currency& capacityUse, numeric::Currency& unitCost) {
        unitCostBoxes_ = {firmsBox, capacityBox, productionBox};
        numeric::ComputeUnitCost(firms, capacity, production, capacityUse, unitCost);
    }

    // Runs the steps; a CalcError stops them and is recorded.
    template <class Steps>
    Outcome<Box, Figure, Caption> Run(Steps&& steps) && {
        try {
            std::forward<Steps>(steps)();
        } catch (const numeric::UnitCostError& e) {
            const numeric::UnitCostInputs in = e.inputs();
            const std::array<Box, 3>& model = unitCostBoxes_;
            std::erase_if(read_, [&](Box b) {
                return !((in.firms && b == model[0]) || (in.capacity && b == model[1]) ||
                         (in.production && b == model[2]));
            });
            Stop(e);
        } catch (const numeric::CalcError& e) {
            Stop(e);
        }
        for (const Figure figure : results_) {
            if (!written_.test(static_cast<std::size_t>(figure))) outcome_.unreached.push_back(figure);
        }
        return std::move(outcome_);
    }

private:
    void Stop(const numeric::CalcError& e) {
        std::sort(read_.begin(), read_.end());
        outcome_.fault = Fault<Box, Caption>{e.kind(), line_, step_, read_};
    }

    std::span<const Figure> results_;
    std::bitset<kMaxLabels> written_;
    Caption line_{};
    int step_ = 0;
    std::vector<Box> read_;
    std::array<Box, 3> unitCostBoxes_{};  // the model's firms, capacity and production
    Outcome<Box, Figure, Caption> outcome_;
};

}  // namespace common
