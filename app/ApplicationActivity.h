#pragma once

// The application's state (active, inactive, hidden, suspended) and the
// virtual keyboard, as typed members the views and the linter can see.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ApplicationActivity : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Qt::ApplicationState state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool active READ active NOTIFY stateChanged)

public:
    explicit ApplicationActivity(QObject *parent = nullptr);

    Qt::ApplicationState state() const;
    // Sounds and music play only while this is true.
    bool active() const;

    Q_INVOKABLE void showKeyboard();
    Q_INVOKABLE void hideKeyboard();

signals:
    void stateChanged();
};
