#pragma once
// An AccountService on a fresh database of the chosen backend, with a clock
// the test moves, the outbox mailer and a fake game server for pushes; and
// the steps most tests start with (register through the mailed code, sign in).
#include "AccountService.h"
#include "FakePeers.h"
#include "TestBackend.h"

#include <QJsonObject>

#include <memory>

class ServiceHarness {
public:
    // False when the backend is unreachable (the reason is in *reason).
    bool start(QString* reason);
    // A new service on the same database, as after a server restart.
    bool restart(QString* reason);

    AccountReply send(const QJsonObject& request, const ConnectionIdentity& from = {});
    // The single reply of a request, or {} when there were none or several.
    QJsonObject ask(const QJsonObject& request, const ConnectionIdentity& from = {});

    // Registers through the code read from the outbox; a signed-in identity.
    ConnectionIdentity registerAccount(const QString& pseudo, const QString& email,
                                       const QString& password = QStringLiteral("motdepasse1"));
    ConnectionIdentity signIn(const QString& email, const QString& password);

    QString outbox() const { return backend.outboxPath(); }
    QString lastCode(const QString& email) const;

    TestBackend backend;
    AccountsConfig config;
    FakePeers peers;
    qint64 now = 1'750'000'000'000;
    std::unique_ptr<AccountService> service;
};

// {"type": type, key: value, ...} with the version field sign-in requests carry.
QJsonObject versioned(QJsonObject request);
