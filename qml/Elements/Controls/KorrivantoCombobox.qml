import QtQuick 2.15
import QtQuick.Window 2.15
import Style 1.0

// A field that opens a full-size choice page listing its model; in multiple
// mode several rows can be ticked. The model is a ListModel or an array of
// objects carrying textRole, valueRole and (optionally) subTextRole.
Item {
    id: root

    property string placeholderText: ""
    property bool hasFocus: modal.state === "opened"
    property var model
    property string textRole: "name"
    property string valueRole: "id"
    property string subTextRole: ""
    property var currentValue: ""
    property string currentText: ""
    property string currentSubText: ""
    property Item container: null
    property bool multiple: false
    property bool initialized: false
    property bool displayNullValue: false
    property string nullText: "Aucun"
    // Values ticked in multiple mode.
    property var selectedValues: []

    signal accepted()
    signal open()

    implicitWidth: 300 * StyleDalven.scale
    implicitHeight: 56 * StyleDalven.scale

    Accessible.role: Accessible.ComboBox
    Accessible.name: placeholderText
    Accessible.description: currentText
    Accessible.onPressAction: showModalPage()

    function count() {
        if (!model)
            return 0
        return model.count !== undefined ? model.count : (model.length || 0)
    }

    function rowAt(i) {
        return model.get !== undefined ? model.get(i) : model[i]
    }

    function field(row, role) {
        if (!row || role === "")
            return ""
        var v = row[role]
        return v === undefined || v === null ? "" : v
    }

    function doIt() { showModalPage() }

    function showModalPage() {
        if (!enabled)
            return
        modal.state = "opened"
        open()
    }

    function closeIt() { modal.state = "closed" }

    function checkCurrentValueMultiple(val) {
        return selectedValues.indexOf(String(val)) !== -1
    }

    function toggleMultiple(val) {
        var list = selectedValues.slice()
        var i = list.indexOf(String(val))
        if (i === -1)
            list.push(String(val))
        else
            list.splice(i, 1)
        selectedValues = list
    }

    // The text of the chosen values; when they do not fit the field, their count.
    function printMultipleText(arr) {
        if (!arr || arr.length === 0)
            return "Aucun(e)"
        var texts = []
        for (var i = 0; i < count(); ++i) {
            var row = rowAt(i)
            if (arr.indexOf(String(field(row, valueRole))) !== -1)
                texts.push(field(row, textRole))
        }
        var joined = texts.join(",")
        metrics.text = joined
        if (texts.length > 1 && metrics.width > valueText.width)
            return arr.length + " Options"
        return joined
    }

    function applyMultiple() {
        currentValue = selectedValues.join(",")
        currentText = printMultipleText(selectedValues)
    }

    function selectRow(i) {
        if (i < 0) {
            currentValue = ""
            currentText = nullText
            currentSubText = ""
        } else {
            var row = rowAt(i)
            currentValue = field(row, valueRole)
            currentText = String(field(row, textRole))
            currentSubText = String(field(row, subTextRole))
        }
    }

    function setValue(val) {
        console.log("Combobox model count", count())
        if (multiple) {
            var wanted = (val === undefined || val === null || val === "") ? [] : String(val).split(",")
            var list = []
            for (var i = 0; i < count(); ++i) {
                var v = String(field(rowAt(i), valueRole))
                if (wanted.indexOf(v) !== -1)
                    list.push(v)
            }
            selectedValues = list
            applyMultiple()
        } else {
            var found = false
            for (var j = 0; j < count(); ++j) {
                if (String(field(rowAt(j), valueRole)) === String(val)) {
                    selectRow(j)
                    found = true
                    break
                }
            }
            if (!found) {
                if (displayNullValue)
                    selectRow(-1)
                else {
                    currentValue = ""
                    currentText = ""
                    currentSubText = ""
                }
            }
        }
        console.log("currentValue:", currentValue)
        initialized = true
    }

    Component.onCompleted: {
        if (multiple)
            currentText = printMultipleText(selectedValues)
    }

    TextMetrics {
        id: metrics
        font: StyleDalven.fontText
    }

    Rectangle {
        anchors.fill: parent
        radius: 8 * StyleDalven.scale
        color: StyleDalven.dark_gray
    }

    Text {
        anchors.left: parent.left
        anchors.leftMargin: 12 * StyleDalven.scale
        anchors.top: parent.top
        anchors.topMargin: 4 * StyleDalven.scale
        text: root.placeholderText
        color: StyleDalven.light_gray
        font: StyleDalven.fontTextSmall
    }

    Text {
        id: valueText
        objectName: root.objectName !== "" ? root.objectName + "Value" : ""
        anchors.left: parent.left
        anchors.right: chevron.left
        anchors.leftMargin: 12 * StyleDalven.scale
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8 * StyleDalven.scale
        text: root.currentText
        color: StyleDalven.white
        font: StyleDalven.fontText
        elide: Text.ElideRight
    }

    Image {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 12 * StyleDalven.scale
        anchors.verticalCenter: parent.verticalCenter
        width: 16 * StyleDalven.scale
        height: width
        source: "qrc:/images/chevron-right-grey.png"
        asynchronous: true
        fillMode: Image.PreserveAspectFit
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.showModalPage()
    }

    // The choice page, shown over the container (or the whole window).
    Rectangle {
        id: modal
        objectName: root.objectName !== "" ? root.objectName + "Modal" : ""
        parent: root.container ? root.container : root.Window.contentItem
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        z: 500
        color: StyleDalven.background_gray
        state: "closed"
        visible: state === "opened"

        states: [
            State { name: "opened" },
            State { name: "closed" }
        ]

        MouseArea { anchors.fill: parent } // keeps taps off the page below

        Text {
            id: modalTitle
            anchors.top: parent.top
            anchors.topMargin: StyleDalven.topMargin
            anchors.left: parent.left
            anchors.leftMargin: 20 * StyleDalven.scale
            anchors.right: closeCross.left
            text: root.placeholderText
            color: StyleDalven.white
            font: StyleDalven.fontHeading22
            elide: Text.ElideRight
        }

        Image {
            id: closeCross
            objectName: root.objectName !== "" ? root.objectName + "Close" : ""
            anchors.right: parent.right
            anchors.rightMargin: 20 * StyleDalven.scale
            anchors.verticalCenter: modalTitle.verticalCenter
            width: 24 * StyleDalven.scale
            height: width
            source: "qrc:/images/cross-white.png"
            asynchronous: true
            Accessible.role: Accessible.Button
            Accessible.name: "Fermer"
            MouseArea { anchors.fill: parent; onClicked: root.closeIt() }
        }

        ListView {
            id: choices
            anchors.top: modalTitle.bottom
            anchors.topMargin: 20 * StyleDalven.scale
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: okButton.top
            anchors.bottomMargin: 10 * StyleDalven.scale
            clip: true
            model: modal.visible ? (root.displayNullValue ? root.count() + 1 : root.count()) : 0

            delegate: Item {
                id: choice
                readonly property int row: root.displayNullValue ? index - 1 : index
                readonly property var rowData: row >= 0 ? root.rowAt(row) : null
                readonly property string value: row >= 0 ? String(root.field(rowData, root.valueRole)) : ""
                readonly property string label: row >= 0 ? String(root.field(rowData, root.textRole)) : root.nullText
                readonly property bool ticked: root.multiple ? root.checkCurrentValueMultiple(value)
                                                              : String(root.currentValue) === value
                width: choices.width
                height: 56 * StyleDalven.scale
                objectName: root.objectName !== "" ? root.objectName + "Choice" + index : ""
                Accessible.role: Accessible.CheckBox
                Accessible.name: label
                Accessible.checked: ticked

                RoundCheckBox {
                    id: tick
                    anchors.left: parent.left
                    anchors.leftMargin: 20 * StyleDalven.scale
                    anchors.verticalCenter: parent.verticalCenter
                    checked: choice.ticked
                }
                Column {
                    anchors.left: tick.right
                    anchors.leftMargin: 14 * StyleDalven.scale
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: parent.width
                        text: choice.label
                        color: StyleDalven.white
                        font: StyleDalven.fontTextMedium
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        visible: text !== ""
                        text: choice.row >= 0 ? String(root.field(choice.rowData, root.subTextRole)) : ""
                        color: StyleDalven.light_gray
                        font: StyleDalven.fontTextSmall
                        elide: Text.ElideRight
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        // Closing drops this row: everything is read before.
                        var combo = root
                        if (combo.multiple) {
                            combo.toggleMultiple(choice.value)
                        } else {
                            combo.selectRow(choice.row)
                            combo.accepted()
                            combo.closeIt()
                        }
                    }
                }
            }
        }

        KorrivantoButton {
            id: okButton
            objectName: root.objectName !== "" ? root.objectName + "Ok" : ""
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20 * StyleDalven.scale + StyleDalven.bottomMargin
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 40 * StyleDalven.scale
            text: "Ok"
            onClicked: {
                if (root.multiple)
                    root.applyMultiple()
                root.closeIt()
                root.accepted()
            }
        }
    }
}
