#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class GameModel;

// What the table shows where, decided from the game model and a few facts
// of the view (a comet in flight, the saucer, a popup): which side of the
// screen each seat sits on, which auction panel is up, and whose
// statistics a click on an avatar may open. The table binds to it instead
// of combining the model's flags itself.
class TableState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(GameModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QVariantList opponents READ opponents WRITE setOpponents NOTIFY opponentsChanged)
    Q_PROPERTY(QString accountType READ accountType WRITE setAccountType NOTIFY accountTypeChanged)
    Q_PROPERTY(bool antiClockwise READ antiClockwise WRITE setAntiClockwise NOTIFY antiClockwiseChanged)
    Q_PROPERTY(bool cometInFlight READ cometInFlight WRITE setCometInFlight NOTIFY cometInFlightChanged)
    Q_PROPERTY(bool saucerShowing READ saucerShowing WRITE setSaucerShowing NOTIFY saucerShowingChanged)
    Q_PROPERTY(bool popupOpen READ popupOpen WRITE setPopupOpen NOTIFY popupOpenChanged)

    // seat -> side (0 south, 1 west, 2 north, 3 east) and side -> seat.
    Q_PROPERTY(QVariantList sideOfSeat READ sideOfSeat NOTIFY mappingChanged)
    Q_PROPERTY(QVariantList seatOfSide READ seatOfSide NOTIFY mappingChanged)
    Q_PROPERTY(Panel panel READ panel NOTIFY panelChanged)
    // seat -> whether a click on its avatar opens the player's statistics.
    Q_PROPERTY(QVariantList statsAllowed READ statsAllowed NOTIFY statsAllowedChanged)
    // The local player's banner id ("achievement|tier"), the one the
    // opponents' list does not carry.
    Q_PROPERTY(QString localBanner READ localBanner WRITE setLocalBanner NOTIFY localBannerChanged)
    // seat -> what its seat block shows: name, avatar (a URL), banner (an
    // id, empty for none), bidText and bidSymbol (the bid plate's).
    Q_PROPERTY(QVariantList seats READ seats NOTIFY seatsChanged)
    // The reactions a player may send, by id.
    Q_PROPERTY(QStringList emojiSources READ emojiSources CONSTANT)

public:
    // The one auction box on the table at a time.
    enum Panel {
        NoPanel,
        CoincheBidding,    // the local player's bid (AnnoncesPanel)
        BiddingIndicator,  // another player bids
        SurcoincheOffer,   // the local team may surcoinche
        SurcoincheWaiting, // the other team decides
        BeloteBidding      // the belote panel, for every bidder
    };
    Q_ENUM(Panel)

    explicit TableState(QObject *parent = nullptr);

    GameModel *model() const { return model_; }
    void setModel(GameModel *model);
    // The seats the server described ("position", "isBot", "isGuest"...).
    QVariantList opponents() const { return opponents_; }
    void setOpponents(const QVariantList &opponents);
    QString accountType() const { return accountType_; }
    void setAccountType(const QString &accountType);
    bool antiClockwise() const { return antiClockwise_; }
    void setAntiClockwise(bool antiClockwise);
    bool cometInFlight() const { return cometInFlight_; }
    void setCometInFlight(bool inFlight);
    bool saucerShowing() const { return saucerShowing_; }
    void setSaucerShowing(bool showing);
    bool popupOpen() const { return popupOpen_; }
    void setPopupOpen(bool open);

    QVariantList sideOfSeat() const;
    QVariantList seatOfSide() const;
    Panel panel() const { return panel_; }
    QVariantList statsAllowed() const;
    QString localBanner() const { return localBanner_; }
    void setLocalBanner(const QString &banner);
    QVariantList seats() const;
    static QStringList emojiSources();
    // One seat's block, as in seats; an unknown seat gets the empty one.
    QVariantMap seatFor(int seat) const;

    // The same rules, one seat at a time.
    static int sideOf(int seat, int localSeat, bool antiClockwise);
    static int seatOf(int side, int localSeat, bool antiClockwise);
    // Names the server gives its bots and anonymous players: no statistics
    // behind them, whatever a seat's flags say.
    static bool isReservedName(const QString &name);
    bool statsAllowedFor(int seat) const;

Q_SIGNALS:
    void modelChanged();
    void opponentsChanged();
    void accountTypeChanged();
    void antiClockwiseChanged();
    void cometInFlightChanged();
    void saucerShowingChanged();
    void popupOpenChanged();
    void mappingChanged();
    void panelChanged();
    void statsAllowedChanged();
    void localBannerChanged();
    void seatsChanged();

private:
    Panel computePanel() const;
    void refreshPanel();
    int localSeat() const;

    QPointer<GameModel> model_;
    QVariantList opponents_;
    QString accountType_;
    QString localBanner_;
    bool antiClockwise_ = false;
    bool cometInFlight_ = false;
    bool saucerShowing_ = false;
    bool popupOpen_ = false;
    Panel panel_ = NoPanel;
};
