/*
 * Builds the application's main window around a recording `cm`, loads a tour component from a file
 * and runs its stops one at a time against that window. The constructor stops at its first failure
 * and leaves the reason in `m_error`. The other methods use `m_window` without checking it, so
 * callers test `error()` first. `runStop` calls a stop's `prepare` function with the window, the
 * store and the session itself. It then switches to the stop's page and tab through the window's
 * own methods. `grab` and `waitForFrame` read back what that produced.
 */
#include "toursession.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// Depth-first, with an item checked before its children and earlier children before later ones, so
// the first match in that order wins; returns null when no item in the tree has the name.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// A stop's field counts as given only when it is defined, not null and not empty as text, so
// `page: ""` is skipped like an absent page.
bool isSet(const QJSValue &value)
{
    return !value.isUndefined() && !value.isNull() && !value.toString().isEmpty();
}

} // namespace

TourSession::TourSession(const QString &tourFile)
{
    // Maps draw their markers over an empty background: no tile server, no routes.
    m_cm.setSettings({{QStringLiteral("map_routing"), QStringLiteral("off")},
                      {QStringLiteral("map_tile_host"), QStringLiteral("none")}});
    prepareFrontEndEngine(m_engine);
    m_engine.rootContext()->setContextProperty(QStringLiteral("cm"), &m_cm);
    m_engine.load(QUrl(QStringLiteral("qrc:/main")));
    // A failed load leaves the engine with no root objects, and nothing below can run without the
    // window.
    if (m_engine.rootObjects().isEmpty()) {
        m_error = QStringLiteral("the main window did not load");
        return;
    }
    m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().constFirst());
    if (!m_window) {
        m_error = QStringLiteral("the main document is not a window");
        return;
    }
    // Looked up once here and handed to every stop's `prepare`.
    m_store = m_window->findChild<QObject *>(QStringLiteral("mainData"));
    QQmlComponent component(&m_engine, QUrl::fromLocalFile(tourFile));
    m_tour.reset(component.create());
    if (!m_tour) {
        m_error = component.errorString();
        return;
    }
    // Marked as owned by C++ before they are wrapped with `newQObject` below and in `runStop`, so
    // that the JavaScript garbage collector does not delete them while the session still holds
    // them.
    QQmlEngine::setObjectOwnership(m_window, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_store, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    // Kept as a JavaScript value so that `stopCount` and `stopName` can read `length` and indexed
    // entries from it like an array.
    m_stops = m_engine.newQObject(m_tour.get()).property(QStringLiteral("stops"));
}

TourSession::~TourSession() = default;

int TourSession::stopCount() const
{
    return m_stops.property(QStringLiteral("length")).toInt();
}

QString TourSession::stopName(int index) const
{
    return m_stops.property(index).property(QStringLiteral("name")).toString();
}

QString TourSession::runStop(int index)
{
    const QJSValue stop = m_stops.property(index);
    QJSValue prepare = stop.property(QStringLiteral("prepare"));
    // `prepare` is optional; when it returns an error, the page and tab are left unchanged and the
    // error's text becomes the result.
    if (prepare.isCallable()) {
        const QJSValue result =
            prepare.call({m_engine.newQObject(m_window), m_engine.newQObject(m_store),
                          m_engine.newQObject(this)});
        if (result.isError())
            return result.toString();
    }
    const QJSValue page = stop.property(QStringLiteral("page"));
    // The page is changed before the tab.
    if (isSet(page))
        QMetaObject::invokeMethod(m_window, "changePage", Q_ARG(QVariant, page.toString()),
                                  Q_ARG(QVariant, false),
                                  Q_ARG(QVariant, QStringLiteral("undefined")));
    const QJSValue tab = stop.property(QStringLiteral("tab"));
    if (isSet(tab))
        QMetaObject::invokeMethod(m_window, "displayTab", Q_ARG(QVariant, tab.toString()),
                                  Q_ARG(QVariant, QVariant()));
    QTest::qWait(600); // slides, fades and pictures settle
    return QString();
}

QImage TourSession::grab() const
{
    return m_window->screen()->grabWindow(m_window->winId()).toImage();
}

bool TourSession::waitForFrame(int timeoutMs)
{
    // The spy is created before the update is requested, so a frame swapped quickly is not missed.
    QSignalSpy swapped(m_window, &QQuickWindow::frameSwapped);
    m_window->update();
    return swapped.wait(timeoutMs);
}

QQuickItem *TourSession::item(const QString &name) const
{
    return findItem(m_window->contentItem(), name);
}
