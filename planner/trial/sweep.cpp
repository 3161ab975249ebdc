#include "planner/trial/sweep.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <thread>
#include <utility>

namespace planner {

namespace {

SweepPlanning Refused(SweepProblem problem) { return SweepPlanning{problem, {}}; }

// Row i of the plan, over the evaluator's base.
void ComputeRow(const SweepPlan& plan, std::size_t i, Evaluator& evaluator, SweepRow& row) {
    std::array<char, 32> buffer{};
    row.value = SweepValue(plan, i);
    const auto [last, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), row.value);
    evaluator.Set(plan.box, std::string_view(buffer.data(), static_cast<std::size_t>(last - buffer.data())));
    evaluator.Evaluate(row.evaluation);
}

// A row is kilobytes, dozens of cache lines, each of which its report
// would otherwise wait for as it writes there: they are asked for ahead,
// to be written, while the row before is computed.
void FetchAhead(const SweepRow& row) {
    constexpr std::size_t kLine = 64;
    const auto* bytes = reinterpret_cast<const char*>(&row);
    for (std::size_t at = 0; at < sizeof(SweepRow); at += kLine) __builtin_prefetch(bytes + at, 1);
}

// Fewer rows than this a thread of their own would not repay.
constexpr std::size_t kRowsPerThread = 500;

// How many values the steps make from the first to the last, and whether
// they reach the last to within the tolerance.
SweepPlanning ByStep(const SweepRequest& request) {
    if (request.step == 0.0) return Refused(SweepProblem::ZeroStep);
    const double steps = (request.last - request.first) / request.step;
    const double whole = std::round(steps);
    const bool nearWhole = std::abs(steps - whole) <= kStepTolerance;
    // Zero steps reach no last value but the first itself: however
    // small the span beside the step (0 to 1 by 1e308), the one row is the
    // first value.
    const bool reached = nearWhole && (whole != 0.0 || request.last == request.first);
    const double counted = nearWhole ? whole : std::floor(steps);
    if (counted < 0.0) return Refused(SweepProblem::StepAwayFromLast);
    if (!(counted < static_cast<double>(kMaxSweepValues))) return Refused(SweepProblem::TooManyValues);
    SweepPlan plan{request.box, request.first, request.step, request.last, static_cast<std::size_t>(counted) + 1,
                   reached};
    if (!reached) plan.last = SweepValue(plan, plan.count - 1);
    return SweepPlanning{SweepProblem::None, plan};
}

// count values from the first to the last, both ends among them.
SweepPlanning ByCount(const SweepRequest& request) {
    if (request.count < 1) return Refused(SweepProblem::CountBelowOne);
    if (request.count > kMaxSweepValues) return Refused(SweepProblem::TooManyValues);
    const bool equalEnds = request.first == request.last;
    if (request.count == 1) {
        if (!equalEnds) return Refused(SweepProblem::CountOfOneSpan);
        return SweepPlanning{SweepProblem::None, SweepPlan{request.box, request.first, 0.0, request.last, 1, true}};
    }
    if (equalEnds) return Refused(SweepProblem::ZeroStep);
    const double step = (request.last - request.first) / static_cast<double>(request.count - 1);
    return SweepPlanning{SweepProblem::None,
                         SweepPlan{request.box, request.first, step, request.last, request.count, true}};
}

// Each value beyond the one before it in the direction of the step: a step
// below the resolution of the doubles around the values would repeat one.
bool Advancing(const SweepPlan& plan) {
    for (std::size_t i = 1; i < plan.count; ++i) {
        const double before = SweepValue(plan, i - 1), value = SweepValue(plan, i);
        if (plan.step > 0.0 ? !(value > before) : !(value < before)) return false;
    }
    return true;
}

}  // namespace

SweepPlanning PlanSweep(const SweepRequest& request) {
    if (Number(request.box) < 1 || Number(request.box) > kBoxCount) return Refused(SweepProblem::NoSuchBox);
    if (!std::isfinite(request.first) || !std::isfinite(request.last)) return Refused(SweepProblem::NotFinite);
    // Beyond the double range a span has no steps to count.
    if (!std::isfinite(request.last - request.first)) return Refused(SweepProblem::NotFinite);
    if (request.spacing == SweepSpacing::Step && !std::isfinite(request.step)) {
        return Refused(SweepProblem::NotFinite);
    }
    SweepPlanning planning = request.spacing == SweepSpacing::Step ? ByStep(request) : ByCount(request);
    if (planning.problem == SweepProblem::None && !Advancing(planning.plan)) return Refused(SweepProblem::StepTooFine);
    return planning;
}

