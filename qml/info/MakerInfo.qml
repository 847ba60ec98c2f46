// How players reach the maker: the contact address shown by the contact
// screen and the privacy policy, and the web site the settings open.
pragma Singleton
import QtQuick

QtObject {
    readonly property string contactEmail: "contact@coinche.example.com"
    readonly property url websiteUrl: "https://coinche.example.com/"
}
