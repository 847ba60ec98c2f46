#include "ApplicationActivity.h"

#include <QGuiApplication>
#include <QInputMethod>

ApplicationActivity::ApplicationActivity(QObject *parent)
    : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &ApplicationActivity::stateChanged);
}

Qt::ApplicationState ApplicationActivity::state() const
{
    return QGuiApplication::applicationState();
}

bool ApplicationActivity::active() const
{
    return state() == Qt::ApplicationActive;
}

void ApplicationActivity::showKeyboard()
{
    QGuiApplication::inputMethod()->show();
}

void ApplicationActivity::hideKeyboard()
{
    QGuiApplication::inputMethod()->hide();
}
