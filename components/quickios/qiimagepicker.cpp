/*
 * Lets QML pick a picture and save it. show() opens an open-file dialog and, at the same time,
 * listens on the dispatcher. Whichever answers first sets the image, media fields and status and
 * shuts off the other: the dialog's finished signal or a native cancel or finish message. A save
 * copies the image to a pool thread through writeImage and reports back on the picker's thread
 * through endSave. The status guards the flow: show and saves are refused while Running or Saving.
 */
#include "qiimagepicker.h"

#include <QFileDialog>
#include <QFutureWatcher>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent>

namespace {

// Runs on a worker: writes the picture and gives the file's name, or an
// empty name when nothing could be written.
QString writeImage(const QImage &image, QString fileName, bool temporary)
{
    // A temporary save ignores fileName and makes a unique file in the temp folder; XXXXXX is
    // replaced by random characters and the .jpg suffix lets QImageWriter choose JPEG.
    if (temporary) {
        const QString folder =
            QStandardPaths::standardLocations(QStandardPaths::TempLocation).value(0);
        QTemporaryFile file(folder + QStringLiteral("/XXXXXX.jpg"));
        // The file must outlive this QTemporaryFile because its name is returned to the caller.
        file.setAutoRemove(false);
        if (!file.open()) {
            qWarning("%s", qPrintable(QStringLiteral("Failed to save %1 : %2")
                                          .arg(file.fileTemplate(), file.errorString())));
            return {};
        }
        fileName = file.fileName();
    }
    QImageWriter writer(fileName);
    if (writer.write(image))
        return fileName;
    qWarning(
        "%s",
        qPrintable(QStringLiteral("Failed to save %1 : %2").arg(fileName, writer.errorString())));
    // Only a temporary file is removed on failure; a caller-named file is left as the writer left
    // it.
    if (temporary)
        QFile::remove(fileName);
    return {};
}

} // namespace

QIImagePicker::QIImagePicker(QQuickItem *parent) : QQuickItem(parent) {}

QIImagePicker::~QIImagePicker()
{
    // The dialog has no parent, so it is not deleted with the picker; it is closed here without
    // its finished signal reaching the dying picker.
    closeDialogQuietly();
}

void QIImagePicker::setSourceType(SourceType sourceType)
{
    if (m_sourceType == sourceType)
        return;
    m_sourceType = sourceType;
    emit sourceTypeChanged();
}

void QIImagePicker::setImage(const QImage &image)
{
    // Emits on every call, even for an equal image, unlike the other setters.
    m_image = image;
    emit imageChanged();
}

void QIImagePicker::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void QIImagePicker::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    // Every change is also sent to native code as an indicator message; with no handler
    // registered, dispatch just returns false.
    QISystemDispatcher::instance()->dispatch(QStringLiteral("imagePickerControllerSetIndicator"),
                                             {{QStringLiteral("active"), busy}});
    emit busyChanged();
}

// Each field emits only when it actually changes, so repeating the same media is silent.
void QIImagePicker::setMedia(const QString &mediaType, const QString &mediaUrl,
                             const QString &referenceUrl)
{
    if (m_mediaType != mediaType) {
        m_mediaType = mediaType;
        emit mediaTypeChanged();
    }
    if (m_mediaUrl != mediaUrl) {
        m_mediaUrl = mediaUrl;
        emit mediaUrlChanged();
    }
    if (m_referenceUrl != referenceUrl) {
        m_referenceUrl = referenceUrl;
        emit referenceUrlChanged();
    }
}

void QIImagePicker::show(bool)
{
    // A call while a dialog is open or a save runs does nothing.
    if (m_status == Running || m_status == Saving)
        return;
    setStatus(Running);
    // While listening, a native cancel or finish message ends the pick instead of the dialog;
    // start() drops any earlier connection first.
    m_listener.start(this, &QIImagePicker::onDispatched);
    auto *dialog = new QFileDialog(
        nullptr, tr("Import Image"),
        QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0),
        QStringLiteral("Images (*.png *.xpm *.jpg)"));
    // No parent plus WA_DeleteOnClose: the dialog deletes itself after closing, which turns
    // m_dialog null.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    connect(dialog, &QDialog::finished, this, &QIImagePicker::onDialogFinished);
    m_dialog = dialog;
    // open() does not block; the outcome arrives later in onDialogFinished.
    dialog->open();
}

