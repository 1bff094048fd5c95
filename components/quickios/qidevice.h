/*
 * Declares a read-only device-information object for QML. Each property has a getter and a change
 * signal but no public setter. Until something changes them, screenFillStatusBar is false, both
 * screen sizes are 0 and identifierForVendor is empty, so QML sees zero sizes rather than real
 * dimensions.
 */
#pragma once

#include <QObject>

// What the device tells about itself. Phones fill these in; on the desktop
// they keep the values they start with.
class QIDevice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool screenFillStatusBar READ screenFillStatusBar NOTIFY screenFillStatusBarChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth NOTIFY screenWidthChanged)
    Q_PROPERTY(qreal screenHeight READ screenHeight NOTIFY screenHeightChanged)
    Q_PROPERTY(
        QString identifierForVendor READ identifierForVendor NOTIFY identifierForVendorChanged)

public:
    explicit QIDevice(QObject *parent = nullptr);

    bool screenFillStatusBar() const { return m_screenFillStatusBar; }
    qreal screenWidth() const { return m_screenWidth; }
    qreal screenHeight() const { return m_screenHeight; }
    QString identifierForVendor() const { return m_identifierForVendor; }

signals:
    void screenFillStatusBarChanged();
    void screenWidthChanged();
    void screenHeightChanged();
    void identifierForVendorChanged();

private:
    bool m_screenFillStatusBar = false;
    qreal m_screenWidth = 0;
    qreal m_screenHeight = 0;
    QString m_identifierForVendor;
};
