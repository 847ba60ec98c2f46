/*
 * Keeps one answer, whether sound can play, in step with a source of audio outputs. The source
 * signals its changes, and the answer is worked out again each time; availableChanged goes out
 * only when it flips.
 */
#include "AudioAvailability.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace {

class MachineAudioOutputs : public AudioOutputs
{
public:
    explicit MachineAudioOutputs(QObject *parent)
        : AudioOutputs(parent)
        , devices_(new QMediaDevices(this))
    {
        connect(devices_, &QMediaDevices::audioOutputsChanged, this, &AudioOutputs::outputsChanged);
    }

    int outputCount() const override { return int(QMediaDevices::audioOutputs().size()); }
    bool hasDefaultOutput() const override { return !QMediaDevices::defaultAudioOutput().isNull(); }

private:
    QMediaDevices *devices_;
};

}

AudioAvailability::AudioAvailability(QObject *parent)
    : AudioAvailability(nullptr, parent)
{
}

AudioAvailability::AudioAvailability(AudioOutputs *outputs, QObject *parent)
    : QObject(parent)
{
    // The first reading happens here, so available() is already right when the constructor
    // returns.
    useOutputs(outputs ? outputs : new MachineAudioOutputs(this));
}

bool AudioAvailability::available() const
{
    return available_;
}

void AudioAvailability::useOutputs(AudioOutputs *outputs)
{
    if (!outputs || outputs == outputs_)
        return;
    // The old source is deleted only while still owned here; deleting it also drops its connection
    // to update().
    if (outputs_ && outputs_->parent() == this)
        delete outputs_;
    outputs_ = outputs;
    outputs_->setParent(this);
    connect(outputs_, &AudioOutputs::outputsChanged, this, &AudioAvailability::update);
    update();
}

void AudioAvailability::update()
{
    const bool available = outputs_->outputCount() > 0 && outputs_->hasDefaultOutput();
    if (available == available_)
        return;
    available_ = available;
    emit availableChanged();
}
