#pragma once
#include <QObject>
class NetworkManager : public QObject
{
    Q_OBJECT
public:
    explicit NetworkManager(QObject *parent = nullptr) : QObject(parent) {}
};
