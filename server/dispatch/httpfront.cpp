/*
 * Serves HTTP with libmicrohttpd on epoll from an internal thread pool, hands each complete
 * request to the DispatchServer's get or post, and sends back its HttpAnswer with the connection
 * closed after it. The connection notification creates one Watched record per TCP connection,
 * holding a duplicated descriptor and timestamps, and adds it to the shared watched set under
 * watchLock. The request callback moves its phase from headers (0) to body (1) to answered (2). A
 * watchdog thread, started by run once the daemon is up, scans that set each tick and shuts down
 * sockets that stay in a phase past its timeout. bind must succeed before run; run blocks until
 * stop writes a byte to the pipe, then joins the watchdog and stops the daemon.
 */
#include "httpfront.h"

#include "dispatchserver.h"

#include <microhttpd.h>

#include <QByteArray>

#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// One HTTP request's body as it arrives.
struct Upload
{
    // Holds the bytes gathered so far; it is emptied for good once the running total passes the
    // limit.
    QByteArray body;
    // Counts every byte seen, including those dropped, so the drain bound in onRequest is measured
    // against the whole upload.
    size_t received = 0;
    // Passed to the server's post so it can give its size answer instead of handling a partial
    // body.
    bool tooLarge = false;
};

// MHD_RESPMEM_MUST_COPY makes the library copy the body, so answer may go away after return. The
// response is destroyed right after queueing because the queued connection holds its own
// reference. A failed allocation returns MHD_NO, which makes the library drop the connection.
MHD_Result send(MHD_Connection *connection, const HttpAnswer &answer)
{
    MHD_Response *response = MHD_create_response_from_buffer(
        size_t(answer.body.size()), const_cast<char *>(answer.body.constData()),
        MHD_RESPMEM_MUST_COPY);
    if (!response)
        return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.type.constData());
    // One exchange per connection, as the client makes.
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued = MHD_queue_response(connection, unsigned(answer.status), response);
    MHD_destroy_response(response);
    return queued;
}

// Reads back the Watched record that onConnection stored as the socket context; callers must
// handle a null result.
HttpFront::Watched *watchedOf(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<HttpFront::Watched *>(info->socket_context) : nullptr;
}

// Gives the client's IPv4 or IPv6 address as text; missing info gives a null string, and any other
// family leaves the zeroed buffer, so the result is empty.
QString peerAddress(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return QString();
    char text[INET6_ADDRSTRLEN] = {};
    const sockaddr *addr = info->client_addr;
    if (addr->sa_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(addr)->sin_addr, text,
                    sizeof text);
    else if (addr->sa_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 *>(addr)->sin6_addr, text,
                    sizeof text);
    return QString::fromLatin1(text);
}

// Runs on the library's threads at connection start and end. The start record is added under
// watchLock, and the end record is removed under watchLock before its descriptor is closed and it
// is freed, so the watchdog never reads a freed record.
void onConnection(void *cls, MHD_Connection *connection, void **socketContext,
                  MHD_ConnectionNotificationCode code)
{
    auto *front = static_cast<HttpFront *>(cls);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        const MHD_ConnectionInfo *info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        auto *w = new HttpFront::Watched;
        // The duplicate keeps this descriptor number owned here even after the library closes its
        // own. If the info or the dup fails, fd is -1 and the watchdog skips the connection.
        w->fd = info ? ::fcntl(info->connect_fd, F_DUPFD_CLOEXEC, 0) : -1;
        w->start = Clock::now();
        *socketContext = w;
        std::lock_guard<std::mutex> guard(front->watchLock);
        front->watched.insert(w);
        return;
    }
    auto *w = static_cast<HttpFront::Watched *>(*socketContext);
    if (!w)
        return;
    {
        std::lock_guard<std::mutex> guard(front->watchLock);
        front->watched.erase(w);
    }
    if (w->fd >= 0)
        ::close(w->fd);
    delete w;
    *socketContext = nullptr;
}

// Called for every termination code, including errors and timeouts, so each Upload allocated in
// onRequest is freed exactly here.
void onCompleted(void *, MHD_Connection *, void **requestContext, MHD_RequestTerminationCode)
{
    // A body cut short ends here too: it was never handed to the server.
    delete static_cast<Upload *>(*requestContext);
    *requestContext = nullptr;
}

