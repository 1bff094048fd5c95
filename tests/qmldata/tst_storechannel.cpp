/*
 * Checks that the store object in the compiled front end declares every function and property that
 * native code reaches by name and argument count, and runs some of them the way native workers do.
 * initTestCase wraps the store's Data type in a small inline document whose root counts hideLoader
 * calls, then finds the store by its object name. hasFunction looks only at methods the store's
 * own type declares, and the data-driven tests feed it names from FrontEnd::DataFunctions and from
 * a fixed list of one-argument answer callbacks. The last two tests call the store through
 * FrontEnd from a worker thread and from the main thread and read back what changed.
 */
#include "core/frontend.h"
#include "core/qmlurlinterceptor.h"
#include "recordingcm.h"

#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QScopedPointer>
#include <QThread>
#include <QtTest>

// Native code reaches the store only by function name and argument count.
// These tests hold the store to the names the native core and the request
// catalogue use, and run a few of them the way the workers do.
class TestStoreChannel : public QObject
{
    Q_OBJECT

private slots:
    // Builds the wrapper document and finds the store; every later test uses m_store.
    void initTestCase();
    void nativeFunctions_data();
    void nativeFunctions();
    void answerCallbacks_data();
    void answerCallbacks();
    // Must run before any other test that reaches hideLoader, because it expects the wrapper's
    // counter to read exactly 1.
    void fillFromAWorkerThread();
    void propertiesNativeCodeReadsAndWrites();

private:
    // True only when the store's own type declares a method with this name and exactly this many
    // parameters.
    bool hasFunction(const QByteArray &name, int argc) const;

    // Declared before m_cm and m_window, so it is destroyed after them and the wrapper document
    // never outlives its engine or cm.
    QQmlEngine m_engine;
    RecordingCm m_cm;
    // Owns the wrapper document's root object; it is destroyed first among these members.
    QScopedPointer<QObject> m_window;
    QObject *m_store = nullptr;
};

void TestStoreChannel::initTestCase()
{
    // Prepared and given cm before any component is compiled, so the inline document and the Data
    // type it imports both see cm.
    prepareFrontEndEngine(m_engine);
    m_engine.rootContext()->setContextProperty(QStringLiteral("cm"), &m_cm);
    QQmlComponent component(&m_engine);
    // The import "Data" resolves relative to the document URL qrc:/storechannel.qml, so it names
    // the Data folder at the resource root.
    component.setData("import QtQuick 2.15\n"
                      "import \"Data\"\n"
                      "Item {\n"
                      "    id: main\n"
                      "    property int loaderHidden: 0\n"
                      "    function hideLoader() { loaderHidden++ }\n"
                      "    Data {}\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/storechannel.qml")));
    // create returns null on a compile or creation error; the check below then reports
    // errorString.
    m_window.reset(component.create());
    QVERIFY2(m_window, qPrintable(component.errorString()));
    m_store = m_window->findChild<QObject *>(QStringLiteral("mainData"));
    QVERIFY(m_store);
}

bool TestStoreChannel::hasFunction(const QByteArray &name, int argc) const
{
    const QMetaObject *meta = m_store->metaObject();
    // Starting at methodOffset skips methods inherited from base classes, so only functions the
    // store's type declares can satisfy a row.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        // QML functions take var parameters, so only the name and the parameter count can be
        // compared.
        if (m.name() == name && m.parameterCount() == argc)
            return true;
    }
    return false;
}

void TestStoreChannel::nativeFunctions_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("argc");
    // The table the recording front end is built from, so the native tests
    // cannot accept a call the store would drop.
    for (const FrontEnd::Signature &f : FrontEnd::DataFunctions)
        QTest::newRow(f.name) << QByteArray(f.name) << f.arity;
}

void TestStoreChannel::nativeFunctions()
{
    QFETCH(QByteArray, name);
    QFETCH(int, argc);
    QVERIFY2(hasFunction(name, argc), name.constData());
}

