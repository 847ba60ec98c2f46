#pragma once

#include <QObject>
#include <QRect>

class QQuickWindow;

// Centres and sizes the main window on the primary screen of a desktop.
class WindowPositioner : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void positionWindow(QQuickWindow *window);
    Q_INVOKABLE void resetCounter();

    // 85 % of the usable width and 75 % of the usable height, centred.
    static QRect placementFor(const QRect &availableGeometry);
};
