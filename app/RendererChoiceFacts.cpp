/*
 * Gathers what the renderer rule needs to know about the machine, without creating an OpenGL
 * context. Environment variables and the platform name come first; if the build or the user's own
 * choice already settles the matter, the other questions are skipped. Otherwise the X server is
 * asked about direct rendering, on xcb only, and the DRM render nodes are listed with their kernel
 * drivers. A question that fails gives a default value, not an error.
 */
#include "RendererChoiceFacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#if __has_include(<xcb/xcb.h>) && QT_CONFIG(xcb)
#include <qguiapplication_platform.h>
#include <xcb/xcb.h>
// Needs both the xcb header and a Qt built with xcb; otherwise readXDirectRendering() answers
// NotAsked.
#define COINCHE_HAS_XCB 1
#endif

#include <cstring>

namespace rendererchoice {

namespace {

bool virtio3D(const QString &deviceFolder)
{
    // One character per feature bit; bit 0 is VIRTIO_GPU_F_VIRGL.
    QFile features(deviceFolder + QStringLiteral("/features"));
    if (!features.open(QIODevice::ReadOnly))
        return false;
    return features.read(1) == "1";
}

// Read as Mesa reads its boolean variables.
bool trueValue(const char *name)
{
    // An unset variable reads as empty and so counts as false.
    const QByteArray value = qgetenv(name).toLower();
    return value == "1" || value == "true" || value == "y" || value == "yes";
}

} // namespace

QList<RenderNode> readRenderNodes(const QString &sysfsDrm, const QString &devDri)
{
    QList<RenderNode> nodes;
    const QStringList filter{QStringLiteral("renderD*")};
    const QDir classFolder(sysfsDrm);
    if (!classFolder.exists()) {
        // Device nodes are not regular files, so QDir::System is what lets them be listed.
        const QStringList names = QDir(devDri).entryList(filter, QDir::System | QDir::Files, QDir::Name);
        for (const QString &name : names)
            nodes.append({name, {}, false});
        return nodes;
    }
    const QStringList names = classFolder.entryList(filter, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        // For renderD128 this is /sys/class/drm/renderD128/device; if its driver link ends in
        // i915, the driver is "i915".
        const QString device = classFolder.filePath(name + QStringLiteral("/device"));
        const QFileInfo driverLink(device + QStringLiteral("/driver"));
        RenderNode node{name, {}, false};
        if (driverLink.isSymLink())
            node.driver = QFileInfo(driverLink.symLinkTarget()).fileName();
        if (node.driver == QLatin1String("virtio_gpu"))
            node.virtio3D = virtio3D(device);
        nodes.append(node);
    }
    return nodes;
}

XDirectRendering readXDirectRendering()
{
#ifdef COINCHE_HAS_XCB
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return XDirectRendering::NotAsked;
    // Mesa draws on the GPU through DRI3 or DRI2; NVIDIA's own GLX speaks
    // its own extension. Without any of them, only software GLX is left
    // (Xvfb, most VNC and RDP servers).
    static const char *const names[] = {"DRI3", "DRI2", "NV-GLX"};
    // The three queries are all sent before the first reply is awaited, which costs one round trip
    // to the server instead of three.
    xcb_query_extension_cookie_t cookies[std::size(names)];
    for (size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb_query_extension(connection, uint16_t(std::strlen(names[i])), names[i]);
    bool offered = false;
    // Each reply is fetched and freed, even after a hit; a failed query yields null and counts as
    // not offered.
    for (const xcb_query_extension_cookie_t &cookie : cookies) {
        xcb_query_extension_reply_t *reply = xcb_query_extension_reply(connection, cookie, nullptr);
        offered = offered || (reply && reply->present);
        std::free(reply);
    }
    return offered ? XDirectRendering::Offered : XDirectRendering::NotOffered;
#else
    return XDirectRendering::NotAsked;
#endif
}

SystemFacts readSystemFacts()
{
    SystemFacts facts;
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    facts.linuxDesktop = true;
#endif
    facts.userChoseBackend = qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND");
    facts.softwareGLForced = trueValue("LIBGL_ALWAYS_SOFTWARE");
    facts.platform = QGuiApplication::platformName();
    // Only what the rule will read: nothing of the system where the
    // platform keeps its default anyway.
    if (!facts.linuxDesktop || facts.userChoseBackend)
        return facts;
    if (facts.platform == QLatin1String("xcb"))
        facts.xDirectRendering = readXDirectRendering();
    facts.renderNodes = readRenderNodes();
    return facts;
}

} // namespace rendererchoice
