// What both programs do the same way at start and at the end.
#pragma once

#include <functional>

class QAction;
class QApplication;
class QMenu;
class QString;

namespace common {

// The look both programs share on every desktop: the Fusion style, which
// draws controls in the colours the windows give them, the classic dialog
// font and the programs' icon; and Qt's own texts (a box's context menu, the
// buttons of a message, every text of the file dialogs, the few that Qt's
// translation lacks included) in Russian, like the rest of the windows,
// the file dialogs' columns as wide as their Russian texts.
void SetUpProgram(QApplication& app);

// Ends the program at once: every window closes, nothing is asked.
void EndProgram();

// The menu item "Exit" with its caption: Ctrl+Q from any window of the
// program and any control in it, a box included, and it ends the program,
// unless mayEnd, when given, answers that it may not (the user kept
// changes that a question asked about).
QAction* AddExitAction(QMenu* menu, const QString& caption, std::function<bool()> mayEnd = {});

// A menu that shows its separators wherever they stand, a leading one
// included, as lines clear of the menu's border.
void ShowSeparators(QMenu* menu);

}  // namespace common
