#include "GameModel.h"

GameModel::GameModel(QObject *parent)
    : QObject(parent)
{
}
