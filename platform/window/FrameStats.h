#pragma once

namespace platform::window {

// What the last frame cost.
struct FrameStats {
  int drawCalls = 0;  // all of them: meshes and UI batches
  int uiDrawCalls = 0;
  int uiQuads = 0;
  int meshDrawCalls = 0;
};

}  // namespace platform::window
