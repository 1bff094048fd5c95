/*
 * Declares a QML item that exposes a file dialog's selection, its multiple-choice mode, its folder
 * and a read-only map of folder shortcuts as notifying properties. The single fileUrl property is
 * a view onto the list property, and the setters are slots so they can be connected directly.
 */
#pragma once

#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

// The state of a phone's native file dialog: the chosen URLs and the folders
// the dialog offers as shortcuts. It opens nothing on the desktop.
class NativeFileDialogExt : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl fileUrl READ fileUrl WRITE setFileUrl NOTIFY fileUrlChanged)
    Q_PROPERTY(QList<QUrl> fileUrls READ fileUrls WRITE setFileUrls NOTIFY fileUrlsChanged)
    Q_PROPERTY(bool selectMultiple READ selectMultiple WRITE setSelectMultiple NOTIFY
                   selectMultipleChanged)
    Q_PROPERTY(QUrl folder READ folder WRITE setFolder NOTIFY folderChanged)
    Q_PROPERTY(QVariantMap shortcuts READ shortcuts CONSTANT)

public:
    explicit NativeFileDialogExt(QQuickItem *parent = nullptr);

    // Gives an empty URL when nothing is selected.
    QUrl fileUrl() const { return m_fileUrls.value(0); }
    QList<QUrl> fileUrls() const { return m_fileUrls; }
    bool selectMultiple() const { return m_selectMultiple; }
    QUrl folder() const { return m_folder; }
    QVariantMap shortcuts() const { return m_shortcuts; }

    Q_INVOKABLE void open();

public slots:
    void setFileUrl(const QUrl &url);
    void setFileUrls(const QList<QUrl> &urls);
    void setSelectMultiple(bool multiple);
    void setFolder(const QUrl &folder);
    void onVisibleChanged();

signals:
    void fileUrlChanged();
    void fileUrlsChanged();
    void selectMultipleChanged();
    void folderChanged();

private:
    // Holds at most one URL after setFileUrls while single mode is on.
    QList<QUrl> m_fileUrls;
    bool m_selectMultiple = false;
    QUrl m_folder;
    // Filled once by the constructor, which is why the property is CONSTANT.
    QVariantMap m_shortcuts;
};
