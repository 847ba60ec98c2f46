/*
 * Drives the client links in this process while a child process echoes, and the two talk over the
 * child's standard input and output. runLoad starts the child, reads its port, opens the links,
 * samples the silent floor, then starts the traffic and takes differences of CPU time and echo
 * counts around a window. Each link counts its own echoes from Qt signals, so the event loop must
 * run for traffic to move. serveEcho is the child's half: it names its port first, then answers
 * CPU queries until its input ends.
 */
#include "LoadRun.h"

#include "RawFrames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace rawws;

namespace {

qint64 ownCpuUs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The cast comes before the product, so the sum is done in 64 bits: 1 s and 250000 µs give
    // 1250000.
    const auto us = [](const timeval& t) { return qint64(t.tv_sec) * 1000000 + t.tv_usec; };
    return us(usage.ru_utime) + us(usage.ru_stime);
}

// One client link: the upgrade, then its messages, counting the echoes.
class LoadLink : public QObject {
public:
    LoadLink(quint16 port, const QByteArray& frame, bool busy, QObject* parent)
        : QObject(parent), frame_(frame), busy_(busy)
    {
        // The option is set once the socket is connected, so that small frames go out at once
        // instead of being held back to be merged.
        connect(&socket_, &QTcpSocket::connected, this, [this] {
            socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
            socket_.write(kUpgrade);
        });
        connect(&socket_, &QTcpSocket::readyRead, this, [this] { read(); });
        socket_.connectToHost(QHostAddress::LocalHost, port);
    }
    bool open() const { return stream_.answered() && stream_.statusLine().startsWith("HTTP/1.1 101"); }
    bool lost() const { return socket_.state() == QAbstractSocket::UnconnectedState; }
    void send() { socket_.write(frame_); }
    void start() { if (busy_) send(); }
    qint64 echoes = 0;

private:
    void read()
    {
        stream_.append(socket_.readAll());
        const int count = stream_.takeTextFrameCount();
        echoes += count;
        // A busy link keeps one message in flight: start() sends the first, and each echo read
        // here triggers the next.
        if (busy_ && count > 0) send();
    }

    QTcpSocket socket_;
    ServerStream stream_;
    QByteArray frame_;
    bool busy_;
};

// Runs the event loop while it waits, since the links only open through their signals. The
// condition is tested before the clock, so one that already holds succeeds at once.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

LoadResult runLoad(Transport transport, const LoadPlan& plan)
{
    LoadResult result;
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve"), nameOf(transport)});
    if (!server.waitForStarted(5000)) return {false, QStringLiteral("the echo server did not start")};
    // Returns what follows the prefix, "PORT 40123" giving "40123", or nothing on a timeout or
    // another line. The wait blocks without running the event loop, so the links read and send
    // nothing meanwhile.
    auto askLine = [&server](const QByteArray& prefix) -> QByteArray {
        QElapsedTimer clock;
        clock.start();
        while (!server.canReadLine() && clock.elapsed() < 10000) server.waitForReadyRead(100);
        const QByteArray line = server.readLine().trimmed();
        return line.startsWith(prefix) ? line.mid(prefix.size()) : QByteArray();
    };
    const quint16 port = quint16(askLine("PORT ").toUInt());
    // Closing the child's input is its signal to quit; it is killed only if it has not ended after
    // five seconds.
    auto stop = [&server] {
        server.closeWriteChannel();
        if (!server.waitForFinished(5000)) server.kill();
        server.waitForFinished(2000);
    };
    // An empty or unreadable answer converts to 0, so this one test covers every way of getting no
    // port.
    if (port == 0) {
        stop();
        return {false, QStringLiteral("the echo server named no port")};
    }

    // Owns the links, which the vector only points to. Declared after the process, it is destroyed
    // before it.
    QObject owner;
    std::vector<LoadLink*> links;
    const QByteArray frame = text(plan.message);
    for (int i = 0; i < plan.links; ++i) links.push_back(new LoadLink(port, frame, !plan.paced, &owner));
    const bool allOpen = waitUntil(
        [&] {
            for (LoadLink* link : links)
                if (!link->open()) return false;
            return true;
        },
        30000);
    if (!allOpen) {
        stop();
        return {false, QStringLiteral("not every link opened")};
    }

    auto serverCpuUs = [&] {
        server.write("cpu\n");
        return askLine("CPU ").toDouble();
    };
    runFor(500);  // the last upgrades settle
    const double floorStart = serverCpuUs();
    QElapsedTimer floorClock;
    floorClock.start();
    runFor(3000);
    // CPU time over elapsed seconds: 30000 µs in 3000 ms is a floor of 10000 µs per second.
    result.floorUsPerSecond = (serverCpuUs() - floorStart) / (double(floorClock.elapsed()) / 1000.0);

    std::vector<std::unique_ptr<QTimer>> pacers;
    if (plan.paced) {
        // Spread evenly over the interval: the server sees a steady trickle.
        for (int i = 0; i < plan.links; ++i) {
            LoadLink* link = links[size_t(i)];
            auto timer = std::make_unique<QTimer>();
            timer->setTimerType(Qt::PreciseTimer);
            timer->setInterval(plan.intervalMs);
            QObject::connect(timer.get(), &QTimer::timeout, link, [link] { link->send(); });
            QTimer* raw = timer.get();
            // Link i starts at i * interval / links: with 4 links and 1000 ms, at 0, 250, 500 and
            // 750 ms. The timer is the context object, so destroying it also cancels a first send
            // still pending.
            QTimer::singleShot(qint64(i) * plan.intervalMs / plan.links, raw, [raw, link] {
                link->send();
                raw->start();
            });
            pacers.push_back(std::move(timer));
        }
    } else {
        for (LoadLink* link : links) link->start();
    }

    runFor(1000);  // warm-up
    auto echoes = [&links] {
        qint64 sum = 0;
        for (LoadLink* link : links) sum += link->echoes;
        return sum;
    };
    const double cpuBefore = serverCpuUs();
    const qint64 echoesBefore = echoes();
    QElapsedTimer window;
    window.start();
    runFor(plan.seconds * 1000);
    const double cpuAfter = serverCpuUs();
    result.messages = echoes() - echoesBefore;
    result.seconds = double(window.elapsed()) / 1000.0;
    result.serverCpuUs = cpuAfter - cpuBefore;
    // Checked before the server is stopped, because its end closes the links too.
    bool lost = false;
    for (LoadLink* link : links) lost = lost || link->lost();
    pacers.clear();
    stop();
    result.ok = !lost && result.messages > 0 && cpuAfter > 0;
    if (lost) result.error = QStringLiteral("a link was lost");
    return result;
}

int serveEcho(Transport transport)
{
    EchoServer server(transport, EchoServer::Limits{});
    if (!server.listen()) return 1;
    std::printf("PORT %u\n", unsigned(server.port()));
    // Output to a pipe is buffered, so without the flush the parent would wait for a line already
    // printed.
    std::fflush(stdout);
    // Commands come on standard input; its end is the end of the run.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    // Keeps an unfinished line between reads: "cp" followed by "u\n" is still one command.
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &input, [&] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            // At end of input the descriptor stays readable, so the notifier is switched off to
            // keep it from firing again.
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, got);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            if (pending.left(end).trimmed() == "cpu") {
                std::printf("CPU %lld\n", static_cast<long long>(ownCpuUs()));
                std::fflush(stdout);
            }
            pending.remove(0, end + 1);
        }
    });
    return QCoreApplication::exec();
}
