import QtQuick 2.15

// A list that says when the user scrolled to its end (to load the next page)
// or back to its start.
ListView {
    id: list

    signal endOfListReached()
    signal startOfListReached()

    clip: true
    boundsBehavior: Flickable.StopAtBounds

    onAtYEndChanged: {
        if (atYEnd && count > 0 && contentHeight > height)
            endOfListReached()
    }
    onAtYBeginningChanged: {
        if (atYBeginning && count > 0 && contentHeight > height)
            startOfListReached()
    }
}
