// A banner drawn from its identifier in the catalogue; nothing is shown for
// the empty identifier or one the catalogue does not know.
import QtQuick

Banner {
    id: banner

    property string bannerId: ""
    readonly property var definition: BannerCatalogue.lookup(bannerId)

    visible: definition !== null
    bannerText: definition ? definition.text : ""
    topColor: definition ? definition.topColor : "#C8813A"
    midColor: definition ? definition.midColor : "#F0A86A"
    bottomColor: definition ? definition.bottomColor : "#7A3B10"
    borderColor: definition ? definition.borderColor : "#6B3210"
    innerBorderColor: definition ? definition.innerBorderColor : "#F0C090"
}
