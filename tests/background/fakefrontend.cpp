/*
 * Builds two QML objects from generated source, in which every listed function only reports its
 * name and arguments to the C++ recorder, so a test can read, in order, the calls native code
 * makes. document() turns a name/arity table plus property declarations into QtObject source, and
 * create() compiles it in the shared engine or stops the process. The constructor exposes itself
 * as "recorder" before compiling, then wraps both objects in a PropertiesManager. Separately, a
 * process-wide message handler appends each log line to a mutex-guarded list that LogCapture
 * reads.
 */
#include "fakefrontend.h"

#include <QMessageLogContext>
#include <QQmlComponent>
#include <QQmlContext>

namespace {

// One generated function: its QML name and how many parameters it declares, which also fixes how
// many values its recorded entry lists.
struct Function
{
    const char *name;
    int arity;
};

// Functions of the window object; only names listed here exist on the generated object.
const Function WindowFunctions[] = {
    {"changePage", 3},
    {"showError", 1},
    {"showSuccess", 1},
    {"showLoader", 0},
    {"showContactList", 1},
    {"showNotificationPopup", 4},
    {"checkPositionStarted", 0},
    {"setTimeIntervalPosition", 1},
    {"changePageToDebId", 1},
    {"changePageToCallId", 1},
    {"changePageToConfirmId", 1},
    {"changePageToStatusId", 1},
    {"changePageToPrevuId", 1},
    {"changePageToChatId", 1},
    {"changePageToOrderId", 1},
    {"changePageToRaccrocheId", 1},
    {"changePageToAddOrder", 2},
    {"changePageToTransferredId", 0},
    {"changePageToJobsId", 0},
    {"changePageToKarhoo", 0},
    {"changePageToIma", 0},
    {"changePageToFranceTaxi", 0},
    {"changePageToLeTaxi", 0},
    {"changePageToGalacsi", 0},
    {"changePageToExtern", 0},
    {"changePageToSettingLeTaxi", 0},
    {"changePageToInvitation", 0},
    {"changePageToBook", 0},
    {"changePageToCalls", 0},
    {"changePageToChat", 0},
    {"changePageToNotification", 0},
    {"changePageToFlotte", 0},
    {"changePageToHistory", 0},
    {"changePageToHistoryFinish", 0},
    {"changePageToList", 0},
    {"changePageToGrades", 0},
    {"changePageToPrevu", 0},
    {"changePageToMain", 0},
};

// Functions of the data object, generated the same way as the window's.
const Function DataFunctions[] = {
    {"hideLoaders", 0},
    {"setConnected", 1},
    {"setDriverInfo", 1},
    {"setUserInfo", 1},
    {"initRadio", 0},
    {"logout", 0},
    {"logoutWithoutRequest", 0},
    {"errorHandler", 0},
    {"unlockReload", 1},
    {"sendSmartVitaleData", 1},
    {"errorSmartVitaleData", 1},
    {"connectivityOk", 0},
    {"connectivityFailure", 1},
    {"internalServerError", 0},
    {"revertChangeFromRequest", 1},
    {"errorFromServer", 1},
    {"successFromServer", 1},
};

// Example: {"showError", 1} becomes function showError(a0) { recorder.record('showError(' +
// [a0].map(String).join(',') + ')') }, so showError("x") records "showError(x)" and an arity of 0
// records "name()". N is deduced from the array, so callers never pass the table's length.
template<size_t N> QByteArray document(const Function (&functions)[N], const char *properties)
{
    // The id root lets setProperty and getProperty index the object by property name.
    QByteArray qml = "import QtQml 2.15\nQtObject {\n    id: root\n";
    qml += properties;
    // setProperty records before assigning, so property writes land in the same ordered list as
    // function calls; getProperty reads without recording anything.
    qml += "    function setProperty(prop, val) { recorder.record('setProperty(' + prop + ',' + "
           "String(val) + ')'); root[prop] = val }\n"
           "    function getProperty(prop) { return root[prop] }\n"
           "    signal emitEvent(var functionName)\n";
    for (const Function &f : functions) {
        QStringList params;
        for (int i = 0; i < f.arity; ++i)
            params << QStringLiteral("a%1").arg(i);
        // Both %1 placeholders take the function name. Arguments are joined as they stand, so an
        // argument containing a comma reads like two in the entry.
        qml += QStringLiteral("    function %1(%2) { recorder.record('%1(' + "
                              "[%2].map(String).join(',') + ')') }\n")
                   .arg(QLatin1String(f.name), params.join(QLatin1Char(',')))
                   .toUtf8();
    }
    // Closes the QtObject brace opened in the header.
    return qml + "}\n";
}

// Compiles the source with an empty URL and takes ownership of the created object.
std::unique_ptr<QObject> create(QQmlEngine &engine, const QByteArray &qml)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    std::unique_ptr<QObject> object(component.create());
    // qFatal ends the whole test process with the QML error text, so a mistake in generated source
    // never yields a null object that later tests would dereference.
    if (!object)
        qFatal("fake front end: %s", qPrintable(component.errorString()));
    return object;
}

