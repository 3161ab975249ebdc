/*
 * Finds the boxes a trial takes its other values from and keeps the choice of them in step with
 * the plan's variants. Both lookups clamp the place in the same way, so the name given belongs to
 * the boxes given.
 */
#include "planner/window/trial_source.h"

#include <QSignalBlocker>
#include <QStringList>

#include "planner/text/captions.h"
#include "planner/window/variants_model.h"

namespace planner {

BoxTexts SourceBoxesOf(const PlanDocument& plan, std::size_t variant) {
    const std::vector<Variant>& variants = plan.trials().variants;
    if (variants.empty()) return plan.CurrentBoxes();
    return variants[std::min(variant, variants.size() - 1)].boxes;
}

QString SourceNameOf(const PlanDocument& plan, std::size_t variant) {
    const std::vector<Variant>& variants = plan.trials().variants;
    if (variants.empty()) return QString::fromUtf8(kPlannerBoxesChoice);
    return QStringLiteral("«%1»").arg(ShownVariantName(variants[std::min(variant, variants.size() - 1)].name));
}

void ListSources(QComboBox* choice, const PlanTrials& trials) {
    QStringList names;
    for (const Variant& variant : trials.variants) names << ShownVariantName(variant.name);
    if (names.isEmpty()) names << QString::fromUtf8(kPlannerBoxesChoice);
    QStringList before;
    for (int i = 0; i < choice->count(); ++i) before << choice->itemText(i);
    if (names == before) return;
    const int current = choice->currentIndex();
    // Clearing and refilling move the current index, which listeners would take for a choice by
    // the user; the blocker lasts until the return and so covers the restored index too.
    const QSignalBlocker quiet(choice);
    choice->clear();
    choice->addItems(names);
    choice->setCurrentIndex(std::clamp(current, 0, static_cast<int>(names.size()) - 1));
}

}  // namespace planner
