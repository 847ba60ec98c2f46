#pragma once

// Whether the application is in the foreground (its state is active rather
// than inactive, hidden or suspended), and the virtual keyboard, as typed
// members the views and the linter can see.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ApplicationActivity : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)

public:
    explicit ApplicationActivity(QObject *parent = nullptr);

    // Sounds and music play only while this is true.
    bool active() const;

    Q_INVOKABLE void showKeyboard();
    Q_INVOKABLE void hideKeyboard();

signals:
    void activeChanged();
};
