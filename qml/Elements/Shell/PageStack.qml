import QtQuick 2.15
import "Pages.js" as Pages

// One loader per page name. A page is created the first time it is shown and
// then kept; showing slides it in (from the right going forward, from the left
// going back) and hiding fades it out. The window drives it through
// main.currentPage, main.fromRight, main.pageData and main.reloadCurrentPage.
Repeater {
    id: repeater

    property int currentItemIndex: 0

    // The loaded item of a page, or null before its first showing.
    function itemFor(name) {
        for (var i = 0; i < count; ++i) {
            var l = itemAt(i)
            if (l && l.pageName === name)
                return l.item
        }
        return null
    }

    model: main.pagesList

    delegate: Loader {
        id: loader

        required property string modelData
        required property int index
        readonly property string pageName: modelData
        property bool shown: main.currentPage === pageName && !main.reloadCurrentPage
        // True while showPage() runs, so that loading the page does not run
        // its initView() before loadData() has given it its data.
        property bool showing: false

        objectName: "pageLoader_" + pageName
        source: Pages.url(pageName)
        active: false
        asynchronous: false
        opacity: 0
        enabled: false
        smooth: true
        visible: main.currentPage === pageName || opacity > 0
        y: 0
        width: main.width
        height: main.height

        Component.onCompleted: {
            x = (pageName === "SplashScreen" || pageName === "Welcome" || main.fromRight === -1) ? 0 : main.width
            if (shown)
                showPage()
        }

        Behavior on x {
            id: pageBehaviorOnX
            SequentialAnimation {
                NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
                ScriptAction { script: if (loader.item) loader.item.enabled = loader.enabled }
            }
        }

        Behavior on opacity {
            NumberAnimation { duration: main.currentPage === "Loading" && loader.opacity === 0 ? 0 : 200 }
        }

        onShownChanged: shown ? showPage() : hidePage()

        onStatusChanged: {
            if (status !== Loader.Ready)
                return
            item.enabled = true
            if (!showing)
                item.initView()
        }

        function showPage() {
            showing = true
            if (main.fromRight !== -1) {
                pageBehaviorOnX.enabled = false
                x = main.fromRight === true ? -main.width : main.width
                pageBehaviorOnX.enabled = true
                x = 0
            }
            z = 2
            active = true
            enabled = true
            opacity = 1
            if (main.currentPage === pageName && main.pageData !== undefined && main.pageData !== null) {
                if (item)
                    item.loadData(main.pageData)
                main.pageData = undefined
            }
            main.getTabSelector().setCurrentTab(pageName === "Dashboard" ? "dashboard" : "")
            repeater.currentItemIndex = index
            if (pageName !== "SplashScreen")
                main.addToHistory(pageName)
            showing = false
            if (item) {
                item.enabled = true
                item.initView()
            }
        }

        function hidePage() {
            enabled = false
            z = 1
            opacity = 0
            if (main.currentPage === "SplashScreen") {
                z = -1
                x = 0
            } else if (main.fromRight === -1) {
                z = 1
                opacity = 1
                enabled = true
            } else {
                x = main.fromRight === true ? main.width / 2 : -main.width / 2
            }
            if (item)
                item.afterClose()
        }
    }
}
