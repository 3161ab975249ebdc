// Pictures the programs draw themselves, sharp at any device pixel ratio:
// each is drawn afresh at the size it is shown in device pixels.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace common {

// The programs' icon: a black disc with three yellow sectors, a
// radiation-warning trefoil, drawn at whatever size and pixel ratio the
// desktop asks for.
QIcon ProgramIcon();
// size logical pixels at devicePixelRatio: size x ratio device pixels.
QPixmap TrefoilPixmap(int size, qreal devicePixelRatio = 1);
// The same picture without a running application, for exporting it.
QImage TrefoilImage(int size);

// The warning sign of the loan-limit window: a yellow disc with a black
// exclamation mark, 32 pixels.
QPixmap WarningSignPixmap(int size = 32, qreal devicePixelRatio = 1);

// A label showing a square picture that draw makes, drawn again whenever
// the label's device pixel ratio is not the one its picture was drawn at.
QLabel* AddPicture(QWidget* parent, const QString& name, const QRect& place,
                   QPixmap (*draw)(int size, qreal devicePixelRatio));

}  // namespace common
