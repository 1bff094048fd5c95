#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QQuickWindow;

// The space bar as the push-to-talk control: held, it talks as holding the
// radio tile's button does; released, it stops. While a text field has the
// focus the key types a space as usual. Leaving the window while the key is
// held stops the talk, since the release will not come. `enabled`, when
// given, says whether the radio may be keyed now (signed in, radio on).
class KeyboardPushToTalk : public QObject
{
    Q_OBJECT
public:
    KeyboardPushToTalk(QQuickWindow *window, std::function<void(bool)> talk,
                       QObject *parent = nullptr, std::function<bool()> enabled = {});
    bool isHeld() const { return m_held; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool textHasFocus() const;
    void release();

    QPointer<QQuickWindow> m_window;
    std::function<void(bool)> m_talk;
    std::function<bool()> m_enabled;
    bool m_held = false;
};