double SweepValue(const SweepPlan& plan, std::size_t i) {
    // Adding zero makes a negative zero the zero the box shows as "0". The
    // first row is the first value, whatever the last.
    if (i == 0) return plan.first + 0.0;
    if (plan.lastReached && i + 1 == plan.count) return plan.last + 0.0;
    return plan.first + static_cast<double>(i) * plan.step + 0.0;
}

std::string SweepValueText(double value) {
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), end);
}

BoxTexts SweepBoxes(const SweepPlan& plan, const BoxTexts& base, std::size_t i) {
    BoxTexts boxes = base;
    boxes[common::Slot(plan.box)] = SweepValueText(SweepValue(plan, i));
    return boxes;
}

void ForEachSweepRow(const SweepPlan& plan, const BoxTexts& base, std::string_view separator,
                     const std::function<bool(const SweepRow&)>& row) {
    Evaluator evaluator(base, separator);
    SweepRow current;
    for (std::size_t i = 0; i < plan.count; ++i) {
        ComputeRow(plan, i, evaluator, current);
        if (!row(current)) return;
    }
}

void ForEachSweepRow(const SweepPlan& plan, const BoxTexts& base, const Evaluate& evaluate,
                     const std::function<bool(const SweepRow&)>& row) {
    SweepRow current;
    for (std::size_t i = 0; i < plan.count; ++i) {
        current.value = SweepValue(plan, i);
        current.evaluation = evaluate(SweepBoxes(plan, base, i));
        if (!row(current)) return;
    }
}

namespace {

// The rows of the sweep, runRows(begin, end) computing rows begin..end
// into their places, on up to `threads` threads.
template <class Rows>
void RunRows(const SweepPlan& plan, unsigned threads, const Rows& runRows) {
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t chunks = std::clamp<std::size_t>(plan.count / kRowsPerThread, 1, threads);
    std::vector<std::thread> workers;
    workers.reserve(chunks - 1);
    const auto chunkStart = [&](std::size_t chunk) { return plan.count * chunk / chunks; };
    for (std::size_t chunk = 1; chunk < chunks; ++chunk) {
        try {
            workers.emplace_back(runRows, chunkStart(chunk), chunkStart(chunk + 1));
        } catch (const std::system_error&) {
            runRows(chunkStart(chunk), chunkStart(chunk + 1));  // no thread to be had: this one runs them
        }
    }
    runRows(0, chunkStart(1));
    for (std::thread& worker : workers) worker.join();
}

// The sweep's rows in place, every one to be written: the room's where
// it holds enough, which keeps its memory and its texts' room.
Sweep EmptySweep(const SweepPlan& plan, std::vector<SweepRow>&& room) {
    Sweep sweep;
    sweep.plan = plan;
    sweep.salesFixedWhilePriceSwept = plan.box == Box::Price;
    if (room.capacity() >= plan.count) sweep.rows = std::move(room);
    room = {};
    sweep.rows.resize(plan.count);
    return sweep;
}

}  // namespace

Sweep RunSweep(const SweepPlan& plan, const BoxTexts& base, std::string_view separator, unsigned threads,
               std::vector<SweepRow> room) {
    Sweep sweep = EmptySweep(plan, std::move(room));
    // Rows begin..end into their places, the base's boxes read once; each
    // row's memory fetched while the row before it is computed.
    RunRows(plan, threads, [&](std::size_t begin, std::size_t end) {
        Evaluator evaluator(base, separator);
        for (std::size_t i = begin; i < end; ++i) {
            if (i + 1 < end) FetchAhead(sweep.rows[i + 1]);
            ComputeRow(plan, i, evaluator, sweep.rows[i]);
        }
    });
    return sweep;
}

Sweep RunSweep(const SweepPlan& plan, const BoxTexts& base, const Evaluate& evaluate, unsigned threads,
               std::vector<SweepRow> room) {
    Sweep sweep = EmptySweep(plan, std::move(room));
    RunRows(plan, threads, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            sweep.rows[i].value = SweepValue(plan, i);
            sweep.rows[i].evaluation = evaluate(SweepBoxes(plan, base, i));
        }
    });
    return sweep;
}

void SweepRoom::Keep(std::vector<SweepRow>&& rows) {
    std::vector<SweepRow> gone;
    {
        const std::lock_guard lock(mutex_);
        gone = std::exchange(rows_, std::move(rows));
    }
    // The rows kept before are freed outside the lock.
}

std::vector<SweepRow> SweepRoom::Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(rows_, {});
}

}  // namespace planner
