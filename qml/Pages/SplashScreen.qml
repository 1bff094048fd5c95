import QtQuick 2.15
import Elements.Shell 1.0

// Shown while a stored session is being restored.
KorrivantoPage {
    pageName: "SplashScreen"

    Image {
        objectName: "splashLogo"
        anchors.centerIn: parent
        width: parent.width * 0.5
        height: width
        source: "qrc:/images/Logo.png"
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
}
