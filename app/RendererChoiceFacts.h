#pragma once

// What the renderer choice reads of the system, gathered apart from the
// rule so that the rule can be tried on any machine's facts.

#include <QList>
#include <QString>

namespace rendererchoice {

// A DRM render node (/dev/dri/renderD*) and the kernel driver behind it.
struct RenderNode
{
    QString name;   // renderD128
    QString driver; // i915, amdgpu, virtio_gpu...; empty when it cannot be read
    // virtio_gpu only: the host offers 3D (the device's VIRGL feature).
    bool virtio3D = false;
};

// Whether the X server lets a client draw with the GPU directly.
enum class XDirectRendering { NotAsked, Offered, NotOffered };

struct SystemFacts
{
    bool linuxDesktop = false;      // built for desktop Linux
    bool userChoseBackend = false;  // QT_QUICK_BACKEND or QSG_RHI_BACKEND set
    bool softwareGLForced = false;  // LIBGL_ALWAYS_SOFTWARE set to a true value
    QString platform;               // xcb, wayland, offscreen...
    XDirectRendering xDirectRendering = XDirectRendering::NotAsked;
    QList<RenderNode> renderNodes;
};

// The render nodes listed under a sysfs DRM class folder, with their
// drivers. Where that folder is missing (a sandbox that hides /sys), the
// nodes of the device folder, with no driver known.
QList<RenderNode> readRenderNodes(const QString &sysfsDrm = QStringLiteral("/sys/class/drm"),
                                  const QString &devDri = QStringLiteral("/dev/dri"));

// Asks the X server of this application (xcb platform only) whether it
// offers DRI3, DRI2 or NVIDIA's GLX; NotAsked on any other platform.
XDirectRendering readXDirectRendering();

// Every fact of this process and system.
SystemFacts readSystemFacts();

} // namespace rendererchoice
