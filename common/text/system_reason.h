// The operating system's reasons in Russian words, for the messages that
// say why a file did not open or was not written, or why output was lost.
// Qt's errorString() is English and often "Unknown error"; the programs
// speak Russian, so the reason comes from errno through one table here.
#pragma once

#include <QString>

namespace common {

// "на диске нет места" for ENOSPC and so on; a code the table does not
// know is named by its number: "ошибка системы с кодом 123".
QString SystemReason(int error);

}  // namespace common
