#pragma once

// Frames a window has put on screen, counted at each swap. The swap is
// signalled on the render thread, hence the atomic counter.

#include <QObject>
#include <QQuickWindow>

#include <atomic>
#include <cstdint>

class FrameCount
{
public:
    explicit FrameCount(QQuickWindow *window)
    {
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { ++frames_; },
                         Qt::DirectConnection);
    }

    std::uint64_t frames() const { return frames_.load(); }

private:
    std::atomic<std::uint64_t> frames_{0};
};
