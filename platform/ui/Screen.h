#pragma once

namespace platform::ui {

// The size of the screen in pixels, as the host reports it (the window, or a fixed size when
// headless). Screen canvases follow it; game code reads it to scale speeds given for a reference
// screen. 1280 x 720 until the host says otherwise.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int Width();
  static int Height();
  // Refuses (false) a size that is not positive. Every enabled screen canvas takes the new size at once.
  static bool SetSize(int width, int height);
};

}  // namespace platform::ui
