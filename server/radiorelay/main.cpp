/*
 * Starts the radio relay from the command line: it parses --listen and --port, binds the relay's
 * UDP socket, prints where it listens, then runs the Qt event loop, which drives the relay's
 * datagram handling and its sweep timer. Bad arguments exit with 2 and a failed bind with 1.
 */
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include "radiorelay.h"
#include <csignal>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
#ifdef __linux__
    // A stand-in service never outlives whoever started it (./run, a test):
    // a test that crashes leaves no server behind to hold its output open.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korrivanto-radio-relay"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in radio server: groups devices by their ticks and relays their "
                       "voice to the other members of the group."));
    parser.addHelpOption();
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                    QStringLiteral("ADDR"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("UDP port (default 5240; 0 picks a free one)."),
                                  QStringLiteral("N"), QStringLiteral("5240"));
    parser.addOption(listen);
    parser.addOption(port);
    parser.process(app);

    const QString listenText = parser.value(listen);
    // QHostAddress parses only numeric addresses, so "localhost" is mapped to loopback by hand;
    // any other name leaves the address null and is refused below.
    const QHostAddress address = listenText == QLatin1String("localhost")
                                     ? QHostAddress(QHostAddress::LocalHost)
                                     : QHostAddress(listenText);
    bool ok = false;
    // toUInt fails on text and on negative numbers, and the upper bound keeps the quint16 cast
    // from wrapping: 70000 would otherwise bind port 4464.
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (address.isNull() || !ok || portNumber > 65535) {
        std::fprintf(stderr,
                     "korrivanto-radio-relay: --listen takes a numeric address (or localhost) "
                     "and --port a number from 0 to 65535\n");
        return 2;
    }

    RadioRelay relay;
    if (!relay.listen(address, quint16(portNumber))) {
        std::fprintf(stderr, "korrivanto-radio-relay: cannot listen on %s port %u: %s\n",
                     qPrintable(address.toString()), portNumber, qPrintable(relay.errorString()));
        return 1;
    }
    // The relay's own port is printed rather than portNumber, so with --port 0 the line shows the
    // port the system chose; the flush sends the line out at once even when stdout is a pipe and
    // would otherwise be buffered.
    std::printf("korrivanto-radio-relay listening on %s port %u\n",
                qPrintable(relay.address().toString()), unsigned(relay.port()));
    std::fflush(stdout);
    return app.exec();
}
