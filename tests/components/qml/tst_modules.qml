import QtQuick 2.15
import QtTest 1.15
import QuickIOS 0.1
import QuickNative 0.1
import com.corvane 1.0

// What the front end imports from the dialog and share modules.
TestCase {
    id: testCase
    name: "Modules"

    SignalSpy {
        id: dispatched
        target: SystemMessenger
        signalName: "dispatched"
    }

    function test_dispatch_without_handler() {
        dispatched.clear()
        compare(SystemMessenger.dispatch("anyMessage", { value: 7 }), false)
        compare(dispatched.count, 0)
        dispatched.wait()
        compare(dispatched.signalArguments[0][0], "anyMessage")
        compare(dispatched.signalArguments[0][1].value, 7)
    }

    function test_elements_are_creatable_data() {
        return [
            { tag: "AlertView", body: "AlertView { title: 'Titre' }", property: "buttons", value: ["OK", "Cancel"] },
            { tag: "ActionSheet", body: "ActionSheet {}", property: "clickedButtonIndex", value: -1 },
            { tag: "ImagePicker", body: "ImagePicker {}", property: "status", value: ImagePicker.Null },
            { tag: "ActivityIndicator", body: "ActivityIndicator {}", property: "style", value: ActivityIndicator.Gray },
            { tag: "ShareUtils", body: "ShareUtils {}", property: "width", value: 0 }
        ]
    }

    function test_elements_are_creatable(data) {
        var element = Qt.createQmlObject("import QuickIOS 0.1; import com.corvane 1.0; " + data.body, testCase)
        compare(element[data.property], data.value)
        element.destroy()
    }

    function test_device_keeps_its_initial_values() {
        compare(QIDevice.screenFillStatusBar, false)
        compare(QIDevice.identifierForVendor, "")
    }

    // The registered element answers to the module's name; the module's own
    // document wraps the desktop file dialog.
    function test_native_file_dialog() {
        var element = Qt.createQmlObject("import QuickNative 0.1; NativeFileDialog {}", testCase)
        compare(Object.keys(element.shortcuts).sort(), ["desktop", "documents", "home", "movies", "music", "pictures"])
        element.destroy()
        var wrapper = Qt.createComponent("qrc:/qt-project.org/imports/QuickNative/NativeFileDialog.qml")
        compare(wrapper.status, Component.Ready, wrapper.errorString())
        var dialog = wrapper.createObject(testCase)
        compare(dialog.nameFilters, ["Image files (*.jpg *.png)"])
        compare(dialog.visible, false)
        dialog.destroy()
    }
}
