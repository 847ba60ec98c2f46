#pragma once

// Whether the machine has an audio output to play on. Without one the views
// make no media players: a player with nowhere to play still decodes its
// piece, and every sound effect warns on each attempt. When an output
// appears, the views start their sound as the preferences say.

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The outputs the machine offers: Qt Multimedia's list in the application,
// a list of their own in tests.
class AudioOutputs : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual int outputCount() const = 0;
    virtual bool hasDefaultOutput() const = 0;

signals:
    void outputsChanged();
};

class AudioAvailability : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)

public:
    // Reads the machine's outputs.
    explicit AudioAvailability(QObject *parent = nullptr);
    // Reads the given outputs, and takes them over.
    explicit AudioAvailability(AudioOutputs *outputs, QObject *parent = nullptr);

    // Sound can be played: at least one output, and a default one.
    bool available() const;

    // Reads other outputs from now on (a test runner's, on the views' own
    // instance), and takes them over.
    void useOutputs(AudioOutputs *outputs);

signals:
    void availableChanged();

private:
    void update();

    AudioOutputs *outputs_ = nullptr;
    bool available_ = false;
};
