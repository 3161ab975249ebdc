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
// Every text is kept exactly as typed. Reading takes a key Text1 to Text27
// with a string value as that box's text and leaves a missing box empty; a
// byte order mark before the JSON is passed over; anything else is refused with a message that names the file and the
// reason. Only QtCore: the command line reads plans without a display.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

#include "planner/sheet/names.h"

namespace plan_file {

inline constexpr char kFormat[] = "zolvent-plan";
inline constexpr int kVersion = 1;
inline constexpr char kSuffix[] = "zplan";
// A plan of 27 long texts is far below this; a larger file is no plan.
inline constexpr qint64 kMaxBytes = 1024 * 1024;

// The box texts by box number; [0] unused.
using Boxes = std::array<QString, planner::kBoxCount + 1>;

// A plan, or the message that refuses the file.
struct ReadResult {
    std::optional<Boxes> boxes;
    QString refusal;  // "Не удалось открыть план «name»: reason."
};

// The plan in bytes read from the file called fileName (as the message names it).
ReadResult Parse(const QByteArray& bytes, const QString& fileName);

// Reads at most kMaxBytes and one more byte of the file at path and parses them.
ReadResult Read(const QString& path);

// The file's text: indented, the boxes in number order.
QByteArray Format(const Boxes& boxes);

// Writes the plan to path through a QSaveFile: the file is replaced only
// when the whole plan was written, so a failure leaves an existing file as
// it was. Returns the message that says why it failed, or empty.
QString Save(const QString& path, const Boxes& boxes);

// The name with ".zplan" added when it has no suffix.
QString WithSuffix(const QString& name);

}  // namespace plan_file
