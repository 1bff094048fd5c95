import QtQuick 2.15
import QtTest 1.2
import QtQuick.Window 2.15
import Style 1.0
import Elements.Controls 1.0
import Elements.Shell 1.0

TestCase {
    id: testCase
    name: "Controls"
    width: 400
    height: 600
    visible: true
    when: windowShown

    // What the controls expect of the window.
    QtObject {
        id: main
        property bool loading: false
        function loaderShowed() { return loading }
    }

    ListModel {
        id: options
        ListElement { name: "Berline"; value: "berline" }
        ListElement { name: "Break"; value: "break" }
        ListElement { name: "Monospace"; value: "monospace" }
    }

    Component {
        id: buttonComponent
        KorrivantoButton { text: "Valider"; width: 200; height: 50 }
    }
    Component {
        id: comboComponent
        KorrivantoCombobox { width: 300; height: 56; model: options; textRole: "name"; valueRole: "value" }
    }
    Component {
        id: pageComponent
        KorrivantoPage {
            property string title: "initial"
            property var count: 1
            property int loaded: 0
            onDataLoaded: loaded++
        }
    }
    Component {
        id: inputComponent
        KorrivantoInput { width: 300 }
    }
    Component {
        id: fieldFormComponent
        FieldForm {
            width: 300
            record: QtObject {
                property string last: "Durand"
                property string secret: "old"
                property string choice: "break"
                property string hidden: "h"
            }
            fields: [
                { name: "last", label: "Nom", field: "last" },
                { name: "secret", label: "Mot de passe", kind: "password", field: "secret", writeOnly: true },
                { name: "hidden", label: "Caché", field: "hidden", visible: false },
                { name: "choice", label: "Type", kind: "choice", field: "choice", model: options, textRole: "name", valueRole: "value" },
                { name: "next", label: "Suivant", field: "hidden" }
            ]
        }
    }
    Component {
        id: listComponent
        KorrivantoListView {
            width: 100
            height: 100
            model: 20
            delegate: Rectangle { width: 100; height: 30 }
        }
    }

    SignalSpy { id: spy }

    function init() { main.loading = false }

    function test_buttonTakesOneClickPerInterval() {
        var button = createTemporaryObject(buttonComponent, testCase)
        spy.target = button
        spy.signalName = "clicked"
        spy.clear()
        mouseClick(button)
        mouseClick(button)
        compare(spy.count, 1, "the second click within the interval is ignored")
        verify(!button.canClick)
        tryCompare(button, "canClick", true, 2000)
        mouseClick(button)
        compare(spy.count, 2, "a click after the interval counts")
    }

    function test_buttonRefusesClicksWhileLoading() {
        var button = createTemporaryObject(buttonComponent, testCase)
        spy.target = button
        spy.signalName = "clicked"
        spy.clear()
        main.loading = true
        mouseClick(button)
        compare(spy.count, 0)
        verify(button.canClick, "a refused click does not start the interval")
        main.loading = false
        mouseClick(button)
        compare(spy.count, 1)
    }

    function test_buttonIsReachableByItsName() {
        var button = createTemporaryObject(buttonComponent, testCase)
        compare(button.Accessible.name, "Valider")
        compare(button.Accessible.role, Accessible.Button)
    }

    function test_multipleComboboxWithNothingChosenReadsNone() {
        var combo = createTemporaryObject(comboComponent, testCase, { multiple: true })
        compare(combo.currentText, "Aucun(e)")
        combo.setValue("")
        compare(combo.currentText, "Aucun(e)")
        compare(combo.currentValue, "")
    }

    function test_multipleComboboxJoinsTheChosenValues() {
        var combo = createTemporaryObject(comboComponent, testCase, { multiple: true, width: 2000 })
        combo.setValue("monospace,unknown,berline")
        compare(combo.currentValue, "berline,monospace", "model order, unknown values dropped")
        compare(combo.currentText, "Berline,Monospace")
        verify(combo.checkCurrentValueMultiple("berline"))
        verify(!combo.checkCurrentValueMultiple("break"))
        combo.width = 60
        combo.setValue("berline,break,monospace")
        compare(combo.currentText, "3 Options", "a count when the texts do not fit")
    }

    function test_comboboxChoosesFromItsPage() {
        var combo = createTemporaryObject(comboComponent, testCase, { objectName: "carCombo" })
        spy.target = combo
        spy.signalName = "accepted"
        spy.clear()
        mouseClick(combo)
        var modal = findChild(testCase.Window.contentItem, "carComboModal")
        verify(modal.visible)
        var row = null
        tryVerify(function () { row = findChild(modal, "carComboChoice1"); return row !== null })
        mouseClick(row)
        compare(combo.currentValue, "break")
        compare(combo.currentText, "Break")
        compare(spy.count, 1)
        verify(!modal.visible)
    }

    function test_comboboxSetValueInSingleMode_data() {
        return [
            { tag: "known", value: "monospace", nullRow: false, text: "Monospace", current: "monospace" },
            { tag: "unknown", value: "taxi", nullRow: false, text: "", current: "" },
            { tag: "unknown with a null row", value: "taxi", nullRow: true, text: "Aucun", current: "" }
        ]
    }
    function test_comboboxSetValueInSingleMode(row) {
        var combo = createTemporaryObject(comboComponent, testCase, { displayNullValue: row.nullRow })
        combo.setValue(row.value)
        compare(combo.currentText, row.text)
        compare(combo.currentValue, row.current)
    }

    function test_loadDataSkipsUndefinedText() {
        var page = createTemporaryObject(pageComponent, testCase)
        page.loadData({ title: "undefined", count: 3, unknown: "x" })
        compare(page.title, "initial", "the text undefined leaves the property alone")
        compare(page.count, 3)
        compare(page.loaded, 1)
        page.loadData({ title: "Nouveau" })
        compare(page.title, "Nouveau")
        compare(page.loaded, 2)
    }

    function test_hiddenInputMasksDigits() {
        var input = createTemporaryObject(inputComponent, testCase, { hideInfo: true })
        input.setValue("0612345678")
        compare(input.showFormatNumberHide(), "061234xxxx")
        compare(input.getValue(), "0612345678", "the real value stays in the input")
        input.setValue("06 12")
        compare(input.showFormatNumberHide(), "06 12")
    }

    function test_inputLimitsItsLength() {
        var input = createTemporaryObject(inputComponent, testCase, { maximumLength: 4 })
        input.focusInput()
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_2)
        keyClick(Qt.Key_3)
        keyClick(Qt.Key_4)
        keyClick(Qt.Key_5)
        compare(input.text, "1234")
    }

    function test_listSaysWhenItsEndIsReached() {
        var list = createTemporaryObject(listComponent, testCase)
        spy.target = list
        spy.signalName = "endOfListReached"
        spy.clear()
        list.positionViewAtEnd()
        tryCompare(spy, "count", 1)
    }

    function test_scaleHalvesOnLargeScreens_data() {
        // pixelDensity is in pixels per millimetre.
        return [
            { tag: "phone", w: 414, h: 736, density: 5.0, ratio: 1 },
            { tag: "phone in landscape", w: 736, h: 414, density: 5.0, ratio: 1 },
            { tag: "tablet", w: 828, h: 1472, density: 5.0, ratio: 1 },
            { tag: "desktop", w: 1920, h: 1080, density: 3.78, ratio: 1080 / 414 / 2 }
        ]
    }
    function test_scaleHalvesOnLargeScreens(row) {
        fuzzyCompare(StyleDalven.ratioFor(row.w, row.h, row.density), row.ratio, 0.0001)
    }

    function test_fontRatioIgnoresZoomOnLargeScreens() {
        var small = StyleDalven.fontRatioFor(414, 736, 5.0, "android", 1.5)
        fuzzyCompare(small, 414 * 6.41 / (414 * 5.0) * 1.5, 0.0001)
        var large = StyleDalven.fontRatioFor(1920, 1080, 3.78, "linux", 1.5)
        fuzzyCompare(large, 1080 * 6.41 / (414 * 3.78) / 4, 0.0001)
        var tablet = StyleDalven.fontRatioFor(1920, 1080, 3.78, "ios", 1.5)
        fuzzyCompare(tablet, 1080 * 6.41 / (414 * 3.78) / 2, 0.0001)
    }

    function test_themeColoursKeepWhatTheServerLeavesOut() {
        var before = StyleDalven.red
        StyleDalven.setThemeColor("#010101", "#020202", "#030303", "#040404", "#050505", "", "#070707",
                                  "#080808", "#090909", "#101010", "#111111", "#121212", "#131313",
                                  "#141414", "#151515", "#161616", undefined)
        verify(Qt.colorEqual(StyleDalven.white, "#010101"))
        verify(Qt.colorEqual(StyleDalven.side_bar_background, "#131313"))
        verify(Qt.colorEqual(StyleDalven.red, before))
        verify(Qt.colorEqual(StyleDalven.darkButton_background, "#293840"))
        StyleDalven.setThemeColor("#FFFFFF", "#161B23", "#242B37", "#868D9A", "#168ffd", "#F42C53", "#FA7A2C",
                                  "#00ba63", "#FDD94E", "#5653D4", "#6D6D6D", "#ACACAD", "#FFFFFF",
                                  "#000000", "#FDD94E", "#FFFFFF", "#293840")
    }

    // Tests run on a large (offscreen) screen, where the zoom leaves the
    // font scale alone but the _base fonts still undo it.
    function test_zoomOnALargeScreen() {
        var scale = StyleDalven.fontScale
        StyleDalven.setThemeAndZoom(2, 1.5)
        compare(StyleDalven.theme, 2)
        fuzzyCompare(StyleDalven.fontScale, scale, 0.0001)
        verify(StyleDalven.fontText_base.pointSize < StyleDalven.fontText.pointSize)
        StyleDalven.setThemeAndZoom(1, 1)
        compare(StyleDalven.fontText_base.pointSize, StyleDalven.fontText.pointSize)
    }

    // One table of fields: loaded from the record, written back, Enter moves on.
    function test_fieldFormLoadsSavesAndMovesOn() {
        var form = createTemporaryObject(fieldFormComponent, testCase)
        form.load()
        compare(form.input("last").getValue(), "Durand")
        compare(form.input("last").objectName, "lastInput")
        compare(form.input("secret").getValue(), "", "a write-only field starts empty")
        compare(form.input("secret").isPassword, true)
        compare(form.input("choice").currentValue, "break")
        compare(form.input("choice").objectName, "choiceCombobox")
        verify(!form.input("hidden").visible)

        form.input("last").setValue("Martin")
        form.input("secret").setValue("new")
        form.input("choice").setValue("monospace")
        form.save()
        compare([form.record.last, form.record.secret, form.record.choice], ["Martin", "new", "monospace"])

        // Enter skips the hidden field and the choice.
        form.input("secret").accepted()
        tryVerify(function () { return form.input("next").hasFocus })
    }
}
