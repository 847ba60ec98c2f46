/*
 * Shows a player's hand as a flat list, fetching cards from the record on demand while trump suit
 * and playable rows are held here. The record changes without the model noticing, so its user must
 * call refresh afterwards, or make a reordering inside reorderWithMoves, which compares the order
 * before and after and reports the difference as row moves.
 */
#include "HandModel.h"

#include "Carte.h"
#include "Player.h"

HandModel::HandModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int HandModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !player_)
        return 0;
    return player_->cardCount();
}

QVariant HandModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !player_)
        return {};
    // A row beyond the current hand gives null here and an empty value to the view.
    const Carte *card = player_->cardAt(index.row());
    if (!card)
        return {};
    switch (role) {
    case ValueRole:
        return card->value();
    case SuitRole:
        return card->suit();
    case FaceUpRole:
        return faceUp_;
    case IsAtoutRole:
        // Tout atout or an undecided trump: no single suit stands out.
        return atoutSuit_ != suit::ToutAtout && card->suit() == atoutSuit_;
    case IsPlayableRole:
        return playableRows_.contains(index.row());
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
    player_ = player;
    faceUp_ = faceUp;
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
    playableRows_ = rows;
    emitForAllRows(IsPlayableRole);
}

void HandModel::setAtoutSuit(int suitCode)
{
    atoutSuit_ = suitCode;
    emitForAllRows(IsAtoutRole);
}

void HandModel::emitForAllRows(int role)
{
    const int rows = rowCount();
    // An empty hand has no last row to build an index from.
    if (rows > 0)
        Q_EMIT dataChanged(index(0), index(rows - 1), {role});
}

void HandModel::reorderWithMoves(const std::function<void()> &reorder)
{
    if (!player_)
        return;
    QList<Carte *> working = player_->cards();
    reorder();
    const QList<Carte *> after = player_->cards();

    // Moves cannot express a changed number of cards, so that case resets the list; below two
    // cards there is nothing to move.
    if (after.size() != working.size() || after.size() < 2) {
        beginResetModel();
        endResetModel();
        Q_EMIT countChanged();
        return;
    }

    // Every earlier row already matches, so each move brings one card up
    // from a later row.
    for (int i = 0; i < after.size(); ++i) {
        // Matches by pointer, searching from i on. A B C becoming C A B finds C at 2 and moves it
        // to 0; A and B then already match, so one move is reported.
        const int j = int(working.indexOf(after[i], i));
        if (j < 0 || j == i)
            continue;
        beginMoveRows(QModelIndex(), j, j, QModelIndex(), i);
        working.move(j, i);
        endMoveRows();
    }
    Q_EMIT countChanged();
}
