#pragma once

#include <coinche/wire_clocks.h>

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The table's clocks for the views, the ones the server times by: the
// countdowns shown and how long the deal and the bid comet take.
class TableClocks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int bidSeconds READ bidSeconds CONSTANT)
    Q_PROPERTY(int cardSeconds READ cardSeconds CONSTANT)
    Q_PROPERTY(int surcoincheSeconds READ surcoincheSeconds CONSTANT)
    Q_PROPERTY(int dealCardIntervalMs READ dealCardIntervalMs CONSTANT)
    Q_PROPERTY(int dealFlightDurationMs READ dealFlightDurationMs CONSTANT)
    Q_PROPERTY(int bidCometMs READ bidCometMs CONSTANT)
    Q_PROPERTY(int coincheExplosionMs READ coincheExplosionMs CONSTANT)

public:
    using QObject::QObject;

    static int bidSeconds() { return coinche::wire::clock::BidSeconds; }
    static int cardSeconds() { return coinche::wire::clock::CardSeconds; }
    static int surcoincheSeconds() { return coinche::wire::clock::SurcoincheSeconds; }
    static int dealCardIntervalMs() { return coinche::wire::clock::DealCardIntervalMs; }
    static int dealFlightDurationMs() { return coinche::wire::clock::DealFlightDurationMs; }
    static int bidCometMs() { return coinche::wire::clock::BidCometMs; }
    static int coincheExplosionMs() { return coinche::wire::clock::CoincheExplosionMs; }
};
