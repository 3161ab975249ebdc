#include "common/window/readable_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <optional>
#include <string>

#include "common/text/decimal_separator.h"
#include "common/text/shown_text.h"
#include "common/text/unread_text.h"
#include "numeric/calc_value.h"
#include "numeric/number_text.h"

namespace common {

namespace {

// Half a point at a time: the largest size that fits, not a jump below it.
constexpr qreal kShrinkStep = 0.5;

// A tooltip says what the text says: one that Qt would take for HTML is
// escaped first, so that a "<b>" typed into a box or kept in a plan reads
// "<b>" and bolds nothing.
QString ShownTooltip(const QString& text) {
    const QString tip = TooltipOf(text);
    return Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip, Qt::WhiteSpacePre) : tip;
}

bool FitsIn(const QFont& font, const QString& text, int width) {
    return QFontMetricsF(font).horizontalAdvance(text) <= width;
}

// A result for assistive technology: its name says which figure it is, its
// value is the figure, whole, however it is drawn.
class ResultAccessible : public QAccessibleWidget {
public:
    explicit ResultAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const QLabel*>(widget());
        if (t == QAccessible::Value) return label->text();
        if (t == QAccessible::Name && label->accessibleName().isEmpty()) return label->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* ResultAccessibleFactory(const QString&, QObject* object) {
    if (auto* label = dynamic_cast<FittingLabel*>(object)) return new ResultAccessible(label);
    return nullptr;
}

}  // namespace

FittingLabel::FittingLabel(QWidget* parent) : QLabel(parent) {
    // Once for the program, before the first label is asked for.
    static const bool installed = [] {
        QAccessible::installFactory(ResultAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

FittingLabel::Fit FittingLabel::CurrentFit() const {
    Fit fit{font(), text(), true};
    const int width = contentsRect().width();
    if (fit.shown.isEmpty() || FitsIn(fit.font, fit.shown, width)) return fit;
    fit.whole = false;
    const qreal own = font().pointSizeF();
    if (own > 0) {
        // Counted in steps, so that no size drifts by repeated subtraction.
        for (int step = 1; own - step * kShrinkStep >= kFloorPointSize; ++step) {
            fit.font.setPointSizeF(own - step * kShrinkStep);
            if (FitsIn(fit.font, fit.shown, width)) return fit;
        }
        fit.font.setPointSizeF(std::min(own, kFloorPointSize));
    }
    fit.shown = QFontMetrics(fit.font).elidedText(fit.shown, Qt::ElideLeft, width);
    return fit;
}

QString FittingLabel::TipText() const { return CurrentFit().whole ? QString() : text(); }

void FittingLabel::paintEvent(QPaintEvent* event) {
    const Fit fit = CurrentFit();
    if (fit.whole) {
        QLabel::paintEvent(event);
        return;
    }
    // One line on the baseline the label's own font has, so that a smaller
    // figure stands on the same line as its caption.
    QPainter painter(this);
    painter.setFont(fit.font);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    const qreal advance = QFontMetricsF(fit.font).horizontalAdvance(fit.shown);
    qreal x = area.left();
    if (alignment() & Qt::AlignRight) x = area.right() + 1 - advance;
    if (alignment() & Qt::AlignHCenter) x = area.left() + (area.width() - advance) / 2;
    painter.drawText(QPointF(x, area.top() + QFontMetricsF(font()).ascent()), fit.shown);
}

bool FittingLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QString tip = TipText();
        if (!tip.isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ShownTooltip(tip), this);
            return true;
        }
    }
    return QLabel::event(event);
}

QString CuttingChoice::ShownText() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Where the common styles draw the text: the edit field less a pixel a
    // side, and less the icon and its gap where there is one.
    int width = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width() - 2;
    if (!option.currentIcon.isNull()) width -= option.iconSize.width() + 4;
    return fontMetrics().elidedText(option.currentText, Qt::ElideRight, std::max(width, 0));
}

// As QComboBox draws itself, with the text cut where it does not fit.
void CuttingChoice::paintEvent(QPaintEvent* event) {
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = ShownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool CuttingChoice::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && !isEditable()) {
        if (const QString whole = currentText(); ShownText() != whole) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ShownTooltip(whole), this);
            return true;
        }
    }
    return QComboBox::event(event);
}

InputBox::InputBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { Refresh(); });
}

InputBox::~InputBox() { HoldBlink(false); }

void InputBox::HoldBlink(bool hold) {
    if (hold == holdingBlink_ || QGuiApplication::instance() == nullptr) return;
    QStyleHints* hints = QGuiApplication::styleHints();
    if (hold) {
        flashTimeBefore_ = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
    } else {
        hints->setCursorFlashTime(flashTimeBefore_);
    }
    holdingBlink_ = hold;
}

