#pragma once
// SIGTERM and SIGINT turned into a Qt signal on the main thread (the
// handler only writes a byte to a socket pair that the event loop watches),
// so that the server stops in order instead of dying where it stands.
#include <QObject>

class QSocketNotifier;

class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;
    bool isInstalled() const { return notifier_ != nullptr; }

signals:
    void stopRequested(int signalNumber);

private:
    QSocketNotifier* notifier_ = nullptr;
};
