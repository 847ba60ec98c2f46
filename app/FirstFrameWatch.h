#pragma once

// Says when a window has put its first frame on screen, on the GUI thread
// (the frame itself may be swapped on the render thread), so that a view
// can make what its first screen does not need only after that frame.

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class FirstFrameWatch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    explicit FirstFrameWatch(QObject *parent = nullptr);

    QQuickWindow *window() const { return window_; }
    void setWindow(QQuickWindow *window);

    // True from the first frame of the watched window on; never false again.
    bool shown() const { return shown_; }

signals:
    void windowChanged();
    void shownChanged();

private:
    void markShown();

    QPointer<QQuickWindow> window_;
    QMetaObject::Connection frameConnection_;
    bool shown_ = false;
};
