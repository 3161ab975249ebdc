/*
 * Draws the trefoil and the warning sign with QPainter from proportions of their size, so no
 * picture file is loaded. A logical size is first multiplied by the pixel ratio, the picture is
 * drawn at that many device pixels, and the ratio is then stamped on the pixmap. The icon engine
 * and the label both take this path when they paint, with the ratio of the surface they are
 * painting on.
 */
#include "common/window/program_icon.h"

#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "common/window/look.h"

namespace common {

namespace {

QImage Canvas(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The device pixels of size logical pixels at a ratio.
int DeviceSize(int size, qreal devicePixelRatio) {
    // 32 at a ratio of 1.5 gives 48, and 0 gives 1, since a QImage of size 0 would be null and
    // could not be painted on.
    return std::max(1, static_cast<int>(std::lround(size * devicePixelRatio)));
}

// A picture drawn in device pixels and marked with its ratio, so that it is
// shown pixel for pixel instead of scaled up.
QPixmap AtRatio(QImage image, qreal devicePixelRatio) {
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

// The trefoil at every size an icon is asked for.
class TrefoilEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const int side = std::min(rect.width(), rect.height());
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        // The square stays at the rectangle's top left: in one of 40 by 24 it covers the left 24
        // columns.
        painter->drawPixmap(QRect(rect.topLeft(), QSize(side, side)), TrefoilPixmap(side, ratio));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return TrefoilPixmap(std::min(size.width(), size.height()));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    // The sizes a desktop that takes a list of pictures (X11's window icon)
    // is given.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : {16, 24, 32, 48, 64, 128, 256}) sizes << QSize(side, side);
        return sizes;
    }
    QIconEngine* clone() const override { return new TrefoilEngine; }
    QString key() const override { return QStringLiteral("zolvent-trefoil"); }
};

class PictureLabel : public QLabel {
public:
    PictureLabel(QWidget* parent, QPixmap (*draw)(int, qreal)) : QLabel(parent), draw_(draw) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        const qreal ratio = devicePixelRatioF();
        // setPixmap asks for another paint; it ends there because the new picture carries exactly
        // the ratio compared here.
        if (pixmap().isNull() || pixmap().devicePixelRatio() != ratio) setPixmap(draw_(width(), ratio));
        QLabel::paintEvent(event);
    }

private:
    QPixmap (*draw_)(int, qreal);
};

}  // namespace

QImage TrefoilImage(int size) {
    QImage image = Canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on every side keeps the smoothed edge inside the image: at size 32 the disc
    // is 31 wide.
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
        // Qt counts angles anticlockwise from three o'clock, so 270 is the blade pointing down,
        // from 240 to 300.
        blade.arcMoveTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), middle - 30);
        blade.arcTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), middle - 30, 60);
        // Back along the inner circle with a negative sweep: arcTo joins the two arcs with one
        // straight side, and closeSubpath adds the other.
        blade.arcTo(QRectF(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner), middle + 30, -60);
        blade.closeSubpath();
        p.drawPath(blade);
    }
    // Smaller than the blades' inner radius, 0.08 against 0.13, so a black ring stays between
    // them.
    const qreal hub = disc.width() * 0.08;
    p.drawEllipse(centre, hub, hub);
    p.end();
    return image;
}

QPixmap TrefoilPixmap(int size, qreal devicePixelRatio) {
    return AtRatio(TrefoilImage(DeviceSize(size, devicePixelRatio)), devicePixelRatio);
}

QIcon ProgramIcon() { return QIcon(new TrefoilEngine); }

QPixmap WarningSignPixmap(int size, qreal devicePixelRatio) {
    const int device = DeviceSize(size, devicePixelRatio);
    QImage image = Canvas(device);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(TableColour(kYellow));
    p.drawEllipse(QRectF(0.5, 0.5, device - 1.0, device - 1.0));
    p.setBrush(TableColour(kBlack));
    const qreal s = device;
    p.drawRoundedRect(QRectF(s * 0.42, s * 0.16, s * 0.16, s * 0.46), s * 0.05, s * 0.05);  // the bar
    p.drawEllipse(QRectF(s * 0.41, s * 0.68, s * 0.18, s * 0.18));                          // the dot
    // The painter must let go of the image before it is moved from.
    p.end();
    return AtRatio(std::move(image), devicePixelRatio);
}

QLabel* AddPicture(QWidget* parent, const QString& name, const QRect& place,
                   QPixmap (*draw)(int size, qreal devicePixelRatio)) {
    auto* label = new PictureLabel(parent, draw);
    label->setObjectName(name);
    label->setGeometry(place);
    // Only the width of place sets the picture's side. Ratio 1 is a first guess, which paintEvent
    // replaces where the screen differs.
    label->setPixmap(draw(place.width(), 1.0));
    return label;
}

}  // namespace common
