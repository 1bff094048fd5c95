import QtQuick 2.15
import QtTest 1.2

// The recorded server answers of tests/data/answers/ (the stand-in server's
// contract test holds the server to the same files), read by the store.
StoreTestCase {
    name: "RecordedAnswers"

    // Feeds a recorded answer to its fill function; returns its data.
    function feed(name) {
        var record = recordedAnswers.get(name);
        verify(record.fill !== undefined, name + " is recorded");
        store[record.fill](record.text);
        return record.answer.data;
    }

    function test_everyRecordedAnswerIsReadHere() {
        compare(recordedAnswers.names(), ["calls_stats", "commandes_prevu", "get_calls", "get_notes",
                                          "get_notifications"]);
    }

    function test_planning() {
        var o = feed("commandes_prevu")[0];
        compare(store.ordersList.count, 1);
        var row = store.ordersList.get(0);
        compare(row.order_id, o.idc);
        compare(row.order_date, o.date + " à " + o.hour);
        compare(row.order_from_place, o.origin);
        compare(row.order_from_lat, Number(o.origin_lat));
        compare(row.order_to_place, o.dest);
        compare(row.order_to_lng, Number(o.dest_lon));
        compare(row.order_client_firstname, o.firstname);
        compare(row.order_client_phone, o.phone);
        compare(row.order_status, o.status);
        compare(row.order_type, o.order_type);
        compare(row.order_people_count, Number(o.people));
        compare(row.order_distance, Number(o.distance));
        compare(row.order_driver_id, Number(o.accepted));
    }

    function test_calls() {
        var c = feed("get_calls")[0];
        compare(store.calls.count, 1);
        var row = store.calls.get(0);
        compare(row.call_id, Number(c.id));
        compare(row.call_file, c.file_url);
        compare(row.call_surname, c.driver_surname);
        compare(row.call_duration, c.duration);
        compare(row.call_status, c.status);
        compare(row.call_driver_listening.count, c.taxi_ecoute.length);
        compare(row.call_driver_listening.get(0).driver_name, c.taxi_ecoute[0].name);
    }

    function test_notifications() {
        var list = feed("get_notifications");
        compare(store.notificationsList.count, list.length);
        for (var i = 0; i < list.length; ++i) {
            compare(store.notificationsList.get(i).notification_type, list[i].type);
            compare(store.notificationsList.get(i).notification_read, list[i].read === "1");
        }
    }

    function test_stats() {
        var s = feed("calls_stats");
        compare(store.statsList.recu_totay, s.received_today);
        compare(store.statsList.perdu_yesterday, s.missed_yesterday);
        compare(store.statsList.saisie_totay, s.orders_today);
    }

    function test_notes() {
        var notes = feed("get_notes");
        verify(notes.length > 0);
        notes.forEach(function (n) {
            compare(store.getNote(n.id).note_title, n.title);
            compare(store.getNote(n.id).note_content, n.content);
        });
    }
}
