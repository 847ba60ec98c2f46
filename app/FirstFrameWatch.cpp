/*
 * Watches one window at a time and turns its first frame swap into a lasting flag. Setting a
 * window arms the connection; once markShown() has run, later windows are stored but no longer
 * watched.
 */
#include "FirstFrameWatch.h"

FirstFrameWatch::FirstFrameWatch(QObject *parent)
    : QObject(parent)
{
}

void FirstFrameWatch::setWindow(QQuickWindow *window)
{
    if (window_ == window)
        return;
    // Otherwise a frame of the former window would count for the new one.
    disconnect(frameConnection_);
    window_ = window;
    if (window_ && !shown_) {
        // Queued: the threaded render loop swaps frames off the GUI thread.
        frameConnection_ = connect(window_, &QQuickWindow::frameSwapped, this, &FirstFrameWatch::markShown,
                                   static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    emit windowChanged();
}

void FirstFrameWatch::markShown()
{
    // A call queued by a former window can still arrive after the disconnection; shownChanged is
    // emitted once all the same.
    if (shown_)
        return;
    shown_ = true;
    emit shownChanged();
}
