#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

class QQuickItem;
class QQuickWindow;

// One fault on screen: which rule, which item, and the geometry that shows it.
struct LayoutFinding
{
    QString rule;
    QString item;
    QString detail;
    QString toString() const;
};

// Looks at a window as a person would and reports text that is cut or
// overflows or overlaps, and text or icons drawn in their background's colour.
// The rules and what they leave alone are described in layoutinspector.cpp.
class LayoutInspector
{
public:
    // `frame` is what the window shows now (TourSession::grab()).
    QList<LayoutFinding> inspect(QQuickWindow *window, const QImage &frame);

private:
    struct Node;
    struct Icon
    {
        bool usable = false; // one colour with transparent surroundings
        QColor colour;
        QImage alpha; // the picture, to tell its own pixels from the background's
    };
    const Icon &icon(const QString &source);

    QHash<QString, Icon> m_icons;
};
