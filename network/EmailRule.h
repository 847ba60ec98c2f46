#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The e-mail address shape the server accepts, for the views to check an
// address before sending it (the server checks it again on receipt).
class EmailRule : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)

public:
    using QObject::QObject;

    static int maxLength();
    // Whether the server would take this address (already trimmed).
    Q_INVOKABLE static bool accepts(const QString &address);
};
