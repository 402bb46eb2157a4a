#pragma once

// The windowed backend of the platform layer: an SDL2 window with OpenGL 3.3 core (GLES 3.0 on phones)
// that draws the same scene objects the headless engine runs.
//
//   platform::window::InstallWindowAssetBindings();           // after RegisterPlatformTypes()
//   auto host = platform::window::WindowHost::Open(engine, {});
//   while (engine.IsRunning()) { (*host)->PumpEvents(); engine.StepRealTime(); }
//
// Each frame ends (FramePhase::FrameEnd) with the 3D scene of every live camera (render-texture targets
// first), then every screen canvas over it, UI quads batched per texture; texts come from SDL2_ttf with
// HarfBuzz shaping, cached per font, pixel size and string in one atlas with the white patch that plain
// rectangles use. Sound goes through SDL2_mixer when a device opens. Under Xvfb with Mesa's software
// renderer (LIBGL_ALWAYS_SOFTWARE=1) everything works without a GPU, screenshots included.
//
// These headers include no SDL, GL or X11 header, so the game's code may use them; Renderer.h and
// the drawing parts it gathers need GL and stay inside the platform layer.

#include "platform/window/MixerAudioDevice.h"
#include "platform/window/PixelAssets.h"
#include "platform/window/Screenshot.h"
#include "platform/window/WindowHost.h"
