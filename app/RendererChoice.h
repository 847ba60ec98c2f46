#pragma once

// Which scene graph draws the window. Where OpenGL is only a software
// rasterizer (Mesa's llvmpipe, softpipe or swrast: a machine without a GPU
// driver, a virtual machine, a remote desktop), every frame redrawn whole
// by the CPU costs the whole window each time a star twinkles; Qt Quick's
// own software renderer then repaints only the rectangles that changed.
// A GPU keeps the hardware-accelerated renderer.

#include <QString>

namespace rendererchoice {

// True for the GL_RENDERER strings of software rasterizers.
bool isSoftwareRasterizer(const QString &glRenderer);

// Picks the software scene graph when the system's OpenGL is a software
// rasterizer. Leaves the default alone when the user chose a back end
// (QT_QUICK_BACKEND or QSG_RHI_BACKEND), on platforms whose default is not
// OpenGL, and where no OpenGL context can be made. Call after the
// application object exists and before the first window is created.
// Returns the renderer string it read, empty when it read none.
QString chooseSceneGraph();

} // namespace rendererchoice
