#pragma once
// One soak run from start to verdict: the server and its clients, the chaos
// phase, the drain, then the checks and the report on stdout.
#include "SoakOptions.h"
#include "SoakServer.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

class SoakClient;

class SoakRun : public QObject {
    Q_OBJECT
public:
    explicit SoakRun(const SoakOptions& options, QObject* parent = nullptr);
    ~SoakRun() override;

    // Sets everything up and starts the clients; false when it could not.
    bool start();

signals:
    void finished(int exitCode);

private:
    struct MemorySample {
        double minute;
        qint64 rssKiB;
    };

    QList<PlayerPlan> plan() const;
    void sample();
    void progress();
    void beginDrain();
    void checkDrained();
    void conclude();
    bool judgeMemory(QStringList& lines) const;

    SoakOptions options_;
    std::unique_ptr<QTemporaryDir> scratch_;
    QString workDir_;
    std::unique_ptr<SoakServer> server_;
    QList<SoakClient*> clients_;
    QElapsedTimer clock_;
    QTimer sampleTimer_;
    QTimer progressTimer_;
    QTimer drainTimer_;
    qint64 drainStartedMs_ = -1;
    QList<MemorySample> memory_;
    double cpuAtStart_ = 0;
};
