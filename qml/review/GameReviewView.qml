// The review of one kept game, in the table's look: the four hands face
// up around the felt, the trick in the middle, the auction and the score
// on one side, the coach on the other. The game comes from the server
// (reviewId) or from a file (fileUrl); it steps card by card with the
// arrows (Left/Right a card, Home/End the manche's first/last, Up/Down a
// manche) and Escape goes back.
import QtQuick
import Coinche.Game

Item {
    id: view
    objectName: "gameReviewView"

    property string reviewId: ""
    property url fileUrl
    property string statusText: ""
    readonly property alias review: review
    readonly property bool narrow: height > width
    readonly property real r: narrow ? Math.min(width / 1080, height / 1920) : Math.min(width / 1920, height / 1080)
    readonly property var names: review.playerNames
    readonly property var turned: review.turned
    readonly property bool antiClockwise: DisplaySettings.antiClockwisePlay

    signal backRequested()

    function nameOf(seat: int): string {
        return names && names.length > seat ? names[seat] : ""
    }
    function seatOnSide(side: int): int {
        for (let s = 0; s < 4; ++s) {
            if (review.sideOf(s, antiClockwise) === side)
                return s
        }
        return side
    }
    function handOf(seat: int): var {
        return review.hands.length === 4 ? review.hands[seat] : []
    }

    function load() {
        if (reviewId !== "") {
            statusText = qsTr("Chargement de la partie…")
            networkManager.requestGameReview(reviewId)
        } else if (String(fileUrl) !== "") {
            openFile(fileUrl)
        }
    }
    function openFile(url: url) {
        if (review.openFile(String(url), networkManager.playerPseudo)) {
            statusText = ""
        } else if (review.loaded) {
            say(review.errorText)
        } else {
            statusText = review.errorText
        }
    }
    function exportTo(url: url) {
        say(review.exportFile(String(url)) ? qsTr("Partie exportée.") : review.errorText)
    }
    function say(message: string) {
        toast.text = message
        toast.show()
    }

    focus: true
    Component.onCompleted: {
        forceActiveFocus()
        load()
    }

    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_Right: review.next(); break
        case Qt.Key_Left: review.previous(); break
        case Qt.Key_Home: review.first(); break
        case Qt.Key_End: review.last(); break
        case Qt.Key_Down: review.nextManche(); break
        case Qt.Key_Up: review.previousManche(); break
        case Qt.Key_Escape:
        case Qt.Key_Back: view.backRequested(); break
        default: return
        }
        event.accepted = true
    }

    GameReview {
        id: review
    }

    // The coach works after the game: a game opened at once from its end
    // is asked for again until its analysis is there (a minute at most).
    Timer {
        id: analysisWait
        objectName: "analysisWait"
        property int asked: 0
        interval: 3000
        repeat: true
        running: view.reviewId !== "" && review.loaded && !review.analysed && asked < 20
        onTriggered: {
            ++asked
            networkManager.requestGameReview(view.reviewId)
        }
    }

    Connections {
        target: networkManager
        function onGameReviewReceived(id: string, seat: int, record: var) {
            if (id !== view.reviewId)
                return
            // A record asked again for the coach's entries keeps the place.
            const manche = review.mancheIndex
            const step = review.step
            const again = review.loaded
            if (review.loadRecord(record, seat)) {
                view.statusText = ""
                if (again)
                    review.goTo(manche, step)
            } else if (!again) {
                view.statusText = review.errorText
            }
        }
        function onGameReviewFailed(message: string) {
            if (!review.loaded)
                view.statusText = message
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.night
    }

    // --- Top bar ------------------------------------------------------------
    StatsBackButton {
        objectName: "reviewBackButton"
        ratio: view.r * 0.8
        onClicked: view.backRequested()
    }

    Text {
        objectName: "reviewTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 30 * view.r
        width: parent.width - 2 * (view.narrow ? 130 : 560) * view.r
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 6
        text: review.loaded ? qsTr("Manche %1 · pli %2/8").arg(review.mancheNumber).arg(review.trickNumber)
                            : qsTr("REVUE DE LA PARTIE")
        font.pixelSize: Math.max(1, 44 * view.r)
        font.bold: true
        color: Theme.gold
        style: Text.Outline
        styleColor: "black"
    }

    Row {
        id: fileActions
        anchors.right: parent.right
        anchors.rightMargin: Theme.spaceLarge(view.r)
        y: view.narrow ? 130 * view.r : 30 * view.r
        spacing: Theme.spaceSnug(view.r)

        ReviewButton {
            objectName: "exportButton"
            unit: view.r
            enabled: review.loaded
            text: qsTr("Exporter")
            onClicked: dialogs.save()
        }
        ReviewButton {
            objectName: "openFileButton"
            unit: view.r
            text: qsTr("Ouvrir un fichier")
            onClicked: dialogs.open()
        }
    }

    // --- Regions ------------------------------------------------------------
    readonly property real topBand: (view.narrow ? 210 : 120) * r
    readonly property real navHeight: 100 * r
    // Landscape: auction | table | coach; upright: the table, then the
    // coach and the auction under it.
    readonly property rect tableRect: narrow
        ? Qt.rect(20 * r, topBand, width - 40 * r, height * 0.48)
        : Qt.rect(440 * r, topBand, width - 440 * r - 500 * r, height - topBand - navHeight - 20 * r)
    readonly property rect auctionRect: narrow
        ? Qt.rect(20 * r, tableRect.y + tableRect.height + navHeight, (width - 60 * r) * 0.42,
                  height - tableRect.y - tableRect.height - navHeight - 20 * r)
        : Qt.rect(20 * r, topBand, 400 * r, tableRect.height)
    readonly property rect coachRect: narrow
        ? Qt.rect(auctionRect.x + auctionRect.width + 20 * r, auctionRect.y, (width - 60 * r) * 0.58, auctionRect.height)
        : Qt.rect(width - 480 * r, topBand, 460 * r, tableRect.height)

    ReviewAuction {
        objectName: "reviewAuction"
        x: view.auctionRect.x
        y: view.auctionRect.y
        width: view.auctionRect.width
        height: view.auctionRect.height
        visible: review.loaded
        unit: view.r
        bids: review.bids
        contract: review.contract
        names: view.names
        seat: review.seat
        trickPoints: review.trickPoints
        mancheScore: review.mancheScore
        gameScore: review.gameScore
        mancheOver: review.step === review.stepCount
    }

    ReviewCoachPanel {
        objectName: "reviewCoach"
        x: view.coachRect.x
        y: view.coachRect.y
        width: view.coachRect.width
        height: view.coachRect.height
        visible: review.loaded
        unit: view.r
        entry: review.coachEntry
        seatPlays: review.seatPlays
        summary: review.mancheSummary
        analysed: review.analysed
        playerName: view.nameOf(review.seat)
        names: view.names
        currentStep: review.step
        onStepChosen: step => review.goTo(review.mancheIndex, step)
    }

    // --- The table ------------------------------------------------------------
    Item {
        id: tableArea
        objectName: "reviewTable"
        x: view.tableRect.x
        y: view.tableRect.y
        width: view.tableRect.width
        height: view.tableRect.height
        visible: review.loaded
        readonly property real cardHeight: Math.min(height * 0.17, width * 0.1)

        TableFelt {
            anchors.fill: parent
            anchors.margins: tableArea.cardHeight * 0.35
        }

        component SeatHand: ReviewHand {
            property int side: 0
            readonly property int seat: view.seatOnSide(side)
            objectName: "reviewHand" + side
            cards: view.handOf(seat)
            name: view.nameOf(seat)
            reviewed: seat === review.seat
            dealer: seat === review.dealer
            cardHeight: tableArea.cardHeight
            vertical: side === 1 || side === 3
        }

        SeatHand {
            side: 0
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
        }
        SeatHand {
            side: 2
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
        }
        SeatHand {
            side: 1
            anchors.left: parent.left
            anchors.leftMargin: tableArea.cardHeight * 0.2
            anchors.verticalCenter: parent.verticalCenter
        }
        SeatHand {
            side: 3
            anchors.right: parent.right
            anchors.rightMargin: tableArea.cardHeight * 0.2
            anchors.verticalCenter: parent.verticalCenter
        }

        ReviewTrick {
            objectName: "reviewTrick"
            anchors.centerIn: parent
            width: tableArea.cardHeight * 2.4
            height: tableArea.cardHeight * 2.2
            cardHeight: tableArea.cardHeight * 0.95
            cards: review.trick
            winner: review.trickWinner
            sideOf: seat => review.sideOf(seat, view.antiClockwise)
        }

        // Belote: the card turned up for the auction, before the first card.
        Card {
            objectName: "turnedCard"
            visible: review.belote && review.step === 0 && view.turned.value !== undefined
            anchors.centerIn: parent
            height: tableArea.cardHeight * 0.95
            width: height * 0.66
            value: view.turned.value ?? 7
            suit: view.turned.suit ?? 3
            enabled: false
        }
    }

    // --- Stepping -----------------------------------------------------------
    Row {
        objectName: "reviewNavigation"
        visible: review.loaded
        anchors.horizontalCenter: view.narrow ? parent.horizontalCenter : tableArea.horizontalCenter
        y: view.tableRect.y + view.tableRect.height + 20 * view.r
        spacing: Theme.spaceTight(view.r)

        ReviewButton { objectName: "previousMancheButton"; unit: view.r; text: qsTr("⇞ Manche"); enabled: review.mancheIndex > 0; onClicked: review.previousManche() }
        ReviewButton { objectName: "firstButton"; unit: view.r; text: "|◀"; onClicked: review.first() }
        ReviewButton { objectName: "previousButton"; unit: view.r; text: "◀"; enabled: !review.atStart; onClicked: review.previous() }
        Text {
            objectName: "stepText"
            anchors.verticalCenter: parent.verticalCenter
            width: 190 * view.r
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("carte %1/%2").arg(review.step).arg(review.stepCount)
            color: "white"
            font.bold: true
            font.pixelSize: Math.max(1, Theme.body(view.r))
        }
        ReviewButton { objectName: "nextButton"; unit: view.r; text: "▶"; enabled: !review.atEnd; onClicked: review.next() }
        ReviewButton { objectName: "lastButton"; unit: view.r; text: "▶|"; onClicked: review.last() }
        ReviewButton { objectName: "nextMancheButton"; unit: view.r; text: qsTr("Manche ⇟"); enabled: review.mancheIndex + 1 < review.mancheCount; onClicked: review.nextManche() }
    }

    Text {
        objectName: "reviewStatus"
        anchors.centerIn: parent
        width: parent.width * 0.7
        visible: !review.loaded
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: view.statusText
        color: Theme.textSoft
        font.pixelSize: Math.max(1, Theme.title(view.r))
    }

    Text {
        objectName: "reviewVerdict"
        visible: review.loaded && !view.narrow
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8 * view.r
        anchors.left: parent.left
        anchors.leftMargin: Theme.spaceMedium(view.r)
        text: review.verdictText
        color: Theme.online
        font.pixelSize: Math.max(1, 16 * view.r)
    }

    MenuToast {
        id: toast
        objectName: "reviewToast"
        choices: false
        fitText: true
        duration: 4000
        y: parent.height - height - 30 * view.r
    }

    ReviewFileDialogs {
        id: dialogs
        folder: review.documentsFolder()
        suggestedName: review.suggestedFileName()
        onSaveChosen: file => view.exportTo(file)
        onOpenChosen: file => view.openFile(file)
    }
}
