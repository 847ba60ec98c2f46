// Qt Quick Test runner for the table's animations on a clock the tests
// advance by hand (FrameClock): every animation, timer and game-model step
// moves only when a test says so.
#include "SourceViewsInterceptor.h"
#include "FrameClock.h"
#include "RendererChoice.h"
#include "TestAudioOutputs.h"
#include "ViewStartup.h"

#include <QGuiApplication>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>
#include <QtQuickTest>

// Hands the Qt Quick Test runner a setup object whose slots it calls by name: qmlEngineAvailable
// fills the context before the test QML loads, and cleanupTestCase drops the game model at the
// end. The clock and the network live in main and are shared by reference, so state left in them
// carries over from one test to the next.
Q_IMPORT_QML_PLUGIN(Coinche_AppPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_GamePlugin)

class FrameTestSetup : public QObject
{
    Q_OBJECT

public:
    FrameTestSetup(FrameClock &clock, TableTestNetwork &network, QString systemFontFamily)
        : clock_(clock), network_(network), systemFontFamily_(std::move(systemFontFamily))
    {
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        viewstartup::addImageProviders(*engine);
        const QString sources = qEnvironmentVariable("ANIMATION_QML_DIR");
        if (!sources.isEmpty()) {
            interceptor_ = std::make_unique<SourceViewsInterceptor>(sources);
            engine->addUrlInterceptor(interceptor_.get());
        }
        clock_.setEngine(engine);
        applyViewTestAudioOutputs(*engine);
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("frameClock"), &clock_);
        context->setContextProperty(QStringLiteral("networkManager"), &network_);
        context->setContextProperty(QStringLiteral("systemFontFamily"), systemFontFamily_);
        context->setContextProperty(QStringLiteral("orientationHelper"), static_cast<QObject *>(nullptr));
        context->setContextProperty(QStringLiteral("gameModel"), static_cast<QObject *>(nullptr));
        context->setContextProperty(QStringLiteral("shotsDirectory"), qEnvironmentVariable("ANIMATION_SHOTS_DIR"));
    }

    void cleanupTestCase() { clock_.dropGameModel(); }

private:
    // Both are borrowed: main declares them before the setup object, so they are destroyed after
    // it.
    FrameClock &clock_;
    TableTestNetwork &network_;
    QString systemFontFamily_;
    std::unique_ptr<SourceViewsInterceptor> interceptor_;
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    viewstartup::setIdentity();
    const QString family = viewstartup::prepareLook();
    // The scene graph the client would choose on this display.
    rendererchoice::chooseSceneGraph();
    // Before any window: the views' animations run on this clock only.
    FrameClock clock;
    TableTestNetwork network;
    FrameTestSetup setup(clock, network, family);
    return quick_test_main_with_setup(argc, argv, "animation_frames", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_animation_frames.moc"
