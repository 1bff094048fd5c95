/*
 * Builds, from generated QML text, an object shaped like the program's main window with a nested
 * data object. Each of their functions records its call into this class and returns an empty
 * value. The function lists come from FrontEnd's signature tables plus any extra data-function
 * names the caller passes, so native code can invoke them by name and arity. setProperty stores
 * into a per-object props map and records the call, getProperty reads the map back, and seed fills
 * it without recording. The call list is guarded by a mutex, so it can be read from other threads.
 */
#include "recordingfrontend.h"

#include "core/frontend.h"

#include <QQmlComponent>
#include <QQmlContext>

namespace {

// For name "f" and arity 2 this gives function f(a0,a1) { return recorder.record("mainData", "f",
// [a0,a1]) }; arity 0 gives an empty parameter list and [].
QString functionText(const QString &target, const char *name, int arity)
{
    QStringList params;
    for (int i = 0; i < arity; ++i)
        params << QStringLiteral("a%1").arg(i);
    const QString list = params.join(QLatin1Char(','));
    return QStringLiteral("function %1(%2) { return recorder.record(\"%3\", \"%1\", [%2]) }\n")
        .arg(QString::fromLatin1(name), list, target);
}

// Only setProperty records; getProperty and seed leave the call list unchanged.
QString propertyFunctions(const QString &target)
{
    return QStringLiteral("property var props: ({})\n"
                          "function setProperty(prop, val) { props[prop] = val; "
                          "return recorder.record(\"%1\", \"setProperty\", [prop, val]) }\n"
                          "function getProperty(prop) { return props[prop] }\n"
                          "function seed(prop, val) { props[prop] = val }\n")
        .arg(target);
}

} // namespace

QString RecordingFrontEnd::Call::text() const
{
    // For example, "mainWindow.setProperty(currentPage,Dashboard)".
    return target + QLatin1Char('.') + callText();
}

QString RecordingFrontEnd::Call::callText() const
{
    QStringList parts;
    for (const QVariant &a : args)
        parts << a.toString();
    return name + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

RecordingFrontEnd::RecordingFrontEnd(const QStringList &extraDataFunctions)
{
    // The functions native code calls, with the arities it passes: the same
    // table the real window and store are held to. setProperty and
    // getProperty come from propertyFunctions().
    const auto isAccessor = [](const char *name) {
        // The generated property functions already define these two, so the table loops skip them
        // to avoid defining them twice.
        return qstrcmp(name, Fn::setProperty) == 0 || qstrcmp(name, Fn::getProperty) == 0;
    };
    QString data = propertyFunctions(QStringLiteral("mainData"));
    for (const FrontEnd::Signature &f : FrontEnd::DataFunctions) {
        if (!isAccessor(f.name))
            data += functionText(QStringLiteral("mainData"), f.name, f.arity);
    }
    // Not offered by the store, so they run nothing there; recorded here so
    // that tests see native code make them.
    for (const FrontEnd::Signature &f : FrontEnd::UnofferedDataFunctions)
        data += functionText(QStringLiteral("mainData"), f.name, f.arity);
    for (const QString &name : extraDataFunctions)
        data += functionText(QStringLiteral("mainData"), name.toLatin1().constData(), 1);
    QString window = propertyFunctions(QStringLiteral("mainWindow"));
    for (const FrontEnd::Signature &f : FrontEnd::WindowFunctions) {
        if (!isAccessor(f.name))
            window += functionText(QStringLiteral("mainWindow"), f.name, f.arity);
    }

    // Window functions sit on the root QtObject; data functions sit on its dataObject child, whose
    // objectName is "mainData".
    const QString qml =
        QStringLiteral(
            "import QtQml 2.15\nQtObject {\n%1\n"
            "property QtObject dataObject: QtObject {\nobjectName: \"mainData\"\n%2}\n}\n")
            .arg(window, data);
    // Set before the component is created, so the generated functions find recorder in the root
    // context.
    m_engine.rootContext()->setContextProperty(QStringLiteral("recorder"), this);
    QQmlComponent component(&m_engine);
    component.setData(qml.toUtf8(), QUrl());
    m_window.reset(component.create());
    // A generation error stops at once with the QML error text rather than leaving a null window.
    if (!m_window)
        qFatal("recording front end: %s", qPrintable(component.errorString()));
    m_data = m_window->property("dataObject").value<QObject *>();
}

RecordingFrontEnd::~RecordingFrontEnd() = default;

void RecordingFrontEnd::seed(QObject *target, const QString &prop, const QVariant &value)
{
    // Calls the generated seed function, which stores without recording, so seeded values never
    // appear among the calls.
    QMetaObject::invokeMethod(target, "seed", Q_ARG(QVariant, prop), Q_ARG(QVariant, value));
}

QVariant RecordingFrontEnd::record(const QString &target, const QString &name,
                                   const QVariantList &args)
{
    QMutexLocker lock(&m_mutex);
    m_calls.append({target, name, args});
    return {};
}

QList<RecordingFrontEnd::Call> RecordingFrontEnd::calls() const
{
    QMutexLocker lock(&m_mutex);
    // Returns a copy taken under the lock, so callers iterate without holding the mutex.
    return m_calls;
}

QStringList RecordingFrontEnd::texts() const
{
    QStringList out;
    for (const Call &c : calls())
        out << c.text();
    return out;
}

QStringList RecordingFrontEnd::callTexts(const QString &name) const
{
    QStringList out;
    for (const Call &c : calls()) {
        // An empty name selects every call.
        if (name.isEmpty() || c.name == name)
            out << c.callText();
    }
    return out;
}

QStringList RecordingFrontEnd::names() const
{
    QStringList out;
    for (const Call &c : calls())
        out << c.target + QLatin1Char('.') + c.name;
    return out;
}

QList<RecordingFrontEnd::Call> RecordingFrontEnd::callsNamed(const QString &name) const
{
    QList<Call> out;
    for (const Call &c : calls()) {
        if (c.name == name)
            out << c;
    }
    return out;
}

int RecordingFrontEnd::count(const QString &name) const
{
    // Counts by name alone, across both the window and the data object.
    return callsNamed(name).size();
}

void RecordingFrontEnd::clear()
{
    QMutexLocker lock(&m_mutex);
    // Only the call list is cleared; values already stored in props by seed or setProperty remain.
    m_calls.clear();
}
