#pragma once

#include <QObject>
#include <functional>
#include <memory>

class AttentionSound;
class DesktopNotifier;
class QQuickWindow;

// The desktop's part of start-up: the program's name and icon for the
// desktop, the space bar as push-to-talk, and notifications and the offer
// sound for a window the driver is not looking at. Everything made here is a
// child of the window. `cm` is reached by slot name (talk, receiveNotification).
namespace DesktopIntegration {

struct Options
{
    // Stand-ins for tests; the system's notifier and the offer sound otherwise.
    std::function<std::unique_ptr<DesktopNotifier>()> makeNotifier;
    std::function<std::unique_ptr<AttentionSound>()> makeSound;
};

void attach(QQuickWindow *window, QObject *mainData, QObject *cm, Options options = {});

} // namespace DesktopIntegration
