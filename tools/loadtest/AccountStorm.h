#pragma once
// Account traffic beside the games: sign-ins into accounts seeded for the
// run and registrations (a verification code asked for a new address), each
// on a fresh connection as a starting client makes them, at a fixed rate.
// Times each request to its reply. Its timers are its children, so that it
// can run on a thread of its own.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <vector>

class AccountStorm : public QObject {
    Q_OBJECT
public:
    struct Counts {
        int sent = 0;
        int succeeded = 0;
        int refused = 0;  // a "…Failed" or "error" reply
        std::vector<qint64> replyUs;
    };

    // The sign-ins cycle through `accountCount` accounts from number
    // `firstAccount` on (those before are the players').
    AccountStorm(const QUrl& url, int accountCount, int firstAccount, QObject* parent);
    void start(double signInsPerSecond, double registrationsPerSecond);
    void stop();
    // Drops the connections still waiting (on the storm's own thread).
    void closeAll();

    Counts signIns;
    Counts registrations;
    int unanswered() const { return inFlight_; }

    // The accounts the sign-ins use, written straight into the server's
    // database (SQLite or PostgreSQL, as the settings say) when missing.
    static bool seedAccounts(const QString& settingsFile, int count, QString* error);
    static QString emailOf(int index);
    static QString pseudoOf(int index);
    static QString password();

private:
    void signInOnce();
    void registerOnce();
    void request(const QJsonObject& message, const QString& successType, Counts* counts);

    QUrl url_;
    int accountCount_;
    int firstAccount_;
    int nextAccount_ = 0;
    int nextRegistration_ = 0;
    int inFlight_ = 0;
    QTimer signInTimer_;
    QTimer registrationTimer_;
};
