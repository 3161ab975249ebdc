// Plan files: the texts of the planner's 27 boxes, kept so that a period's
// figures outlive the program and other tools can write them. The format is
// UTF-8 JSON with the suffix .zplan:
//
//   {
//       "format": "zolvent-plan",
//       "version": 1,
//       "boxes": {
//           "Text1": "6",
//           ...
//           "Text27": ""
//       }
//   }
//
// A plan that keeps variants, a sweep or a table of two boxes besides is
// version 2, with the keys "variants", "sweep" and "grid" after "boxes" (plan_json.h); a plan with a history
// of periods or actual figures is version 3, with "actual" and "periods"
// after those. A plan of boxes alone stays version 1, and one without a
// season version 2, which earlier builds read.
//
// Every text is kept exactly as typed. Reading takes a key Text1 to Text27
// with a string value as that box's text and leaves a missing box empty; a
// byte order mark before the JSON is passed over; anything else is refused
// with a message that names the file and the reason: a key twice in one
// object (JSON readers differ on which they keep, so the file says two
// things), and a lone surrogate in a text the plan keeps as UTF-8 (a
// variant's name and boxes, a closed period's), which UTF-8 cannot hold,
// among them. Whatever is written reads back to the same texts, and every
// plan that opens saves back to the texts it opened with: a plan whose
// written form would be over the limit is neither opened nor written. Only
// QtCore: the command line reads plans without a display.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

#include "common/disk/disk.h"
#include "planner/season/season.h"
#include "planner/sheet/names.h"
#include "planner/trial/plan_trials.h"

namespace planner {

inline constexpr char kPlanFormat[] = "zolvent-plan";
inline constexpr int kPlanVersion = 1;        // a plan of boxes alone
inline constexpr int kTrialsPlanVersion = 2;  // and its variants or its sweep
inline constexpr int kSeasonPlanVersion = 3;  // and its season
inline constexpr char kPlanSuffix[] = "zplan";
// The largest plan file, read or written. A plan of 27 long texts is far
// below it, and so is a season of 50 periods with a few thousand variants;
// a larger file is no plan. The written form of a plan can be larger than
// the file it was read from (indentation, every box of a variant written,
// escapes), so a plan whose written form would be larger than this is
// refused on opening, with both sizes: every plan that opens can be saved.
inline constexpr qint64 kMaxPlanBytes = qint64{16} * 1024 * 1024;

// The box texts by box number; [0] unused.
using PlanBoxes = std::array<QString, kBoxCount + 1>;

// The boxes as the trials keep them, UTF-8 by box number, and back.
BoxTexts BoxTextsOf(const PlanBoxes& boxes);
PlanBoxes PlanBoxesOf(const BoxTexts& texts);

// A plan, or the message that refuses the file.
struct PlanFileRead {
    std::optional<PlanBoxes> boxes;
    PlanTrials trials;        // the variants and the last sweep the plan keeps
    Season season;            // the periods before the open one and the actual figures
    QString refusal;          // "Не удалось открыть план «name»: reason."
    common::FileStamp stamp;  // of the file read, for common::ChangedSince
};

// The plan in bytes read from the file called fileName (as the message names it).
PlanFileRead ParsePlanFile(const QByteArray& bytes, const QString& fileName);

// Reads at most kMaxPlanBytes and one more byte of the regular file at path
// and parses them.
PlanFileRead ReadPlanFile(const QString& path);

// The file's text: indented, the boxes in number order, then the variants
// and the sweep, then the season; the lowest version that holds them.
QByteArray FormatPlanFile(const PlanBoxes& boxes, const PlanTrials& trials = {}, const Season& season = {});

// The bytes a save writes for the boxes, or why it writes none: the
// written form would be larger than the reader takes, or would not read
// back to the same texts. A save checks this before it touches the disk.
struct PlanToWrite {
    QByteArray bytes;
    QString refusal;  // the reason, or empty
};
PlanToWrite WrittenPlan(const PlanBoxes& boxes, const PlanTrials& trials = {}, const Season& season = {});

struct PlanFileSave {
    QString failure;          // "Не удалось сохранить план «name»: reason.", or empty
    common::FileStamp stamp;  // of the file written
};

// Writes the plan to path as common::ReplaceFile does: the file is replaced only
// when the whole plan was written and read back, so a failure leaves an
// existing file as it was.
PlanFileSave SavePlanFile(const QString& path, const PlanBoxes& boxes, const PlanTrials& trials = {},
                          const Season& season = {});

// The name with ".zplan" added when it has no suffix.
QString WithPlanSuffix(const QString& name);

}  // namespace planner
