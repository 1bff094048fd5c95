#include "core/redact.h"

#include <QJsonArray>
#include <QtTest>

// What the API client writes to the debug log for forms and answers.
class TestRedact : public QObject
{
    Q_OBJECT

private slots:
    void secretsAreMaskedAtEveryDepth()
    {
        const QVariantMap form{{"p", "update_driver"},
                               {"pass", "x1"},
                               {"vitale_pass", "x2"},
                               {"nested", QVariantMap{{"cardCvx", "123"}, {"name", "Léa"}}}};
        const QVariantMap masked = Redact::map(form);
        QCOMPARE(masked.value("pass").toString(), QStringLiteral("***"));
        QCOMPARE(masked.value("vitale_pass").toString(), QStringLiteral("***"));
        QCOMPARE(masked.value("nested").toMap().value("cardCvx").toString(), QStringLiteral("***"));
        QCOMPARE(masked.value("nested").toMap().value("name").toString(), QStringLiteral("Léa"));

        const QJsonObject answer{{"token", "t0k"},
                                 {"data", QJsonArray{QJsonObject{{"password", "pw"}, {"id", 1}}}},
                                 {"request", QJsonObject{{"password_confirm", "pw"}}}};
        const QString text = Redact::logText(answer);
        QVERIFY(!text.contains("t0k"));
        QVERIFY(!text.contains("\"pw\""));
        QVERIFY(text.contains("\"id\":1"));
    }

    void largeAnswersAreShortened()
    {
        QJsonArray rows;
        for (int i = 0; i < 1000; ++i)
            rows.append(QJsonObject{{"idc", QString::number(i)}, {"origin", QString(300, 'x')}});
        const QString text =
            Redact::logText(QJsonObject{{"status", "200"}, {"data", rows}}, 100000);
        QVERIFY(text.contains("\"idc\":\"4\""));
        QVERIFY(!text.contains("\"idc\":\"5\""));
        QVERIFY(text.contains("1000 items"));
        QCOMPARE(Redact::cut(QString(50, 'a'), 10), QString(10, 'a') + "… (50 characters)");
    }
};

QTEST_GUILESS_MAIN(TestRedact)
#include "tst_redact.moc"