void InputBox::focusInEvent(QFocusEvent* event) {
    // Before the box starts its blink.
    HoldBlink(this->text().size() > kSteadyCursorLength);
    QLineEdit::focusInEvent(event);
}

void InputBox::focusOutEvent(QFocusEvent* event) {
    // After the box has stopped its blink, so that the pace put back starts none.
    QLineEdit::focusOutEvent(event);
    HoldBlink(false);
}

void InputBox::Refresh() {
    if (hasFocus()) HoldBlink(this->text().size() > kSteadyCursorLength);
    const std::optional<UnreadPart> unread = UnreadPartOf(this->text());
    const bool marked = unread.has_value();
    QString tip;
    if (marked) {
        QString words = UnreadTip(*unread);
        if (const std::optional<QString> written = PointWritten(this->text()))
            words += QLatin1Char('\n') + PointWrittenTip(*written);
        tip = ShownTooltip(words);
    }
    if (tip.isEmpty()) {
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect area =
            style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
        // QLineEdit keeps a pixel clear on either side of its text. A long
        // text is wider than any box by its beginning alone.
        const QString whole = this->text();
        const int room = area.width() - 2;
        constexpr qsizetype kProbe = 2000;
        if (fontMetrics().horizontalAdvance(whole.left(kProbe)) > room ||
            (whole.size() > kProbe && fontMetrics().horizontalAdvance(whole) > room)) {
            tip = ShownTooltip(whole);
        }
    }
    setToolTip(tip);
    if (marked != marked_) {
        marked_ = marked;
        update();
    }
}

void InputBox::WriteWithPoint() {
    const std::optional<QString> written = PointWritten(this->text());
    if (!written || isReadOnly()) return;
    // An edit of the box's own, so that Ctrl+Z gives the text back.
    selectAll();
    insert(*written);
}

void InputBox::PasteFrom(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (const std::optional<QString> written = PointWritten(pasted)) {
        insert(*written);
    } else if (mode == QClipboard::Clipboard) {
        paste();  // as Qt pastes anything else
    } else {
        insert(pasted);
    }
}

QMenu* InputBox::ContextMenu() {
    QMenu* menu = createStandardContextMenu();
    // Qt's own paste, in the menu's place, writes a figure as the boxes read
    // it. Qt names the action by its words alone.
    const QString pasteWords = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != pasteWords) continue;
        action->setObjectName(QStringLiteral("edit-paste"));
        action->disconnect();
        connect(action, &QAction::triggered, this, [this] { PasteFrom(QClipboard::Clipboard); });
    }
    if (PointWritten(this->text()) && !isReadOnly()) {
        auto* write = new QAction(QString::fromUtf8(kWriteWithPoint), menu);
        write->setObjectName(QStringLiteral("WriteWithPoint"));
        connect(write, &QAction::triggered, this, &InputBox::WriteWithPoint);
        QAction* first = menu->actions().value(0);
        menu->insertAction(first, write);
        menu->insertSeparator(first);
    }
    return menu;
}

void InputBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = ContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void InputBox::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste && !isReadOnly()) {
        PasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void InputBox::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection where it is clicked.
    if (event->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection() &&
        PointWritten(QGuiApplication::clipboard()->text(QClipboard::Selection))) {
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        PasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void InputBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!marked_) return;
    // A triangle in the top right corner, inside the border: it covers the
    // end of a text no wider than the box by a few pixels at most.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF corner(width() - 1, 1);
    QPainterPath mark;
    mark.moveTo(corner);
    mark.lineTo(corner - QPointF(kMarkSize, 0));
    mark.lineTo(corner + QPointF(0, kMarkSize));
    mark.closeSubpath();
    painter.fillPath(mark, MarkColour());
}

void InputBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    Refresh();
}

void FaceButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool down = isDown() || isChecked();
    const QColor face = palette().color(QPalette::Button);
    const QRect r = rect();
    painter.fillRect(r, face);
    // A classic bevel: light above and left, dark below and right; a
    // pressed button is sunken, the other way round.
    const QColor light = face.lighter(170);
    const QColor dark = face.darker(250);
    painter.setPen(down ? dark : light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(down ? light : dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());

    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setFont(font());
    const QRect text = down ? r.translated(1, 1) : r;
    painter.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, this->text());

    if (hasFocus()) {
        QPen pen(palette().color(QPalette::ButtonText), 2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The pen straddles the path: a 2-pixel line from the inset inwards.
        painter.drawRect(QRectF(r).adjusted(kFocusInset + 1, kFocusInset + 1, -kFocusInset - 1, -kFocusInset - 1));
    }
}

}  // namespace common
