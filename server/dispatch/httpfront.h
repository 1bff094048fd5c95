#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_set>

class DispatchServer;
struct MHD_Daemon;

// The HTTP side, event-driven (libmicrohttpd on epoll): a connection that
// sends slowly or not at all costs a socket, not a thread, so the others
// are answered meanwhile. A request is handed to the server only once its
// headers and its whole body have arrived; a watchdog closes connections
// whose headers or body do not arrive whole in time, and one address holds
// a bounded number of connections.
class HttpFront
{
public:
    struct Limits
    {
        int headerTimeoutMs = 10000;
        int bodyTimeoutMs = 30000;
        int connectionsPerAddress = 64;
        int threads = 4;
        size_t maxBodyBytes = 8 * 1024 * 1024;
    };

    HttpFront(const DispatchServer &server, Limits limits);
    ~HttpFront();

    int bind(const QString &host, int port); // the port, or -1
    void run();                              // until stop()
    void stop();                             // async-signal-safe

    // One TCP connection under watch (libmicrohttpd's socket context).
    struct Watched
    {
        int fd = -1; // our own duplicate, so that a shutdown never hits a reused number
        std::chrono::steady_clock::time_point start;
        std::chrono::steady_clock::time_point bodyStart;
        std::atomic<int> phase{0}; // 0 headers, 1 body, 2 answered
    };

    const DispatchServer &server;
    const Limits limits;
    std::mutex watchLock;
    std::unordered_set<Watched *> watched;

private:
    void watchdog();

    int m_listenSocket = -1;
    int m_stopPipe[2] = {-1, -1};
    MHD_Daemon *m_daemon = nullptr;
    std::thread m_watchdog;
    std::mutex m_runLock;
    std::condition_variable m_runCondition;
    bool m_running = false;
};
