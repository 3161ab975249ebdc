// The pieces every window of both programs is made of: frames, boxes,
// labels and buttons placed by their tables, with the object names the
// tables give them.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <optional>

class QAbstractItemModel;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace common {

// The object name of a numbered control: Numbered("Label", 9) is "Label9".
QString Numbered(const char* kind, int number);

// A captioned frame in the classic look: an etched border with the caption
// standing in its top edge, so the children placed near the top stay clear
// of the border.
QGroupBox* AddFrame(QWidget* parent, const QString& name, const QRect& place, const QString& caption, QColor background,
                    QColor text);

// The colours of a box: its background and its text.
struct BoxColours {
    QColor background;
    QColor text;
};

// A single-line input box with no length limit, in the given colours or,
// without them, in the toolkit's own. It marks a text the calculations do
// not read whole (InputBox).
QLineEdit* AddBox(QWidget* parent, const QString& name, const QRect& place,
                  std::optional<BoxColours> colours = std::nullopt);

// Gives a box the text a plan or the program sets, shown from its start as
// the user reads it: QLineEdit would leave the cursor, and the view, at its
// end, so that "10000000" in a narrow box read "000000".
void SetBoxText(QLineEdit* box, const QString& text);

// A label that wraps its caption inside its own rectangle, from the top.
QLabel* AddLabel(QWidget* parent, const QString& name, const QRect& place, const QString& caption, QColor background,
                 QColor text, Qt::Alignment alignment);

// A result label: no caption of its own until a calculation writes one,
// one line drawn to fit (FittingLabel), named for assistive technology, its
// figure selectable with the mouse and copied with Ctrl+C.
QLabel* AddResult(QWidget* parent, const QString& name, const QRect& place, const QString& accessibleName,
                  QColor background, QColor text, Qt::Alignment alignment);

// A notice named name, for a layout to place: a label that wraps its text
// and lets the mouse select it, to be copied.
QLabel* AddNotice(const char* name);

// A table view named name, read aloud as accessibleName, showing model;
// for a layout to place.
QTableView* AddTable(const QString& name, const QString& accessibleName, QAbstractItemModel* model);

// Rows of one line each at a fixed height, so that a long table is laid
// out without measuring a cell.
void FixRowHeights(QTableView* table);

// How wide the table's font writes a long figure: ten digits, a sign and
// two decimals; a column of figures is at least that wide.
int FigureWidth(const QTableView* table);

// Escape, without a modifier, closes a window as it does a dialog; whether
// the key was that, for a window's keyPressEvent to pass any other on.
bool ClosedByEscape(QWidget* window, const QKeyEvent* event);

// A push button, never a default button: a click, or Space, Return or
// Enter while it has the focus, presses it. It is drawn flat in the face
// colour given (FaceButton), or in the toolkit's own look without one.
QPushButton* AddButton(QWidget* parent, const QString& name, const QRect& place, const QString& caption,
                       std::optional<QColor> face = std::nullopt);

// The font the window tables name: "MS Sans Serif" at pointSize, or the
// window's own font for 0.
void SetTableFont(QWidget* widget, double pointSize);

}  // namespace common
