// The client's receive path: each line of the input is one text frame from
// the server, handed to NetworkManager's receive slot exactly as the socket
// would hand it (the slot is reached through the meta-object, so no socket
// is opened), and on through the dispatch to the game model. After every
// frame the properties the views bind to are read, as the views would.
// Timers run on a virtual clock: a line "~N" lets N milliseconds pass, and
// after the last frame the deferred steps are run out, so that the model's
// animations and countdowns are reached too. A "gameFound" frame gets its
// game model as the window asks for it, so that every in-game frame after it
// reaches the model's handlers.
#include "GameModel.h"
#include "NetworkManager.h"
#include "VirtualClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QMetaProperty>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QCoreApplication* application = nullptr;
VirtualClockDispatcher* virtualClock = nullptr;
// Bounds of one input's virtual time, so that repeating timers end.
constexpr qint64 kMaxPauseMs = 60 * 1000;
constexpr qint64 kDrainMs = 2 * 60 * 1000;
constexpr int kMaxFirings = 400;

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Warnings about odd frames are expected by the thousand; fatal ones
    // still end the run, as libFuzzer must see them.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "fatal: %s\n", qPrintable(text));
        std::abort();
    }
}

// Reads every readable property, the way bindings would after a change.
// The credential store's properties are left out: they may wait on the
// platform store, which is not what is tested here.
void readProperties(const QObject* object)
{
    const QMetaObject* meta = object->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QByteArray name = property.name();
        if (name == "hasStoredCredentials" || name == "storedEmail") continue;
        const QVariant value = property.read(object);
        if (value.canConvert<QObject*>()) {
            if (const QObject* child = value.value<QObject*>(); child && child != object) {
                const QMetaObject* childMeta = child->metaObject();
                for (int j = QObject::staticMetaObject.propertyCount(); j < childMeta->propertyCount(); ++j)
                    childMeta->property(j).read(child);
            }
        }
    }
}

void deliver(NetworkManager& manager, const QByteArray& frame)
{
    const bool invoked = QMetaObject::invokeMethod(&manager, "onMessageReceived", Qt::DirectConnection,
                                                   Q_ARG(QString, QString::fromUtf8(frame)));
    if (!invoked) {
        std::fprintf(stderr, "NetworkManager has no receive slot onMessageReceived(QString) any more\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The credential store must never reach a real session's keyring, and
    // the settings file goes to a home of the run's own.
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/coinche-fuzz-bus");
    qInstallMessageHandler(quietMessages);
    virtualClock = new VirtualClockDispatcher;
    QCoreApplication::setEventDispatcher(virtualClock);
    application = new QCoreApplication(*argc, *argv);
    QCoreApplication::setOrganizationName(QStringLiteral("CoincheFuzz"));
    QCoreApplication::setApplicationName(QStringLiteral("client_receive"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    auto manager = std::make_unique<NetworkManager>();
    // What the window does on "gameFound": the table's model, from the
    // position, hand and seats the frame left on the manager.
    NetworkManager* found = manager.get();
    QObject::connect(found, &NetworkManager::gameFound, found, [found](int, const QJsonArray&, bool reconnection) {
        found->createGameModel(found->myPosition(), found->myCards(), found->opponents(), reconnection);
    });
    int firings = 0;
    for (const QByteArray& frame : input.split('\n')) {
        if (frame.isEmpty()) continue;
        if (frame.startsWith('~')) {
            bool ok = false;
            const qint64 pause = frame.mid(1).toLongLong(&ok);
            if (ok && pause >= 0) firings += virtualClock->advance(std::min(pause, kMaxPauseMs), kMaxFirings);
            if (firings >= kMaxFirings) break;
            continue;
        }
        deliver(*manager, frame);
        QCoreApplication::sendPostedEvents();
        readProperties(manager.get());
    }
    virtualClock->drain(kDrainMs, kMaxFirings);
    readProperties(manager.get());
    manager.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    virtualClock->reset();
    return 0;
}
