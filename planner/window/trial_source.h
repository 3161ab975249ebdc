// What the sweep's tab and the table of two boxes share of where their
// boxes come from and of the settings the plan keeps for them: the choice
// of the variant that gives the other boxes (or the planner's own boxes,
// where the plan keeps none), its name as the line above a result says it,
// whether a result shown is out of date, and how settings that came into
// the trials follow into the form.
#pragma once

#include <QComboBox>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <optional>

#include "planner/plan/plan_document.h"
#include "planner/trial/plan_trials.h"

namespace planner {

// The boxes of the variant at that place (the last where it is beyond
// them), or the planner's own where the plan keeps no variant.
BoxTexts SourceBoxesOf(const PlanDocument& plan, std::size_t variant);
// «"name"», or «полей планировщика» where the plan keeps no variant.
QString SourceNameOf(const PlanDocument& plan, std::size_t variant);
// The choice lists the plan's variants by their shown names (the planner's
// boxes where it keeps none), the one chosen kept where it still stands;
// quietly, since the list follows the trials and is no request.
void ListSources(QComboBox* choice, const PlanTrials& trials);

// Whether the result shown (`shown`, with its form, its settings' variant
// and the boxes it came from) no longer belongs to the form as it stands
// (`form`) or to its variant's boxes as they are now.
template <class Shown, class Form>
bool OutOfDate(const PlanDocument& plan, const std::optional<Shown>& shown, const Form& form) {
    return shown && (form != shown->form || SourceBoxesOf(plan, shown->settings.variant) != shown->base);
}

// The settings the trials keep for a panel (`kept`) against those the
// panel last put there (`written`): where only their variant moved in the
// list (another made the base, one before it deleted) the choice and the
// result shown (`shown`, with its form's and its settings' variant) follow
// it and nothing else of the form changes; other settings (a plan opened)
// come into the form through `setForm`, which also updates `written`.
template <class Settings, class Shown, class SetForm>
void FollowKept(const std::optional<Settings>& kept, std::optional<Settings>& written, std::optional<Shown>& shown,
                QComboBox* choice, SetForm setForm) {
    if (!kept || kept == written) return;
    Settings moved = *kept;
    if (written) moved.variant = written->variant;
    if (written && moved == *written) {
        const int from = static_cast<int>(written->variant);
        const int to = std::min(static_cast<int>(kept->variant), choice->count() - 1);
        if (shown && shown->form.variant == from) {
            shown->form.variant = to;
            shown->settings.variant = kept->variant;
        }
        written = kept;
        if (choice->currentIndex() == from) choice->setCurrentIndex(to);
    } else {
        setForm(*kept);
    }
}

}  // namespace planner
