// The plan as a document: the 27 boxes as the window holds them and as the
// plan last opened or saved had them, the decisions tried (the kept
// variants and the last sweep), the plan's file and the stamp of its bytes,
// and whether anything would be lost without a save. The main window, the
// variants window and its sweep all work on the one document of the
// program and follow its signals; none of them keeps a copy of its own.
// QtCore only: what it holds needs no window.
#pragma once

#include <QObject>
#include <QString>

#include "common/disk/disk.h"
#include "planner/plan/plan_file.h"
#include "planner/season/carry.h"
#include "planner/trial/plan_trials.h"

namespace planner {

class PlanDocument : public QObject {
    Q_OBJECT

public:
    explicit PlanDocument(QObject* parent = nullptr) : QObject(parent) {}

    // The boxes as they are now, and as the trials take them.
    const PlanBoxes& boxes() const { return boxes_; }
    BoxTexts CurrentBoxes() const { return BoxTextsOf(boxes_); }
    // A box as typed in the window.
    void SetBox(Box box, const QString& text);
    // The boxes set as if typed, a variant loaded into them: boxesSet tells
    // the window to show them.
    void SetBoxes(const BoxTexts& boxes);
    // A text put into a box over the one there, as if the player typed it
    // (a value a goal seek found): boxTyped tells the window, which makes
    // it an edit of the box's own that the box's undo takes back.
    void TypeIntoBox(Box box, const QString& text);

    // The decisions tried side by side; SetTrials says so with
    // trialsChanged when they differ.
    const PlanTrials& trials() const { return trials_; }
    void SetTrials(PlanTrials trials);

    // The periods handed in before the open one and the actual figures;
    // SetSeason says so with seasonChanged when they differ.
    const Season& season() const { return season_; }
    void SetSeason(Season season);
    // Closes the open period into the history as the carry made from its
    // boxes says (its boxes, its report as computed, the loan-limit warning,
    // its actual figures, the boxes carried from them) and opens the next
    // one with the carried boxes. The variants and the sweep stay. Nothing
    // happens where the carry did not carry.
    void CarryToNextPeriod(const Carry& carry);

    // The plan's file, absolute, or empty for a plan never opened or saved,
    // and the stamp of its bytes as last opened or saved.
    const QString& path() const { return path_; }
    const common::FileStamp& stamp() const { return stamp_; }

    // What differs from the plan last opened or saved: the boxes, the kept
    // variants, the sweep's settings (no sweep counting as the form's
    // first settings, SameSweep, so that a sweep run as the form opens
    // changes nothing), the season. A plan that was never opened or saved
    // has nothing to lose to a file but the variants, the sweep and the
    // season kept in it: boxes typed alone are the window's, as they always
    // were.
    struct Changes {
        bool boxes = false;
        bool variants = false;
        bool sweep = false;
        bool season = false;
        bool grid = false;  // the settings of the table of two boxes
        bool Any() const { return boxes || variants || sweep || season || grid; }
        friend bool operator==(const Changes&, const Changes&) = default;
    };
    Changes Unsaved() const;
    bool HasChanges() const { return Unsaved().Any(); }

    // Opens the plan at path: boxes, trials, file and stamp; the refusal,
    // naming the file and the reason, where it is no plan, and then nothing
    // changes.
    QString Open(const QString& path);
    // Saves the boxes, the trials and the season at path (SavePlanFile) and takes it as
    // the plan's file; the failure, and then nothing changes, or empty.
    QString Save(const QString& path);
    // Empties the boxes, the trials and the season and forgets the file.
    void New();

signals:
    // Anything of the document changed: a box, the trials, the file.
    void changed();
    // The boxes were set other than by typing (opened, emptied, a variant
    // loaded): the window shows them.
    void boxesSet();
    void boxTyped(planner::Box box, const QString& text);
    void trialsChanged();
    void seasonChanged();

private:
    void ReplaceAll(const PlanBoxes& boxes, PlanTrials trials, Season season, const QString& path,
                    const common::FileStamp& stamp);

    PlanBoxes boxes_;
    PlanTrials trials_;
    Season season_;
    QString path_;
    common::FileStamp stamp_;  // of the bytes of path_ as last opened or saved
    PlanBoxes savedBoxes_;     // the boxes of the plan last opened or saved
    PlanTrials savedTrials_;
    Season savedSeason_;
};

}  // namespace planner