// Shared by every LogCapture; the mutex guards logLines because messages may be written from
// worker threads.
QMutex logMutex;
QStringList logLines;
// Handler that was installed before captureMessage, kept so captured messages still reach it.
QtMessageHandler previousHandler = nullptr;

// Appends under the lock, then forwards after the lock is released, so the previous handler never
// runs with logMutex held.
void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&logMutex);
        logLines << message;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

FakeFrontEnd::FakeFrontEnd()
{
    // Set before either object is compiled, so every generated function resolves recorder to this
    // object.
    m_engine.rootContext()->setContextProperty(QStringLiteral("recorder"), this);
    m_window =
        create(m_engine, document(WindowFunctions, "    property var currentPage: 'Dashboard'\n"
                                                   "    property var startPage: 'SplashScreen'\n"
                                                   "    property var tokenNotification: ''\n"));
    m_data = create(m_engine, document(DataFunctions, "    property var forground: true\n"
                                                      "    property var connected: false\n"
                                                      "    property var driver_id: ''\n"
                                                      "    property var user_id: ''\n"
                                                      "    property var group: ''\n"
                                                      "    property var canReload: true\n"
                                                      "    property var positionUpdateFrequency\n"
                                                      "    property var taxi_id: ''\n"
                                                      "    property var api_url: ''\n"
                                                      "    property var api_key: ''\n"));
    // Members are destroyed in reverse declaration order, so m_properties goes first, then both
    // QML objects, and the engine last.
    m_properties = std::make_unique<PropertiesManager>(m_window.get(), m_data.get());
}

FakeFrontEnd::~FakeFrontEnd() = default;

// Invoked from QML; the mutex guards m_calls against concurrent readers.
void FakeFrontEnd::record(const QString &entry)
{
    QMutexLocker lock(&m_mutex);
    m_calls << entry;
}

// Returns a copy taken under the lock, so callers iterate without holding it.
QStringList FakeFrontEnd::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QStringList FakeFrontEnd::callsTo(const QString &function) const
{
    // Matching on "name(" keeps "changePageToChat" from also matching "changePageToChatId(4)".
    const QString prefix = function + QLatin1Char('(');
    QStringList out;
    for (const QString &call : calls()) {
        if (call.startsWith(prefix))
            out << call;
    }
    return out;
}

void FakeFrontEnd::clearCalls()
{
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
}

// Starts each capture from an empty list and remembers the handler it replaces.
LogCapture::LogCapture()
{
    QMutexLocker lock(&logMutex);
    logLines.clear();
    previousHandler = qInstallMessageHandler(captureMessage);
}

LogCapture::~LogCapture()
{
    // Restores the earlier handler; captured lines stay in the list until the next LogCapture
    // clears it.
    qInstallMessageHandler(previousHandler);
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&logMutex);
    return logLines;
}

int LogCapture::count(const QString &needle) const
{
    // Counts lines, not occurrences: a line containing the needle twice adds 1.
    int n = 0;
    for (const QString &line : lines())
        n += line.contains(needle) ? 1 : 0;
    return n;
}
