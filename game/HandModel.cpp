#include "HandModel.h"

#include "Carte.h"
#include "Player.h"

HandModel::HandModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int HandModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_player)
        return 0;
    return m_player->cardCount();
}

QVariant HandModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_player)
        return {};
    const Carte *card = m_player->cardAt(index.row());
    if (!card)
        return {};
    switch (role) {
    case ValueRole:
        return card->value();
    case SuitRole:
        return card->suit();
    case FaceUpRole:
        return m_faceUp;
    case IsAtoutRole:
        // 7 is tout atout or an undecided trump: no single suit stands out.
        return m_atoutSuit != 7 && card->suit() == m_atoutSuit;
    case IsPlayableRole:
        return m_playableRows.contains(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> HandModel::roleNames() const
{
    return {
        {ValueRole, "value"},
        {SuitRole, "suit"},
        {FaceUpRole, "faceUp"},
        {IsAtoutRole, "isAtout"},
        {IsPlayableRole, "isPlayable"},
    };
}

void HandModel::setPlayer(Player *player, bool faceUp)
{
    beginResetModel();
    m_player = player;
    m_faceUp = faceUp;
    endResetModel();
}

void HandModel::refresh()
{
    beginResetModel();
    endResetModel();
    Q_EMIT countChanged();
}

void HandModel::setPlayableRows(const QList<int> &rows)
{
    m_playableRows = rows;
    emitForAllRows(IsPlayableRole);
}

void HandModel::setAtoutSuit(int suitCode)
{
    m_atoutSuit = suitCode;
    emitForAllRows(IsAtoutRole);
}

void HandModel::emitForAllRows(int role)
{
    const int rows = rowCount();
    if (rows > 0)
        Q_EMIT dataChanged(index(0), index(rows - 1), {role});
}

void HandModel::reorderWithMoves(const std::function<void()> &reorder)
{
    if (!m_player)
        return;
    QList<Carte *> working = m_player->cards();
    reorder();
    const QList<Carte *> after = m_player->cards();

    if (after.size() != working.size() || after.size() < 2) {
        beginResetModel();
        endResetModel();
        Q_EMIT countChanged();
        return;
    }

    // Every earlier row already matches, so each move brings one card up
    // from a later row.
    for (int i = 0; i < after.size(); ++i) {
        const int j = int(working.indexOf(after[i], i));
        if (j < 0 || j == i)
            continue;
        beginMoveRows(QModelIndex(), j, j, QModelIndex(), i);
        working.move(j, i);
        endMoveRows();
    }
    Q_EMIT countChanged();
}
