/*
 * Turns the game model's state and a few view flags into what the table displays. Inputs arrive
 * through the setters or the model's signals; the constructor and setModel wire each one to the
 * results it affects. The auction panel is computed once per change and kept in panel_, while seat
 * mapping, statistics permission and seat blocks are rebuilt on each read, their signals only
 * telling the views to read again. Without a model, the local seat counts as 0, no panel shows and
 * no statistics open.
 */
#include "TableState.h"

#include "GameModel.h"
#include "JsonFields.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

TableState::TableState(QObject *parent)
    : QObject(parent)
{
    // Looping over a braced list works because these signals share one member pointer type; a
    // signal with different parameters needs its own connect.
    for (auto changed : {&TableState::cometInFlightChanged, &TableState::saucerShowingChanged,
                         &TableState::popupOpenChanged})
        connect(this, changed, this, &TableState::refreshPanel);
    connect(this, &TableState::antiClockwiseChanged, this, &TableState::mappingChanged);
    connect(this, &TableState::opponentsChanged, this, &TableState::statsAllowedChanged);
    connect(this, &TableState::accountTypeChanged, this, &TableState::statsAllowedChanged);
    // Since modelChanged is forwarded to seatsChanged here, setModel does not emit seatsChanged
    // itself.
    for (auto changed : {&TableState::modelChanged, &TableState::opponentsChanged,
                         &TableState::localBannerChanged})
        connect(this, changed, this, &TableState::seatsChanged);
}

void TableState::setModel(GameModel *model)
{
    if (model_ == model)
        return;
    // Drops the old model's connections to this object, so a replaced model can no longer trigger
    // refreshes for a table that reads another one.
    if (model_)
        model_->disconnect(this);
    model_ = model;
    if (model_) {
        // These signals cover the model values computePanel reads. A new condition there needs its
        // signal added here, or panel_ keeps its old value until something else refreshes it.
        for (auto changed : {&GameModel::biddingPhaseChanged, &GameModel::distributionPhaseChanged,
                             &GameModel::awaitingLocalBidChanged, &GameModel::biddingPlayerChanged,
                             &GameModel::myPositionChanged, &GameModel::showCoincheAnimationChanged,
                             &GameModel::showSurcoincheAnimationChanged,
                             &GameModel::showGoodGameAnimationChanged,
                             &GameModel::surcoincheAvailableChanged, &GameModel::surcoincheTimeLeftChanged,
                             &GameModel::isBeloteModeChanged, &GameModel::retourneeSuitChanged,
                             &GameModel::retourneeValueChanged})
            connect(model_, changed, this, &TableState::refreshPanel);
        // The local seat is the origin of the side mapping and also selects whose banner and
        // account rules apply, so a move touches three results besides the panel.
        connect(model_, &GameModel::myPositionChanged, this, &TableState::mappingChanged);
        connect(model_, &GameModel::myPositionChanged, this, &TableState::statsAllowedChanged);
        connect(model_, &GameModel::myPositionChanged, this, &TableState::seatsChanged);
        connect(model_, &GameModel::playerBidsChanged, this, &TableState::seatsChanged);
    }
    // Emitted after model_ is replaced and connected, so a view that reads back in response gets
    // the new model's values.
    Q_EMIT modelChanged();
    Q_EMIT mappingChanged();
    Q_EMIT statsAllowedChanged();
    refreshPanel();
}

void TableState::setOpponents(const QVariantList &opponents)
{
    if (opponents_ == opponents)
        return;
    opponents_ = opponents;
    Q_EMIT opponentsChanged();
}

void TableState::setAccountType(const QString &accountType)
{
    if (accountType_ == accountType)
        return;
    accountType_ = accountType;
    Q_EMIT accountTypeChanged();
}

void TableState::setAntiClockwise(bool antiClockwise)
{
    if (antiClockwise_ == antiClockwise)
        return;
    antiClockwise_ = antiClockwise;
    Q_EMIT antiClockwiseChanged();
}

void TableState::setCometInFlight(bool inFlight)
{
    if (cometInFlight_ == inFlight)
        return;
    cometInFlight_ = inFlight;
    Q_EMIT cometInFlightChanged();
}

