/*
 * Declares the QML ImagePicker element: writable source type, image and busy flag; read-only
 * status and media fields; and invokable show, close, save, saveAsTemp and clear. It keeps a
 * guarded pointer to its open dialog and a dispatcher listener that is started by show() and
 * stopped when the pick ends or the dialog is closed quietly.
 */
#pragma once

#include "qisystemdispatcher.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>

class QFileDialog;

// Picks a picture: from the phone's photo library through native code, from
// an open-file dialog on the desktop. The picture can then be saved as a file
// on a worker thread.
class QIImagePicker : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(SourceType sourceType READ sourceType WRITE setSourceType NOTIFY sourceTypeChanged)
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY busyChanged)
    Q_PROPERTY(QString mediaType READ mediaType NOTIFY mediaTypeChanged)
    Q_PROPERTY(QString mediaUrl READ mediaUrl NOTIFY mediaUrlChanged)
    Q_PROPERTY(QString referenceUrl READ referenceUrl NOTIFY referenceUrlChanged)

public:
    enum SourceType { PhotoLibrary, Camera, SavedPhotosAlbum };
    Q_ENUM(SourceType)
    enum Status { Null = 0, Running = 1, Ready = 2, Saving = 3 };
    Q_ENUM(Status)

    explicit QIImagePicker(QQuickItem *parent = nullptr);
    ~QIImagePicker() override;

    SourceType sourceType() const { return m_sourceType; }
    void setSourceType(SourceType sourceType);
    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    Status status() const { return m_status; }
    bool busy() const { return m_busy; }
    // Besides emitting, every change is forwarded to native code as an indicator message.
    void setBusy(bool busy);
    QString mediaType() const { return m_mediaType; }
    QString mediaUrl() const { return m_mediaUrl; }
    QString referenceUrl() const { return m_referenceUrl; }

    Q_INVOKABLE void show(bool animated);
    Q_INVOKABLE void show();
    Q_INVOKABLE void close(bool animated);
    Q_INVOKABLE void close();
    Q_INVOKABLE void save(const QString &fileName);
    Q_INVOKABLE void saveAsTemp();
    Q_INVOKABLE void clear();

public slots:
    // Where a save ends, on the picker's thread; an empty name means it failed.
    void endSave(const QString &fileName);

signals:
    void ready();
    void saved(const QString &url);
    void sourceTypeChanged();
    void imageChanged();
    void statusChanged();
    void busyChanged();
    void mediaTypeChanged();
    void mediaUrlChanged();
    void referenceUrlChanged();

private:
    void setStatus(Status status);
    void setMedia(const QString &mediaType, const QString &mediaUrl, const QString &referenceUrl);
    void onDialogFinished(int result);
    void onDispatched(const QString &type, const QVariantMap &message);
    void closeDialogQuietly();
    void startSave(const QString &fileName, bool temporary);

    SourceType m_sourceType = PhotoLibrary;
    QImage m_image;
    Status m_status = Null;
    bool m_busy = false;
    QString m_mediaType;
    QString m_mediaUrl;
    QString m_referenceUrl;
    // Turns null by itself once the self-deleting dialog is destroyed.
    QPointer<QFileDialog> m_dialog;
    // Its destructor disconnects, so no dispatcher message reaches a destroyed picker.
    QIDispatchListener m_listener;
};
