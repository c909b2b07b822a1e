#pragma once

#include <string_view>

namespace vespera::host {

// Whether an OpenGL renderer name is a rasteriser running on the processor (Mesa's llvmpipe,
// softpipe and swrast, SwiftShader, …) rather than a graphics card.
bool isSoftwareRenderer(std::string_view glRenderer);

// Chooses how the window is composed; call after the application object exists and before any
// window. Qt Quick composes the web view through OpenGL, which on a machine without a graphics
// card is emulated on the processor: about 25 ms of a core per frame, so scrolling runs at 30
// frames a second while that core is lost to the page. There, and where OpenGL is missing
// altogether, the window is composed by Qt Quick's own software renderer instead. A backend
// chosen in the environment (QT_QUICK_BACKEND, QSG_RHI_BACKEND) is left as it is.
void composeInSoftwareWithoutGraphicsCard();

}  // namespace vespera::host
