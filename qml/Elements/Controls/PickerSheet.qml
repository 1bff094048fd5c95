import QtQuick 2.15
import Style 1.0

// The sheet a picker slides up into its holder: the wheels and "Ok".
Rectangle {
    id: sheet

    property string title: ""
    property Item holder: null
    default property alias wheels: wheelRow.data
    readonly property bool opened: state === "opened"

    signal validated()

    parent: holder
    width: holder ? holder.width : 0
    height: content.height + 30 * StyleDalven.scale + StyleDalven.bottomMargin
    y: opened ? (holder ? holder.height - height : 0) : (holder ? holder.height : 0)
    visible: opened || y < (holder ? holder.height : 0)
    z: 900
    color: StyleDalven.background_gray
    state: "closed"
    states: [ State { name: "closed" }, State { name: "opened" } ]
    Behavior on y { NumberAnimation { duration: StyleDalven.smallDuration } }

    function open() { state = "opened" }
    function close() { state = "closed" }

    MouseArea { anchors.fill: parent }

    Column {
        id: content
        y: 15 * StyleDalven.scale
        width: parent.width
        spacing: 10 * StyleDalven.scale
        Text {
            width: parent.width
            text: sheet.title
            color: StyleDalven.white
            font: StyleDalven.fontTextMedium
            horizontalAlignment: Text.AlignHCenter
        }
        Row {
            id: wheelRow
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10 * StyleDalven.scale
        }
        KorrivantoButton {
            objectName: sheet.objectName !== "" ? sheet.objectName + "Ok" : ""
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 40 * StyleDalven.scale
            text: "Ok"
            onClicked: {
                sheet.validated()
                sheet.close()
            }
        }
    }
}
