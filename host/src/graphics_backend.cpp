/*
 * Picks Qt Quick's software renderer when the machine's OpenGL is missing or runs on the
 * processor. It does this by opening a throwaway OpenGL context, reading its renderer name and
 * matching it against known software rasterisers.
 */
#include "graphics_backend.hpp"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace vespera::host {

bool isSoftwareRenderer(std::string_view glRenderer) {
  std::string name(glRenderer);
  // Lowercased first, so "SwiftShader Device" matches the "swiftshader" marker as a substring.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  static constexpr std::array kSoftware{"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader",
                                        "basic render driver"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](const char* marker) { return name.find(marker) != std::string::npos; });
}

namespace {

// The renderer of a plain OpenGL context on this display; empty when none can be made.
std::string openGlRenderer() {
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  // Returns an empty name when no context can be made current, and a null GL_RENDERER also gives
  // an empty name.
  if (!context.create() || !context.makeCurrent(&surface)) return {};
  const auto* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
  std::string name = renderer ? renderer : "";
  context.doneCurrent();
  return name;
}

}  // namespace

void composeInSoftwareWithoutGraphicsCard() {
  if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND")) return;
  const std::string renderer = openGlRenderer();
  // An empty name means no usable OpenGL and is handled the same as a software renderer.
  if (renderer.empty() || isSoftwareRenderer(renderer)) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

}  // namespace vespera::host
