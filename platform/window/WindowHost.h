#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/content/Loaded.h"
#include "platform/engine/Engine.h"
#include "platform/window/FrameStats.h"
#include "platform/window/InputBridge.h"

struct SDL_Window;

namespace platform {
class IAudioDevice;
}

namespace platform::window {

class MixerAudioDevice;
class Renderer;

struct WindowConfig {
  std::string title = "Gallop";
  int width = 1280;
  int height = 720;
  bool visible = true;
  bool vsync = true;
  // Plays sound through SDL2_mixer when a device opens; otherwise the silent device stays.
  bool audio = true;
  // A PNG of every Nth frame into screenshotDir (0: none). F12 writes one any time.
  std::int64_t screenshotEvery = 0;
  std::filesystem::path screenshotDir = "screenshots";
};

// The desktop (and phone) host of the engine: an SDL2 window with an OpenGL context, the renderer drawn
// at the end of every frame (the engine's FrameEnd hooks), window events turned into the UI's input,
// ui::Screen kept at the drawable's size, SDL2_mixer as the audio device and screenshots. Made after
// the engine (and the UiSystem), destroyed before them. Its header pulls in no SDL or GL headers.
class WindowHost {
 public:
  // Whether a window can be opened here: a display server is named in the environment.
  static bool DisplayAvailable();
  static Loaded<std::unique_ptr<WindowHost>> Open(Engine& engine, WindowConfig config);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Reads the window's events into the UI's queue; call before each Engine step. Closing the window
  // asks the engine to quit.
  void PumpEvents();
  bool CloseRequested() const { return closeRequested_; }

  // Keeps the display from blanking or the screen saver from starting while the window is open (or lets
  // the system's setting rule again).
  void KeepScreenAwake(bool awake);
  bool ScreenKeptAwake() const { return screenKeptAwake_; }

  // Writes a PNG of the next drawn frame to file.
  void RequestScreenshot(std::filesystem::path file);
  // Draws only the frames whose picture is asked for: a test that films a long run steps through the
  // frames in between at simulation speed.
  void DrawOnlyScreenshots(bool only) { drawOnlyScreenshots_ = only; }
  // The last screenshot written, empty before the first.
  const std::filesystem::path& LastScreenshot() const { return lastScreenshot_; }

  int DrawableWidth() const { return drawableWidth_; }
  int DrawableHeight() const { return drawableHeight_; }
  const FrameStats& LastFrame() const;
  Renderer& GetRenderer() { return *renderer_; }
  // For platform code that needs SDL itself (window size, title, phone specifics).
  SDL_Window* NativeWindow() const { return window_; }
  // Null when sound goes nowhere.
  MixerAudioDevice* Audio() const { return audio_.get(); }

 private:
  WindowHost(Engine& engine, WindowConfig config);
  bool Start(std::string& error);
  void UpdateSizes();
  void FollowTextFocus();
  void EndFrame();
  void WriteScreenshot(const std::filesystem::path& file);

  Engine& engine_;
  WindowConfig config_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoStarted_ = false;
  std::unique_ptr<Renderer> renderer_;
  InputBridge input_;
  HookId hook_ = 0;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  bool closeRequested_ = false;
  bool screenKeptAwake_ = false;
  bool textInput_ = false;
  std::filesystem::path pendingScreenshot_;
  bool screenshotKey_ = false;
  bool drawOnlyScreenshots_ = false;
  std::filesystem::path lastScreenshot_;
  std::int64_t screenshotsTaken_ = 0;
  std::shared_ptr<MixerAudioDevice> audio_;
  std::shared_ptr<IAudioDevice> previousAudio_;
};

}  // namespace platform::window
