/*
 * Checks isSoftwareRenderer on renderer strings: processor rasterisers count as software, graphics
 * cards do not.
 */
#include <gtest/gtest.h>

#include "graphics_backend.hpp"

namespace vespera::host {
namespace {

TEST(SoftwareRenderer, ProcessorRasterisersAreSoftwareAndGraphicsCardsAreNot) {
  struct Case {
    const char* renderer;
    bool software;
  };
  for (const Case& c : {
           // Both lists contain "Mesa" and "LLVM", so the cases show that neither word alone marks
           // a renderer as software.
           Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
           Case{"softpipe", true},
           Case{"Mesa X11 swrast", true},
           Case{"Software Rasterizer", true},
           Case{"Google SwiftShader", true},
           Case{"Microsoft Basic Render Driver", true},
           Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
           Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
           Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
           Case{"virgl (Mesa)", false},
       }) {
    EXPECT_EQ(isSoftwareRenderer(c.renderer), c.software) << c.renderer;
  }
}

}  // namespace
}  // namespace vespera::host
