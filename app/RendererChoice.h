#pragma once

// Which scene graph draws the window. Where OpenGL can only be a software
// rasterizer (Mesa's llvmpipe on a machine without a GPU driver, in a
// virtual machine, on a remote desktop or a virtual X server), every frame
// redrawn whole by the CPU costs the whole window each time a star twinkles;
// Qt Quick's own software renderer then repaints only the rectangles that
// changed. A GPU keeps the hardware-accelerated renderer.
//
// The choice is made from what the system says without drawing: the DRM
// render nodes and their kernel drivers, and on X11 whether the server
// offers direct rendering at all. No OpenGL context is made for it, so the
// client neither loads the GL driver (and libLLVM with llvmpipe) nor pays
// for its set-up when it then draws in software.

#include "RendererChoiceFacts.h"

#include <QString>

namespace rendererchoice {

enum class SceneGraph { Default, Software };

struct Decision
{
    SceneGraph sceneGraph = SceneGraph::Default;
    QString reason;
};

// The rule, on facts read beforehand (tests give their own).
Decision decide(const SystemFacts &facts);

// Reads the facts of this process and system, decides, and switches
// to the software scene graph when that is the decision. Call after the
// application object exists and before the first window is created.
Decision chooseSceneGraph();

} // namespace rendererchoice
