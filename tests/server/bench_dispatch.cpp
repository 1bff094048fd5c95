// Load benchmark of the dispatch server: 50 concurrent clients on loopback,
// each signing in and then looping over the dashboard, the order lists and a
// position report. Prints throughput and latency percentiles; fails when any
// answer is not a success (a "database is locked" among them).
//
//   bench_dispatch [clients] [rounds] [interval-ms] [slow] [seconds]
//
// With `seconds`, each client keeps going for that long instead of a number
// of rounds. With `slow`, the run is made twice: alone, then beside `slow`
// idle connections and `slow` connections that send one header byte a
// second (each reconnects when the server closes it); the good clients' p99
// of both runs is compared.
//
// With an interval of 0 every client sends its next request as soon as the
// last is answered (saturation: the figure is the throughput, and latency is
// queueing). With an interval, each client sends one request per interval,
// like drivers' programs refreshing their pages, and the latency is service.
#include "dispatchfixture.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

// One timed request. `request` points at the string literal passed to call(), so it stays valid
// after the worker thread ends.
struct Sample
{
    const char *request;
    double ms;
};

// Encodes the given fields and then appends "source" and "secret" last, in the same order as
// DispatchServerProcess::post, so the server receives bodies shaped like the fixture's.
std::string form(std::initializer_list<std::pair<const char *, QString>> fields)
{
    QList<QPair<QString, QString>> list;
    for (const auto &f : fields)
        list.append({QString::fromLatin1(f.first), f.second});
    list.append({QStringLiteral("source"), QStringLiteral("app")});
    list.append({QStringLiteral("secret"), QString::fromLatin1(DispatchServerProcess::Secret)});
    return DispatchServerProcess::encode(list).toStdString();
}

// Takes the vector by value so sorting leaves the caller's data untouched. An empty vector gives
// 0.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // The index is p% of the size, rounded down and clamped to the last element. With 200 values,
    // p 50 gives index 100, p 99 gives index 198, and p 100 gives 200, which is clamped to 199,
    // the maximum.
    const size_t index = std::min(values.size() - 1, size_t(p / 100.0 * double(values.size())));
    return values[index];
}

// Idle and trickling connections on loopback, until stopped. Counts the
// connections the server closed (at its header time limit).
class SlowClients
{
public:
    // Opens no sockets until start(). `count` is used for both the idle and the trickling group,
    // so start() maintains up to 2*count connections.
    SlowClients(int port, int count) : m_port(port), m_count(count) {}
    ~SlowClients() { stop(); }

