/*
 * Tests the iOS-style components on a desktop build. There they show Qt widgets (QMessageBox,
 * QFileDialog) and exchange messages through the QISystemDispatcher singleton. The helpers find
 * the visible top-level widgets of one type, log every dispatched message by its type and map, and
 * inject a reply the way native code would. The tests drive each component through widget clicks
 * or replies, then check its signals, its status and the messages it sends, including that
 * repeated calls send or open only once. initTestCase turns on QStandardPaths test mode, so the
 * download and temp folders used by the picker tests are test locations.
 */
#include "nativefiledialogext.h"
#include "platformshareutils.h"
#include "qiactionsheet.h"
#include "qiactivityindicator.h"
#include "qialertview.h"
#include "qiimagepicker.h"
#include "qisystemdispatcher.h"
#include "shareutils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Only visible widgets count, so a closed dialog that is not yet deleted is not found.
template<typename Widget> QList<Widget *> openWidgets()
{
    QList<Widget *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *typed = qobject_cast<Widget *>(widget); typed && typed->isVisible())
            found.append(typed);
    }
    return found;
}

// Records every message of the dispatcher, as delivered to listeners.
struct MessageLog
{
    // Listens to dispatched, whose first argument is the message type and whose second is its map;
    // types() and last() read those two.
    QSignalSpy spy{QISystemDispatcher::instance(), &QISystemDispatcher::dispatched};
    QStringList types() const
    {
        QStringList types;
        for (const QList<QVariant> &arguments : spy)
            types.append(arguments.at(0).toString());
        return types;
    }
    // Needs at least one logged message.
    QVariantMap last() const { return spy.constLast().at(1).toMap(); }
};

// Sends a reply as native code would, and lets it reach the listeners.
void reply(const QString &type, const QVariantMap &message)
{
    QISystemDispatcher::instance()->dispatch(type, message);
    // Dispatch announces through the event loop, so events must be processed before listeners and
    // spies see the reply.
    QCoreApplication::processEvents();
}

} // namespace

