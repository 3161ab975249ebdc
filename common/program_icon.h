// Pictures the programs draw themselves.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace ui {

// The programs' icon: a black disc with three yellow sectors, a
// radiation-warning trefoil, at 16 and 32 pixels.
QIcon ProgramIcon();
QPixmap TrefoilPixmap(int size);
// The same picture without a running application, for exporting it.
QImage TrefoilImage(int size);

// The warning sign of the loan-limit window: a yellow disc with a black
// exclamation mark, 32 pixels.
QPixmap WarningSignPixmap(int size = 32);

}  // namespace ui
