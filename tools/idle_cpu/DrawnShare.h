#pragma once

// The share of a window's pixels that something is drawn on: every pixel
// that is neither the letterbox's black nor the picture's most frequent
// colour (the sky, or the window's clear), within a small tolerance. The
// idle measure compares what a screen draws with what its floor draws: on
// a software renderer each of those pixels is shaded again on every frame.

#include <QHash>
#include <QImage>

#include <cstdlib>

inline double drawnShare(const QImage &grab)
{
    const QImage image = grab.convertToFormat(QImage::Format_RGB32);
    const qsizetype pixels = qsizetype(image.width()) * image.height();
    if (pixels == 0)
        return 0.0;

    QHash<QRgb, qsizetype> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x] & 0xffffff];
    }
    QRgb background = 0;
    qsizetype most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }

    const auto near = [](QRgb a, QRgb b) {
        constexpr int tolerance = 2;
        return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
               && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
    };
    qsizetype drawn = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (!near(it.key(), background) && !near(it.key(), qRgb(0, 0, 0)))
            drawn += it.value();
    }
    return double(drawn) / double(pixels);
}