class TestQuickIos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // dispatch returns false when no handler is registered for the type, yet the message is still
    // announced.
    void dispatchWithoutHandlerReturnsFalseAndStillAnnounces()
    {
        MessageLog log;
        QVERIFY(
            !QISystemDispatcher::instance()->dispatch(QStringLiteral("anything"), {{"key", 1}}));
        QCOMPARE(log.spy.count(), 0); // announced through the event loop
        QTRY_COMPARE(log.spy.count(), 1);
        QCOMPARE(log.types(), QStringList({"anything"}));
        QCOMPARE(log.last(), QVariantMap({{"key", 1}}));

        // The handler's return value becomes dispatch's result, so the same type gives true or
        // false depending on the message.
        QISystemDispatcher::instance()->addHandler(
            QStringLiteral("handled"), [](const QVariantMap &message) {
                return message.value(QStringLiteral("ok")).toBool();
            });
        QVERIFY(
            QISystemDispatcher::instance()->dispatch(QStringLiteral("handled"), {{"ok", true}}));
        QVERIFY(
            !QISystemDispatcher::instance()->dispatch(QStringLiteral("handled"), {{"ok", false}}));
    }

    void alertViewReportsThePressedButton_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::newRow("first") << 0;
        QTest::newRow("second") << 1;
        QTest::newRow("third") << 2;
    }
    // Clicks each of three buttons on the message box the alert opens. The alert must report that
    // button's position in its list once, through both signals, and the box must then be closed
    // and deleted.
    void alertViewReportsThePressedButton()
    {
        QFETCH(int, pressed);
        QIAlertView alert;
        // Checks the default buttons before they are replaced.
        QCOMPARE(alert.buttons(), QStringList({"OK", "Cancel"}));
        alert.setTitle(QStringLiteral("Course"));
        alert.setMessage(QStringLiteral("Accepter la course ?"));
        const QStringList buttons{"Oui", "Non", "Plus tard"};
        alert.setButtons(buttons);
        QSignalSpy clicked(&alert, &QIAlertView::clicked);
        QSignalSpy indexChanged(&alert, &QIAlertView::clickedButtonIndexChanged);
        alert.show();

        const QList<QMessageBox *> boxes = openWidgets<QMessageBox>();
        QCOMPARE(boxes.size(), 1);
        QPointer<QMessageBox> box = boxes.first();
        QCOMPARE(box->windowTitle(), QStringLiteral("Course"));
        QCOMPARE(box->text(), QStringLiteral("Accepter la course ?"));
        QVERIFY(!box->isModal());
        QAbstractButton *button = nullptr;
        // The button is found by its text, not by its position in the box.
        for (QAbstractButton *candidate : box->buttons()) {
            if (candidate->text() == buttons.at(pressed))
                button = candidate;
        }
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);

        QCOMPARE(alert.clickedButtonIndex(), pressed);
        QCOMPARE(indexChanged.count(), 1);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().at(0).toInt(), pressed);
        QTRY_VERIFY(!box); // closed and deleted
    }

    // A native reply acts like a click and closes the box. After that, the alert ignores further
    // replies and keeps index 1 with a single clicked signal.
    void alertViewTakesANativeReplyOnce()
    {
        QIAlertView alert;
        QSignalSpy clicked(&alert, &QIAlertView::clicked);
        alert.show();
        QPointer<QMessageBox> box = openWidgets<QMessageBox>().value(0);
        QVERIFY(box);
        reply(QStringLiteral("alertViewClickedButtonAtIndex"), {{"buttonIndex", 1}});
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().at(0).toInt(), 1);
        QTRY_VERIFY(!box);
        reply(QStringLiteral("alertViewClickedButtonAtIndex"), {{"buttonIndex", 0}});
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(alert.clickedButtonIndex(), 1);
    }

    // dismiss only sends a message carrying its arguments as "index" and "animated".
    void alertViewDismissSendsItsMessage()
    {
        QIAlertView alert;
        MessageLog log;
        alert.dismiss(1, false);
        QTRY_COMPARE(log.spy.count(), 1);
        QCOMPARE(log.types(), QStringList({"alertViewDismissWithClickedButtonIndex"}));
        QCOMPARE(log.last(), QVariantMap({{"index", 1}, {"animated", false}}));
    }

    // A second show while the sheet is open sends nothing more. The create message carries the
    // title, the other button titles, the cancel title, and a source rectangle at the origin with
    // the sheet's size.
    void actionSheetShowsOnceAndMapsTheCancelButton()
    {
        QIActionSheet sheet;
        QCOMPARE(sheet.cancelButtonTitle(), QStringLiteral("Cancel"));
        sheet.setTitle(QStringLiteral("Photo"));
        sheet.setOtherButtonTitles({"Appareil", "Galerie"});
        sheet.setSize({40, 20});
        QSignalSpy clicked(&sheet, &QIActionSheet::clicked);
        QSignalSpy dismissed(&sheet, &QIActionSheet::dismissed);
        MessageLog log;
        sheet.show();
        sheet.show(); // already open
        QTRY_COMPARE(log.spy.count(), 1);
        QCOMPARE(log.types(), QStringList({"actionSheetCreate"}));
        QCOMPARE(log.last().value("title").toString(), QStringLiteral("Photo"));
        QCOMPARE(log.last().value("otherButtonTitles").toStringList(),
                 QStringList({"Appareil", "Galerie"}));
        QCOMPARE(log.last().value("cancelButtonTitle").toString(), QStringLiteral("Cancel"));
        QCOMPARE(log.last().value("sourceRect").toRectF(), QRectF(0, 0, 40, 20));

        // With two other titles, index 2 is one past them, which is the cancel button, and it is
        // reported as -1.
        reply(QStringLiteral("actionSheetClickedButtonAtIndex"), {{"buttonIndex", 2}});
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.last().at(0).toInt(), -1);
        QCOMPARE(sheet.clickedButtonIndex(), -1);
        reply(QStringLiteral("actionSheetClickedButtonAtIndex"), {{"buttonIndex", 1}});
        QCOMPARE(clicked.last().at(0).toInt(), 1);
        // The dismissal reply closes the sheet.
        reply(QStringLiteral("actionSheetDidDismissWithButtonIndex"), {{"buttonIndex", 1}});
        QCOMPARE(dismissed.count(), 1);
        QCOMPARE(dismissed.first().at(0).toInt(), 1);

        // Closed: replies are no longer heard and the sheet can open again.
        reply(QStringLiteral("actionSheetClickedButtonAtIndex"), {{"buttonIndex", 0}});
        QCOMPARE(clicked.count(), 2);
        log.spy.clear();
        sheet.show();
        QTRY_COMPARE(log.types(), QStringList({"actionSheetCreate"}));
    }

    // Repeated starts and stops change nothing, so exactly one message of each kind goes out. The
    // start message carries the style set before it.
    void activityIndicatorSendsEachChangeOnce()
    {
        QIActivityIndicator indicator;
        QCOMPARE(indicator.style(), QIActivityIndicator::Gray);
        indicator.setStyle(QIActivityIndicator::WhiteLarge);
        MessageLog log;
        indicator.startAnimation();
        indicator.startAnimation();
        QVERIFY(indicator.isAnimating());
        indicator.stopAnimation();
        indicator.stopAnimation();
        QVERIFY(!indicator.isAnimating());
        QTRY_COMPARE(log.types(), QStringList({"activityIndicatorStartAnimation",
                                               "activityIndicatorStopAnimation"}));
        QCOMPARE(log.spy.first().at(1).toMap(),
                 QVariantMap({{"style", int(QIActivityIndicator::WhiteLarge)}}));
    }

    // The second show must not open another dialog. Rejecting returns the status to Null, so the
    // status changed twice: Running, then Null.
    void imagePickerShowsOneDialogAndCancelSetsNull()
    {
        const QString downloads =
            QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0);
        // Test mode points this at the test download folder, which is created here so the dialog
        // can open in it.
        QVERIFY(QDir().mkpath(downloads));
        QIImagePicker picker;
        QSignalSpy status(&picker, &QIImagePicker::statusChanged);
        picker.show();
        QCOMPARE(picker.status(), QIImagePicker::Running);
        picker.show();
        QCOMPARE(openWidgets<QFileDialog>().size(), 1);
        QFileDialog *dialog = openWidgets<QFileDialog>().first();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Import Image"));
        QCOMPARE(dialog->nameFilters(), QStringList({"Images (*.png *.xpm *.jpg)"}));
        QCOMPARE(dialog->directory().absolutePath(), QDir(downloads).absolutePath());
        dialog->reject();
        QCOMPARE(picker.status(), QIImagePicker::Null);
        QCOMPARE(status.count(), 2);
    }

    void imagePickerLoadsTheChosenPicture_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("a picture") << true;
        QTest::newRow("not a picture") << false;
    }
    // A file named .png that holds text must leave the picker Null with no ready signal. A real
    // image must load with its size, media type and URL.
    void imagePickerLoadsTheChosenPicture()
    {
        QFETCH(bool, picture);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("photo.png"));
        if (picture) {
            QImage image(4, 3, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a png");
        }
        QIImagePicker picker;
        QSignalSpy ready(&picker, &QIImagePicker::ready);
        picker.show();
        QFileDialog *dialog = openWidgets<QFileDialog>().value(0);
        QVERIFY(dialog);
        dialog->setDirectory(folder.path());
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept"); // a public slot of QDialog
        if (!picture) {
            QCOMPARE(picker.status(), QIImagePicker::Null);
            QCOMPARE(ready.count(), 0);
            return;
        }
        QCOMPARE(picker.status(), QIImagePicker::Ready);
        QCOMPARE(picker.image().size(), QSize(4, 3));
        QCOMPARE(picker.mediaType(), QStringLiteral("public.image"));
        QCOMPARE(picker.mediaUrl(), QUrl::fromLocalFile(path).toString());
        QCOMPARE(ready.count(), 1);
    }

    // A native pick reply alone makes the picker Ready with its fields and closes its file dialog.
    // A cancel reply after a second show brings the status back to Null.
    void imagePickerTakesANativePick()
    {
        QIImagePicker picker;
        QSignalSpy ready(&picker, &QIImagePicker::ready);
        picker.show();
        QImage image(2, 2, QImage::Format_RGB32);
        reply(QStringLiteral("imagePickerControllerDisFinishPickingMetaWithInfo"),
              {{"image", image},
               {"mediaType", "public.image"},
               {"mediaUrl", "file:///a.jpg"},
               {"referenceUrl", "ref"}});
        QCOMPARE(picker.status(), QIImagePicker::Ready);
        QCOMPARE(ready.count(), 1);
        QCOMPARE(picker.referenceUrl(), QStringLiteral("ref"));
        QTRY_COMPARE(openWidgets<QFileDialog>().size(), 0);
        picker.show();
        reply(QStringLiteral("imagePickerControllerDidCancel"), {});
        QCOMPARE(picker.status(), QIImagePicker::Null);
    }

    // saveAsTemp sets Saving at once and reports later. The saved signal must arrive on the
    // picker's own thread, with the URL of a JPEG file of the image's size in the temp folder.
    void saveAsTempWritesAJpegAndReportsOnThePickersThread()
    {
        QIImagePicker picker;
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::blue);
        picker.setImage(image);
        QThread *reportedOn = nullptr;
        QString url;
        connect(&picker, &QIImagePicker::saved, this, [&](const QString &savedUrl) {
            reportedOn = QThread::currentThread();
            url = savedUrl;
        });
        picker.saveAsTemp();
        QCOMPARE(picker.status(), QIImagePicker::Saving);
        QTRY_VERIFY(!url.isEmpty());
        QCOMPARE(reportedOn, picker.thread());
        QCOMPARE(picker.status(), QIImagePicker::Ready);
        const QString fileName = QUrl(url).toLocalFile();
        QVERIFY(fileName.startsWith(
            QStandardPaths::standardLocations(QStandardPaths::TempLocation).value(0)));
        QVERIFY(fileName.endsWith(QStringLiteral(".jpg")));
        QImageReader reader(fileName);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.read().size(), QSize(8, 6));
        // Removes the file so the temp folder is left as it was.
        QFile::remove(fileName);
    }

    // A save into a folder that does not exist logs a warning, ends back in Ready and emits no
    // saved signal. clear then drops the image and the status goes to Null.
    void aFailedSaveIsOnlyAWarning()
    {
        QIImagePicker picker;
        picker.setImage(QImage(2, 2, QImage::Format_RGB32));
        QSignalSpy saved(&picker, &QIImagePicker::saved);
        // ignoreMessage hides this warning and also makes the test fail if the warning is never
        // logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^Failed to save /nowhere/at/all.png : .+")));
        picker.save(QStringLiteral("file:///nowhere/at/all.png"));
        QTRY_COMPARE(picker.status(), QIImagePicker::Ready);
        QCOMPARE(saved.count(), 0);
        picker.clear();
        QCOMPARE(picker.status(), QIImagePicker::Null);
        QVERIFY(picker.image().isNull());
    }

    // Without selectMultiple, only the first URL is kept and fileUrlChanged fires once. With it,
    // both URLs are kept, and by then fileUrlsChanged has fired for both calls. An empty URL
    // clears the list.
    void nativeFileDialogKeepsOneUrlUnlessMultiple()
    {
        NativeFileDialogExt dialog;
        QVERIFY(!dialog.isVisible());
        QSignalSpy single(&dialog, &NativeFileDialogExt::fileUrlChanged);
        QSignalSpy multiple(&dialog, &NativeFileDialogExt::fileUrlsChanged);
        const QList<QUrl> urls{QUrl("file:///a.png"), QUrl("file:///b.png")};
        dialog.setFileUrls(urls);
        QCOMPARE(dialog.fileUrls(), urls.mid(0, 1));
        QCOMPARE(single.count(), 1);
        dialog.setSelectMultiple(true);
        dialog.setFileUrls(urls);
        QCOMPARE(dialog.fileUrls(), urls);
        QCOMPARE(multiple.count(), 2);
        dialog.setFileUrl(QUrl());
        QVERIFY(dialog.fileUrls().isEmpty());
        QCOMPARE(dialog.shortcuts().keys(),
                 QStringList({"desktop", "documents", "home", "movies", "music", "pictures"}));
        QCOMPARE(dialog.shortcuts().value("home").toUrl(), QUrl::fromLocalFile(QDir::homePath()));
    }

    // share on this platform only writes the title and URL as a debug line, and the test expects
    // exactly that line.
    void shareOnlyLogs()
    {
        ShareUtils share;
        QTest::ignoreMessage(QtDebugMsg, "\"Course 42\" QUrl(\"https://example.org/c/42\")");
        share.share(QStringLiteral("Course 42"), QUrl(QStringLiteral("https://example.org/c/42")));
    }
};

QTEST_MAIN(TestQuickIos)
#include "tst_quickios.moc"