void TestStoreChannel::answerCallbacks_data()
{
    QTest::addColumn<QByteArray>("name");
    // Each answer callback receives exactly one argument, the answer text, so every row checks for
    // one parameter.
    const char *callbacks[] = {"callRegisterLicence",
                               "callRegisterVehicle",
                               "changeStatusOrder",
                               "changeStatusOrderTile",
                               "confirmCallRequest",
                               "confirmChangeStatus",
                               "confirmStandardChange",
                               "confirmStandardListeningChange",
                               "confirmSuperStandardChange",
                               "fillAccounts",
                               "fillAddressCatList",
                               "fillAddressList",
                               "fillAllOrdersList",
                               "fillAmeliCaptcha",
                               "fillAmeliData",
                               "fillCBFacturationOrdersList",
                               "fillCalls",
                               "fillCallsRappels",
                               "fillCallsToHandle",
                               "fillCgu",
                               "fillChildsAddr",
                               "fillCity",
                               "fillClientList",
                               "fillClientListAndCreate",
                               "fillClientListAndShow",
                               "fillCurrentCall",
                               "fillCurrentCard",
                               "fillCurrentDriver",
                               "fillCurrentDriverExtra",
                               "fillDiscussionsList",
                               "fillDriverListOnly",
                               "fillFacturationCnt",
                               "fillFacturationOrdersList",
                               "fillFinishOrdersList",
                               "fillGroups",
                               "fillHistoryOrder",
                               "fillIncomingOrdersList",
                               "fillIncomingOrdersListExtern",
                               "fillIncomingOrdersListFranceTaxi",
                               "fillIncomingOrdersListGalacsi",
                               "fillIncomingOrdersListIma",
                               "fillIncomingOrdersListKarhoo",
                               "fillIncomingOrdersListLeTaxi",
                               "fillInterfaceOptions",
                               "fillInvitationsList",
                               "fillLastNameInput",
                               "fillLeTaxi",
                               "fillMainCat",
                               "fillMessages",
                               "fillNewMessages",
                               "fillNotesList",
                               "fillNotifications",
                               "fillOrderList",
                               "fillOrderNotification",
                               "fillOrderNotificationCandidate",
                               "fillPhoneInput",
                               "fillPhoneInputCall",
                               "fillPrice",
                               "fillSectorsMap",
                               "fillSelectAddressDriver",
                               "fillSelectDriver",
                               "fillStationsMap",
                               "fillStats",
                               "fillToOpenMapClient",
                               "fillToOpenMapClientReload",
                               "fillUserAddresses",
                               "fillVitale",
                               "fillclientOrdersFinishList",
                               "fillclientOrdersPrevuList",
                               "filldriverList",
                               "filldriverListCombobox",
                               "filldriverListDebordement",
                               "filldriverListMap",
                               "filldriverListSidebar",
                               "filldriverListWithoutStatusFinalize",
                               "finalizeAddOrder",
                               "finalizeAddOrderBegin",
                               "finalizeAddOrderClient",
                               "finalizeCreateUser",
                               "finalizeEditOrder",
                               "finalizeEstimate",
                               "finalizeSaveVitale",
                               "finalizeUpdateDriver",
                               "finilizeLoadOrder",
                               "finishCreateAddress",
                               "finishCreateClient",
                               "finishCreateNote",
                               "finishDeleteNote",
                               "forceFinishOrder",
                               "importAmeliToComment",
                               "importAmeliToComment2",
                               "refreshInvitations",
                               "reloadAddresses",
                               "reloadCard",
                               "reloadCurrentUser",
                               "reloadPrivate",
                               "resetStatus",
                               "setUserInfo",
                               "showUpdatePopup",
                               "unlockNotificationOrder",
                               "unlockReload",
                               "validAcceptKarhoo",
                               "validateLogout"};
    // The row name is the callback name, so a failing row says which callback the store lacks.
    for (const char *name : callbacks)
        QTest::newRow(name) << QByteArray(name);
}

void TestStoreChannel::answerCallbacks()
{
    QFETCH(QByteArray, name);
    QVERIFY2(hasFunction(name, 1), name.constData());
}

// A worker delivers the answer with a blocking queued call; the model is
// filled on the main thread before the worker goes on.
void TestStoreChannel::fillFromAWorkerThread()
{
    // The list in the answer holds a single order, so the filled model must count exactly 1.
    const QString answer = QStringLiteral(
        R"({"status":"200","data":[{"idc":5,"date":"13/12/2026","hour":"09:00","isKarhoo":1}]})");
    // The lambda captures answer and this by reference; the test waits below until the worker has
    // finished, so both are still alive while it runs.
    QThread *worker = QThread::create([&] {
        FrontEnd::call(m_store, "fillIncomingOrdersListKarhoo", {answer});
        FrontEnd::call(m_store, Fn::hideLoaders);
    });
    worker->start();
    // QTRY_VERIFY keeps the main event loop turning, which serves the worker's blocking queued
    // calls; a plain wait on the thread would leave them unserved.
    QTRY_VERIFY(worker->isFinished());
    delete worker;
    // The fill function writes its rows into this store property; the count is read through
    // QQmlProperty because it is a QML property of the model.
    auto *model = m_store->property("incomingOrdersListKarhoo").value<QObject *>();
    QVERIFY(model);
    QCOMPARE(QQmlProperty::read(model, QStringLiteral("count")).toInt(), 1);
    // hideLoaders reached the wrapper's hideLoader once, and no earlier test in this file calls
    // it.
    QCOMPARE(m_window->property("loaderHidden").toInt(), 1);
}

void TestStoreChannel::propertiesNativeCodeReadsAndWrites()
{
    FrontEnd::setProperty(m_store, Prop::driver_id, QStringLiteral("42"));
    // The connected flag is set through a store function, not written as a property, and is read
    // back below.
    FrontEnd::call(m_store, Fn::setConnected, {true});
    QCOMPARE(FrontEnd::getProperty(m_store, Prop::driver_id).toString(), QStringLiteral("42"));
    QCOMPARE(FrontEnd::getProperty(m_store, Prop::connected).toBool(), true);
    // Each name must read back as a valid QVariant, so a property the store lacks or leaves unset
    // fails with that name.
    for (const char *prop :
         {Prop::forground, Prop::user_id, Prop::group, Prop::nbrUser, Prop::positionUpdateFrequency,
          Prop::taxi_id, Prop::api_url, Prop::api_key, Prop::currentLatitude,
          Prop::currentLongitude, Prop::canReload})
        QVERIFY2(FrontEnd::getProperty(m_store, prop).isValid(), prop);
    // Nothing in these tests writes canReload or nbrUser, so these are the values the store starts
    // with.
    QCOMPARE(FrontEnd::getProperty(m_store, Prop::canReload).toBool(), true);
    QCOMPARE(FrontEnd::getProperty(m_store, Prop::nbrUser).toString(), QStringLiteral("-1"));
}

// Generates main; the private slots run in declaration order, with initTestCase first.
QTEST_MAIN(TestStoreChannel)

#include "tst_storechannel.moc"
