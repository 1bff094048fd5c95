import QtQuick 2.15
import QtQuick.Dialogs 1.3

// The desktop's own file dialog, offering pictures.
FileDialog {
    nameFilters: ["Image files (*.jpg *.png)"]
}
