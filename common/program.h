// What both programs do the same way at start and at the end.
#pragma once

#include <string>

class QAction;
class QApplication;
class QMenu;
class QString;

namespace ui {

// The look both programs share on every desktop: the Fusion style, which
// draws controls in the colours the windows give them, the classic dialog
// font and the programs' icon.
void SetUpProgram(QApplication& app);

// Ends the program at once: every window closes, nothing is asked.
void EndProgram();

// The menu item "Exit" with its caption: Ctrl+Q from any control of the
// window, a box included, and it ends the program.
QAction* AddExitAction(QMenu* menu, const QString& caption);

// The decimal separator of the user's locale, read at every call.
std::string DecimalSeparator();

}  // namespace ui
