#pragma once
// One kept game replayed card by card for the review screen: the record
// (from the server or a file) is read and its deals checked, then a
// position — a manche and how many of its cards are played — gives the
// four hands left, the trick on the table, the auction, the contract, the
// points so far and the coach's entry for the card just played.
#include "GameRecord.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class GameReview : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool loaded READ loaded NOTIFY recordChanged)
    // Why the last record given was refused ("" when it was taken).
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    // The deals' check ("Donnes vérifiées : …") of the record shown.
    Q_PROPERTY(QString verdictText READ verdictText NOTIFY recordChanged)
    Q_PROPERTY(bool belote READ belote NOTIFY recordChanged)
    Q_PROPERTY(bool analysed READ analysed NOTIFY recordChanged)
    Q_PROPERTY(bool completed READ completed NOTIFY recordChanged)
    Q_PROPERTY(QString finishedAt READ finishedAt NOTIFY recordChanged)
    Q_PROPERTY(QStringList playerNames READ playerNames NOTIFY recordChanged)
    Q_PROPERTY(QVariantList finalScores READ finalScores NOTIFY recordChanged)
    // The seat whose cards the coach's summary follows (the player's own).
    Q_PROPERTY(int seat READ seat WRITE setSeat NOTIFY seatChanged)
    Q_PROPERTY(int mancheCount READ mancheCount NOTIFY recordChanged)

    // The position.
    Q_PROPERTY(int mancheIndex READ mancheIndex NOTIFY positionChanged)
    // Cards of the manche played so far (0: the hands as dealt).
    Q_PROPERTY(int step READ step NOTIFY positionChanged)
    Q_PROPERTY(int stepCount READ stepCount NOTIFY positionChanged)
    Q_PROPERTY(bool atStart READ atStart NOTIFY positionChanged)
    Q_PROPERTY(bool atEnd READ atEnd NOTIFY positionChanged)

    // What the position shows.
    Q_PROPERTY(int mancheNumber READ mancheNumber NOTIFY positionChanged)
    Q_PROPERTY(int dealer READ dealer NOTIFY positionChanged)
    // [[{value, suit}], ×4] by seat: the cards each seat still holds.
    Q_PROPERTY(QVariantList hands READ hands NOTIFY positionChanged)
    // [{seat, value, suit}]: the trick of the last card played, as far as it went.
    Q_PROPERTY(QVariantList trick READ trick NOTIFY positionChanged)
    // 1-8, 0 before the first card.
    Q_PROPERTY(int trickNumber READ trickNumber NOTIFY positionChanged)
    // The seat that won the trick on the table once it is complete, else -1.
    Q_PROPERTY(int trickWinner READ trickWinner NOTIFY positionChanged)
    // [{seat, text, symbol, red}] in order.
    Q_PROPERTY(QVariantList bids READ bids NOTIFY positionChanged)
    // {seat, text, suitText, symbol, red, coinche}; empty after four passes.
    Q_PROPERTY(QVariantMap contract READ contract NOTIFY positionChanged)
    Q_PROPERTY(QVariantMap turned READ turned NOTIFY positionChanged)
    // Card points each team took in the tricks complete so far.
    Q_PROPERTY(QVariantList trickPoints READ trickPoints NOTIFY positionChanged)
    // The manche's score, and the game's once the manche is played out.
    Q_PROPERTY(QVariantList mancheScore READ mancheScore NOTIFY positionChanged)
    Q_PROPERTY(QVariantList gameScore READ gameScore NOTIFY positionChanged)
    // The coach on the card just played: {seat, trick, index, played, best,
    // playedValue, bestValue, loss, marked, note, estimate?}; empty at step 0
    // or when the manche was not analysed.
    Q_PROPERTY(QVariantMap coachEntry READ coachEntry NOTIFY positionChanged)
    // The reviewing seat's cards in this manche: [{step, value, suit, loss,
    // marked, analysed}], and what they cost together.
    Q_PROPERTY(QVariantList seatPlays READ seatPlays NOTIFY positionChanged)
    Q_PROPERTY(QVariantMap mancheSummary READ mancheSummary NOTIFY positionChanged)
    // Every manche's summary for the reviewing seat: [{number, loss, marked}].
    Q_PROPERTY(QVariantList summaries READ summaries NOTIFY seatChanged)

