#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Player;

// One seat's cards as a list for the table. Reads the attached record on every
// request; keeps only display state (face up, playable rows, trump suit).
class HandModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The game model owns the hand lists.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles {
        ValueRole = Qt::UserRole + 1,
        SuitRole,
        FaceUpRole,
        IsAtoutRole,
        IsPlayableRole,
    };
    Q_ENUM(Roles)

    explicit HandModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    Player *player() const { return player_; }
    bool faceUp() const { return faceUp_; }
    QList<int> playableRows() const { return playableRows_; }
    int atoutSuit() const { return atoutSuit_; }

    void setPlayer(Player *player, bool faceUp);
    // Call after any change of the record's cards other than a reordering.
    void refresh();
    void setPlayableRows(const QList<int> &rows);
    void setAtoutSuit(int suitCode);
    // Runs an action that reorders the record's cards and reports the new
    // order as row moves, so the table can slide each card to its place.
    void reorderWithMoves(const std::function<void()> &reorder);

Q_SIGNALS:
    void countChanged();

private:
    void emitForAllRows(int role);

    Player *player_ = nullptr; // owned by the game model
    bool faceUp_ = true;
    QList<int> playableRows_;
    int atoutSuit_ = 7;
};
