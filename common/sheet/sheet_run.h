// One run of a calculation over a sheet: the box texts it reads and the
// figures it writes, without a window. The run writes every figure on the
// sheet and records it, in order, with the boxes it was computed from; it
// records which of its results it did not reach, and empties them on the
// sheet, so that no figure of an earlier run stands beside the new inputs;
// and it records the fault that stopped it: its kind, the report line it
// stopped on, the step as numbered and the boxes that fed the faulting
// operation. A window feeds a sheet from its controls and shows what the
// run recorded; nothing here knows of widgets.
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
#include <string_view>
#include <utility>
#include <vector>

#include "numeric/calc_value.h"
#include "numeric/traced.h"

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
    Caption line;  // the report line whose step faulted
    int step = 0;  // that step as numbered, 0 where steps are not numbered
    // The boxes that fed the faulting operation, directly or through earlier
    // figures, or decided that it ran: for a division by zero those of the
    // divisor first, each part in the order of the boxes' numbers.
    std::vector<Box> boxes;
    std::size_t divisorBoxes = 0;  // how many of them fed the divisor
    std::vector<Box> onlyDecided;  // those of them that only decided, in the faulting step, which formula ran
};

template <class Box, class Figure, class Caption>
struct Outcome {
    std::vector<Write<Figure>> written;  // every figure written, in order; none if texts stay on the sheet
    std::vector<Figure> unreached;       // results not written, in the order of the results
    std::optional<Fault<Box, Caption>> fault;
};

// The control number a name stands for, as an index into a sheet.
template <class Name>
constexpr std::size_t Slot(Name name) {
    return static_cast<std::size_t>(name);
}

// The inputs of a sheet read by the leading-number rule ahead of its runs,
// for many runs over boxes that differ in only a few (the rows of a sweep,
// the cells of a table of two boxes): a run takes the read of a box whose
// text is still the one read here, value or fault, instead of reading the
// text again. A box whose text differs is read as it stands.
template <std::size_t BoxSlots>
class InputReads {
public:
    InputReads() = default;
    explicit InputReads(const std::array<std::string, BoxSlots>& texts) : texts_(texts) {
        for (std::size_t slot = 0; slot < BoxSlots; ++slot) {
            reads_[slot] = numeric::CheckedReadInput(texts_[slot], static_cast<int>(slot));
        }
    }

    // The read of the input in that slot, if its text is the one given.
    const numeric::CheckedTraced<double>* Find(std::size_t slot, std::string_view text) const {
        return slot < BoxSlots && texts_[slot] == text ? &reads_[slot] : nullptr;
    }

    // The text a figure that shows the input's number as it was read
    // writes, made ahead by whoever knows how the runs write their numbers
    // (the separator among it), as the runs would make it each time.
    void SetEcho(std::size_t slot, std::string_view text) {
        if (slot < BoxSlots) echoes_[slot].assign(text);
    }
    // That text, where the input's text is the one read here and the text
    // was made ahead; nullptr otherwise.
    const std::string* Echo(std::size_t slot, std::string_view text) const {
        return slot < BoxSlots && !echoes_[slot].empty() && texts_[slot] == text ? &echoes_[slot] : nullptr;
    }

private:
    std::array<std::string, BoxSlots> texts_{};
    std::array<numeric::CheckedTraced<double>, BoxSlots> reads_{};
    std::array<std::string, BoxSlots> echoes_{};
};

// How a run goes beside its steps: over the boxes read ahead, if any; and
// whether it records every write's text, in order (a window shows the
// writes), or leaves the texts on the sheet alone, recording only which
// figures it reached (an evaluation takes the last texts from the sheet).
template <std::size_t BoxSlots>
struct RunSettings {
    const InputReads<BoxSlots>* reads = nullptr;
    bool writesRecorded = true;
};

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
// boxes and results stand within them, and the boxes within the inputs a
// value can remember.
template <class Box, class Figure, class Caption, std::size_t BoxSlots, std::size_t FigureSlots>
class Recorder {
    static_assert(BoxSlots <= numeric::Sources::kLimit, "a box beyond the inputs a value can remember");

public:
    using Figures = std::array<std::string, FigureSlots>;
    using Run = Outcome<Box, Figure, Caption>;
    using Reads = InputReads<BoxSlots>;
    using Settings = RunSettings<BoxSlots>;

