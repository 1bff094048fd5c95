import QtQuick 2.15
import Style 1.0

// The round check mark of a calendar day.
RoundCheckBox {
    border.color: checked ? StyleDalven.blue : "transparent"
}
