import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Window 2.15

// The main window: the front end's root object. Native code calls its
// functions by name and finds the shared data object by its objectName.
ApplicationWindow {
    id: window
    width: 414
    height: 736
    visible: true
    title: "Korrivanto"

    property string startPage: "SplashScreen"
    property string currentPage: startPage
    property string tokenNotification: ""

    function setProperty(prop, val) { window[prop] = val }
    function getProperty(prop) { return window[prop] }

    QtObject {
        id: mainData
        objectName: "mainData"

        property bool forground: true
        property bool connected: false
        property string driver_id: ""
        property string user_id: ""
        property string group: ""
        property string nbrUser: "0"
        property bool loading: true

        signal emitEvent(var functionName)

        function setProperty(prop, val) { mainData[prop] = val }
        function getProperty(prop) { return mainData[prop] }
        function hideLoaders() { loading = false }
    }

    Rectangle {
        anchors.fill: parent
        color: "#1b2a4a"

        Column {
            anchors.centerIn: parent
            spacing: 16

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/images/Logo.png"
                width: 160
                height: 160
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            Text {
                objectName: "pageTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: window.currentPage
                color: "white"
                font.family: "Poppins"
                font.pixelSize: 22
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: mainData.loading
                text: "Chargement en cours..."
                color: "#c8d0e0"
                font.family: "Poppins"
                font.pixelSize: 14
            }
        }
    }
}
