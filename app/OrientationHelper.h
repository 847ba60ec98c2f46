#pragma once

#include <QObject>

// The views' one way to ask for a screen orientation. Phones restrict the
// interface through the platform; desktops only log the request.
class OrientationHelper : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void setLandscape();
    Q_INVOKABLE void setAllOrientations();
    Q_INVOKABLE void setPortrait();
};
