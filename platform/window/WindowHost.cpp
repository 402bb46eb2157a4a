/*
 * Runs an SDL window with an OpenGL context around the engine's loop. Open builds a host and
 * starts it; from then on PumpEvents takes in window events before a step, and a FrameEnd hook
 * draws, saves screenshots and swaps at its end. The two halves meet in shared state: the drawable
 * size, and the screenshot flags that events set and EndFrame uses up.
 */
#include "platform/window/WindowHost.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/MixerAudioDevice.h"
#include "platform/window/Renderer.h"
#include "platform/window/Screenshot.h"

namespace platform::window {

// On desktop Linux a variable that is set but empty counts as no display. Nothing is connected to,
// so Open can still fail after this returns true.
bool WindowHost::DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
#else
  return true;
#endif
}

Loaded<std::unique_ptr<WindowHost>> WindowHost::Open(Engine& engine, WindowConfig config) {
  using Result = Loaded<std::unique_ptr<WindowHost>>;
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<WindowHost> host(new WindowHost(engine, std::move(config)));
  std::string error;
  // Returning here destroys the half-started host, and its destructor undoes just the steps that
  // Start completed.
  if (!host->Start(error)) return Result::Error("no window: " + error);
  return Result::Ok(std::move(host));
}

WindowHost::WindowHost(Engine& engine, WindowConfig config) : engine_(engine), config_(std::move(config)) {}

bool WindowHost::Start(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  // Touches come as finger events; the mouse events SDL would add for them are ignored anyway.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
#if defined(__ANDROID__)
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= config_.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config_.width, config_.height, flags);
  if (window_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    error = std::string("OpenGL 3.3: ") + SDL_GetError();
    return false;
  }
  // Applies to the current context, which SDL_GL_CreateContext has just made this one.
  SDL_GL_SetSwapInterval(config_.vsync ? 1 : 0);

  renderer_ = std::make_unique<Renderer>();
  if (!renderer_->Init(error)) return false;
  UpdateSizes();
  // textInput_ starts false and FollowTextFocus acts only on changes, so SDL's own state has to
  // start as off too.
  SDL_StopTextInput();

  if (config_.audio) {
    audio_ = MixerAudioDevice::Open();
    // The device in use before is kept so that the destructor can put it back.
    if (audio_) previousAudio_ = SetAudioDevice(audio_);
  }
  // Registered last, so a Start that fails earlier leaves no hook holding this pointer.
  hook_ = engine_.AddHook(FramePhase::FrameEnd, [this] { EndFrame(); });
  LogInfo("window {}x{} pixels, {}", drawableWidth_, drawableHeight_,
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

// Tears down in reverse order of need: the hook first because it calls into this object, then the
// renderer while its GL context still exists, then the context before its window. Each step is
// guarded, since Start may have stopped anywhere.
WindowHost::~WindowHost() {
  if (hook_ != 0) engine_.RemoveHook(hook_);
  if (audio_) {
    // Sources keep the device their voices started on; only new voices go to the restored one.
    SetAudioDevice(previousAudio_);
    audio_.reset();
  }
  renderer_.reset();
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The last user of SDL releases what it keeps besides its subsystems.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

const FrameStats& WindowHost::LastFrame() const {
  return renderer_->LastFrame();
}

void WindowHost::UpdateSizes() {
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  // Window units and pixels differ on high-density displays: a 1280x720 window may have a
  // 2560x1440 drawable. Input is given both sizes, while drawing and screenshots use pixels.
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  input_.SetSizes(windowWidth, windowHeight, drawableWidth_, drawableHeight_);
  if (!ui::Screen::SetSize(drawableWidth_, drawableHeight_)) {
    LogWarning("window reports {}x{} pixels; the screen keeps its size", drawableWidth_, drawableHeight_);
  }
}

void WindowHost::KeepScreenAwake(bool awake) {
  screenKeptAwake_ = awake;
  if (awake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void WindowHost::PumpEvents() {
  ui::UiSystem* ui = ui::UiSystem::Current();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (input_.Handle(event, ui)) {
      case HostRequest::Quit:
        closeRequested_ = true;
        // Further close events while the engine is already quitting do not ask again.
        if (!engine_.IsQuitting()) engine_.Quit();
        break;
      case HostRequest::Screenshot:
        screenshotKey_ = true;
        break;
      case HostRequest::Resized:
        UpdateSizes();
        break;
      case HostRequest::None:
        break;
    }
  }
  // Runs even when no event came, since the selected field can also change during an engine step.
  FollowTextFocus();
}

// Phones show their keyboard only while a field takes text.
void WindowHost::FollowTextFocus() {
  const ui::UiSystem* ui = ui::UiSystem::Current();
  // Stays null when nothing is selected or the selection is not an input field, which turns text
  // input off.
  const auto* field = ui == nullptr ? nullptr : dynamic_cast<const ui::InputField*>(ui->Selected());
  const bool wanted = field != nullptr && field->IsFocused();
  if (wanted == textInput_) return;
  textInput_ = wanted;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void WindowHost::RequestScreenshot(std::filesystem::path file) {
  // Holds one path: a second request before the next drawn frame replaces the first.
  pendingScreenshot_ = std::move(file);
}

// Reads the framebuffer as it stands, so it must run after drawing and before the swap. A failed
// write is logged and leaves the last path and the count as they were.
void WindowHost::WriteScreenshot(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> pixels = ReadFramebuffer(drawableWidth_, drawableHeight_);
  if (Status written = WritePng(file, drawableWidth_, drawableHeight_, pixels); !written) {
    LogError("{}", written.Error());
    return;
  }
  lastScreenshot_ = file;
  ++screenshotsTaken_;
}

void WindowHost::EndFrame() {
  const std::int64_t frame = engine_.Clock().FrameCount();
  // Testing screenshotEvery > 0 first keeps 0 from reaching the modulo. With 100, frames 0, 100
  // and 200 qualify.
  const bool wanted = !pendingScreenshot_.empty() || screenshotKey_ ||
                      (config_.screenshotEvery > 0 && frame % config_.screenshotEvery == 0);
  if (drawOnlyScreenshots_ && !wanted) {
    // A skipped frame neither draws nor swaps, so it never waits for vsync, but sound still needs
    // its pump.
    if (audio_) audio_->Pump();
    return;
  }
  renderer_->DrawFrame(engine_, drawableWidth_, drawableHeight_);
  if (!pendingScreenshot_.empty()) {
    WriteScreenshot(pendingScreenshot_);
    // Cleared even if the write failed, so a bad path is not retried every frame.
    pendingScreenshot_.clear();
  }
  // The key and the interval share one file when they fall on the same frame; a requested path is
  // written separately, so one frame can give two files.
  if (screenshotKey_ || (config_.screenshotEvery > 0 && frame % config_.screenshotEvery == 0)) {
    WriteScreenshot(ScreenshotPath(config_.screenshotDir, frame));
    screenshotKey_ = false;
  }
  // The back buffer's contents are undefined after a swap, which is why the screenshots come
  // first.
  SDL_GL_SwapWindow(window_);
  if (audio_) audio_->Pump();
}

}  // namespace platform::window
