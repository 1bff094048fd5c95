/*
 * Runs every stop of the tour in a 390×600 main window and saves each grab as a numbered PNG in
 * the screenshots directory. A stop fails when its `prepare` reports an error or when its picture
 * is null or one colour.
 */
#include "toursession.h"

#include <QDir>
#include <QtTest>

// Walks the stops of Tour.qml through the real main window and saves one PNG
// per stop.
class TestScreenshotTour : public QObject
{
    Q_OBJECT

    static bool isBlank(const QImage &image)
    {
        // Compares every seventh pixel in each direction with the top-left one. A 390×600 picture
        // gives 56 columns by 86 rows of samples, so a picture whose other colours fall only
        // between samples counts as blank.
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
        TourSession session(QStringLiteral(TOUR_FILE));
        QVERIFY2(session.error().isEmpty(), qPrintable(session.error()));
        QQuickWindow *window = session.window();
        // Resized before the window is first exposed, so every stop is shown at this size.
        window->resize(390, 600);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        const QDir out(QStringLiteral(SCREENSHOTS_DIR));
        QVERIFY(out.mkpath(QStringLiteral(".")));
        const int count = session.stopCount();
        QVERIFY(count > 0);
        for (int i = 0; i < count; ++i) {
            const QString name = session.stopName(i);
            const QString failure = session.runStop(i);
            QVERIFY2(failure.isEmpty(), qPrintable(name + QStringLiteral(": ") + failure));
            const QImage shot = session.grab();
            QVERIFY2(!shot.isNull() && !isBlank(shot), qPrintable(name));
            // The stop number is padded to two digits, so stop 3 gives "03-name.png" and the files
            // sort in tour order.
            const QString path = out.filePath(
                QStringLiteral("%1-%2.png").arg(i + 1, 2, 10, QLatin1Char('0')).arg(name));
            QVERIFY2(shot.save(path), qPrintable(path));
            qInfo("%s", qPrintable(path));
        }
    }
};

QTEST_MAIN(TestScreenshotTour)
#include "tst_screenshot_tour.moc"