void TableState::setSaucerShowing(bool showing)
{
    if (saucerShowing_ == showing)
        return;
    saucerShowing_ = showing;
    Q_EMIT saucerShowingChanged();
}

void TableState::setPopupOpen(bool open)
{
    if (popupOpen_ == open)
        return;
    popupOpen_ = open;
    Q_EMIT popupOpenChanged();
}

int TableState::localSeat() const
{
    return model_ ? model_->myPosition() : 0;
}

// The local player is south and the partner north; with anticlockwise play
// the next seat sits east, so turns go round the screen anticlockwise.
int TableState::sideOf(int seat, int localSeat, bool antiClockwise)
{
    // The remainder of a negative number is negative in C++, hence the added 4: seat 0 seen from
    // local seat 3 gives -3, then 1, which is west. Anticlockwise play turns that 1 into 3, east;
    // sides 0 and 2 never swap.
    int side = ((seat - localSeat) % 4 + 4) % 4;
    if (antiClockwise && (side == 1 || side == 3))
        side = 4 - side;
    return side;
}

// Inverse of sideOf: the west/east swap undoes itself, so it is applied before the local seat is
// added back. With local seat 3 and anticlockwise play, side 3 becomes 1, and 1 + 3 wraps to seat
// 0.
int TableState::seatOf(int side, int localSeat, bool antiClockwise)
{
    int s = ((side % 4) + 4) % 4;
    if (antiClockwise && (s == 1 || s == 3))
        s = 4 - s;
    return ((s + localSeat) % 4 + 4) % 4;
}

QVariantList TableState::sideOfSeat() const
{
    QVariantList sides;
    for (int seat = 0; seat < 4; ++seat)
        sides.append(sideOf(seat, localSeat(), antiClockwise_));
    return sides;
}

QVariantList TableState::seatOfSide() const
{
    QVariantList seats;
    for (int side = 0; side < 4; ++side)
        seats.append(seatOf(side, localSeat(), antiClockwise_));
    return seats;
}

bool TableState::isReservedName(const QString &name)
{
    return name.startsWith("Bot"_L1) || name == "Anonyme"_L1;
}

// Registered players only: never a bot, an anonymous player or a guest;
// the local player's own when signed in to an account.
bool TableState::statsAllowedFor(int seat) const
{
    if (!model_ || seat < 0 || seat > 3)
        return false;
    const QString name = model_->getPlayerName(seat);
    if (name.isEmpty())
        return false;
    // The local seat is settled before the reserved name test and the opponents' list, so its
    // answer rests on the account type alone; any type other than "guest" passes, an empty one
    // included.
    if (seat == model_->myPosition())
        return accountType_ != "guest"_L1;
    if (isReservedName(name))
        return false;
    // The first entry with this position decides. An entry without a readable position yields -1
    // and cannot match, a missing flag counts as false, and a seat with no entry is refused.
    for (const QVariant &value : opponents_) {
        const QJsonObject opponent = jsonfield::objectOf(value);
        if (jsonfield::readInt(opponent, "position"_L1, -1) != seat)
            continue;
        return !jsonfield::readBool(opponent, "isBot"_L1) && !jsonfield::readBool(opponent, "isGuest"_L1);
    }
    return false;
}

QVariantList TableState::statsAllowed() const
{
    QVariantList allowed;
    for (int seat = 0; seat < 4; ++seat)
        allowed.append(statsAllowedFor(seat));
    return allowed;
}

