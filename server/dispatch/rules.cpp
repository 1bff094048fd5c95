/*
 * Decides whether a request's declared reach lets the caller see or act on an order row. reaches
 * gives a Booking reach only to a customer whose id is in the order's user_id. For drivers it
 * compares the holding driver and the group against the caller's, and looks up the group's
 * overflow group when the order's deb flag is "1". order loads a row by id and turns a refusal
 * into a ClientError with code 404 or 403.
 */
#include "rules.h"

#include "database.h"

namespace {

qint64 number(const QJsonObject &row, const char *column)
{
    // The value is read as text and converted; a missing column or text that does not convert
    // gives 0, so an absent accepted counts as unassigned.
    return row.value(QLatin1String(column)).toString().toLongLong();
}

} // namespace

bool Rules::reaches(const Context &c, const QJsonObject &order)
{
    const qint64 holder = number(order, "accepted");
    const qint64 group = number(order, "group_id");
    if (c.rule.reach == Reach::Booking)
        return !c.account.isDriver() && number(order, "user_id") == c.account.id;
    if (!c.account.isDriver())
        return false;
    const bool held = holder == c.driverId();
    const bool ownGroup = group == c.groupId();
    const bool unassigned = holder == 0;
    switch (c.rule.reach) {
    case Reach::OrderSee:
    case Reach::OrderTake: {
        if (held || ownGroup)
            return true;
        // Sent to the caller's group as overflow: seen and taken, nothing else.
        if (order.value(QLatin1String("deb")).toString() != QLatin1String("1"))
            return false;
        // Example from the seed: group 1 overflows to group 2, so a group-1 order with deb "1"
        // reaches a group-2 driver for seeing and taking.
        const qint64 overflow = c.db.number(
            QStringLiteral("SELECT overflow_group_id FROM groups WHERE id = ?"), {group});
        return overflow != 0 && overflow == c.groupId();
    }
    case Reach::OrderHold:
        return held;
    case Reach::OrderManage:
        return held || (unassigned && ownGroup);
    case Reach::OrderCancel:
        // user_id 0 means no customer account booked the order; only such unassigned orders can be
        // cancelled by a driver of the group.
        return held || (unassigned && ownGroup && number(order, "user_id") == 0);
    default:
        return false;
    }
}

QJsonObject Rules::order(const Context &c, qint64 id)
{
    const QJsonObject order = c.db.row(QStringLiteral("SELECT * FROM orders WHERE id = ?"), {id});
    if (order.isEmpty())
        throw ClientError(QStringLiteral("Cette course n'existe pas."), QStringLiteral("404"));
    if (!reaches(c, order)) {
        // A booking of another customer is not shown to exist.
        if (c.rule.reach == Reach::Booking)
            throw ClientError(QStringLiteral("Cette course n'existe pas."), QStringLiteral("404"));
        // The "not assigned to you" message is chosen only when someone holds the order and the
        // reach is one of hold, manage or cancel.
        throw ClientError(number(order, "accepted") != 0 && c.rule.reach != Reach::OrderSee &&
                                  c.rule.reach != Reach::OrderTake
                              ? QStringLiteral("Cette course ne vous est pas attribuée.")
                              : QStringLiteral("Accès refusé."),
                          QStringLiteral("403"));
    }
    return order;
}
