/*
 * Serves pictures with rounded corners from ids of the form fraction/path, such as
 * "0.5/avatars/fox.png". The fraction gives the corner radius as a share of the width; the rest
 * names a resource, which is scaled to cover the requested size, cropped, then painted as a
 * rounded rectangle. An unreadable fraction or picture gives a null image.
 */
#include "RoundedImageProvider.h"

#include <QImageReader>
#include <QPainter>
#include <QtMath>

namespace {

// The picture scaled to cover `target` and cropped to it, centred.
QImage coveringPicture(const QString &path, const QSize &target)
{
    QImageReader reader(path);
    QSize natural = reader.size();
    // A picture whose size is not known before decoding is read whole, neither scaled nor cropped.
    if (!natural.isValid())
        return reader.read();
    // No size asked for yet (an item not laid out): the picture's own.
    const QSize size = target.isEmpty() ? natural : target;
    // The larger ratio covers the target: 200x100 into 100x100 gives max(0.5, 1) = 1, then 50
    // pixels are cut from each side.
    const qreal scale = qMax(qreal(size.width()) / natural.width(), qreal(size.height()) / natural.height());
    const QSize scaled(qCeil(natural.width() * scale), qCeil(natural.height() * scale));
    reader.setScaledSize(scaled);
    reader.setScaledClipRect(QRect(QPoint((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2),
                                   size));
    return reader.read();
}

} // namespace

RoundedImageProvider::RoundedImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage RoundedImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    bool fractionRead = false;
    const qreal fraction = slash > 0 ? id.left(slash).toDouble(&fractionRead) : 0.0;
    // Only the resource tree: the id never names a file of the disk.
    const QImage picture = fractionRead ? coveringPicture(QStringLiteral(":/") + id.mid(slash + 1), requestedSize)
                                        : QImage();
    if (picture.isNull()) {
        if (size)
            *size = QSize();
        return {};
    }

    QImage rounded(picture.size(), QImage::Format_ARGB32_Premultiplied);
    rounded.fill(Qt::transparent);
    {
        QPainter painter(&rounded);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Used as a brush, the picture lines up with the target's origin, and the shape's edge is
        // antialiased.
        painter.setBrush(picture);
        // On a square, 0.5 makes a circle; larger fractions are held there.
        const qreal radius = qBound(0.0, fraction, 0.5) * picture.width();
        painter.drawRoundedRect(QRectF(QPointF(0, 0), picture.size()), radius, radius);
    }
    if (size)
        *size = rounded.size();
    return rounded;
}
