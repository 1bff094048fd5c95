import QtQuick 2.15
import QtQuick.Dialogs 1.3

// The desktop's picture chooser.
FileDialog {
    title: "Choisir une photo"
    folder: shortcuts.pictures
    nameFilters: ["Images (*.png *.jpg *.jpeg *.bmp *.gif)"]
    selectMultiple: false
}