    // Runs steps(recorder) over the sheet's figures. results: every result
    // the calculation writes when nothing faults. A CalcError stops the
    // steps and is recorded, as does a fault the steps note through Passed
    // before they return; the results not reached are emptied here.
    template <class Steps>
    static Run RunSteps(std::span<const Figure> results, Figures& figures, Steps&& steps) {
        return RunSteps(results, figures, Settings{}, std::forward<Steps>(steps));
    }
    template <class Steps>
    static Run RunSteps(std::span<const Figure> results, Figures& figures, const Settings& settings, Steps&& steps) {
        Recorder recorder(figures, settings);
        if (settings.writesRecorded) recorder.outcome_.written.reserve(results.size());
        try {
            std::forward<Steps>(steps)(recorder);
        } catch (const numeric::TracedError& e) {
            recorder.Stop(e.kind(), e.first(), e.rest());
        } catch (const numeric::CalcError& e) {
            recorder.Stop(e.kind(), {}, {});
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
    // The step that runs from here on; nothing has decided in it yet.
    void Step(int number) {
        step_ = number;
        control_ = {};
    }

    // ParseInput of a box's text: the value is computed from that box. A
    // number beyond the double range raises its fault, or, read checked,
    // returns it.
    numeric::Traced<double> Read(Box box, std::string_view text) const {
        if (const numeric::CheckedTraced<double>* read = ReadAhead(box, text)) {
            if (read->fault) throw numeric::TracedError(*read->fault);
            return read->value;
        }
        return numeric::ReadInput(text, static_cast<int>(Slot(box)));
    }
    // The text, made ahead, of a figure that shows the box's number as
    // read: where the box's text is the one read ahead and such a text was
    // made with it (InputReads::SetEcho); nullptr otherwise.
    const std::string* EchoAhead(Box box, std::string_view text) const {
        return settings_.reads != nullptr ? settings_.reads->Echo(Slot(box), text) : nullptr;
    }
    numeric::CheckedTraced<double> CheckedRead(Box box, std::string_view text) const {
        if (const numeric::CheckedTraced<double>* read = ReadAhead(box, text)) return *read;
        return numeric::CheckedReadInput(text, static_cast<int>(Slot(box)));
    }

    // A result computed with its fault as a value: the value, or, after a
    // fault, nothing, the fault recorded as if it had been raised here. The
    // steps then write nothing more and return.
    template <class T>
    std::optional<numeric::Traced<T>> Passed(numeric::CheckedTraced<T> checked) {
        if (!checked.fault) return std::move(checked.value);
        Stop(checked.fault->kind(), checked.fault->first(), checked.fault->rest());
        return std::nullopt;
    }

    // Decides on a condition. The boxes it was computed from decide, until
    // the next step, what the step writes and whether it faults: they go
    // into every figure shown, every value kept and any fault of the step.
    bool Decide(const numeric::Traced<bool>& condition) {
        control_ |= condition.from;
        return condition.value;
    }
    // A value the later steps use, with the boxes that decided it in this
    // step: every assignment of a value that outlives its step goes
    // through here, also where a branch keeps the value as it was.
    template <class T>
    numeric::Traced<T> Keep(numeric::Traced<T> value) const {
        return std::move(value).With(control_);
    }

    // Writes a figure on the sheet and records it, computed from the boxes
    // of from and those that decided in this step; its text too, unless the
    // run leaves the texts on the sheet.
    void Show(Figure figure, std::string&& text, numeric::Sources from) {
        figureFrom_[Slot(figure)] = from | control_;
        written_.set(Slot(figure));
        numbered_.reset(Slot(figure));
        if (settings_.writesRecorded) {
            Write<Figure>& write = outcome_.written.emplace_back();
            write.figure = figure;
            write.text = text;
        }
        figures_[Slot(figure)] = std::move(text);
    }
    // Show, of a text that reads back as a caption (ParseCaption with the
    // run's separator) as exactly that number: a later step that reads the
    // figure back takes the number (ShownNumber) instead of reading the text.
    void ShowNumbered(Figure figure, std::string&& text, numeric::Sources from, double number) {
        Show(figure, std::move(text), from);
        shownNumber_[Slot(figure)] = number;
        numbered_.set(Slot(figure));
    }
    // The number of a figure this run wrote last through ShowNumbered;
    // nothing for any other.
    std::optional<double> ShownNumber(Figure figure) const {
        if (!written_.test(Slot(figure)) || !numbered_.test(Slot(figure))) return std::nullopt;
        return shownNumber_[Slot(figure)];
    }
    // A figure as the sheet shows it now, with the boxes it was computed
    // from in this run: none for a figure an earlier run left. The text is
    // the sheet's until the figure is written again.
    numeric::Traced<std::string_view> Shown(Figure figure) const {
        return {figures_[Slot(figure)], written_.test(Slot(figure)) ? figureFrom_[Slot(figure)] : numeric::Sources()};
    }
    // The boxes a figure of this run was computed from.
    numeric::Sources ShownFrom(Figure figure) const { return Shown(figure).from; }

private:
    Recorder(Figures& figures, const Settings& settings) : figures_(figures), settings_(settings) {}

    const numeric::CheckedTraced<double>* ReadAhead(Box box, std::string_view text) const {
        return settings_.reads != nullptr ? settings_.reads->Find(Slot(box), text) : nullptr;
    }

    static void AddBoxes(numeric::Sources sources, std::vector<Box>& boxes) {
        sources.ForEach([&](int box) { boxes.push_back(static_cast<Box>(box)); });
    }

    void Stop(numeric::FaultKind kind, numeric::Sources first, numeric::Sources rest) {
        std::vector<Box> boxes;
        AddBoxes(first, boxes);
        const std::size_t divisorBoxes = boxes.size();
        AddBoxes((rest | control_) - first, boxes);
        std::vector<Box> onlyDecided;
        AddBoxes(control_ - (first | rest), onlyDecided);
        outcome_.fault =
            Fault<Box, Caption>{kind, line_, step_, std::move(boxes), divisorBoxes, std::move(onlyDecided)};
    }

    Figures& figures_;
    const Settings settings_;
    std::array<numeric::Sources, FigureSlots> figureFrom_{};
    std::bitset<FigureSlots> written_;
    std::array<double, FigureSlots> shownNumber_{};
    std::bitset<FigureSlots> numbered_;
    Caption line_{};
    int step_ = 0;
    numeric::Sources control_;
    Run outcome_;
};

}  // namespace common