public:
    // A card that costs this much or more is marked with its note.
    static constexpr double MarkedLoss = 10.0;

    explicit GameReview(QObject *parent = nullptr);

    // Takes a record and shows its first manche; a record that cannot be
    // read, or whose deals do not follow the seed, is refused and the one
    // shown is kept. Seat -1: the first human seat.
    Q_INVOKABLE bool loadRecord(const QJsonObject &record, int seat = -1);
    // A file written by exportFile (or saved by hand); the reviewing seat
    // is the one named preferredName, else the first human seat.
    Q_INVOKABLE bool openFile(const QString &pathOrUrl, const QString &preferredName = QString());
    Q_INVOKABLE bool exportFile(const QString &pathOrUrl);
    // Where the file dialogs start: the documents folder, as a URL.
    Q_INVOKABLE QUrl documentsFolder() const;
    // "partie-2027-01-04-0210.json" for the save dialog.
    Q_INVOKABLE QString suggestedFileName() const;

    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void first();
    Q_INVOKABLE void last();
    Q_INVOKABLE void nextManche();
    Q_INVOKABLE void previousManche();
    // Clamped to the record.
    Q_INVOKABLE void goTo(int mancheIndex, int step);
    // Where a seat sits around the reviewing seat, as at the table (0 the
    // bottom, then left, top, right; the other way round when play turns
    // anti-clockwise).
    Q_INVOKABLE int sideOf(int seat, bool antiClockwise = false) const;
    // "le valet de pique"
    Q_INVOKABLE QString cardName(int value, int suit) const;

    QJsonObject record() const { return record_; }

    bool loaded() const { return game_.has_value(); }
    QString errorText() const { return errorText_; }
    QString verdictText() const { return verdictText_; }
    bool belote() const { return game_ && game_->belote; }
    bool analysed() const { return game_ && game_->analysed; }
    bool completed() const { return game_ && game_->completed; }
    QString finishedAt() const { return game_ ? game_->finishedAt : QString(); }
    QStringList playerNames() const;
    QVariantList finalScores() const;
    int seat() const { return seat_; }
    void setSeat(int seat);
    int mancheCount() const { return game_ ? int(game_->manches.size()) : 0; }

    int mancheIndex() const { return mancheIndex_; }
    int step() const { return step_; }
    int stepCount() const;
    bool atStart() const { return mancheIndex_ == 0 && step_ == 0; }
    bool atEnd() const { return !game_ || (mancheIndex_ == mancheCount() - 1 && step_ == stepCount()); }

    int mancheNumber() const;
    int dealer() const;
    QVariantList hands() const;
    QVariantList trick() const;
    int trickNumber() const;
    int trickWinner() const;
    QVariantList bids() const;
    QVariantMap contract() const;
    QVariantMap turned() const;
    QVariantList trickPoints() const;
    QVariantList mancheScore() const;
    QVariantList gameScore() const;
    QVariantMap coachEntry() const;
    QVariantList seatPlays() const;
    QVariantMap mancheSummary() const;
    QVariantList summaries() const;

signals:
    void recordChanged();
    void errorTextChanged();
    void seatChanged();
    void positionChanged();

private:
    const gamerecord::Manche *manche() const;
    const gamerecord::CoachEntry *coachFor(const gamerecord::Manche &manche, int trick, int index) const;
    QVariantMap summaryOf(const gamerecord::Manche &manche) const;
    QString bidText(int bidValue) const;
    void setError(const QString &text);

    QJsonObject record_;
    std::optional<gamerecord::Game> game_;
    QString errorText_;
    QString verdictText_;
    int seat_ = 0;
    int mancheIndex_ = 0;
    int step_ = 0;
};
