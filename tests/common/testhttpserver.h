#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <QThread>

// A real HTTP server on 127.0.0.1 for tests: it runs on a thread of its own,
// records every request as it arrived (headers in their order, raw body) and
// answers from a queue, from answers fixed per request name ("p"), or with a
// default answer. An answer may also be withheld, to test time limits.
class TestHttpServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers; // in arrival order
        QByteArray body;

        QByteArray header(const QByteArray &name) const; // case-insensitive
        bool hasHeader(const QByteArray &name) const;
        // The form items decoded, in body order (names may repeat).
        QList<QPair<QString, QString>> formItems() const;
        // The first item of that name; empty when absent.
        QString field(const QString &name) const;
        bool hasField(const QString &name) const;
        QString p() const { return field(QStringLiteral("p")); }
    };

    struct Answer
    {
        int status = 200;
        QByteArray body = QByteArrayLiteral("{\"status\":\"200\"}");
        QByteArray contentType = QByteArrayLiteral("application/json");
        bool withhold = false; // keep the connection open and never answer

        static Answer json(const QByteArray &body, int status = 200);
        static Answer html(const QByteArray &body, int status);
        static Answer silence();
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer &) = delete;
    TestHttpServer &operator=(const TestHttpServer &) = delete;

    quint16 port() const { return m_port; }
    QString baseUrl() const; // "http://127.0.0.1:<port>"

    // Queued answers are used once, in order, for requests without a fixed answer.
    void enqueue(const Answer &answer);
    // Every request whose "p" is `name` gets this answer.
    void answerFor(const QString &name, const Answer &answer);
    void setDefaultAnswer(const Answer &answer);

    QList<Request> requests() const;
    int requestCount() const;
    QStringList requestNames() const; // the "p" of each request, in order
    void clear();                     // forgets requests, queued and fixed answers

    // A loopback port where nothing listens.
    static quint16 closedPort();

private:
    friend class TestHttpServerCore;
    Answer takeAnswer(const Request &request);
    void record(const Request &request);

    mutable QMutex m_mutex;
    QList<Request> m_requests;
    QList<Answer> m_queue;
    QMap<QString, Answer> m_fixed;
    Answer m_default;
    QThread m_thread;
    QObject *m_core = nullptr;
    quint16 m_port = 0;
};
