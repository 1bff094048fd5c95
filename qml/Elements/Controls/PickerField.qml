import QtQuick 2.15
import Style 1.0

// The field of a picker: its label, the current value and a chevron.
Rectangle {
    id: field

    property string placeholderText: ""
    property string valueText: ""
    property bool displayChevron: true
    property int textAlignment: Text.AlignLeft

    signal tapped()

    implicitWidth: 300 * StyleDalven.scale
    implicitHeight: 56 * StyleDalven.scale
    radius: 8 * StyleDalven.scale
    color: StyleDalven.dark_gray
    Accessible.role: Accessible.Button
    Accessible.name: placeholderText
    Accessible.description: valueText
    Accessible.onPressAction: tapped()

    Text {
        anchors.left: parent.left
        anchors.leftMargin: 12 * StyleDalven.scale
        anchors.top: parent.top
        anchors.topMargin: 4 * StyleDalven.scale
        text: field.placeholderText
        color: StyleDalven.light_gray
        font: StyleDalven.fontTextSmall
    }
    Text {
        objectName: field.objectName !== "" ? field.objectName + "Value" : ""
        anchors.left: parent.left
        anchors.right: chevron.left
        anchors.leftMargin: 12 * StyleDalven.scale
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8 * StyleDalven.scale
        text: field.valueText
        color: StyleDalven.white
        font: StyleDalven.fontText
        horizontalAlignment: field.textAlignment
        elide: Text.ElideRight
    }
    Image {
        id: chevron
        visible: field.displayChevron
        anchors.right: parent.right
        anchors.rightMargin: 12 * StyleDalven.scale
        anchors.verticalCenter: parent.verticalCenter
        width: visible ? 16 * StyleDalven.scale : 0
        height: 16 * StyleDalven.scale
        source: "qrc:/images/chevron-right-grey.png"
        asynchronous: true
        fillMode: Image.PreserveAspectFit
    }
    MouseArea { anchors.fill: parent; onClicked: field.tapped() }
}
