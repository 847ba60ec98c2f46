#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The achievements' tier thresholds the server awards by, for the banner
// catalogue to show and to measure a player's progress with.
class AchievementTiers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Bronze, silver and gold thresholds; empty for an unknown achievement.
    Q_INVOKABLE static QVariantList of(const QString &achievementId);
};
