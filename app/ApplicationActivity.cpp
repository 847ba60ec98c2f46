/*
 * Relays Qt's application state and input method to the views. Nothing is cached: active() asks Qt
 * at each read.
 */
#include "ApplicationActivity.h"

#include <QGuiApplication>
#include <QInputMethod>

ApplicationActivity::ApplicationActivity(QObject *parent)
    : QObject(parent)
{
    // Passes on each state change, so activeChanged can fire while active() stays false, as from
    // inactive to hidden.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &ApplicationActivity::activeChanged);
}

bool ApplicationActivity::active() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void ApplicationActivity::showKeyboard()
{
    QGuiApplication::inputMethod()->show();
}

void ApplicationActivity::hideKeyboard()
{
    QGuiApplication::inputMethod()->hide();
}