// The library calls this first with only the headers (no request context yet), then once per body
// chunk with a non-zero *size, and finally with *size 0 once the body is complete.
MHD_Result onRequest(void *cls, MHD_Connection *connection, const char *url, const char *method,
                     const char *, const char *data, size_t *size, void **requestContext)
{
    auto *front = static_cast<HttpFront *>(cls);
    HttpFront::Watched *w = watchedOf(connection);
    const bool isPost = std::strcmp(method, MHD_HTTP_METHOD_POST) == 0;
    if (!*requestContext) {
        // The headers are in; the body has its own time.
        if (w) {
            // bodyStart is written before phase becomes 1. The watchdog reads phase (an atomic)
            // first, so when it sees 1 it also sees this time.
            w->bodyStart = Clock::now();
            w->phase = 1;
        }
        auto *upload = new Upload;
        *requestContext = upload;
        if (isPost) {
            const char *length =
                MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Length");
            // A declared length over eight times the limit is refused without reading the body.
            // With the default 8 MiB limit, a declared 64 MiB + 1 byte is refused here, while a
            // declared 9 MiB is read and drained. A non-numeric value parses as 0 and passes.
            if (length && std::strtoull(length, nullptr, 10) > front->limits.maxBodyBytes * 8) {
                if (w)
                    w->phase = 2;
                // Phase 2 is set before answering so the watchdog does not cut the reply.
                return send(connection, front->server.post({}, true, {}, {}, false));
            }
            // Returning MHD_YES without queueing a response asks the library for the body.
            return MHD_YES;
        }
        if (w)
            w->phase = 2;
        // Only GET and HEAD reach the server's get; any other non-POST method gets 405 with an
        // empty body.
        if (std::strcmp(method, MHD_HTTP_METHOD_GET) != 0 &&
            std::strcmp(method, MHD_HTTP_METHOD_HEAD) != 0)
            return send(connection, {405, QByteArray(), "text/plain"});
        // Looks up a query argument; a missing one gives a null QString. It is only called during
        // the synchronous get call below.
        const auto param = [connection](const char *name) {
            const char *value =
                MHD_lookup_connection_value(connection, MHD_GET_ARGUMENT_KIND, name);
            return value ? QString::fromUtf8(value) : QString();
        };
        return send(connection, front->server.get(QString::fromUtf8(url), param));
    }
    auto *upload = static_cast<Upload *>(*requestContext);
    // Setting *size to 0 marks the chunk as consumed. Once the received total passes eight times
    // the limit, MHD_NO makes the library close the connection. With 8 MiB, the body is dropped
    // after 8 MiB + 1 byte and reading stops past 64 MiB.
    if (*size) {
        // An oversized body is read to its end (up to a bound) and dropped:
        // closing while the client still sends would lose the answer.
        upload->received += *size;
        if (upload->received > front->limits.maxBodyBytes) {
            upload->tooLarge = true;
            upload->body.clear();
        } else {
            upload->body.append(data, int(*size));
        }
        *size = 0;
        return upload->received <= front->limits.maxBodyBytes * 8 ? MHD_YES : MHD_NO;
    }
    // The whole body has arrived.
    if (w)
        w->phase = 2;
    // The path is checked only for POST, once the body is in; the second path sets post's last
    // argument to true.
    const std::string path(url);
    if (path != "/" && path != "/index_users.php")
        return send(connection, {404, QByteArray("Not found\n"), "text/plain; charset=utf-8"});
    // The Authorization header is passed as it came; a missing one gives a null QString.
    const char *auth = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Authorization");
    return send(connection,
                front->server.post(upload->body, upload->tooLarge,
                                   auth ? QString::fromUtf8(auth) : QString(),
                                   peerAddress(connection), path == "/index_users.php"));
}

} // namespace

// If the pipe cannot be made, both ends are -1, which the destructor skips.
HttpFront::HttpFront(const DispatchServer &s, Limits l) : server(s), limits(l)
{
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0)
        m_stopPipe[0] = m_stopPipe[1] = -1;
}

// The listen socket is closed here only while run has not handed it to the daemon; after run, it
// is -1.
HttpFront::~HttpFront()
{
    for (int fd : {m_listenSocket, m_stopPipe[0], m_stopPipe[1]})
        if (fd >= 0)
            ::close(fd);
}

