/*
 * Tests ApiResult::check with a data-driven table. Each row gives a JSON answer, whether the
 * active source reports true, the expected return value, and the exact ordered list of calls
 * recorded on the two front-end objects. check runs on a pool thread while the main thread keeps
 * processing events, so any work handed to the main thread's event loop can run during the wait. A
 * separate test covers the fallbacks of the string parsers.
 */
#include "api/apiresult.h"
#include "recordingfrontend.h"

#include <QJsonDocument>
#include <QtConcurrent>
#include <QtTest>

// The decision table of the result handling, run on a pool thread as in the
// workers, with recording stand-ins for the two front-end objects.
class TestApiResult : public QObject
{
    Q_OBJECT

    // JSON written with single quotes, to keep the table readable.
    static QByteArray j(const char *json) { return QByteArray(json).replace('\'', '"'); }

private slots:
    // Runs after each row, so an active source set by one row does not carry over to the next.
    void cleanup() { ApiResult::setActiveSource({}); }

    void decisionTable_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("calls");
        const QString ok = QStringLiteral("mainData.connectivityOk()");

        QTest::newRow("bare data object") << j("{'data':[1]}") << true << true << QStringList{ok};
        // The same empty answer with an inactive source records only connectivityOk: the active
        // flag gates the error shown to the user.
        QTest::newRow("empty answer") << QByteArray("{}") << true << false
                                      << QStringList{ok, "mainData.internalServerError()"};
        QTest::newRow("empty answer, background")
            << QByteArray("{}") << false << false << QStringList{ok};
        QTest::newRow("invalid json")
            << j("{'custom':'INVALIDJSON','request':{}}") << true << true << QStringList{ok};
        QTest::newRow("cancel") << j("{'custom':'CANCEL'}") << true << true << QStringList{ok};
        // The escaped quotes turn det into a "b" \c, and the request comes back with its keys
        // sorted, n before p.
        QTest::newRow("time-out")
            << j("{'custom':'NETWORKTIMEOUT','det':'a \\'b\\' \\\\c','request':{'p':'x','n':1}}")
            << true << false
            << QStringList{ok, "mainData.connectivityFailure(a \"b\" \\c)",
                           "mainData.revertChangeFromRequest({\"n\":1,\"p\":\"x\"})"};
        // An unknown custom value reports an internal error even in the background, unlike an
        // empty answer.
        QTest::newRow("unknown custom, background")
            << j("{'custom':'WHAT'}") << false << false
            << QStringList{ok, "mainData.internalServerError()"};
        QTest::newRow("201") << j("{'status':'201','message':'m'}") << true << false
                             << QStringList{ok};
        QTest::newRow("500 with message") << j("{'status':'500','message':'x'}") << true << false
                                          << QStringList{ok, "mainWindow.showError(x)"};
        QTest::newRow("500 with message, background")
            << j("{'status':'500','message':'x'}") << false << false << QStringList{ok};
        // Only statusrequest 401 logs the user out, and only when status is not 200, as the next
        // two rows show.
        QTest::newRow("401 status alone does not log out")
            << j("{'status':'401'}") << true << false << QStringList{ok};
        QTest::newRow("statusrequest 401")
            << j("{'status':'400','message':'m','statusrequest':'401'}") << true << false
            << QStringList{ok, "mainWindow.showError(m)", "mainData.hideLoaders()",
                           "mainData.logout()", "mainWindow.changePage(Login,true,undefined)"};
        QTest::newRow("statusrequest 401 with 200 passes")
            << j("{'status':'200','statusrequest':'401'}") << true << true << QStringList{ok};
        // A 402 answer starts the 3DS step even when the source is inactive.
        QTest::newRow("402, background")
            << j("{'status':'402','url':'https://3ds','message':'m'}") << false << false
            << QStringList{ok, "mainData.setProperty(url3DS,https://3ds)",
                           "mainData.emitEvent(load3ds)"};
        QTest::newRow("200 with message") << j("{'status':'200','message':'Fait'}") << true << true
                                          << QStringList{ok, "mainWindow.showSuccess(Fait)"};
        QTest::newRow("200 with empty message")
            << j("{'status':'200','message':''}") << true << true << QStringList{ok};
        // The success toast needs the string "200": a numeric 200 or "OK" still returns true but
        // shows nothing.
        QTest::newRow("numeric status is not 200")
            << j("{'status':200,'message':'Fait'}") << true << true << QStringList{ok};
        QTest::newRow("OK status without success toast")
            << j("{'status':'OK','message':'Fait'}") << true << true << QStringList{ok};
        // With status 200 the success message is shown first, then each entry of errors gives its
        // message and action, and the result is false.
        QTest::newRow("200 with error")
            << j("{'status':'200','message':'m','error':1,'errors':[{'message':'e','action':'a'}]}")
            << true << false
            << QStringList{ok, "mainWindow.showSuccess(m)", "mainData.errorFromServer(e)",
                           "mainData.actionFromServer(a)"};
        QTest::newRow("error, background")
            << j("{'status':'200','error':true,'errors':[{'message':'e'}]}") << false << false
            << QStringList{ok};
        QTest::newRow("error without errors") << j("{'status':'200','error':'x'}") << true << false
                                              << QStringList{ok, "mainData.errorFromServer()"};
        // A null error counts as absent, so the answer passes.
        QTest::newRow("null error is absent")
            << j("{'status':'200','error':null}") << true << true << QStringList{ok};
        // Without a status the error field is never read, and the answer passes.
        QTest::newRow("error without status is not looked at")
            << j("{'error':1,'errors':[{'message':'e'}]}") << true << true << QStringList{ok};
        QTest::newRow("success") << j("{'status':'200','success':1,'errors':[{'message':'s'}]}")
                                 << true << true
                                 << QStringList{ok, "mainData.successFromServer(s)"};
    }
    void decisionTable()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, active);
        QFETCH(bool, result);
        QFETCH(QStringList, calls);
        ApiResult::setActiveSource([active] { return active; });
        RecordingFrontEnd fe;
        // Every answer in the table is an object; fromJson of anything else would yield an empty
        // object.
        const QJsonObject json = QJsonDocument::fromJson(answer).object();
        auto future = QtConcurrent::run(
            [&] { return ApiResult::check(json, fe.mainData(), fe.mainWindow()); });
        // Waits in steps of at most 5 ms while the main thread still handles events.
        while (!future.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCOMPARE(future.result(), result);
        QCOMPARE(fe.texts(), calls);
    }

    void tolerantParsers()
    {
        const QJsonObject bad{{"errorcustom", true}};
        // Text that is not a JSON object becomes {"errorcustom": true}, and the array parser
        // returns an empty array for anything that is not an array.
        QCOMPARE(ApiResult::objectFromString("[1]"), bad);
        QCOMPARE(ApiResult::objectFromString("not json"), bad);
        QCOMPARE(ApiResult::objectFromString("{\"a\":1}"), (QJsonObject{{"a", 1}}));
        QCOMPARE(ApiResult::arrayFromString("{}"), QJsonArray());
        QCOMPARE(ApiResult::arrayFromString("nope"), QJsonArray());
        QCOMPARE(ApiResult::arrayFromString("[1,\"a\"]"), (QJsonArray{1, "a"}));
    }
};

QTEST_MAIN(TestApiResult)
#include "tst_apiresult.moc"
