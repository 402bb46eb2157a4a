/*
 * Holds the current screen size in two file-local integers and tells the canvases when SetSize
 * really changes it.
 */
#include "platform/ui/Screen.h"

#include "platform/ui/Canvas.h"

namespace platform::ui {
namespace {

int width = Screen::kDefaultWidth;
int height = Screen::kDefaultHeight;

}  // namespace

int Screen::Width() {
  return width;
}
int Screen::Height() {
  return height;
}

bool Screen::SetSize(int newWidth, int newHeight) {
  if (newWidth <= 0 || newHeight <= 0) return false;
  if (newWidth == width && newHeight == height) return true;
  width = newWidth;
  height = newHeight;
  // Comes after both assignments, so canvases reading the size get the new one.
  Canvas::ScreenSizeChanged();
  return true;
}

}  // namespace platform::ui
