/*
 * Keeps the selection state of a file dialog for QML. The constructor fills a fixed map of named
 * folder shortcuts. Setters emit their change signal only when the stored value actually changes.
 * fileUrl is simply the first entry of fileUrls, so the single-URL setter goes through
 * setFileUrls, and fileUrlChanged fires only when that first entry changes.
 */
#include "nativefiledialogext.h"

#include <QStandardPaths>

NativeFileDialogExt::NativeFileDialogExt(QQuickItem *parent) : QQuickItem(parent)
{
    // The item starts hidden.
    setVisible(false);
    const std::pair<const char *, QStandardPaths::StandardLocation> kinds[] = {
        {"desktop", QStandardPaths::DesktopLocation},
        {"documents", QStandardPaths::DocumentsLocation},
        {"home", QStandardPaths::HomeLocation},
        {"music", QStandardPaths::MusicLocation},
        {"movies", QStandardPaths::MoviesLocation},
        {"pictures", QStandardPaths::PicturesLocation}};
    // Each key, such as "pictures", maps to the file URL of the folder where the system allows
    // writing.
    for (const auto &kind : kinds)
        m_shortcuts.insert(QLatin1String(kind.first),
                           QUrl::fromLocalFile(QStandardPaths::writableLocation(kind.second)));
    connect(this, &QQuickItem::visibleChanged, this, &NativeFileDialogExt::onVisibleChanged);
}

void NativeFileDialogExt::open() {}

void NativeFileDialogExt::onVisibleChanged() {}

void NativeFileDialogExt::setFileUrl(const QUrl &url)
{
    // An empty URL clears the selection.
    setFileUrls(url.isEmpty() ? QList<QUrl>() : QList<QUrl>{url});
}

// A single-choice dialog keeps at most the first URL.
void NativeFileDialogExt::setFileUrls(const QList<QUrl> &urls)
{
    // In single mode only the first URL is kept, and an empty list stays empty.
    const QList<QUrl> kept = m_selectMultiple ? urls : urls.mid(0, 1);
    // Compared after trimming. In single mode with [a] selected, setting [a, b] keeps [a] and
    // emits nothing.
    if (m_fileUrls == kept)
        return;
    const QUrl previousFirst = fileUrl();
    m_fileUrls = kept;
    emit fileUrlsChanged();
    // Going from [a, b] to [a, c] emits fileUrlsChanged only, since the first URL stays a.
    if (fileUrl() != previousFirst)
        emit fileUrlChanged();
}

void NativeFileDialogExt::setSelectMultiple(bool multiple)
{
    // Turning multiple selection off leaves the current list untouched; only the next setFileUrls
    // trims it.
    if (m_selectMultiple == multiple)
        return;
    m_selectMultiple = multiple;
    emit selectMultipleChanged();
}

void NativeFileDialogExt::setFolder(const QUrl &folder)
{
    if (m_folder == folder)
        return;
    m_folder = folder;
    emit folderChanged();
}
