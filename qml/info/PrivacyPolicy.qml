// The privacy policy the player accepts when entering, in a popup over the
// whole host; Escape, a press outside or the red cross close it.
import QtQuick
import QtQuick.Controls

ModalPopup {
    id: popup

    property real minRatio: 1.0
    readonly property real hostWidth: parent ? parent.width : 0
    readonly property real hostHeight: parent ? parent.height : 0
    readonly property alias flickable: flickable

    readonly property var sections: [
        { title: qsTr("1. Responsable du traitement"),
          body: qsTr("Le responsable du traitement des données est Tarmivo, éditeur de Coinche Pelmarin. Vous pouvez le joindre à l'adresse : %1").arg(MakerInfo.contactEmail) },
        { title: qsTr("2. Introduction"),
          body: qsTr("Cette politique explique quelles données Coinche Pelmarin collecte, pourquoi et comment elles sont protégées. En créant un compte ou en utilisant l'application, vous acceptez cette politique.") },
        { title: qsTr("3. Données collectées"),
          body: qsTr("Nous ne collectons que ce dont le jeu a besoin :\n• votre adresse email\n• votre pseudo\n• votre mot de passe, chiffré\n• vos statistiques de jeu\n• la date de votre consentement à cette politique\nAucune donnée sensible n'est collectée : ni localisation, ni contacts, ni fichiers.") },
        { title: qsTr("4. Finalités du traitement"),
          body: qsTr("Vos données servent uniquement à :\n• gérer votre compte\n• vous permettre de jouer en ligne\n• tenir les scores et les classements\n• répondre à vos demandes d'assistance\n• sécuriser votre compte\nElles ne sont jamais utilisées à des fins publicitaires ou commerciales.") },
        { title: qsTr("5. Base légale"),
          body: qsTr("Le traitement repose sur l'exécution du service que vous demandez et sur votre consentement explicite, donné à la création du compte.") },
        { title: qsTr("6. Hébergement et sécurité"),
          body: qsTr("Les données sont hébergées sur des serveurs situés en France. Les échanges entre l'application et le serveur sont chiffrés (SSL/TLS). Les mots de passe sont stockés hachés et salés (SHA-256 avec un sel), jamais en clair. Des mesures protègent les données contre tout accès non autorisé.") },
        { title: qsTr("7. Partage des données"),
          body: qsTr("Vos données ne sont ni vendues, ni louées, ni partagées avec des tiers.") },
        { title: qsTr("8. Durée de conservation"),
          body: qsTr("Les données sont conservées tant que votre compte est actif. Elles sont supprimées dans les 30 jours suivant la suppression du compte. Les journaux de sécurité sont conservés 30 jours afin de détecter les tentatives de connexion par force brute.") },
        { title: qsTr("9. Droits des utilisateurs (RGPD)"),
          body: qsTr("Vous disposez des droits d'accès, de rectification (email, pseudo, mot de passe), de suppression, de limitation, d'opposition et de portabilité de vos données. Pour les exercer, écrivez à : %1").arg(MakerInfo.contactEmail) },
        { title: qsTr("10. Suppression de compte"),
          body: qsTr("Vous pouvez supprimer votre compte à tout moment depuis les réglages de l'application. Toutes vos données personnelles sont alors supprimées dans un délai de 30 jours.") },
        { title: qsTr("11. Enfants"),
          body: qsTr("L'application ne s'adresse pas aux enfants de moins de 13 ans.") },
        { title: qsTr("12. Modifications"),
          body: qsTr("Cette politique peut évoluer. La version la plus récente est toujours disponible dans l'application.") },
        { title: qsTr("13. Contact"),
          body: qsTr("Pour toute question sur cette politique ou sur vos données : %1").arg(MakerInfo.contactEmail) }
    ]

    objectName: "privacyPolicy"
    width: hostWidth
    height: hostHeight * 0.9
    x: 0
    y: (hostHeight - height) / 2
    padding: 0

    background: Rectangle {
        color: Theme.night
        border.color: Theme.gold
        border.width: 3
        radius: 15
    }

    // A child rather than the content item: ids inside stay deferrable.
    Item {
        anchors.fill: parent
        Flickable {
            id: flickable
            objectName: "privacyScroll"
            anchors.fill: parent
            anchors.topMargin: 80 * popup.minRatio
            anchors.bottomMargin: Theme.space(popup.minRatio)
            contentWidth: width
            contentHeight: column.height + 20 * popup.minRatio
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ScrollBar.vertical: ScrollBar {
                id: bar
                width: 12
                policy: ScrollBar.AsNeeded
                contentItem: Rectangle {
                    implicitWidth: 12
                    radius: 6
                    color: Theme.gold
                    opacity: bar.pressed ? 1 : bar.hovered ? 0.8 : 0.6
                }
            }

            Column {
                id: column
                x: 30 * popup.minRatio
                width: flickable.width - 60 * popup.minRatio
                spacing: Theme.space(popup.minRatio)

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("Politique de Confidentialité")
                    color: Theme.gold
                    font.pixelSize: Theme.title(popup.minRatio)
                    font.bold: true
                }

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Coinche Pelmarin"
                    color: Theme.gold
                    font.pixelSize: Theme.subtitle(popup.minRatio)
                    font.bold: true
                }

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Dernière mise à jour : 18 février 2026")
                    color: Theme.textMuted
                    font.pixelSize: Theme.small(popup.minRatio)
                }

                Repeater {
                    model: popup.sections

                    Column {
                        id: section
                        required property var modelData
                        required property int index
                        objectName: "privacySection_" + (index + 1)
                        width: column.width
                        spacing: 6 * popup.minRatio
                        topPadding: 10 * popup.minRatio

                        Text {
                            objectName: "sectionTitle"
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: section.modelData.title
                            color: Theme.gold
                            font.pixelSize: Theme.label(popup.minRatio)
                            font.bold: true
                        }

                        Text {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: section.modelData.body
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: Theme.small(popup.minRatio)
                            lineHeight: 1.2
                        }
                    }
                }
            }
        }

        AppButton {
            id: closeButton
            objectName: "privacyClose"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: Theme.space(popup.minRatio)
            width: 50 * popup.minRatio
            height: width
            background: Rectangle {
                radius: Theme.cornerTight(popup.minRatio)
                color: closeButton.hovered ? "#dd5555" : "#cc4444"
            }
            contentItem: Text {
                text: "X"
                color: "white"
                font.pixelSize: Theme.lead(popup.minRatio)
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: popup.close()
        }
    }
}
