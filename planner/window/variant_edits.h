// What the player does to the kept variants: keep the boxes under a name,
// rename, delete, make one the base, load one into the boxes without losing
// the boxes there. Each edit takes the trials and returns them changed, the
// last sweep's variant following its variant wherever it moves.
#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <span>

#include "planner/trial/plan_trials.h"

class QWidget;

namespace planner {

class PlanDocument;

// «Вариант N»: the lowest N from the number of variants on that no variant
// is named.
QString NewVariantName(std::span<const Variant> variants);

PlanTrials WithVariant(PlanTrials trials, const QString& name, const BoxTexts& boxes);
PlanTrials Renamed(PlanTrials trials, std::size_t variant, const QString& name);
// Without the variant; a sweep whose variant it was takes the base's boxes.
PlanTrials Deleted(PlanTrials trials, std::size_t variant);
// The variant first, the others in their order after it.
PlanTrials MadeBase(PlanTrials trials, std::size_t variant);

// The first variant that holds exactly these boxes, if any.
std::optional<std::size_t> KeptAs(std::span<const Variant> variants, const BoxTexts& boxes);

// What loading a variant over the boxes keeps first: the boxes as they
// are, under a name of their own, unless a kept variant holds the same
// texts or every box is empty (nothing typed, nothing to lose).
PlanTrials KeptBeforeLoad(PlanTrials trials, const BoxTexts& current, std::size_t loaded);

// Asks for a variant's name in a dialog modal to the window, the name
// proposed and selected, and returns at once; accepted runs with the name
// typed, spaces around it aside, or the proposed one for an empty name,
// when the player presses OK. The dialog's object name is kVariantNameDialog.
inline constexpr char kVariantNameDialog[] = "VariantName";
struct NameQuestion {
    QString title;     // of the dialog
    QString label;     // the question
    QString proposed;  // the name in the box at first
};
void AskVariantName(QWidget* window, const NameQuestion& question, std::function<void(const QString&)> accepted);

// "Запомнить вариант" and "Запомнить поля": asks for a name and keeps the
// plan's boxes under it; where a variant holds them already, says so
// instead (kAlreadyKeptMessage) and keeps nothing more.
inline constexpr char kAlreadyKeptMessage[] = "AlreadyKept";
void RememberBoxes(QWidget* window, PlanDocument& plan);

// «Удалить»: asks first (kDeleteQuestionName, modal to the window) and
// runs confirmed when the player answers «Удалить».
inline constexpr char kDeleteQuestionName[] = "DeleteQuestion";
void AskToDelete(QWidget* window, const QString& name, std::function<void()> confirmed);

}  // namespace planner
