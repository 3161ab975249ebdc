/*
 * Holds the current plan beside a copy of it as last opened or saved, and finds unsaved changes by
 * comparing the two. The setters return silently when nothing differs; otherwise they store the
 * value first and emit changed last. Open and New replace both sides through ReplaceAll, while
 * Save brings the copy up to the current state.
 */
#include "planner/plan/plan_document.h"

#include <QFileInfo>

#include <utility>

namespace planner {

void PlanDocument::SetBox(Box box, const QString& text) {
    QString& held = boxes_[Number(box)];
    if (held == text) return;
    held = text;
    emit changed();
}

void PlanDocument::TypeIntoBox(Box box, const QString& text) {
    // The window's box, where there is one, types it and so sets it here;
    // without one it is set all the same.
    emit boxTyped(box, text);
    // If a slot of boxTyped has already set this text, SetBox finds it equal and does not emit
    // changed again.
    SetBox(box, text);
}

void PlanDocument::SetBoxes(const BoxTexts& boxes) {
    const PlanBoxes set = PlanBoxesOf(boxes);
    if (set == boxes_) return;
    boxes_ = set;
    emit boxesSet();
    emit changed();
}

void PlanDocument::SetTrials(PlanTrials trials) {
    if (trials == trials_) return;
    trials_ = std::move(trials);
    emit trialsChanged();
    emit changed();
}

void PlanDocument::SetSeason(Season season) {
    if (season == season_) return;
    season_ = std::move(season);
    emit seasonChanged();
    emit changed();
}

void PlanDocument::CarryToNextPeriod(const Carry& carry) {
    if (!carry.Carried()) return;
    // The closed period takes the boxes and actual figures before the next lines overwrite them,
    // and the signals wait until all is stored.
    season_.periods.push_back(ClosedPeriodOf(CurrentBoxes(), carry, season_.actual));
    season_.actual = {};
    boxes_ = PlanBoxesOf(carry.next);
    emit boxesSet();
    emit seasonChanged();
    emit changed();
}

PlanDocument::Changes PlanDocument::Unsaved() const {
    if (path_.isEmpty()) {
        // Without a file the comparison is with an empty plan, and typed boxes do not count.
        return {false, !trials_.variants.empty(), !SameSweep(trials_.sweep, std::nullopt), season_.Kept(),
                !SameGrid(trials_.grid, std::nullopt)};
    }
    return {boxes_ != savedBoxes_, trials_.variants != savedTrials_.variants,
            !SameSweep(trials_.sweep, savedTrials_.sweep), season_ != savedSeason_,
            !SameGrid(trials_.grid, savedTrials_.grid)};
}

void PlanDocument::ReplaceAll(const PlanBoxes& boxes, PlanTrials trials, Season season, const QString& path,
                              const common::FileStamp& stamp) {
    // The copies are taken before the moves below, and the differences are found before the
    // current values are overwritten. Slots run only once the whole document is new.
    savedBoxes_ = boxes;
    savedTrials_ = trials;
    savedSeason_ = season;
    path_ = path;
    stamp_ = stamp;
    const bool boxesDiffer = boxes != boxes_;
    const bool trialsDiffer = trials != trials_;
    const bool seasonDiffers = season != season_;
    boxes_ = boxes;
    trials_ = std::move(trials);
    season_ = std::move(season);
    if (boxesDiffer) emit boxesSet();
    if (trialsDiffer) emit trialsChanged();
    if (seasonDiffers) emit seasonChanged();
    emit changed();
}

QString PlanDocument::Open(const QString& path) {
    PlanFileRead plan = ReadPlanFile(path);
    if (!plan.boxes) return plan.refusal;
    ReplaceAll(*plan.boxes, std::move(plan.trials), std::move(plan.season), QFileInfo(path).absoluteFilePath(),
               plan.stamp);
    return {};
}

QString PlanDocument::Save(const QString& path) {
    const PlanFileSave saved = SavePlanFile(path, boxes_, trials_, season_);
    if (!saved.failure.isEmpty()) return saved.failure;
    savedBoxes_ = boxes_;
    savedTrials_ = trials_;
    savedSeason_ = season_;
    path_ = QFileInfo(path).absoluteFilePath();
    stamp_ = saved.stamp;
    emit changed();
    return {};
}

// The empty path makes Unsaved treat the plan as one without a file.
void PlanDocument::New() { ReplaceAll({}, {}, {}, QString(), {}); }

}  // namespace planner
