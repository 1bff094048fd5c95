import QtQuick 2.15

// Five people: ages with a tie (3), cities differing only by case.
ListModel {
    ListElement { name: "Alice"; age: 30; city: "Paris" }
    ListElement { name: "bob"; age: 3; city: "Lyon" }
    ListElement { name: "Chloé"; age: 12; city: "paris" }
    ListElement { name: "david"; age: 3; city: "Nice" }
    ListElement { name: "Eve"; age: 45; city: "Lille" }
}