// Tries each resolved address in turn until one binds and listens. The socket is non-blocking for
// the epoll daemon. The actual port is returned so that port 0 yields the one the kernel chose.
int HttpFront::bind(const QString &host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // AI_NUMERICSERV fits because the service string is always the port number, so no service
    // lookup is done.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo *found = nullptr;
    const QByteArray h = host.toUtf8(), p = QByteArray::number(port);
    if (::getaddrinfo(h.constData(), p.constData(), &hints, &found) != 0)
        return -1;
    for (addrinfo *a = found; a && m_listenSocket < 0; a = a->ai_next) {
        const int fd =
            ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0)
            continue;
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0)
            m_listenSocket = fd;
        else
            ::close(fd);
    }
    ::freeaddrinfo(found);
    if (m_listenSocket < 0)
        return -1;
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(m_listenSocket, reinterpret_cast<sockaddr *>(&bound), &length);
    // Reads the port from the family-specific address structure and converts it from network byte
    // order.
    return bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6 *>(&bound)->sin6_port)
                                       : ntohs(reinterpret_cast<sockaddr_in *>(&bound)->sin_port);
}

void HttpFront::run()
{
    if (m_listenSocket < 0)
        return;
    // libmicrohttpd's own idle limit backs the watchdog up (whole seconds).
    const unsigned idleSeconds =
        unsigned(qMax(1, (qMax(limits.headerTimeoutMs, limits.bodyTimeoutMs) + 999) / 1000));
    // Each pool thread runs its own epoll loop. The per-address and overall limits make the
    // library refuse extra connections before any callback runs.
    m_daemon = MHD_start_daemon(
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, 0, nullptr, nullptr, &onRequest, this,
        MHD_OPTION_LISTEN_SOCKET, m_listenSocket, MHD_OPTION_THREAD_POOL_SIZE,
        unsigned(qMax(1, limits.threads)), MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        unsigned(qMax(1, limits.connectionsPerAddress)), MHD_OPTION_CONNECTION_LIMIT, 4000u,
        MHD_OPTION_CONNECTION_TIMEOUT, idleSeconds, MHD_OPTION_NOTIFY_CONNECTION, &onConnection,
        this, MHD_OPTION_NOTIFY_COMPLETED, &onCompleted, this, MHD_OPTION_END);
    if (!m_daemon)
        return;
    {
        // m_running is set under the lock before the watchdog starts, so its loop is entered.
        std::lock_guard<std::mutex> guard(m_runLock);
        m_running = true;
    }
    m_watchdog = std::thread([this] { watchdog(); });
    char byte = 0;
    // Blocks until stop writes; it retries only when a signal interrupts the read, and any byte or
    // other error ends the wait.
    while (::read(m_stopPipe[0], &byte, 1) < 0 && errno == EINTR) {
    }
    {
        std::lock_guard<std::mutex> guard(m_runLock);
        m_running = false;
    }
    // Wakes the watchdog out of wait_for, so shutdown does not wait out a tick. The join comes
    // before stopping the daemon so no scan overlaps the teardown.
    m_runCondition.notify_all();
    m_watchdog.join();
    MHD_stop_daemon(m_daemon);
    m_daemon = nullptr;
    m_listenSocket = -1; // closed by the daemon
}

// Does nothing but write() to a pipe, so it can be called from a signal handler; the result is
// ignored.
void HttpFront::stop()
{
    const char byte = 1;
    const ssize_t written = ::write(m_stopPipe[1], &byte, 1);
    (void)written;
}

void HttpFront::watchdog()
{
    const auto header = std::chrono::milliseconds(limits.headerTimeoutMs);
    const auto body = std::chrono::milliseconds(limits.bodyTimeoutMs);
    // The tick is a fifth of the shorter timeout, clamped to 10–250 ms; the defaults give 10000 /
    // 5 = 2000, clamped to 250.
    const auto tick = std::chrono::milliseconds(
        qBound(10, qMin(limits.headerTimeoutMs, limits.bodyTimeoutMs) / 5, 250));
    // m_runLock is held while reading m_running and released only inside wait_for.
    std::unique_lock<std::mutex> run(m_runLock);
    while (m_running) {
        m_runCondition.wait_for(run, tick);
        const auto now = Clock::now();
        std::lock_guard<std::mutex> guard(watchLock);
        // Phase 2 is never cut. A late connection is shut down rather than closed so the
        // descriptor stays owned here; the shutdown may repeat on later ticks until the close
        // notification removes the record.
        for (Watched *w : watched) {
            const int phase = w->phase;
            const bool late = (phase == 0 && now - w->start > header) ||
                              (phase == 1 && now - w->bodyStart > body);
            // The library sees the connection end and drops it, unanswered.
            if (late && w->fd >= 0)
                ::shutdown(w->fd, SHUT_RDWR);
        }
    }
}
