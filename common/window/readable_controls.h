// The controls the windows show figures and take them in, drawn so that a
// figure is never misread: a result that does not fit its label shrinks or
// shows a visible cut, a box says what of its text the calculations read,
// and a button shows its face and focus plainly.
#pragma once

#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

class QMenu;

namespace common {

// A result label. Its caption stays exactly the text written, as the
// calculations read it back; only its drawing adapts. A text wider than the
// label is drawn in a smaller size of the label's font until it fits, down
// to kFloorPointSize; beyond that it is cut at the left with a leading "…",
// so that a cut always shows, and the tooltip gives the whole text.
// Assistive technology reads the label's accessible name as its name (a
// label without one is named by its caption, as any label is) and the
// whole caption as its value.
class FittingLabel : public QLabel {
public:
    explicit FittingLabel(QWidget* parent);

    // 6 points is the smallest size whose digits stay legible at 100 % on
    // the programs' 8-point font; smaller, "3", "8" and "6" run together.
    static constexpr qreal kFloorPointSize = 6;

    // How the caption is drawn now.
    struct Fit {
        QFont font;
        QString shown;      // the caption, or its end after "…"
        bool whole = true;  // drawn as is, in the label's own font
    };
    Fit CurrentFit() const;
    // The whole caption when it is not drawn whole in the label's own
    // font, otherwise empty.
    QString TipText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

// An input box that tells what the leading-number rule reads of its text.
// A text with characters left after its number, or a non-empty text with no
// number at all, gets a corner mark and a tooltip saying what was read and
// what was left out. A text wider than the box has the whole text as its
// tooltip. An empty box and a box read whole look as any box.
//
// What the box reads and marks is worked out once per change of its text or
// size, never per paint. Qt measures a box's whole text each time it draws
// it, and the cursor's blink draws the box twice a second: a text of a
// million characters would keep a quarter of a core busy in an idle window.
// So a box holding more than kSteadyCursorLength characters shows a steady
// cursor while it has the focus. A tooltip gives at most the first 500
// characters, in lines of a readable width (common::TooltipOf).
//
// A figure in the form of a comma locale, «15032,79», is read only up to
// its comma. Such a box offers to write it with "." (PointWritten): its
// context menu has «Записать с точкой» and the mark's tooltip says so; a
// text of that form pasted in is written with "." at once. What is typed
// is never changed under the player's fingers.
class InputBox : public QLineEdit {
public:
    explicit InputBox(QWidget* parent);
    ~InputBox() override;

    // The text is not read whole: the corner mark shows.
    bool marked() const { return marked_; }
    // «Записать с точкой»: the text as PointWritten writes it, undone by
    // Ctrl+Z; nothing for a text it does not write.
    void WriteWithPoint();
    // Pastes the clipboard's text (or the selection's), written with "."
    // where PointWritten writes it.
    void PasteFrom(QClipboard::Mode mode);
    // The context menu as it would open now (the caller owns it).
    QMenu* ContextMenu();

    static QColor MarkColour() { return {255, 64, 0}; }
    // The legs of the corner mark's triangle, in pixels.
    static constexpr int kMarkSize = 7;
    static constexpr qsizetype kSteadyCursorLength = 10000;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Refresh();
    // Stops the cursor's blink, or lets it blink again. The blink's pace
    // is the program's, so it is held only while this box has the focus,
    // and the pace it had comes back after.
    void HoldBlink(bool hold);
    bool marked_ = false;
    bool holdingBlink_ = false;
    int flashTimeBefore_ = 0;
};

// A choice whose chosen text, where the choice is narrower than it, is cut
// at the right with a trailing "…" instead of at the choice's edge, so that
// a cut always shows; the tooltip then gives the whole text. The list
// opened shows every text whole.
class CuttingChoice : public QComboBox {
public:
    using QComboBox::QComboBox;

    // The chosen text as drawn now: whole, or its start and "…".
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

// A push button whose face is filled flat in its palette's button colour:
// raised, sunken while pressed, and with a two-pixel frame while it has the
// keyboard focus.
class FaceButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    // The focus frame's inset from the button's edge, in pixels.
    static constexpr int kFocusInset = 3;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace common
