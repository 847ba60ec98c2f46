#pragma once

#include <QObject>

// The client's mirror of one game. The connection layer owns one instance
// for the duration of a game.
class GameModel : public QObject
{
    Q_OBJECT
public:
    explicit GameModel(QObject *parent = nullptr);
};
