/*
 * Drives an AccountService the way a client would, on a database and clock the test controls.
 * start prepares the backend, takes an empty configuration and hands over to restart, which builds
 * the service; it must succeed before any request is sent. Requests go through send, and ask,
 * registerAccount and signIn build on it. Codes come back by way of the outbox folder, not from
 * the service.
 */
#include "ServiceHarness.h"

#include "Mailer.h"
#include "Outbox.h"

bool ServiceHarness::start(QString* reason)
{
    if (!backend.prepare(reason)) return false;
    config = backend.freshConfig();
    peers.online.clear();
    peers.delivered.clear();
    return restart(reason);
}

bool ServiceHarness::restart(QString* reason)
{
    // The old service goes before the new one is created; the assignment alone would have both
    // alive on the same database for a moment.
    service.reset();
    // The clock is a lambda reading the now member on each call, so a test moves time by changing
    // now, and a restart keeps the time reached.
    service = AccountService::create(config, &peers, reason, [this] { return now; });
    return service != nullptr;
}

AccountReply ServiceHarness::send(const QJsonObject& request, const ConnectionIdentity& from)
{
    AccountReply reply = service->handle(request, from);
    // Flushed before returning, so that registerAccount can read the mailed code right after the
    // request.
    service->mailer().flush();
    return reply;
}

QJsonObject ServiceHarness::ask(const QJsonObject& request, const ConnectionIdentity& from)
{
    const AccountReply reply = send(request, from);
    return reply.messages.size() == 1 ? reply.messages.first() : QJsonObject{};
}

QString ServiceHarness::lastCode(const QString& email) const
{
    return outbox::lastCodeFor(outbox(), email);
}

ConnectionIdentity ServiceHarness::registerAccount(const QString& pseudo, const QString& email,
                                                   const QString& password)
{
    const QJsonObject sent = ask(versioned({{"type", "requestVerificationCode"},
                                            {"pseudo", pseudo},
                                            {"email", email},
                                            {"password", password},
                                            {"avatar", "avataaars3.svg"}}));
    if (sent.value("type").toString() != QLatin1String("requestVerificationCodeSuccess")) {
        qWarning("code request refused: %s", qPrintable(sent.value("error").toString()));
        return {};
    }
    // 61,000 ms is well within the default code lifetime of 900,000 ms, so the code just mailed
    // can still be used below.
    now += 61 * 1000;  // the next request for this address may come at once
    const AccountReply reply = send(versioned({{"type", "verifyCodeAndRegister"},
                                               {"email", email},
                                               {"code", lastCode(email.toLower())}}));
    if (!reply.identity) {
        qWarning("registration refused");
        return {};
    }
    return *reply.identity;
}

ConnectionIdentity ServiceHarness::signIn(const QString& email, const QString& password)
{
    const AccountReply reply =
        send(versioned({{"type", "loginAccount"}, {"email", email}, {"password", password}, {"banner", ""}}));
    // A refused sign-in gives a default identity; use send to see the reply itself.
    return reply.identity.value_or(ConnectionIdentity{});
}

QJsonObject versioned(QJsonObject request)
{
    request.insert("version", 10);
    return request;
}
