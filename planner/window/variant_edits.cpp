/*
 * Edits the plan's list of variants and asks the user for what those edits need. The editing
 * functions take the trials by value and return the changed copy, so the plan itself changes only
 * when a result is handed to SetTrials, as RememberBoxes does. Deleting or reordering also
 * corrects the places held by the sweep and the grid, which refer to variants by position. The
 * dialogs open without blocking and answer through callbacks.
 */
#include "planner/window/variant_edits.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <utility>

#include "planner/plan/plan_document.h"
#include "planner/text/captions.h"
#include "planner/text/trial_text.h"
#include "planner/window/variants_model.h"

namespace planner {

namespace {

bool Named(std::span<const Variant> variants, const QString& name) {
    const std::string text = name.toStdString();
    return std::any_of(variants.begin(), variants.end(), [&](const Variant& v) { return v.name == text; });
}

int NextNumber(std::span<const Variant> variants) {
    // The count can fall behind the names after a deletion: with three variants left, one of them
    // bearing the default name for 4, the search starts at 4 and gives 5.
    int number = static_cast<int>(variants.size()) + 1;
    while (Named(variants, DefaultVariantName(number))) ++number;
    return number;
}

bool AllEmpty(const BoxTexts& boxes) {
    return std::all_of(boxes.begin(), boxes.end(), [](const std::string& text) { return text.empty(); });
}

}  // namespace

QString NewVariantName(std::span<const Variant> variants) { return DefaultVariantName(NextNumber(variants)); }

PlanTrials WithVariant(PlanTrials trials, const QString& name, const BoxTexts& boxes) {
    trials.variants.push_back(Variant{name.toStdString(), boxes});
    // The first box is stored empty, and KeptAs empties it likewise before comparing; without
    // both, boxes already kept would not be recognised.
    trials.variants.back().boxes[0].clear();
    return trials;
}

PlanTrials Renamed(PlanTrials trials, std::size_t variant, const QString& name) {
    if (variant < trials.variants.size()) trials.variants[variant].name = name.toStdString();
    return trials;
}

PlanTrials Deleted(PlanTrials trials, std::size_t variant) {
    if (variant >= trials.variants.size()) return trials;
    trials.variants.erase(trials.variants.begin() + static_cast<std::ptrdiff_t>(variant));
    for (std::size_t* swept :
         {trials.sweep ? &trials.sweep->variant : nullptr, trials.grid ? &trials.grid->variant : nullptr}) {
        if (swept == nullptr) continue;
        // With variant 1 deleted, a place of 3 becomes 2, a place of 0 stays, and a place of 1
        // falls back to 0, which is also valid once the list is empty, since it then means the
        // planner's own boxes.
        if (*swept == variant) {
            *swept = 0;
        } else if (*swept > variant) {
            --*swept;
        }
    }
    return trials;
}

PlanTrials MadeBase(PlanTrials trials, std::size_t variant) {
    if (variant >= trials.variants.size() || variant == 0) return trials;
    const auto at = trials.variants.begin() + static_cast<std::ptrdiff_t>(variant);
    // A rotation keeps the others in order where a swap would not: A B C D with place 2 gives C A
    // B D.
    std::rotate(trials.variants.begin(), at, at + 1);
    for (std::size_t* swept :
         {trials.sweep ? &trials.sweep->variant : nullptr, trials.grid ? &trials.grid->variant : nullptr}) {
        if (swept == nullptr) continue;
        // The places follow that rotation: for place 2, 2 becomes 0, 0 and 1 become 1 and 2, and 3
        // stays.
        if (*swept == variant) {
            *swept = 0;
        } else if (*swept < variant) {
            ++*swept;
        }
    }
    return trials;
}

std::optional<std::size_t> KeptAs(std::span<const Variant> variants, const BoxTexts& boxes) {
    BoxTexts held = boxes;
    held[0].clear();
    const auto at =
        std::find_if(variants.begin(), variants.end(), [&](const Variant& variant) { return variant.boxes == held; });
    if (at == variants.end()) return std::nullopt;
    return static_cast<std::size_t>(at - variants.begin());
}

PlanTrials KeptBeforeLoad(PlanTrials trials, const BoxTexts& current, std::size_t loaded) {
    BoxTexts boxes = current;
    boxes[0].clear();
    const bool kept = KeptAs(trials.variants, boxes).has_value();
    // Nothing is added when the boxes are already kept or all empty apart from the first; the
    // range test also guards the reading of the loaded variant's name below.
    if (kept || AllEmpty(boxes) || loaded >= trials.variants.size()) return trials;
    const QString name =
        KeptBeforeLoadName(NextNumber(trials.variants), QString::fromStdString(trials.variants[loaded].name));
    return WithVariant(std::move(trials), name, boxes);
}

void AskVariantName(QWidget* window, const NameQuestion& question, std::function<void(const QString&)> accepted) {
    auto* dialog = new QInputDialog(window);
    dialog->setObjectName(QString::fromLatin1(kVariantNameDialog));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(question.title);
    dialog->setLabelText(question.label);
    dialog->setTextValue(question.proposed);
    dialog->setOkButtonText(QStringLiteral("OK"));
    dialog->setCancelButtonText(QString::fromUtf8(kCancelButton));
    dialog->setWindowModality(Qt::WindowModal);
    // This signal comes on acceptance only, so cancelling calls nothing, and a blank answer takes
    // the proposed name. The lambda owns the callback because this function returns before the
    // user answers.
    QObject::connect(dialog, &QInputDialog::textValueSelected, dialog,
                     [proposed = question.proposed, accepted = std::move(accepted)](const QString& text) {
                         const QString name = text.trimmed();
                         accepted(name.isEmpty() ? proposed : name);
                     });
    dialog->open();
}

void RememberBoxes(QWidget* window, PlanDocument& plan) {
    const BoxTexts boxes = plan.CurrentBoxes();
    // Boxes that match a kept variant are reported under its name instead of being added a second
    // time.
    if (const std::optional<std::size_t> kept = KeptAs(plan.trials().variants, boxes)) {
        auto* box = new QMessageBox(
            QMessageBox::Information, QString::fromUtf8(kVariantsTitle),
            QString::fromUtf8(kAlreadyKeptText).arg(ShownVariantName(plan.trials().variants[*kept].name)),
            QMessageBox::Ok, window);
        box->setObjectName(QString::fromLatin1(kAlreadyKeptMessage));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        box->open();
        return;
    }
    // The boxes are those copied when the question was asked, while the trials are read afresh on
    // the answer, so changes made to them meanwhile are not lost. The plan is held by reference
    // and must outlive the dialog.
    AskVariantName(window,
                   {QString::fromUtf8(kVariantNameTitle), QString::fromUtf8(kVariantNameLabel),
                    NewVariantName(plan.trials().variants)},
                   [&plan, boxes](const QString& name) { plan.SetTrials(WithVariant(plan.trials(), name, boxes)); });
}

void AskToDelete(QWidget* window, const QString& name, std::function<void()> confirmed) {
    auto* question = new QMessageBox(QMessageBox::Question, QString::fromUtf8(kVariantsTitle),
                                     QString::fromUtf8(kDeleteQuestion).arg(name), QMessageBox::NoButton, window);
    question->setObjectName(QString::fromLatin1(kDeleteQuestionName));
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->setWindowModality(Qt::WindowModal);
    QPushButton* remove = question->addButton(QString::fromUtf8(kDeleteButton), QMessageBox::DestructiveRole);
    QPushButton* cancel = question->addButton(QString::fromUtf8(kCancelAnswer), QMessageBox::RejectRole);
    // Cancel answers both Enter and Escape, so a deletion takes a deliberate press of the other
    // button.
    question->setDefaultButton(cancel);
    question->setEscapeButton(cancel);
    // Comparing the clicked button with the remove button means that any other answer leaves the
    // callback uncalled.
    QObject::connect(question, &QMessageBox::buttonClicked, question,
                     [remove, confirmed = std::move(confirmed)](QAbstractButton* clicked) {
                         if (clicked == remove) confirmed();
                     });
    question->open();
}

}  // namespace planner
