#pragma once

// Pictures of the resource tree cut to a rounded rectangle, for the views
// where no shader can mask them (Qt Quick's software renderer). The id is
// "<radius>/<path>": the corner radius as a fraction of the picture's width,
// then the picture's path in the resource tree, e.g.
// "image://rounded/0.5/resources/avatar/avataaars1.svg" for a round avatar.
// The picture fills the requested size, cropped to keep its proportions.

#include <QQuickImageProvider>

class RoundedImageProvider : public QQuickImageProvider
{
public:
    RoundedImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
