// The one table of achievement banners: every view that shows or offers a
// banner reads it from here. The tiers' thresholds are the server's.
pragma Singleton
import QtQuick
import Coinche.Game

QtObject {
    id: catalogue

    readonly property var tiers: ["bronze", "silver", "gold"]

    readonly property var tierColors: ({
        "bronze": { top: "#C8813A", mid: "#F0A86A", bottom: "#7A3B10", border: "#6B3210", innerBorder: "#F0C090" },
        "silver": { top: "#707080", mid: "#BABACB", bottom: "#404050", border: "#303040", innerBorder: "#D0D0E0" },
        "gold":   { top: "#B8860B", mid: Theme.gold, bottom: "#7A5A08", border: "#5A3E06", innerBorder: "#FFF8DC" }
    })

    // In the order of the achievements screen and of the avatar chooser.
    readonly property var achievements: [
        { id: "games_won", label: qsTr("Victoires Coinche"), heading: qsTr("Victoires Coinche"),
          text: qsTr("Vainqueur"), thresholds: AchievementTiers.of("games_won"), counter: "gamesWon" },
        { id: "capot_annonces_realises", label: qsTr("Capot annoncé"), heading: qsTr("Capot annoncé"),
          text: qsTr("Capoteur"), thresholds: AchievementTiers.of("capot_annonces_realises"), counter: "capotAnnoncesRealises" },
        { id: "coinche_success", label: qsTr("Coinche réussie"), heading: qsTr("Coinche réussie"),
          text: qsTr("Coincheur"), thresholds: AchievementTiers.of("coinche_success"), counter: "coincheSuccess" },
        { id: "annonces_coinchees_gagnees", label: qsTr("Annonce coinchée gagnée"), heading: qsTr("Défense"),
          text: qsTr("Défense"), thresholds: AchievementTiers.of("annonces_coinchees_gagnees"), counter: "annoncesCoincheesgagnees" },
        { id: "surcoinche_success", label: qsTr("Surcoinche réussie"), heading: qsTr("Surcoinche réussie"),
          text: qsTr("Confiant"), thresholds: AchievementTiers.of("surcoinche_success"), counter: "surcoincheSuccess" },
        { id: "belote_games_won", label: qsTr("Victoires Belote"), heading: qsTr("Victoires Belote"),
          text: qsTr("Beloteur"), thresholds: AchievementTiers.of("belote_games_won"), counter: "beloteGamesWon" }
    ]

    function achievement(achievementId: string): var {
        for (let i = 0; i < achievements.length; ++i) {
            if (achievements[i].id === achievementId)
                return achievements[i]
        }
        return null
    }

    // The drawing of one tier: text and the five colours, plus the label and
    // threshold; null when the pair is not in the table.
    function entry(achievementId: string, tier: string): var {
        const a = achievement(achievementId)
        const tierIndex = tiers.indexOf(tier)
        if (!a || tierIndex < 0)
            return null
        const c = tierColors[tier]
        return {
            id: achievementId + "|" + tier,
            achievementId: achievementId,
            tier: tier,
            label: a.label,
            text: a.text,
            threshold: a.thresholds[tierIndex],
            counter: a.counter,
            topColor: c.top,
            midColor: c.mid,
            bottomColor: c.bottom,
            borderColor: c.border,
            innerBorderColor: c.innerBorder
        }
    }

    // Looked up by banner id ("games_won|bronze"); null for "" or unknown ids.
    function lookup(bannerId: string): var {
        const parts = bannerId.split("|")
        if (parts.length !== 2)
            return null
        return entry(parts[0], parts[1])
    }

    function isUnlocked(achievementId: string, tier: string, count: int): bool {
        const e = entry(achievementId, tier)
        return e !== null && count >= e.threshold
    }
}
