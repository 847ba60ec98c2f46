#pragma once
// The player's kept games as the server lists them ("gameHistory"), newest
// first, for the "Mes parties" screen. Entries that do not read are left
// out; the rest is shown as received.
#include <QAbstractListModel>
#include <QJsonArray>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class GameHistoryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Published by NetworkManager")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // True once a list came since the last request.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    enum Role {
        GameIdRole = Qt::UserRole + 1,
        FinishedAtRole,  // as sent, ISO 8601 UTC
        DateTextRole,    // local time, "04/01/2027 03:10"
        ModeRole,
        SeatRole,
        PlayersRole,     // four names by seat
        PartnerRole,
        OpponentsRole,   // "Nord & Sud"
        OurScoreRole,
        TheirScoreRole,
        WonRole,
        AnalysedRole,
    };
    // The server sends at most this many.
    static constexpr int MaxGames = 50;

    explicit GameHistoryModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool ready() const { return ready_; }
    void setGames(const QJsonArray &games);
    // A request went out: the list shown stays until the answer.
    void setAwaiting();

signals:
    void countChanged();
    void readyChanged();

private:
    struct Entry {
        QString id;
        QString finishedAt;
        QString dateText;
        QString mode;
        int seat = 0;
        QStringList players;
        int scores[2] = {0, 0};
        bool won = false;
        bool analysed = false;
    };
    QList<Entry> games_;
    bool ready_ = false;
};
