// The views' sound users on a machine without an audio output: no player
// and no sound effect is made, nothing is decoded and nothing is printed;
// an output that appears brings the sounds back. The same views with an
// output show that the checks see the players when there are some.
#include "TestAudioOutputs.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <memory>

Q_IMPORT_QML_PLUGIN(Coinche_AppPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_GamePlugin)

namespace {

// Every message printed while it lives.
class PrintedMessages
{
public:
    PrintedMessages()
    {
        current_ = this;
        previous_ = qInstallMessageHandler(&PrintedMessages::note);
    }
    ~PrintedMessages()
    {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }

    QStringList lines;

private:
    static void note(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            current_->lines << text;
        current_->previous_(type, context, text);
    }

    static inline PrintedMessages *current_ = nullptr;
    QtMessageHandler previous_ = nullptr;
};

// The media objects under an object: players and sound effects.
int mediaObjects(QObject *root)
{
    int count = 0;
    for (QObject *object : root->findChildren<QObject *>()) {
        if (object->inherits("QMediaPlayer") || object->inherits("QSoundEffect"))
            ++count;
    }
    return count;
}

// Presses both buttons and triggers every clip.
void playAll(QObject *window, QObject *views)
{
    for (const char *name : {"button", "backButton"})
        QMetaObject::invokeMethod(views->findChild<QObject *>(QLatin1String(name)), "pressed");
    QMetaObject::invokeMethod(window, "playClips");
}

// Each of the views that play a sound, every sound triggered: the buttons'
// press sounds, the table's music and clips, a clip on its own.
const char *soundUsers =
    "import QtQuick\n"
    "import qml\n"
    "Window {\n"
    "    visible: true\n"
    "    function playClips() { clip.play(); table.cardPlay.play(); table.rocket.play() }\n"
    "    readonly property Item sounds: sounds\n"
    "    Item {\n"
    "        id: sounds\n"
    "        AppButton { objectName: \"button\" }\n"
    "        AppBackButton { objectName: \"backButton\" }\n"
    "        EffectClip { id: clip; source: \"qrc:/resources/sons/card-play.mp3\" }\n"
    "        TableSounds { id: table }\n"
    "    }\n"
    "}\n";

}

class TestSilentAudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void soundUsersFollowTheOutputs_data();
    void soundUsersFollowTheOutputs();

private:
    QTemporaryDir settingsDir_;
};

void TestSilentAudio::initTestCase()
{
    QVERIFY(settingsDir_.isValid());
    // Effects and music on, in a store of this run's own.
    qputenv("XDG_CONFIG_HOME", settingsDir_.path().toLocal8Bit());
    QCoreApplication::setOrganizationName(QStringLiteral("CoincheTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_silentaudio"));
}

void TestSilentAudio::soundUsersFollowTheOutputs_data()
{
    QTest::addColumn<int>("outputsAtStart");
    QTest::addColumn<int>("outputsLater");   // -1: no change

    QTest::newRow("no device") << 0 << -1;
    QTest::newRow("one device") << 1 << -1;
    QTest::newRow("one appearing") << 0 << 1;
}

void TestSilentAudio::soundUsersFollowTheOutputs()
{
    QFETCH(int, outputsAtStart);
    QFETCH(int, outputsLater);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Made before the views are: the machine's own list is read once here,
    // which is the audio system's business, not the views'.
    TestAudioOutputs *outputs = useTestAudioOutputs(engine, outputsAtStart);
    QVERIFY(outputs);

    PrintedMessages printed;
    QQmlComponent component(&engine);
    component.setData(soundUsers, QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(window);
    // Sounds play only in the foreground: the window is made the active one.
    window->requestActivate();
    QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
    QObject *views = window->property("sounds").value<QObject *>();
    QVERIFY(views);
    playAll(window, views);
    QCoreApplication::processEvents();

    if (outputsAtStart == 0) {
        QCOMPARE(mediaObjects(views), 0);
        QVERIFY2(printed.lines.isEmpty(), qPrintable(printed.lines.join(QLatin1Char('\n'))));
    } else {
        // Two press sounds, the music, the lone clip and the two table clips.
        QCOMPARE(mediaObjects(views), 6);
    }

    if (outputsLater > 0) {
        outputs->setCount(outputsLater);
        // The press sounds and the music are made as the output appears;
        // the clips wait for their next trigger.
        QCOMPARE(mediaObjects(views), 3);
        playAll(window, views);
        QCOMPARE(mediaObjects(views), 6);
    }
}

QTEST_MAIN(TestSilentAudio)
#include "tst_silentaudio.moc"
