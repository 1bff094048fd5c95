#include "layoutinspector.h"
#include "themes.h"
#include "toursession.h"

#include <QAnimationDriver>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonObject>
#include <QtTest>

namespace {

// Runs the front end's animations (slides, fades, behaviours) twenty times
// faster, so that each look settles in a few milliseconds. Timers keep their
// pace.
class FastAnimationDriver : public QAnimationDriver
{
public:
    qint64 elapsed() const override { return m_clock.isValid() ? m_clock.elapsed() * 20 : 0; }

protected:
    void start() override
    {
        m_clock.start();
        m_ticks.start(4, this);
        QAnimationDriver::start();
    }
    void stop() override
    {
        m_ticks.stop();
        QAnimationDriver::stop();
    }
    void timerEvent(QTimerEvent *) override { advance(); }

private:
    QElapsedTimer m_clock;
    QBasicTimer m_ticks;
};

struct Look
{
    QString size;
    QSize pixels;
    qreal zoom;
    int theme;
    QString name() const
    {
        return QStringLiteral("%1-zoom%2-%3")
            .arg(size)
            .arg(zoom, 0, 'f', 1)
            .arg(theme == 2 ? QStringLiteral("day") : QStringLiteral("night"));
    }
};

// Where every text is: behaviours tied to sizes (tiles, sheets, menus) move
// them for a while after a change.
QString textPlaces(QQuickItem *item)
{
    QString places;
    if (item->isVisible() && item->inherits("QQuickText")) {
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        places +=
            QStringLiteral("%1,%2,%3,%4;").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    for (QQuickItem *child : item->childItems())
        places += textPlaces(child);
    return places;
}

// Waits until two frames in a row show every text in the same place.
void settle(TourSession &session)
{
    QString before;
    for (int round = 0; round < 40; ++round) {
        QTest::qWait(20);
        session.waitForFrame();
        const QString now = textPlaces(session.window()->contentItem());
        if (now == before)
            return;
        before = now;
    }
}

} // namespace

// Every stop of the screenshot tour, looked at in every window size, zoom
// level and theme a driver can choose, through LayoutInspector. A page issue
// adds its screens to Tour.qml and they are checked here too.
//
// Sizes: the default window on a 1280×1024 desktop (a third of its width,
// its height less 100; in a real X window, whatever the window chose), the
// smallest the window allows, and a wide one. Themes: the two palettes the
// dispatch server sends, applied the way the login answer applies them.
//
// Under a real X server (tst_layout_xcb) every look of every stop is saved
// as a PNG under build/screenshots/layout/xcb/; offscreen, only the looks
// with findings are saved, under build/screenshots/layout/offscreen/.
class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void everyStopInEveryLook()
    {
        QElapsedTimer clock;
        clock.start();
        TourSession session(QStringLiteral(TOUR_FILE));
        QVERIFY2(session.error().isEmpty(), qPrintable(session.error()));
        QQuickWindow *window = session.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // In a real window the render loop drives the animations at their own pace.
        const bool realWindow = QGuiApplication::platformName() == QLatin1String("xcb");
        FastAnimationDriver fast;
        if (!realWindow)
            fast.install();

        const QSize defaultSize = realWindow ? window->size() : QSize(1280 / 3, 1024 - 100);
        QVERIFY2(window->minimumWidth() > 0 && window->minimumHeight() > 0,
                 "the window sets its smallest size");
        const QList<QPair<QString, QSize>> sizes{
            {QStringLiteral("default"), defaultSize},
            {QStringLiteral("smallest"), window->minimumSize()},
            {QStringLiteral("wide"), QSize(1200, 800)}};
        QList<Look> looks;
        for (const auto &size : sizes) {
            for (qreal zoom : {1.0, 1.3}) {
                for (int theme : {1, 2})
                    looks.append({size.first, size.second, zoom, theme});
            }
        }

        QDir out(QStringLiteral(SCREENSHOTS_DIR "/layout/") + QGuiApplication::platformName());
        QVERIFY(out.removeRecursively() || !out.exists());
        QObject *tour = session.tour();
        auto apply = [&](const Look &look) {
            // On the screen's corner, so that a wide window lies wholly on it.
            window->setPosition(0, 0);
            window->resize(look.pixels);
            const QJsonObject asset = themeAsset(QString::number(look.theme));
            tour->setProperty("lookTheme", look.theme);
            tour->setProperty("lookZoom", look.zoom);
            tour->setProperty("lookAsset", asset.toVariantMap());
            QMetaObject::invokeMethod(tour, "applyLook",
                                      Q_ARG(QVariant, QVariant::fromValue(session.store())));
            settle(session);
        };

        LayoutInspector inspector;
        QStringList report;
        int findings = 0;
        const int count = session.stopCount();
        QVERIFY(count > 0);
        for (int i = 0; i < count; ++i) {
            const QString stop = QStringLiteral("%1-%2")
                                     .arg(i + 1, 2, 10, QLatin1Char('0'))
                                     .arg(session.stopName(i));
            apply(looks.first());
            const QString failure = session.runStop(i);
            QVERIFY2(failure.isEmpty(), qPrintable(stop + QStringLiteral(": ") + failure));
            for (const Look &look : looks) {
                apply(look);
                const QImage frame = session.grab();
                QVERIFY2(!frame.isNull(), qPrintable(stop));
                const QList<LayoutFinding> found = inspector.inspect(window, frame);
                for (const LayoutFinding &finding : found)
                    report.append(
                        QStringLiteral("%1 [%2] %3").arg(stop, look.name(), finding.toString()));
                findings += found.size();
                if (realWindow || !found.isEmpty() ||
                    qEnvironmentVariableIsSet("LAYOUT_SAVE_ALL")) {
                    QVERIFY(out.mkpath(look.name()));
                    const QString path = out.filePath(look.name() + QLatin1Char('/') + stop +
                                                      QStringLiteral(".png"));
                    QVERIFY2(frame.save(path), qPrintable(path));
                }
            }
        }
        apply(looks.first());
        qInfo("%d stops in %d looks on %s in %.1f s; screenshots in %s", count, int(looks.size()),
              qPrintable(QGuiApplication::platformName()), clock.elapsed() / 1000.0,
              qPrintable(out.path()));
        for (const QString &line : report)
            qWarning("%s", qPrintable(line));
        QVERIFY2(findings == 0,
                 qPrintable(QStringLiteral("%1 layout faults (listed above)").arg(findings)));
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
