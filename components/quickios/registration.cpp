/*
 * Registers the QuickIOS QML module and the QuickNative file dialog at application start. Both
 * singletons are C++ objects parented to the application and marked C++-owned, so engines wrap
 * them without taking them over, and every engine gets the same object.
 */
#include "nativefiledialogext.h"
#include "qiactionsheet.h"
#include "qiactivityindicator.h"
#include "qialertview.h"
#include "qidevice.h"
#include "qiimagepicker.h"
#include "qisystemdispatcher.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlEngine>
#include <QtQml>

namespace {

QJSValue systemMessengerProvider(QQmlEngine *, QJSEngine *scriptEngine)
{
    QISystemDispatcher *dispatcher = QISystemDispatcher::instance();
    // Without C++ ownership, the JS engine could garbage-collect the shared dispatcher.
    QQmlEngine::setObjectOwnership(dispatcher, QQmlEngine::CppOwnership);
    return scriptEngine->newQObject(dispatcher);
}

QJSValue deviceProvider(QQmlEngine *, QJSEngine *scriptEngine)
{
    // Made again only if it was destroyed, like the dispatcher's instance.
    static QPointer<QIDevice> device;
    if (!device)
        device = new QIDevice(QCoreApplication::instance());
    QQmlEngine::setObjectOwnership(device, QQmlEngine::CppOwnership);
    return scriptEngine->newQObject(device);
}

// Runs when the application object is constructed, before any document loads.
void registerQuickIosTypes()
{
    const char *quickIos = "QuickIOS";
    qmlRegisterSingletonType(quickIos, 0, 1, "SystemMessenger", systemMessengerProvider);
    qmlRegisterSingletonType(quickIos, 0, 1, "QIDevice", deviceProvider);
    qmlRegisterType<QIAlertView>(quickIos, 0, 1, "AlertView");
    qmlRegisterType<QIActionSheet>(quickIos, 0, 1, "ActionSheet");
    qmlRegisterType<QIImagePicker>(quickIos, 0, 1, "ImagePicker");
    qmlRegisterType<QIActivityIndicator>(quickIos, 0, 1, "ActivityIndicator");
    qmlRegisterType<NativeFileDialogExt>("QuickNative", 0, 1, "NativeFileDialog");
}

} // namespace

// Runs registerQuickIosTypes from within the QCoreApplication constructor.
Q_COREAPP_STARTUP_FUNCTION(registerQuickIosTypes)
