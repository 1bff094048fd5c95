import QtQuick 2.15
import QtFirebase 1.0

// Push notifications on phones (loaded by the window only there): registers
// the token and turns data messages into the notification card.
Item {
    id: listener

    function getToken() { return messaging.token }
    function disableAnalytics() { analytics.enabled = false }
    function setAnalyticsUserId(uid) { analytics.userId = uid }
    function logEvent(event) { analytics.logEvent(event) }

    Messaging {
        id: messaging
        onTokenChanged: {
            // The token lets anyone push to this device: it stays out of the log.
            console.log("Messaging onTokenChanged: " + (token ? token.length + " characters" : "none"))
            cm.setToken(token)
        }
        onDataChanged: {
            console.log("Messaging onDataChanged: " + JSON.stringify(data) + " " + data.read)
            var datanotif = {}
            try {
                datanotif = JSON.parse(data.datanotif)
            } catch (e) {
                console.log("Messaging: unreadable datanotif", e)
            }
            main.showNotificationPopup("Notification reçue !", datanotif.body, data.url, data.read)
        }
    }

    Analytics {
        id: analytics
        enabled: false
        minimumSessionDuration: 1000
        sessionTimeout: 5000
    }
}
