#pragma once
// The secret seed of one game and the contributions its players sent: the
// deals follow from both (coinche/fair_deal.h). The seed stays on the
// server until the game is over.
#include <coinche/fair_deal.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <coinche/wire_messages.h>

struct DealFairness {
    coinche::fair::Bytes32 seed{};
    coinche::fair::Contributions contributions;

    QString commitmentHex() const { return QString::fromStdString(coinche::fair::toHex(coinche::fair::commitment(seed))); }
    QString seedHex() const { return QString::fromStdString(coinche::fair::toHex(seed)); }
    QJsonArray contributionsJson() const
    {
        QJsonArray array;
        for (const std::string& c : contributions) array.append(QString::fromStdString(c));
        return array;
    }
    // The contribution a client sent with its game request: the field
    // "shuffleContribution"; missing or malformed reads as none.
    static std::string contributionIn(const QJsonObject& message)
    {
        const std::string text = message.value(QLatin1String(coinche::wire::key::shuffleContribution)).toString().toStdString();
        return coinche::fair::isValidContribution(text) ? text : std::string();
    }
};
