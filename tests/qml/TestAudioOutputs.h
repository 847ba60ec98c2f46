#pragma once

// Audio outputs a test decides on, handed to the views' own
// AudioAvailability: the sound tests play as on a machine with an output
// (VIEW_TEST_AUDIO_OUTPUTS=1) whatever this machine has.

#include "AudioAvailability.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <memory>

class TestAudioOutputs : public AudioOutputs
{
    Q_OBJECT

public:
    explicit TestAudioOutputs(int count, QObject *parent = nullptr)
        : AudioOutputs(parent), count_(count)
    {
    }

    int outputCount() const override { return count_; }
    bool hasDefaultOutput() const override { return count_ > 0; }

    // An output plugged in or out, announced as the machine's list does.
    Q_INVOKABLE void setCount(int count)
    {
        count_ = count;
        emit outputsChanged();
    }

private:
    int count_;
};

// The AudioAvailability the views of this engine read.
inline AudioAvailability *viewsAudioAvailability(QQmlEngine &engine)
{
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Coinche.App\n"
                      "QtObject { readonly property QtObject audio: AudioAvailability }\n",
                      QUrl());
    std::unique_ptr<QObject> holder(component.create());
    return holder ? qobject_cast<AudioAvailability *>(holder->property("audio").value<QObject *>()) : nullptr;
}

// Hands the views of this engine `count` outputs, and returns them (owned by
// the views' AudioAvailability); nullptr when that could not be reached.
inline TestAudioOutputs *useTestAudioOutputs(QQmlEngine &engine, int count)
{
    AudioAvailability *availability = viewsAudioAvailability(engine);
    if (!availability)
        return nullptr;
    auto *outputs = new TestAudioOutputs(count);
    availability->useOutputs(outputs);
    return outputs;
}

// What a view test's environment asks for: VIEW_TEST_AUDIO_OUTPUTS=<n>
// outputs, which the tests reach as testAudioOutputs to plug one in or
// out; or (unset) the machine's own, and testAudioOutputs is null.
inline void applyViewTestAudioOutputs(QQmlEngine &engine)
{
    bool given = false;
    const int count = qEnvironmentVariableIntValue("VIEW_TEST_AUDIO_OUTPUTS", &given);
    TestAudioOutputs *outputs = given ? useTestAudioOutputs(engine, count) : nullptr;
    if (given && !outputs)
        qFatal("the views' AudioAvailability could not be reached");
    engine.rootContext()->setContextProperty(QStringLiteral("testAudioOutputs"), outputs);
}
