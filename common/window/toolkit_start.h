// Starting the toolkit for a program's window. Without a display Qt ends
// the program with an English message and an abort; here the program says
// in Russian that it has no display to open on, and ends with a status of
// its own, as --help documents.
#pragma once

#include <QApplication>
#include <QList>

#include <memory>

#include "common/text/command_line.h"

namespace common {

// What the toolkit is started for: a window, on the display; or pictures
// drawn without one (a chart saved from the command line), on Qt's
// offscreen platform unless -platform or QT_QPA_PLATFORM asks for another,
// so that no display is needed and none is opened.
enum class ToolkitUse { Window, Windowless };

// The application, given the program's name and the toolkit's own options
// of argv (their indexes in toolkit) and nothing else, so that a plan named
// like an option after "--" is never taken by Qt. When no display can be
// reached, says so on standard error and ends the program with
// kStatusNoDisplay. What Qt says while it starts is passed on once it has
// started.
std::unique_ptr<QApplication> StartToolkit(const ProgramInfo& program, char* argv[], const QList<int>& toolkit,
                                           ToolkitUse use = ToolkitUse::Window);

}  // namespace common
