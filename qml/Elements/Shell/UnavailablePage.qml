import QtQuick 2.15
import Style 1.0

// Stands in for a screen that is not built yet: it honours the page contract
// and says so on screen.
KorrivantoPage {
    id: page

    property string title: pageName

    PageHeader {
        id: header
        title: page.title
        // A tab page goes back to the dashboard; a page to the one before.
        onBack: page.fullpage ? main.goToPreviousPage() : main.displayTab("dashboard")
    }

    Text {
        objectName: "unavailableText"
        anchors.centerIn: parent
        width: parent.width - 40 * StyleDalven.scale
        text: "Cet écran n'est pas encore disponible."
        color: StyleDalven.white
        font: StyleDalven.fontTextMedium
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
}
