#include "common/window/window_parts.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

#include <limits>

#include "common/window/look.h"
#include "common/window/readable_controls.h"

namespace common {

namespace {

class EtchedFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        constexpr int kCaptionIndent = 6;
        QPainter painter(this);
        const QFontMetrics metrics(font());
        // A dark line with a light one a pixel right and below: a groove.
        const QRect border = rect().adjusted(0, metrics.height() / 2, -1, -1);
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(border.adjusted(0, 0, -1, -1));
        painter.setPen(QColor(255, 255, 255));
        painter.drawRect(border.adjusted(1, 1, 0, 0));
        const QRect caption(kCaptionIndent, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
        painter.fillRect(caption, palette().window());
        painter.setPen(palette().windowText().color());
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, title());
    }
};

// The toolkit's own colours, every role fixed so that none of the black and
// yellow of the window reaches the control.
QPalette StandardPalette() {
    QPalette palette = QApplication::palette();
    palette.setResolveMask(~QPalette::ResolveMask{0});
    return palette;
}

}  // namespace

QString Numbered(const char* kind, int number) { return QString::fromLatin1(kind) + QString::number(number); }

QGroupBox* AddFrame(QWidget* parent, const QString& name, const QRect& place, const QString& caption, QColor background,
                    QColor text) {
    auto* frame = new EtchedFrame(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(place);
    Paint(frame, background, text);
    return frame;
}

QLineEdit* AddBox(QWidget* parent, const QString& name, const QRect& place, std::optional<BoxColours> colours) {
    auto* box = new InputBox(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setMaxLength(std::numeric_limits<int>::max());
    // The border keeps the toolkit's grey, which stands out on black.
    QPalette palette = StandardPalette();
    if (colours) {
        palette.setColor(QPalette::Base, colours->background);
        palette.setColor(QPalette::Text, colours->text);
    }
    box->setPalette(palette);
    return box;
}

namespace {

// What every label of the windows shares: its place, its colours, and its
// caption wrapped inside its own rectangle from the top.
QLabel* PlaceLabel(QLabel* label, const QString& name, const QRect& place, QColor background, QColor text,
                   Qt::Alignment alignment) {
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(true);
    Paint(label, background, text);
    return label;
}

}  // namespace

void SetBoxText(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QRect& place, const QString& caption, QColor background,
                 QColor text, Qt::Alignment alignment) {
    return PlaceLabel(new QLabel(caption, parent), name, place, background, text, alignment);
}

QLabel* AddResult(QWidget* parent, const QString& name, const QRect& place, const QString& accessibleName,
                  QColor background, QColor text, Qt::Alignment alignment) {
    QLabel* label = PlaceLabel(new FittingLabel(parent), name, place, background, text, alignment);
    label->setAccessibleName(accessibleName);
    // A figure can be selected with the mouse and copied with Ctrl+C or the
    // context menu. A click gives it the focus that Ctrl+C needs, and Tab
    // never stops on it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFocusPolicy(Qt::ClickFocus);
    return label;
}

QLabel* AddNotice(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QTableView* AddTable(const QString& name, const QString& accessibleName, QAbstractItemModel* model) {
    auto* table = new QTableView;
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    table->setModel(model);
    return table;
}

void FixRowHeights(QTableView* table) {
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
}

int FigureWidth(const QTableView* table) {
    return table->fontMetrics().horizontalAdvance(QStringLiteral("-0000000000,00"));
}

bool ClosedByEscape(QWidget* window, const QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) return false;
    window->close();
    return true;
}

namespace {

// Return and Enter press a button that has the keyboard focus, as Space
// does; a button is never a default button, so they press nothing else.
class PressedByReturn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!plain || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)) return false;
        static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
};

}  // namespace

QPushButton* AddButton(QWidget* parent, const QString& name, const QRect& place, const QString& caption,
                       std::optional<QColor> face) {
    QPushButton* button = face ? new FaceButton(caption, parent) : new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setAutoDefault(false);
    button->installEventFilter(new PressedByReturn(button));
    // The text keeps the toolkit's colour, not the yellow of the window.
    button->setPalette(StandardPalette());
    if (face) PaintButton(button, *face);
    return button;
}

void SetTableFont(QWidget* widget, double pointSize) {
    if (pointSize > 0) widget->setFont(MsSansSerif(pointSize));
}

}  // namespace common
