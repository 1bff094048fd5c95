import QtQuick 2.15
import QtTest 1.2

// Calls of the phone desk, messages, discussions, notifications, statistics.
StoreTestCase {
    name: "Calls"

    function call(id, extra) {
        var c = { id: String(id), tel_client: "0612345678", firstname: "", lastname: "",
                  timestamp_incomming_call: "13/12 09:00:00", timestamp_taxi_decroche: "13/12 09:00:10",
                  taxi_raccroche_timestamp: "13/12 09:02:00", driver_firstname: "Paul", driver_lastname: "Durand",
                  taxi_decroche_firstname: "Paul", file_url: "https://example.invalid/c.wav", filename: "c.wav",
                  duration: "110", waiting_time: "10", status: "answered", user_id: "9", deb_color: "",
                  taxi_ecoute: [{ name: "Luc", phone: "0700000001", timestamp: "09:01" }] };
        for (var key in extra)
            c[key] = extra[key];
        return c;
    }

    function test_callerDisplay_data() {
        return [
            { tag: "masked number", showNumber: false, extra: {}, shown: "061234xxxx" },
            { tag: "number allowed", showNumber: true, extra: {}, shown: "0612345678" },
            { tag: "first name only", showNumber: false, extra: { firstname: "Ana" }, shown: "061234xxxx" },
            { tag: "full name", showNumber: false, extra: { firstname: "Ana", lastname: "Roy" }, shown: "Ana Roy" },
            { tag: "short number", showNumber: false, extra: { tel_client: "123" }, shown: "123xxxx" }
        ];
    }
    function test_callerDisplay(row) {
        store.show_number = row.showNumber;
        store.fillCalls(answer([call(5, row.extra)]));
        var r = store.calls.get(0);
        compare(r.call_client, row.shown);
        compare(r.call_from_origin, row.shown);
        compare(r.call_show_number, row.showNumber);
        // The number itself stays whole for calling back.
        compare(r.call_number, row.extra.tel_client !== undefined ? row.extra.tel_client : "0612345678");
    }

    function test_callRow() {
        store.fillCallsToHandle(answer([call(8, { firstname: "Ana", lastname: "Roy", driver_surname: "PD" })]));
        var r = store.callsToHandle.get(0);
        compare(r.call_id, 8);
        compare(r.call_from, "Paul");
        compare(r.call_date, "13/12 09:00:00");
        compare(r.call_time, "13/12 09:00:00");
        compare(r.call_file, "https://example.invalid/c.wav");
        compare(r.call_name, "c.wav");
        compare(r.call_surname, "PD");
        compare(r.call_duration, "110");
        compare(r.call_waiting, "10");
        compare(r.call_status, "answered");
        compare(r.call_user_id, "9");
        compare(r.call_steps.count, 3);
        compare(r.call_steps.get(0).call_step_label, "Appel client : 13/12 09:00:00");
        compare(r.call_steps.get(0).call_step_driver, "Ana Roy");
        compare(r.call_steps.get(1).call_step_label, "Standard début: 13/12 09:00:10");
        compare(r.call_steps.get(1).call_step_driver, "Paul Durand");
        compare(r.call_steps.get(2).call_step_label, "Standard fin: 13/12 09:02:00");
        compare(r.call_driver_listening.count, 1);
        compare(r.call_driver_listening.get(0).driver_name, "Luc");
        compare(r.call_driver_listening.get(0).driver_timestamp, "09:01");
    }

    function test_callListsAndLookups() {
        store.fillCalls(answer([call(1), call(2, { taxi_ecoute: [] })]));
        store.fillCalls(answer([call(3)]));
        store.fillCallsRappels(answer([call(4)]));
        compare(store.calls.count, 3);
        compare(store.calls.get(1).call_driver_listening.count, 0);
        compare(store.getCall(2).call_id, 2);
        compare(store.findCall("4").call_id, 4);
        compare(store.findCall(404), null);
    }

    function test_currentCallOpensTheOrderForm() {
        store.callCurrent.append({ call_id: 1 });
        store.fillCurrentCall(answer([call(77)]));
        compare(store.callCurrent.count, 1);
        compare(store.callCurrent.get(0).call_id, 77);
        compare(window.callsNamed("displayTab"), [["add-order"]]);
    }

    function test_messages() {
        store.driver_id = "42";
        store.pictureBaseUrl = "https://pictures.example.invalid/";
        store.fillMessages(answer([{ id: 3, from_user_id: "42", initials: "LP", picture: "a.png", message: "Bonjour",
                                     timestamp: "09:00" },
                                   { id: 2, from_user_id: "7", picture: "https://cdn.example.invalid/b.png",
                                     message: "Salut" }]));
        compare(store.messagesList.count, 2);
        compare(store.messagesList.get(0).sentbyme, true);
        compare(store.messagesList.get(0).message_from_user_picture, "https://pictures.example.invalid/a.png");
        compare(store.messagesList.get(1).sentbyme, false);
        compare(store.messagesList.get(1).message_from_user_picture, "https://cdn.example.invalid/b.png");

        // New ones on top, known ones skipped, in the answer's order.
        store.fillNewMessages(answer([{ id: 5, message: "cinq" }, { id: 4, message: "quatre" }, { id: 3, message: "x" }]));
        var ids = [];
        for (var i = 0; i < store.messagesList.count; ++i)
            ids.push(store.messagesList.get(i).message_id);
        compare(ids, ["5", "4", "3", "2"]);
        compare(store.messagesList.get(2).message_text, "Bonjour");
    }

    function test_discussionsNotificationsStats() {
        var events = [];
        store.emitEvent.connect(function (name) { events.push(name); });
        store.fillDiscussionsList(answer([{ driver_id: 7, driver: "Luc", unread_messages: "2" }]));
        compare(store.privateDiscussionsList.get(0).discussion_id, "7");
        compare(store.privateDiscussionsList.get(0).discussion_name, "Luc");
        compare(store.privateDiscussionsList.get(0).discussion_new_messages, 2);
        compare(events, ["loadDiscussion"]);

        store.fillNotifications(answer([{ id: 1, subject: "S", message: "M", timestamp: "T", read: "1", type: "info" },
                                        { id: 2, subject: "S2", read: 0 }]));
        compare(store.notificationsList.count, 2);
        compare(store.notificationsList.get(0).notification_read, true);
        compare(store.notificationsList.get(1).notification_read, false);
        compare(store.notificationsList.get(0).notification_type, "info");

        store.fillStats(answer({ received_today: 12, received_yesterday: "10", treated_today: "11",
                                 treated_yesterday: "9", missed_today: "1", missed_yesterday: "1",
                                 orders_today: "5", orders_yesterday: "4" }));
        compare(store.statsList.recu_totay, "12");
        compare(store.statsList.perdu_yesterday, "1");
        compare(store.statsList.saisie_totay, "5");
    }
}
