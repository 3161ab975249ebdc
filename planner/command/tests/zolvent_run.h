// `zolvent` run as a user runs it, with no display and what it prints
// piped back (program_run.h), in the locale given: "C" writes points,
// "ru_RU.UTF-8" commas. ZOLVENT_BINARY is the program the build made.
#pragma once

#include <QString>
#include <QStringList>

#include "common/text/tests/program_run.h"

namespace zolvent_run {

inline program_run::Finished Zolvent(const QStringList& arguments, const QString& locale = QStringLiteral("C")) {
    return program_run::RunProgram(ZOLVENT_BINARY, arguments, {program_run::Output::Pipe, 60, locale});
}

}  // namespace zolvent_run
