/*
 * Works out a centred rectangle within the primary screen's usable area and applies it to a
 * window, and separately sets a stored window count to zero.
 */
#include "WindowPositioner.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(windowLog, "coinche.window")

QRect WindowPositioner::placementFor(const QRect &available)
{
    // The casts drop any fraction: a usable area of 1920x1040 gives a window of 1632x780.
    const int width = static_cast<int>(available.width() * 0.85);
    const int height = static_cast<int>(available.height() * 0.75);
    // The area's own origin is added so that a panel at the top or left is respected: with that
    // size at (0, 40), x is 144 and y is 170.
    const int x = available.x() + (available.width() - width) / 2;
    const int y = available.y() + (available.height() - height) / 2;
    return QRect(x, y, width, height);
}

void WindowPositioner::positionWindow(QQuickWindow *window)
{
    if (!window) {
        qCDebug(windowLog) << "WindowPositioner - Fenêtre nulle";
        return;
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        qCDebug(windowLog) << "WindowPositioner - Écran introuvable";
        return;
    }
    const QRect placement = placementFor(screen->availableGeometry());
    window->setX(placement.x());
    window->setY(placement.y());
    window->setWidth(placement.width());
    window->setHeight(placement.height());
}

void WindowPositioner::resetCounter()
{
    // Named explicitly, so this store is not the application's default one.
    QSettings counterStore(QStringLiteral("Coinche"), QStringLiteral("WindowCounter"));
    counterStore.setValue(QStringLiteral("windowCount"), 0);
    qCDebug(windowLog) << "WindowPositioner - Compteur réinitialisé";
}
