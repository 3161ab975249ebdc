// The pieces both planner windows are made of, in the planner's colours.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace planner_parts {

// The object name of a numbered control: Numbered("Label", 9) is "Label9".
QString Numbered(const char* kind, int number);

// A captioned frame in the classic look: an etched border with the caption
// standing in its top edge, so the children placed near the top stay clear
// of the border.
QGroupBox* AddFrame(QWidget* parent, const QString& name, const QRect& place, const QString& caption,
                    QColor background, QColor text);

// A single-line input box with no length limit.
QLineEdit* AddBox(QWidget* parent, const QString& name, const QRect& place, QColor background, QColor text);

// A label on black that wraps its caption inside its own rectangle, from
// the top.
QLabel* AddLabel(QWidget* parent, const QString& name, const QRect& place, const QString& caption, QColor text,
                 Qt::Alignment alignment);

// A push button drawn in olive, never a default button: a click or Space
// presses it, Enter does not.
QPushButton* AddButton(QWidget* parent, const QString& name, const QRect& place, const QString& caption);

// The font the window tables name: "MS Sans Serif" at pointSize, or the
// window's own font for 0.
void SetTableFont(QWidget* widget, double pointSize);

}  // namespace planner_parts
