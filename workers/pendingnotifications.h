#pragma once

#include <QString>
#include <memory>

// Where the notification poller finds a push notification that arrived while
// the application ran: JSON text with "aps" → "alert" → "body", "url" and
// "read". Phone builds feed it from their push service; the desktop has none.
class PendingNotificationSource
{
public:
    virtual ~PendingNotificationSource() = default;
    // The next pending notification, or empty text; called from the poller's thread.
    virtual QString takePending() = 0;
};

namespace PendingNotifications {

// Installs the source (null: none, the desktop's case). Safe from any thread.
void setSource(std::shared_ptr<PendingNotificationSource> source);
// The next pending notification of the installed source; empty without one.
QString take();

} // namespace PendingNotifications
