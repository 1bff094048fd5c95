// Calls of the phone desk, messages, discussions and notifications. Runs in
// Data's context.
.import "../js/Rows.js" as Rows
.import "../js/Models.js" as Models
.import "qrc:/js/Events.js" as Events

function fillCallRows(model, jsonString) {
    Models.appendRows(model, Rows.callRows(Rows.dataRows(jsonString), dataCore.show_number));
}

function fillCurrentCall(jsonString) {
    var rows = Rows.callRows(Rows.dataRows(jsonString), dataCore.show_number);
    Models.refill(dataCore.callCurrent, rows.slice(0, 1));
    dataCore.navigate("displayTab", "add-order");
}

function messageRow(m) {
    var from = Rows.str(m.from_user_id !== undefined ? m.from_user_id : m.driver_id);
    var picture = Rows.str(m.picture);
    if (picture !== "" && picture.indexOf(":") < 0)
        picture = dataCore.pictureBaseUrl + picture;
    return {
        message_id: Rows.str(m.id),
        message_from_user_id: from,
        message_from_user_initials: Rows.str(m.initials),
        message_from_user_picture: picture,
        message_text: Rows.str(m.message),
        message_timestamp: Rows.str(m.timestamp),
        message_user_status: Rows.str(m.user_status),
        sentbyme: from !== "" && from === Rows.str(dataCore.driver_id)
    };
}

// Older pages go below what is shown.
function fillMessages(jsonString) {
    Models.appendRows(dataCore.messagesList, Rows.dataRows(jsonString).map(function (m) { return messageRow(m || {}); }));
}

// Fresh messages go on top; ones already shown are skipped.
function fillNewMessages(jsonString) {
    var model = dataCore.messagesList;
    var known = {};
    for (var i = 0; i < model.count; ++i)
        known[model.get(i).message_id] = true;
    var rows = [];
    Rows.dataRows(jsonString).forEach(function (m) {
        var row = messageRow(m || {});
        if (!known[row.message_id]) {
            known[row.message_id] = true;
            rows.push(row);
        }
    });
    if (rows.length > 0)
        model.insert(0, rows);
}

function fillDiscussionsList(jsonString) {
    var rows = Rows.dataRows(jsonString).map(function (d) {
        return { discussion_id: Rows.str(d.driver_id), discussion_name: Rows.str(d.driver),
                 discussion_new_messages: Rows.toInt(d.unread_messages) };
    });
    dataCore.privateDiscussionsList.clear();
    Models.appendRows(dataCore.privateDiscussionsList, rows);
    dataCore.emitEvent(Events.LoadDiscussion);
}

function fillNotifications(jsonString) {
    Models.appendRows(dataCore.notificationsList, Rows.dataRows(jsonString).map(function (n) {
        return { notification_id: Rows.str(n.id), notification_subject: Rows.str(n.subject),
                 notification_message: Rows.str(n.message), notification_date: Rows.str(n.timestamp),
                 notification_read: Rows.isOne(n.read), notification_type: Rows.str(n.type) };
    }));
}

function fillStats(jsonString) {
    var d = Rows.payload(Rows.parseAnswer(jsonString));
    var stats = dataCore.statsList;
    stats.recu_totay = Rows.str(d.received_today);
    stats.recu_yesterday = Rows.str(d.received_yesterday);
    stats.traite_totay = Rows.str(d.treated_today);
    stats.traite_yesterday = Rows.str(d.treated_yesterday);
    stats.perdu_totay = Rows.str(d.missed_today);
    stats.perdu_yesterday = Rows.str(d.missed_yesterday);
    stats.saisie_totay = Rows.str(d.orders_today);
    stats.saisie_yesterday = Rows.str(d.orders_yesterday);
}

function getCall(id, model) {
    return Models.findRow(model, "call_id", id);
}

function findCall(id) {
    var models = [dataCore.calls, dataCore.callsToHandle, dataCore.callsRappels, dataCore.lastCalls,
                  dataCore.callCurrent];
    for (var i = 0; i < models.length; ++i) {
        var call = getCall(id, models[i]);
        if (call)
            return call;
    }
    return null;
}
