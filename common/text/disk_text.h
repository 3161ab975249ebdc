// The disk (common/disk/disk.h) as the programs' Qt side uses it: names as
// QStrings, and what went wrong in Russian words, with the system's own
// reason from system_reason.h. The words are the reason a message gives
// after the file's name: "Не удалось сохранить план «…»: REASON."
#pragma once

#include <QString>

#include <string>

#include "common/disk/disk.h"

namespace common {

// A name as the disk takes it, and back: on Unix the bytes the system
// gave (see NativeName in shown_text.h), elsewhere UTF-8.
std::string DiskName(const QString& name);
QString FromDiskName(const std::string& name);

// Why a file was not read: "файла нет", "это папка, а не файл",
// "это не обычный файл, а именованный канал", "файл не читается: …".
QString ReadFailure(const DiskFault& fault);

// Why a file was not replaced: "на диске нет места (при записи)",
// "файл защищён от записи"…, and ". Файл на диске остался прежним" after it
// where the old file is still there as it was; empty where nothing went wrong.
QString ReplaceFailure(const FileReplaced& replaced);

}  // namespace common
