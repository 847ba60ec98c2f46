// The renderer choice: the rule on given facts, the render nodes read from
// a sysfs tree laid out by the test, and, on a real display, that the
// choice agrees with the OpenGL renderer the system then gives.
#include "RendererChoice.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace rendererchoice;

// Lets the enum travel in a QVariant, which addColumn and QFETCH need for the "x" column. The
// macro specializes a Qt template, so it has to stand at global scope, outside the anonymous
// namespace.
Q_DECLARE_METATYPE(rendererchoice::XDirectRendering)

namespace {

// "i915", "virtio_gpu+3d", "?" (driver not read).
QList<RenderNode> nodes(const QStringList &drivers)
{
    QList<RenderNode> list;
    // Names count up from 128 by position: {"vgem", "i915"} gives renderD128 with vgem and
    // renderD129 with i915.
    int number = 128;
    for (const QString &driver : drivers) {
        RenderNode node{QStringLiteral("renderD%1").arg(number++), driver, false};
        // "+3d" is three characters, hence chop(3): "virtio_gpu+3d" becomes driver "virtio_gpu"
        // with virtio3D set. The suffix is looked for in the untouched input string, not in
        // node.driver.
        if (driver.endsWith(QLatin1String("+3d"))) {
            node.driver.chop(3);
            node.virtio3D = true;
        }
        // The node stays in the list with an empty driver. That differs from an empty list: on
        // wayland, rule_data expects the default renderer for the first and the software one for
        // the second.
        if (driver == QLatin1String("?"))
            node.driver.clear();
        list.append(node);
    }
    return list;
}

// Flattens nodes to strings so that one QCOMPARE checks names, drivers, the 3D flag and the order
// together. A driver that was not read leaves the bare colon, "renderD128:".
QStringList described(const QList<RenderNode> &list)
{
    QStringList out;
    for (const RenderNode &node : list)
        out.append(node.name + QLatin1Char(':') + node.driver + (node.virtio3D ? QStringLiteral("+3d") : QString()));
    return out;
}

bool isSoftwareRasterizer(const QString &glRenderer)
{
    // Mesa's CPU rasterizers. The names are searched for inside the string, whatever their case,
    // because the renderer string can carry more than the name, such as the LLVM version and the
    // vector width.
    for (const char *name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (glRenderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Gives an empty string when a step fails, which agreesWithOpenGL takes as a reason to skip, not
// as a failure.
QString openGLRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    // glGetString needs the context made current above and may return null. The text belongs to
    // the driver, so it is copied into a QString before the context goes away.
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    return name ? QString::fromLatin1(name) : QString();
}

// A sysfs DRM class folder as the kernel lays it out: each node a link to
// its device, each device a link "driver" to its driver's folder.
class SysfsTree
{
public:
    QString drm() const { return dir_.filePath(QStringLiteral("sys/class/drm")); }
    QString dev() const { return dir_.filePath(QStringLiteral("dev/dri")); }

    // Can be called several times for one device, as "intel" does with card0 and renderD128:
    // mkpath accepts folders that exist, and the second attempt at the driver link fails and
    // leaves the first link in place.
    void addNode(const QString &node, const QString &device, const QString &driver, const QByteArray &features = {})
    {
        QDir root(dir_.path());
        const QString deviceFolder = QStringLiteral("sys/devices/") + device;
        root.mkpath(deviceFolder + QLatin1Char('/') + node);
        root.mkpath(QStringLiteral("sys/bus/drivers/") + driver);
        root.mkpath(QStringLiteral("sys/class/drm"));
        if (!driver.isEmpty())
            QFile::link(root.filePath(QStringLiteral("sys/bus/drivers/") + driver),
                        root.filePath(deviceFolder + QStringLiteral("/driver")));
        // The two virtio layouts differ just in the first character of this text: "1100000" is
        // expected to read as 3D, "0100000" as no 3D.
        if (!features.isEmpty()) {
            QFile file(root.filePath(deviceFolder + QStringLiteral("/features")));
            // QVERIFY returns from this helper alone: the test is marked failed, but the caller
            // goes on with a tree that lacks the links below.
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(features);
        }
        // With this link and the next in place, sys/class/drm/renderD128/device/driver leads by
        // way of three links to sys/bus/drivers/i915, whose last part is the driver's name.
        QFile::link(root.filePath(deviceFolder + QLatin1Char('/') + node), root.filePath(QStringLiteral("sys/class/drm/") + node));
        QFile::link(root.filePath(deviceFolder), root.filePath(deviceFolder + QLatin1Char('/') + node + QStringLiteral("/device")));
    }

    void addDevFile(const QString &name)
    {
        QDir(dir_.path()).mkpath(QStringLiteral("dev/dri"));
        QFile file(QDir(dev()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private:
    QTemporaryDir dir_;
};

} // namespace

// rule and renderNodes run on made-up input; the last three tests look at the running process. No
// single run covers everything: offscreenKeepsTheDefault wants the offscreen platform and
// agreesWithOpenGL wants X or Wayland, so at least one of them is skipped.
class TestRendererChoice : public QObject
{
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void renderNodes_data();
    void renderNodes();
    void userChoiceReadsNothingElse();
    void offscreenKeepsTheDefault();
    void agreesWithOpenGL();
};

void TestRendererChoice::rule_data()
{
    QTest::addColumn<bool>("onLinux");
    QTest::addColumn<bool>("userChose");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<XDirectRendering>("x");
    QTest::addColumn<QStringList>("drivers");
    QTest::addColumn<bool>("software");

    const auto offered = XDirectRendering::Offered;
    const auto notOffered = XDirectRendering::NotOffered;
    const auto notAsked = XDirectRendering::NotAsked;
    // A GPU keeps the default renderer.
    QTest::newRow("intel on X") << true << false << false << "xcb" << offered << QStringList{"i915"} << false;
    QTest::newRow("amdgpu on wayland") << true << false << false << "wayland" << notAsked << QStringList{"amdgpu"} << false;
    QTest::newRow("nvidia's own driver") << true << false << false << "xcb" << offered << QStringList{"nvidia"} << false;
    // One usable GPU is enough: vgem beside i915 changes nothing, while vgem alone, further down,
    // ends in software.
    QTest::newRow("vgem beside a GPU") << true << false << false << "xcb" << offered << QStringList{"vgem", "i915"} << false;
    QTest::newRow("virtual machine with 3D") << true << false << false << "xcb" << offered << QStringList{"virtio_gpu+3d"} << false;
    // A sandbox that shows the node but not its driver: taken for a GPU.
    QTest::newRow("driver not read") << true << false << false << "wayland-egl" << notAsked << QStringList{"?"} << false;
    // Where Mesa can only rasterize on the CPU.
    QTest::newRow("llvmpipe: no DRM device") << true << false << false << "xcb" << offered << QStringList{} << true;
    QTest::newRow("no DRM device on wayland") << true << false << false << "wayland" << notAsked << QStringList{} << true;
    // Same driver as the 3D row above; the virtio3D flag alone turns the result round.
    QTest::newRow("virtual machine without 3D") << true << false << false << "xcb" << offered << QStringList{"virtio_gpu"} << true;
    QTest::newRow("vgem alone") << true << false << false << "xcb" << offered << QStringList{"vgem"} << true;
    QTest::newRow("Xvfb or VNC on a GPU machine") << true << false << false << "xcb" << notOffered << QStringList{"i915"} << true;
    QTest::newRow("LIBGL_ALWAYS_SOFTWARE on a GPU") << true << false << true << "xcb" << offered << QStringList{"amdgpu"} << true;
    // The user's variables win, either way.
    QTest::newRow("user's variable, no DRM device") << true << true << false << "xcb" << notOffered << QStringList{} << false;
    // Forced software GL and an empty node list each point to software, yet the user's choice
    // still gives the default.
    QTest::newRow("user's variable, forced software GL") << true << true << true << "xcb" << offered << QStringList{} << false;
    // Other platforms keep their own default.
    QTest::newRow("offscreen") << true << false << false << "offscreen" << notAsked << QStringList{} << false;
    QTest::newRow("eglfs") << true << false << false << "eglfs" << notAsked << QStringList{} << false;
    QTest::newRow("not Linux") << false << false << false << "windows" << notAsked << QStringList{} << false;
}

void TestRendererChoice::rule()
{
    QFETCH(bool, onLinux);
    QFETCH(bool, userChose);
    QFETCH(bool, forced);
    QFETCH(QString, platform);
    QFETCH(XDirectRendering, x);
    QFETCH(QStringList, drivers);
    QFETCH(bool, software);
    SystemFacts facts;
    facts.linuxDesktop = onLinux;
    facts.userChoseBackend = userChose;
    facts.softwareGLForced = forced;
    facts.platform = platform;
    facts.xDirectRendering = x;
    facts.renderNodes = nodes(drivers);
    const Decision decision = decide(facts);
    QCOMPARE(decision.sceneGraph == SceneGraph::Software, software);
    // A reason is due for the default too, not just for software; agreesWithOpenGL writes it to
    // the log.
    QVERIFY(!decision.reason.isEmpty());
}

void TestRendererChoice::renderNodes_data()
{
    // A key to a branch of renderNodes(). A new row needs its branch there, since an unknown
    // layout leaves the tree empty, just like "none".
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("intel laptop") << "intel" << QStringList{"renderD128:i915"};
    QTest::newRow("two GPUs") << "hybrid" << QStringList{"renderD128:i915", "renderD129:nouveau"};
    QTest::newRow("virtio with virgl") << "virgl" << QStringList{"renderD128:virtio_gpu+3d"};
    QTest::newRow("virtio without virgl") << "virtio" << QStringList{"renderD128:virtio_gpu"};
    QTest::newRow("a display without render node") << "simpledrm" << QStringList{};
    QTest::newRow("no driver link") << "unbound" << QStringList{"renderD128:"};
    QTest::newRow("no sysfs, a node in /dev") << "devonly" << QStringList{"renderD128:"};
    QTest::newRow("nothing at all") << "none" << QStringList{};
}

void TestRendererChoice::renderNodes()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, expected);
    SysfsTree tree;
    if (layout == QLatin1String("intel")) {
        tree.addNode(QStringLiteral("card0"), QStringLiteral("pci0/0000:00:02.0"), QStringLiteral("i915"));
        tree.addNode(QStringLiteral("renderD128"), QStringLiteral("pci0/0000:00:02.0"), QStringLiteral("i915"));
    } else if (layout == QLatin1String("hybrid")) {
        // Added in reverse, 129 before 128, while the expected list starts with 128: the result
        // must be ordered by name, not by creation.
        tree.addNode(QStringLiteral("renderD129"), QStringLiteral("pci0/0000:01:00.0"), QStringLiteral("nouveau"));
        tree.addNode(QStringLiteral("renderD128"), QStringLiteral("pci0/0000:00:02.0"), QStringLiteral("i915"));
    } else if (layout == QLatin1String("virgl")) {
        tree.addNode(QStringLiteral("renderD128"), QStringLiteral("pci0/virtio0"), QStringLiteral("virtio_gpu"), "1100000");
    } else if (layout == QLatin1String("virtio")) {
        tree.addNode(QStringLiteral("renderD128"), QStringLiteral("pci0/virtio0"), QStringLiteral("virtio_gpu"), "0100000");
    } else if (layout == QLatin1String("simpledrm")) {
        tree.addNode(QStringLiteral("card0"), QStringLiteral("platform/simple-framebuffer.0"), QStringLiteral("simple-framebuffer"));
    } else if (layout == QLatin1String("unbound")) {
        tree.addNode(QStringLiteral("renderD128"), QStringLiteral("pci0/0000:00:02.0"), QString());
    } else if (layout == QLatin1String("devonly")) {
        // With no class folder, the names in dev/dri are the fallback; card0 is there to be left
        // out.
        tree.addDevFile(QStringLiteral("renderD128"));
        tree.addDevFile(QStringLiteral("card0"));
    }
    QCOMPARE(described(readRenderNodes(tree.drm(), tree.dev())), expected);
}

void TestRendererChoice::userChoiceReadsNothingElse()
{
    qputenv("QSG_RHI_BACKEND", "opengl");
    const SystemFacts facts = readSystemFacts();
    // Unset before the checks: a failing QVERIFY returns at once and would leave the variable set
    // for agreesWithOpenGL, which reads the system facts again.
    qunsetenv("QSG_RHI_BACKEND");
    QVERIFY(facts.userChoseBackend);
    QCOMPARE(facts.xDirectRendering, XDirectRendering::NotAsked);
    QVERIFY(facts.renderNodes.isEmpty());
    QCOMPARE(decide(facts).sceneGraph, SceneGraph::Default);
}

void TestRendererChoice::offscreenKeepsTheDefault()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("the offscreen platform's case");
    // The back end's name, which a switch to the software renderer sets.
    const QString before = QQuickWindow::sceneGraphBackend();
    QCOMPARE(chooseSceneGraph().sceneGraph, SceneGraph::Default);
    QCOMPARE(QQuickWindow::sceneGraphBackend(), before);
}

void TestRendererChoice::agreesWithOpenGL()
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        QSKIP("needs a window system (run under xvfb-run)");
    const Decision decision = decide(readSystemFacts());
    const QString renderer = openGLRenderer();
    if (renderer.isEmpty())
        QSKIP("no OpenGL context here");
    qInfo() << "OpenGL renderer" << renderer << "choice:" << decision.reason;
    // Holds both ways: software chosen on a GPU fails, and so does the default kept on llvmpipe.
    QCOMPARE(decision.sceneGraph == SceneGraph::Software, isSoftwareRasterizer(renderer));
}

QTEST_MAIN(TestRendererChoice)
#include "tst_rendererchoice.moc"
