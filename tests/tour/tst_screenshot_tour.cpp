#include "core/qmlurlinterceptor.h"
#include "recordingcm.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QtTest>

// What a stop receives as its third argument: items by objectName.
class TourItems : public QObject
{
    Q_OBJECT
public:
    explicit TourItems(QQuickItem *root) : m_root(root) {}
    Q_INVOKABLE QQuickItem *item(const QString &name) const { return find(m_root, name); }

private:
    static QQuickItem *find(QQuickItem *item, const QString &name)
    {
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = find(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem *m_root;
};

// Walks the stops of Tour.qml through the real main window with a recording
// `cm` (nothing leaves the process) and saves one PNG per stop.
class TestScreenshotTour : public QObject
{
    Q_OBJECT

    static bool isBlank(const QImage &image)
    {
        const QRgb first = image.pixel(0, 0);
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 0; x < image.width(); x += 7) {
                if (image.pixel(x, y) != first)
                    return false;
            }
        }
        return true;
    }

private slots:
    void tour()
    {
        RecordingCm cm;
        // Maps draw their markers over an empty background: no tile server, no routes.
        cm.setSettings({{QStringLiteral("map_routing"), QStringLiteral("off")},
                        {QStringLiteral("map_tile_host"), QStringLiteral("none")}});
        QQmlApplicationEngine engine;
        prepareFrontEndEngine(engine);
        engine.rootContext()->setContextProperty(QStringLiteral("cm"), &cm);
        engine.load(QUrl(QStringLiteral("qrc:/main")));
        QVERIFY(!engine.rootObjects().isEmpty());
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        QVERIFY(window);
        window->resize(390, 600);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QObject *store = window->findChild<QObject *>(QStringLiteral("mainData"));

        QQmlComponent tourComponent(&engine, QUrl::fromLocalFile(QStringLiteral(TOUR_FILE)));
        std::unique_ptr<QObject> tour(tourComponent.create());
        QVERIFY2(tour, qPrintable(tourComponent.errorString()));

        TourItems items(window->contentItem());
        QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(&items, QQmlEngine::CppOwnership);
        const QJSValueList arguments{engine.newQObject(window), engine.newQObject(store),
                                     engine.newQObject(&items)};

        const QDir out(QStringLiteral(SCREENSHOTS_DIR));
        QVERIFY(out.mkpath(QStringLiteral(".")));
        const QJSValue stops = engine.newQObject(tour.get()).property(QStringLiteral("stops"));
        const int count = stops.property(QStringLiteral("length")).toInt();
        QVERIFY(count > 0);
        for (int i = 0; i < count; ++i) {
            const QJSValue stop = stops.property(i);
            const QString name = stop.property(QStringLiteral("name")).toString();
            QJSValue prepare = stop.property(QStringLiteral("prepare"));
            if (prepare.isCallable()) {
                const QJSValue result = prepare.call(arguments);
                QVERIFY2(!result.isError(),
                         qPrintable(name + QStringLiteral(": ") + result.toString()));
            }
            const QString page = stop.property(QStringLiteral("page")).toString();
            if (!page.isEmpty() && page != QLatin1String("undefined"))
                QMetaObject::invokeMethod(window, "changePage", Q_ARG(QVariant, page),
                                          Q_ARG(QVariant, false),
                                          Q_ARG(QVariant, QStringLiteral("undefined")));
            const QString tab = stop.property(QStringLiteral("tab")).toString();
            if (!tab.isEmpty() && tab != QLatin1String("undefined"))
                QMetaObject::invokeMethod(window, "displayTab", Q_ARG(QVariant, tab),
                                          Q_ARG(QVariant, QVariant()));
            QTest::qWait(600); // slides, fades and pictures settle
            const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
            QVERIFY2(!shot.isNull() && !isBlank(shot), qPrintable(name));
            const QString path = out.filePath(
                QStringLiteral("%1-%2.png").arg(i + 1, 2, 10, QLatin1Char('0')).arg(name));
            QVERIFY2(shot.save(path), qPrintable(path));
            qInfo("%s", qPrintable(path));
        }
    }
};

QTEST_MAIN(TestScreenshotTour)
#include "tst_screenshot_tour.moc"
