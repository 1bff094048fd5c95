/*
 * Declares a QML item for a native busy indicator, with a read-only animating flag, a writable
 * style and start and stop slots.
 */
#pragma once

#include <QQuickItem>

// A native busy indicator, driven by messages; nothing is drawn on the desktop.
class QIActivityIndicator : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool isAnimating READ isAnimating NOTIFY isAnimatingChanged)
    Q_PROPERTY(Style style READ style WRITE setStyle NOTIFY styleChanged)

public:
    // The order fixes the integers sent to the native side; reordering changes the style shown.
    enum Style { WhiteLarge, White, Gray };
    Q_ENUM(Style)

    explicit QIActivityIndicator(QQuickItem *parent = nullptr);

    bool isAnimating() const { return m_isAnimating; }
    Style style() const { return m_style; }
    void setStyle(Style style);

public slots:
    void startAnimation();
    void stopAnimation();

signals:
    void isAnimatingChanged();
    void styleChanged();

private:
    bool m_isAnimating = false;
    // Gray until a style is set.
    Style m_style = Gray;
};