void QIImagePicker::show()
{
    show(true);
}

void QIImagePicker::onDialogFinished(int result)
{
    // A rejected dialog, or one already deleted, yields an empty name.
    const QString fileName =
        m_dialog && result == QDialog::Accepted ? m_dialog->selectedFiles().value(0) : QString();
    m_dialog.clear();
    m_listener.stop();
    // An empty name or an unreadable file gives a null image: the pick ends at Null with no ready
    // signal, and the previous image is kept.
    const QImage picture = fileName.isEmpty() ? QImage() : QImage(fileName);
    if (picture.isNull()) {
        setStatus(Null);
        return;
    }
    setImage(picture);
    setMedia(QStringLiteral("public.image"), QUrl::fromLocalFile(fileName).toString(), QString());
    setStatus(Ready);
    emit ready();
}

void QIImagePicker::onDispatched(const QString &type, const QVariantMap &message)
{
    // Other message types, including the picker's own dismiss and indicator messages, fall through
    // unhandled.
    if (type == QLatin1String("imagePickerControllerDidCancel")) {
        closeDialogQuietly();
        setStatus(Null);
    } else if (type == QLatin1String("imagePickerControllerDisFinishPickingMetaWithInfo")) {
        closeDialogQuietly();
        // A missing or non-image value gives a null QImage, yet the status still becomes Ready.
        setImage(message.value(QStringLiteral("image")).value<QImage>());
        setMedia(message.value(QStringLiteral("mediaType")).toString(),
                 message.value(QStringLiteral("mediaUrl")).toString(),
                 message.value(QStringLiteral("referenceUrl")).toString());
        setStatus(Ready);
        emit ready();
    }
}

void QIImagePicker::close(bool animated)
{
    // Native code is told to dismiss in every case; rejecting the dialog runs onDialogFinished,
    // which ends at Null.
    QISystemDispatcher::instance()->dispatch(QStringLiteral("imagePickerControllerDismiss"),
                                             {{QStringLiteral("animated"), animated}});
    if (m_dialog)
        m_dialog->reject();
}

void QIImagePicker::close()
{
    close(true);
}

void QIImagePicker::closeDialogQuietly()
{
    m_listener.stop();
    if (!m_dialog)
        return;
    // Disconnecting first keeps close() from reaching onDialogFinished, which would override the
    // status the caller sets.
    m_dialog->disconnect(this);
    m_dialog->close();
    m_dialog.clear();
}

void QIImagePicker::save(const QString &fileName)
{
    const QUrl url(fileName);
    startSave(url.isLocalFile() ? url.toLocalFile() : fileName, false);
}

void QIImagePicker::saveAsTemp()
{
    startSave(QString(), true);
}

void QIImagePicker::startSave(const QString &fileName, bool temporary)
{
    // Same guard as show(): no save while a pick or another save is in progress.
    if (m_status == Running || m_status == Saving)
        return;
    setStatus(Saving);
    auto *watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher] {
        // deleteLater only defers deletion, so reading the result on the next line is still valid.
        watcher->deleteLater();
        endSave(watcher->result());
    });
    // QtConcurrent::run stores copies of its arguments, so the saved image is the one held now
    // even if m_image changes during the write.
    watcher->setFuture(
        QtConcurrent::run(QThreadPool::globalInstance(), writeImage, m_image, fileName, temporary));
}

void QIImagePicker::endSave(const QString &fileName)
{
    // A file that was not written is not announced as saved.
    if (!fileName.isEmpty())
        emit saved(QUrl::fromLocalFile(fileName).toString());
    // The status goes back to Ready, or to Null if the image was cleared during the save.
    setStatus(m_image.isNull() ? Null : Ready);
}

void QIImagePicker::clear()
{
    // The media fields are left as they are.
    setImage(QImage());
    setStatus(Null);
}