    // Runs loop() on a thread of its own. stop() must join it before start() can be called again,
    // since assigning to a joinable std::thread terminates the program.
    void start()
    {
        m_thread = std::thread([this] { loop(); });
    }
    // loop() checks the flag between its 100 ms sleeps, so stop returns within about a tenth of a
    // second plus one pass. The destructor also calls stop, so the thread is always joined.
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int closedByServer() const { return m_closed; }

private:
    int connectOne() const
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(quint16(m_port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    // A non-blocking one-byte read. 0 means the server closed the connection in an orderly way,
    // and an error other than "would block" means it was reset. "Would block" means the connection
    // is open with nothing to read.
    static bool closed(int fd)
    {
        char byte;
        const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
    // About once a second it checks every socket, counts those the server closed, and reopens
    // them, so the server keeps facing `count` idle and `count` trickling connections for the
    // whole run.
    void loop()
    {
        // -1 marks a slot with no open socket. Every slot starts that way, so the first pass opens
        // them all.
        std::vector<int> idle(size_t(m_count), -1), trickling(size_t(m_count), -1);
        while (!m_stop) {
            for (int &fd : idle) {
                if (fd >= 0 && closed(fd)) {
                    ::close(fd);
                    fd = -1;
                    ++m_closed;
                }
                if (fd < 0)
                    fd = connectOne();
            }
            for (int &fd : trickling) {
                // A failed send counts as a closure just like a detected close. Each pass adds one
                // byte to the open header value, so a trickling connection never finishes its
                // request headers.
                if (fd >= 0 && (closed(fd) || ::send(fd, "a", 1, MSG_NOSIGNAL) != 1)) {
                    ::close(fd);
                    fd = -1;
                    ++m_closed;
                }
                if (fd < 0) {
                    // A new trickling connection starts with a request line and an unfinished
                    // header, so the server is left waiting for the rest of the headers.
                    fd = connectOne();
                    if (fd >= 0)
                        ::send(fd, "POST / HTTP/1.1\r\nX-Slow: ", 26, MSG_NOSIGNAL);
                }
            }
            // The one-second pause is split into ten sleeps so that stop() is noticed quickly.
            for (int i = 0; i < 10 && !m_stop; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // Every socket still open is closed when the loop ends, so no slow connection outlives
        // measure().
        for (int fd : idle)
            if (fd >= 0)
                ::close(fd);
        for (int fd : trickling)
            if (fd >= 0)
                ::close(fd);
    }

    const int m_port;
    const int m_count;
    // Atomic because stop() writes it from the measuring thread while loop() reads it on its own
    // thread.
    std::atomic<bool> m_stop{false};
    // Written by loop() and read by closedByServer() from the other thread.
    std::atomic<int> m_closed{0};
    std::thread m_thread;
};

} // namespace

// Each argument is clamped. A non-numeric text makes atoi return 0, which becomes 1 client or 1
// round, or 0 for the interval, the slow count and the duration.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int clients = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    const int intervalMs = argc > 3 ? std::max(0, atoi(argv[3])) : 0;
    const int slow = argc > 4 ? std::max(0, atoi(argv[4])) : 0;
    const double duration = argc > 5 ? std::max(0.0, atof(argv[5])) : 0;

    // The fixture starts the server on a free loopback port with a fresh database in a temporary
    // directory.
    DispatchServerProcess server;
    // Every client here shares one address and opens a connection per
    // request; none must be cut off by the per-address cap (closed
    // connections count until the server has cleaned them up), only the
    // slow ones by the time limits.
    if (!server.start({QStringLiteral("--connections-per-address"),
                       QString::number(4 * (clients + 2 * slow) + 64)})) {
        // The server's log so far is printed to show why it did not start.
        std::fprintf(stderr, "server did not start:\n%s\n", qPrintable(server.output()));
        return 1;
    }
    // The host and port are parsed from the "listening on" URL the fixture captured.
    const QUrl base(server.baseUrl());
    const std::string host = base.host().toStdString();
    const int port = base.port();

    struct Outcome
    {
        double p99 = 0;
        int failures = 0;
    };
    // Runs one full load pass, optionally beside `slowCount` idle and `slowCount` trickling
    // connections, prints its tables, and returns the overall p99 and the number of failed
    // answers.
    const auto measure = [&](int slowCount) -> Outcome {
        std::mutex lock;
        std::vector<Sample> samples;
        std::atomic<int> failures{0};
        QStringList failureTexts;
        SlowClients slowClients(port, slowCount);
        // The slow connections get a second to open before the clock starts, so the good clients
        // are timed while those connections are already in place.
        if (slowCount > 0) {
            slowClients.start();
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        const auto begin = std::chrono::steady_clock::now();
        // In duration mode, rounds continue until the elapsed time reaches `duration`. Otherwise a
        // client stops after `rounds` rounds.
        const auto finished = [&](int round) {
            if (duration > 0)
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin)
                           .count() >= duration;
            return round >= rounds;
        };

        // Each thread has its own httplib client, token and sample vector. Only the final merge
        // and the failure texts take the shared lock.
        const auto worker = [&](int index) {
            httplib::Client http(host, port);
            http.set_tcp_nodelay(true);
            // A read timeout of 30 s makes a stalled answer end as "no answer" and count as a
            // failure instead of blocking the thread indefinitely.
            http.set_read_timeout(30, 0);
            std::vector<Sample> mine;
            std::string token;
            // Paced clients sign in one after the other, 20 ms apart, as
            // drivers starting their day would; then each keeps its rhythm.
            auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(20 * index);
            // Sends one form, records its latency under `name`, and counts any answer whose
            // "status" is not "200" as a failure. That includes a missing answer or a non-JSON
            // body, both of which give an empty object.
            const auto call = [&](const char *name, const std::string &body) -> QJsonObject {
                // `next` advances by the interval from its previous value, not from the current
                // time. After a slow answer the following sleep is shorter or skipped, so each
                // client keeps a fixed rhythm.
                if (intervalMs > 0) {
                    std::this_thread::sleep_until(next);
                    next += std::chrono::milliseconds(intervalMs);
                }
                // The clock starts after the pacing sleep, so a sample covers only the request and
                // its answer.
                const auto start = std::chrono::steady_clock::now();
                httplib::Headers headers{{"Authorization", token}};
                auto res = http.Post("/", headers, body, "application/x-www-form-urlencoded");
                const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count();
                mine.push_back({name, ms});
                const QJsonObject answer =
                    res ? QJsonDocument::fromJson(QByteArray::fromStdString(res->body)).object()
                        : QJsonObject();
                if (answer.value(QLatin1String("status")).toString() != QLatin1String("200")) {
                    ++failures;
                    std::lock_guard<std::mutex> guard(lock);
                    // Only the first 10 failure texts are kept, while `failures` counts all of
                    // them.
                    if (failureTexts.size() < 10)
                        failureTexts << QStringLiteral("%1: %2").arg(
                            QLatin1String(name),
                            res ? QString::fromStdString(res->body) : QStringLiteral("no answer"));
                }
                return answer;
            };
            const auto login = [&] {
                // The token is cleared first, so the login request goes out with an empty
                // Authorization header rather than the previous session's token.
                token.clear();
                token = call("login_driver", form({{"p", QStringLiteral("login_driver")},
                                                   {"phone", DemoAccount::DriverPhone},
                                                   {"password", DemoAccount::DriverPassword}}))
                            .value(QLatin1String("token"))
                            .toString()
                            .toStdString();
            };
            login();
            for (int round = 0; !finished(round); ++round) {
                // A client signs in again at rounds 10, 20, and so on. With 50 clients and 20
                // rounds this gives 50 * (20*5 + 2) = 5100 samples.
                if (round > 0 && round % 10 == 0)
                    login();
                call("get_dashboard", form({{"p", QStringLiteral("get_dashboard")},
                                            {"driver_id", QStringLiteral("1")},
                                            {"no_verif", QStringLiteral("true")}}));
                call("commandes_prevu", form({{"p", QStringLiteral("commandes_prevu")},
                                              {"driver_id", QStringLiteral("1")}}));
                call("commandes_a_venir_all", form({{"p", QStringLiteral("commandes_a_venir_all")},
                                                    {"driver_id", QStringLiteral("1")},
                                                    {"rows", QStringLiteral("20")},
                                                    {"page", QStringLiteral("1")}}));
                call("commandes_globales", form({{"p", QStringLiteral("commandes_globales")},
                                                 {"rows", QStringLiteral("20")},
                                                 {"page", QStringLiteral("1")}}));
                // Each client reports a slightly different position that drifts with the round.
                // For example, client 3 in round 12 reports lat 45.75 + 0.003 + 0.0012 =
                // 45.754200.
                call("set_position",
                     form({{"p", QStringLiteral("set_position")},
                           {"lat",
                            QString::number(45.75 + index * 0.001 + (round % 50) * 0.0001, 'f', 6)},
                           {"long", QString::number(4.85, 'f', 6)}}));
            }
            // Each worker merges its samples once, at the end, so the lock is not taken on every
            // request.
            std::lock_guard<std::mutex> guard(lock);
            samples.insert(samples.end(), mine.begin(), mine.end());
        };

        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i)
            threads.emplace_back(worker, i);
        for (auto &t : threads)
            t.join();
        // Measured from before the threads started, so in paced mode it includes the 20
        // ms-per-client staggered start.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        // The slow connections are stopped before the tables are printed, and closedByServer then
        // reports the final count.
        slowClients.stop();

        std::vector<double> all;
        QMap<QString, std::vector<double>> byRequest;
        for (const Sample &s : samples) {
            all.push_back(s.ms);
            // QMap keeps the request names sorted, so the table rows come out in alphabetical
            // order.
            byRequest[QString::fromLatin1(s.request)].push_back(s.ms);
        }
        std::printf("%d clients, %s, %s: %zu requests in %.2f s = %.0f requests/s\n", clients,
                    intervalMs
                        ? qPrintable(QStringLiteral("one request per %1 ms each").arg(intervalMs))
                        : "back to back",
                    slowCount ? qPrintable(QStringLiteral("beside %1 idle and %1 trickling "
                                                          "connections")
                                               .arg(slowCount))
                              : "alone",
                    all.size(), seconds, double(all.size()) / seconds);
        std::printf("%-24s %8s %8s %8s %8s\n", "request", "count", "p50 ms", "p99 ms", "max ms");
        for (auto it = byRequest.begin(); it != byRequest.end(); ++it)
            std::printf("%-24s %8zu %8.2f %8.2f %8.2f\n", qPrintable(it.key()), it.value().size(),
                        percentile(it.value(), 50), percentile(it.value(), 99),
                        percentile(it.value(), 100));
        // The "all" row pools every request type, and its p99 is what the comparison uses.
        std::printf("%-24s %8zu %8.2f %8.2f %8.2f\n", "all", all.size(), percentile(all, 50),
                    percentile(all, 99), percentile(all, 100));
        if (slowCount)
            std::printf("slow connections closed by the server (and reopened): %d\n",
                        slowClients.closedByServer());
        std::printf("failed answers: %d\n", failures.load());
        for (const QString &f : failureTexts)
            std::printf("  %s\n", qPrintable(f.left(300)));
        // The p99 is taken over all samples of this pass, logins included.
        return {percentile(all, 99), failures.load()};
    };

    // The baseline pass always runs first. The pass beside slow connections runs only when a slow
    // count was given.
    const Outcome alone = measure(0);
    int failures = alone.failures;
    if (slow > 0) {
        const Outcome beside = measure(slow);
        failures += beside.failures;
        // The ratio is printed as 0 when the baseline p99 is 0, which avoids dividing by zero. The
        // goal is only printed and does not affect the exit code.
        std::printf("p99 alone %.2f ms, beside slow connections %.2f ms: ratio %.2f "
                    "(goal: under 50 ms and within a factor of 2)\n",
                    alone.p99, beside.p99, alone.p99 > 0 ? beside.p99 / alone.p99 : 0);
    }
    // The whole server log for this run is searched, across both passes.
    const bool locked = server.log().contains(QStringLiteral("locked"));
    std::printf("\"database is locked\" in the server log: %s\n", locked ? "yes" : "no");
    // The exit code is 0 only when neither pass had a failed answer and "locked" never appears in
    // the log.
    return failures == 0 && !locked ? 0 : 1;
}
