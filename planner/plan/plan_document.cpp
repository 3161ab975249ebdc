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

bool PlanDocument::HasChanges() const {
    if (path_.isEmpty()) return trials_.Kept();
    return boxes_ != savedBoxes_ || trials_ != savedTrials_;
}

void PlanDocument::ReplaceAll(const PlanBoxes& boxes, PlanTrials trials, const QString& path,
                              const common::FileStamp& stamp) {
    savedBoxes_ = boxes;
    savedTrials_ = trials;
    path_ = path;
    stamp_ = stamp;
    const bool boxesDiffer = boxes != boxes_;
    const bool trialsDiffer = trials != trials_;
    boxes_ = boxes;
    trials_ = std::move(trials);
    if (boxesDiffer) emit boxesSet();
    if (trialsDiffer) emit trialsChanged();
    emit changed();
}

QString PlanDocument::Open(const QString& path) {
    PlanFileRead plan = ReadPlanFile(path);
    if (!plan.boxes) return plan.refusal;
    ReplaceAll(*plan.boxes, std::move(plan.trials), QFileInfo(path).absoluteFilePath(), plan.stamp);
    return {};
}

QString PlanDocument::Save(const QString& path) {
    const PlanFileSave saved = SavePlanFile(path, boxes_, trials_);
    if (!saved.failure.isEmpty()) return saved.failure;
    savedBoxes_ = boxes_;
    savedTrials_ = trials_;
    path_ = QFileInfo(path).absoluteFilePath();
    stamp_ = saved.stamp;
    emit changed();
    return {};
}

void PlanDocument::New() { ReplaceAll({}, {}, QString(), {}); }

}  // namespace planner
