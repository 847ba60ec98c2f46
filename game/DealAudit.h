#pragma once
// The client's record of the deals of the current game: the commitment
// the server sent, the contribution this client added, the cards it was
// dealt and every card played at the table. When the server reveals the
// seed (at the end of the game) every deal is recomputed and the verdict
// published for the end-of-game popup. Fed with the raw in-game messages,
// it needs nothing from the game model.
#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class DealAudit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Published by NetworkManager")
    // "none" (no game, or a server that does not commit to its deals),
    // "collecting", "verified", "mismatch".
    Q_PROPERTY(QString state READ state NOTIFY verdictChanged)
    Q_PROPERTY(QString verdictText READ verdictText NOTIFY verdictChanged)
    Q_PROPERTY(int dealsChecked READ dealsChecked NOTIFY verdictChanged)
    // What the last check cost, in microseconds.
    Q_PROPERTY(int checkMicroseconds READ checkMicroseconds NOTIFY verdictChanged)
public:
    explicit DealAudit(QObject *parent = nullptr);

    // A fresh random contribution for the next game request; remembered to
    // check that the server used it.
    QString nextContribution();

    // Every in-game message, before it is routed.
    void observe(const QString &type, const QJsonObject &message);

    QString state() const { return state_; }
    QString verdictText() const { return verdictText_; }
    int dealsChecked() const { return dealsChecked_; }
    int checkMicroseconds() const { return checkMicroseconds_; }
    // The record so far (docs/verifiable-deals.md, "Game record").
    QJsonObject record() const { return record_; }
    // Writes the record as JSON; false when the file cannot be written.
    Q_INVOKABLE bool saveRecord(const QString &path) const;

signals:
    void verdictChanged();

private:
    void startRecord(const QJsonObject &gameFound);
    void appendDeal(int number, int firstSeat, const QJsonArray &cards, bool partial,
                    const QJsonObject &turned);
    QJsonObject lastDeal() const;
    void replaceLastDeal(const QJsonObject &deal);
    void reveal(const QJsonObject &message);
    void setVerdict(const QString &state, const QString &text, int deals);

    QString sentContribution_;
    QJsonObject record_;
    bool belote_ = false;
    QString state_ = QStringLiteral("none");
    QString verdictText_;
    int dealsChecked_ = 0;
    int checkMicroseconds_ = 0;
};
