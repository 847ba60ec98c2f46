#include "RendererChoice.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QSGRendererInterface>

// QT_LOGGING_RULES="coinche.renderer.debug=true" shows the choice and why.
Q_LOGGING_CATEGORY(rendererLog, "coinche.renderer", QtInfoMsg)

namespace rendererchoice {

namespace {

// Render nodes that no GPU stands behind: Mesa draws there with llvmpipe.
bool drawsWithTheGpu(const RenderNode &node)
{
    // Buffer sharing between software renderers, and a virtual display.
    if (node.driver == QLatin1String("vgem") || node.driver == QLatin1String("vkms"))
        return false;
    // A virtual machine's GPU draws in 3D only when its host offers it.
    if (node.driver == QLatin1String("virtio_gpu"))
        return node.virtio3D;
    // Any other driver, or one that cannot be read, is taken for a GPU:
    // wrongly so, the client only draws as it did before this choice.
    return true;
}

} // namespace

Decision decide(const SystemFacts &facts)
{
    if (!facts.linuxDesktop)
        return {SceneGraph::Default, QStringLiteral("not desktop Linux: the platform's own renderer")};
    if (facts.userChoseBackend)
        return {SceneGraph::Default, QStringLiteral("the user's QT_QUICK_BACKEND or QSG_RHI_BACKEND")};
    if (facts.platform != QLatin1String("xcb") && !facts.platform.startsWith(QLatin1String("wayland")))
        return {SceneGraph::Default, QStringLiteral("platform %1: its own renderer").arg(facts.platform)};
    if (facts.softwareGLForced)
        return {SceneGraph::Software, QStringLiteral("LIBGL_ALWAYS_SOFTWARE: OpenGL in software")};
    if (facts.xDirectRendering == XDirectRendering::NotOffered)
        return {SceneGraph::Software,
                QStringLiteral("the X server offers no direct rendering (DRI3, DRI2, NV-GLX)")};
    for (const RenderNode &node : facts.renderNodes) {
        if (drawsWithTheGpu(node))
            return {SceneGraph::Default,
                    QStringLiteral("GPU: %1 (%2)").arg(node.name, node.driver.isEmpty() ? QStringLiteral("driver not read") : node.driver)};
    }
    return {SceneGraph::Software, facts.renderNodes.isEmpty()
                                      ? QStringLiteral("no DRM render node")
                                      : QStringLiteral("no render node with a GPU behind it")};
}

Decision chooseSceneGraph()
{
    const Decision decision = decide(readSystemFacts());
    qCDebug(rendererLog) << (decision.sceneGraph == SceneGraph::Software ? "software scene graph:" : "default scene graph:")
                         << decision.reason;
    if (decision.sceneGraph == SceneGraph::Software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return decision;
}

} // namespace rendererchoice
