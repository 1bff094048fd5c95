/*
 * Runs a loopback HTTP/1.1 server for tests. TestHttpServerCore lives on the server's own thread
 * and collects each socket's bytes until a full request has arrived. It then parses the request,
 * hands it to the owner to record, and asks the owner for the answer to write back. The owner
 * keeps the recorded requests and the answer sources (fixed per "p" form field, a first-in queue,
 * a default) behind one mutex, because tests read and configure them from the main thread while
 * the core calls in from its own thread. The Request helpers decode the URL-encoded form body
 * again on each call.
 */
#include "testhttpserver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

class TestHttpServerCore : public QObject
{
    Q_OBJECT
public:
    explicit TestHttpServerCore(TestHttpServer *owner) : m_owner(owner) {}

    // Port 0 lets the system pick a free port. The constructor calls this through a blocking
    // queued invocation, so the server and its sockets are created on the server thread.
    Q_INVOKABLE quint16 listen()
    {
        m_server = new QTcpServer(this);
        m_server->listen(QHostAddress::LocalHost, 0);
        connect(m_server, &QTcpServer::newConnection, this, &TestHttpServerCore::accept);
        return m_server->serverPort();
    }

private:
    // Sockets are reparented to the core so they stay on its thread and go away with it. A dropped
    // connection deletes its socket later.
    void accept()
    {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    // Runs on each readyRead. Bytes pile up per socket until both the blank line ending the
    // headers and Content-Length body bytes are there, so a request split over several reads is
    // parsed once. Example: headers ending at offset 40 with Content-Length 10 need 40 + 4 + 10 =
    // 54 bytes before anything is recorded.
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        TestHttpServer::Request request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        // With no Content-Length header, or a value that does not parse as a number, the body is
        // taken as empty.
        int length = 0;
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = line.indexOf(':');
            // Lines without a colon, or starting with one, are not headers and are skipped.
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = value.toInt();
        }
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        m_buffers.remove(socket);

        // Recording comes before choosing the answer, so a withheld request still shows up in
        // requests().
        m_owner->record(request);
        const TestHttpServer::Answer answer = m_owner->takeAnswer(request);
        // A withheld answer writes nothing and leaves the socket open, so the client only ever
        // runs into its time limit.
        if (answer.withhold)
            return;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n";
        out += "Content-Type: " + answer.contentType + "\r\n";
        out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        // Each connection serves one request: the reply says close, and the socket disconnects
        // after writing.
        out += "Connection: close\r\n\r\n";
        out += answer.body;
        socket->write(out);
        socket->disconnectFromHost();
    }

    TestHttpServer *m_owner;
    QTcpServer *m_server = nullptr;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

QByteArray TestHttpServer::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

bool TestHttpServer::Request::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Splits on '&' and '=' and turns '+' into a space before percent-decoding. Example: "p=a+b&x=%2B"
// gives ("p", "a b") and ("x", "+"). An item with no '=' keeps an empty value.
QList<QPair<QString, QString>> TestHttpServer::Request::formItems() const
{
    QList<QPair<QString, QString>> items;
    if (body.isEmpty())
        return items;
    for (const QByteArray &item : body.split('&')) {
        const int eq = item.indexOf('=');
        QByteArray name = eq < 0 ? item : item.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
        name.replace('+', ' ');
        value.replace('+', ' ');
        items.append({QUrl::fromPercentEncoding(name), QUrl::fromPercentEncoding(value)});
    }
    return items;
}

// Decodes the whole body on every call and returns only the first item of a repeated name.
QString TestHttpServer::Request::field(const QString &name) const
{
    for (const auto &item : formItems()) {
        if (item.first == name)
            return item.second;
    }
    return {};
}

bool TestHttpServer::Request::hasField(const QString &name) const
{
    for (const auto &item : formItems()) {
        if (item.first == name)
            return true;
    }
    return false;
}

TestHttpServer::Answer TestHttpServer::Answer::json(const QByteArray &body, int status)
{
    Answer a;
    a.body = body;
    a.status = status;
    return a;
}

TestHttpServer::Answer TestHttpServer::Answer::html(const QByteArray &body, int status)
{
    Answer a;
    a.body = body;
    a.status = status;
    a.contentType = QByteArrayLiteral("text/html");
    return a;
}

TestHttpServer::Answer TestHttpServer::Answer::silence()
{
    Answer a;
    a.withhold = true;
    return a;
}

// The blocking call waits until listen has run on the thread, so m_port is set before the
// constructor returns. The core is queued for deletion when the thread finishes.
TestHttpServer::TestHttpServer()
{
    auto *core = new TestHttpServerCore(this);
    core->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, core, &QObject::deleteLater);
    m_core = core;
    m_thread.start();
    QMetaObject::invokeMethod(core, "listen", Qt::BlockingQueuedConnection,
                              Q_RETURN_ARG(quint16, m_port));
}

// Quitting and waiting ends the thread, whose finished signal schedules the core's deletion
// together with its server and sockets.
TestHttpServer::~TestHttpServer()
{
    m_thread.quit();
    m_thread.wait();
}

QString TestHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void TestHttpServer::enqueue(const Answer &answer)
{
    QMutexLocker lock(&m_mutex);
    m_queue.append(answer);
}

void TestHttpServer::answerFor(const QString &name, const Answer &answer)
{
    QMutexLocker lock(&m_mutex);
    m_fixed.insert(name, answer);
}

void TestHttpServer::setDefaultAnswer(const Answer &answer)
{
    QMutexLocker lock(&m_mutex);
    m_default = answer;
}

QList<TestHttpServer::Request> TestHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int TestHttpServer::requestCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.size();
}

// Works on the copy returned by requests(), so the lock is not held while each body is decoded.
QStringList TestHttpServer::requestNames() const
{
    QStringList names;
    for (const Request &r : requests())
        names.append(r.p());
    return names;
}

// The default answer goes back to a 200 JSON reply. The listening port stays the same.
void TestHttpServer::clear()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
    m_queue.clear();
    m_fixed.clear();
    m_default = Answer();
}

// The probe listens on a system-chosen port and closes at once, so the number is free but nothing
// answers there.
quint16 TestHttpServer::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// A fixed answer for the request's "p" wins and stays in place for later requests. Otherwise the
// oldest queued answer is used up. With neither, the default answer is returned.
TestHttpServer::Answer TestHttpServer::takeAnswer(const Request &request)
{
    QMutexLocker lock(&m_mutex);
    const auto fixed = m_fixed.constFind(request.p());
    if (fixed != m_fixed.constEnd())
        return *fixed;
    if (!m_queue.isEmpty())
        return m_queue.takeFirst();
    return m_default;
}

void TestHttpServer::record(const Request &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
}

#include "testhttpserver.moc"
