/*
 * Paints the trefoil and the warning sign in proportion to the size asked for, each on a
 * transparent square canvas. Drawing happens on a QImage; converting to QPixmap comes last, as
 * that needs a running QGuiApplication. The icon draws its trefoil anew at each size instead of
 * scaling one.
 */
#include "common/program_icon.h"

#include <QPainter>
#include <QPainterPath>

#include "common/look.h"

namespace ui {

namespace {

QImage Canvas(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, which would show in the corners around the disc.
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

QImage TrefoilImage(int size) {
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(0.5, 0.5, size - 1.0, size - 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(TableColour(kBlack));
    p.drawEllipse(disc);

    // Three 60-degree blades between a small hub and the rim: two above,
    // one below, as on the warning sign.
    const QPointF centre = disc.center();
    const qreal outer = disc.width() * 0.44;
    const qreal inner = disc.width() * 0.13;
    p.setBrush(TableColour(kYellow));
    for (const qreal middle : {30.0, 150.0, 270.0}) {
        QPainterPath blade;
        blade.arcMoveTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), middle - 30);
        blade.arcTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), middle - 30, 60);
        // Running backwards lets arcTo add one straight side and closeSubpath the other; the blade
        // at 30 spans 0 to 60 degrees.
        blade.arcTo(QRectF(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner), middle + 30, -60);
        blade.closeSubpath();
        p.drawPath(blade);
    }
    // Less than the blades' inner radius, so a black ring remains: at size 32, 2.48 against 4.03.
    const qreal hub = disc.width() * 0.08;
    p.drawEllipse(centre, hub, hub);
    p.end();
    return image;
}

QPixmap TrefoilPixmap(int size) { return QPixmap::fromImage(TrefoilImage(size)); }

QIcon ProgramIcon() {
    QIcon icon;
    icon.addPixmap(TrefoilPixmap(16));
    icon.addPixmap(TrefoilPixmap(32));
    return icon;
}

QPixmap WarningSignPixmap(int size) {
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(TableColour(kYellow));
    p.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    p.setBrush(TableColour(kBlack));
    const qreal s = size;
    // Centred like the dot: 0.42 + 0.16 / 2 is half the width.
    p.drawRoundedRect(QRectF(s * 0.42, s * 0.16, s * 0.16, s * 0.46), s * 0.05, s * 0.05);  // the bar
    p.drawEllipse(QRectF(s * 0.41, s * 0.68, s * 0.18, s * 0.18));                          // the dot
    p.end();
    return QPixmap::fromImage(image);
}

}  // namespace ui