TableState::Panel TableState::computePanel() const
{
    if (!model_)
        return NoPanel;
    const GameModel &m = *model_;
    const bool dealShown = m.distributionPhase() == 0;
    // Belote mode returns from this branch either way, so the coinche rules below never apply to
    // it. A negative suit or value means no turned card is available yet, and the panel waits for
    // both.
    if (m.isBeloteMode()) {
        const bool turnedUp = m.retourneeSuit() >= 0 && m.retourneeValue() >= 0;
        return m.biddingPhase() && dealShown && turnedUp && !m.showGoodGameAnimation() && !saucerShowing_
                       && !popupOpen_
                   ? BeloteBidding
                   : NoPanel;
    }
    // The surcoinche window first: while it is open nothing else of the
    // auction shows over or under its box.
    if (!m.showSurcoincheAnimation()) {
        // Tested before the bidding phase and covering animations, so the surcoinche boxes can
        // show when bidding is over or the coinche animation is running. The offer wins over the
        // waiting box if time is also left.
        if (m.surcoincheAvailable())
            return SurcoincheOffer;
        if (m.surcoincheTimeLeft() > 0)
            return SurcoincheWaiting;
    }
    // popupOpen_ is absent on purpose of the rule: an open popup hides the belote panel only, not
    // the coinche ones.
    const bool covered = m.showCoincheAnimation() || m.showSurcoincheAnimation() || m.showGoodGameAnimation()
                         || saucerShowing_;
    if (!m.biddingPhase() || !dealShown || covered || m.surcoincheAvailable())
        return NoPanel;
    // While the local bid is awaited, a comet in flight gives no panel at all; the comet does not
    // hold back the indicator for another player.
    if (m.awaitingLocalBid())
        return cometInFlight_ ? NoPanel : CoincheBidding;
    // A negative bidding player means nobody to indicate, and the local seat never gets the
    // indicator meant for others.
    if (m.biddingPlayer() >= 0 && m.biddingPlayer() != m.myPosition())
        return BiddingIndicator;
    return NoPanel;
}

void TableState::refreshPanel()
{
    // Many signals can lead here for one change of state; comparing with the stored panel means
    // views are notified only when the result differs.
    const Panel panel = computePanel();
    if (panel == panel_)
        return;
    panel_ = panel;
    Q_EMIT panelChanged();
}

void TableState::setLocalBanner(const QString &banner)
{
    if (localBanner_ == banner)
        return;
    localBanner_ = banner;
    Q_EMIT localBannerChanged();
}

QVariantMap TableState::seatFor(int seat) const
{
    // Also guards the model calls below, which run only with a model and a seat from 0 to 3.
    const bool known = model_ && seat >= 0 && seat < 4;
    QString banner;
    QVariantMap bid;
    if (known) {
        if (seat == model_->myPosition()) {
            banner = localBanner_;
        } else {
            for (const QVariant &value : opponents_) {
                const QJsonObject opponent = jsonfield::objectOf(value);
                if (jsonfield::readInt(opponent, "position"_L1, -1) == seat) {
                    banner = jsonfield::readString(opponent, "banner"_L1);
                    break;
                }
            }
        }
        // The bid list may be shorter than the seat number; bid then stays empty and both bid
        // fields read as empty strings.
        const QVariantList bids = model_->playerBids();
        if (seat < bids.size())
            bid = bids.at(seat).toMap();
    }
    // All five keys are present even for an unknown seat, so a view can bind to them without
    // checks; only the avatar then has content, a default picture.
    return {{u"name"_s, known ? model_->getPlayerName(seat) : QString()},
            {u"avatar"_s, u"qrc:/resources/avatar/"_s
                              + (known ? model_->getPlayerAvatar(seat) : u"avataaars1.svg"_s)},
            {u"banner"_s, banner},
            {u"bidText"_s, bid.value(u"bidValue"_s).toString()},
            {u"bidSymbol"_s, bid.value(u"suitSymbol"_s).toString()}};
}

QVariantList TableState::seats() const
{
    QVariantList seats;
    for (int seat = 0; seat < 4; ++seat)
        seats.append(seatFor(seat));
    return seats;
}

QStringList TableState::emojiSources()
{
    return {u"qrc:/resources/animations/Winking_Emoji.gif"_s,
            u"qrc:/resources/animations/sunglass_emoji.gif"_s,
            u"qrc:/resources/animations/Star_Strike_Emoji.gif"_s,
            u"qrc:/resources/animations/Raised_Eyebrow_Emoji.gif"_s,
            u"qrc:/resources/animations/Crying_emoji.gif"_s};
}
