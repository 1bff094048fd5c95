import QtQuick 2.15

// The last message and the count of unread ones; opens the messages.
DefaultTile {
    objectName: "messagesTile"
    title: "Messages"
    subtitle: main.dataCore.currentMessage
    notifications_count: Number(main.dataCore.currentMessageCount) || 0
    icon_source: "qrc:/images/messages-red.png"
    visible: main.dataCore.currentDriver.interface_message === true
    onIconClicked: goToPage("messages")
}
