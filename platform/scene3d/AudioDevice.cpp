/*
 * Holds the current audio device in a function-local static that starts out empty and is filled on
 * first lookup or by an explicit set.
 */
#include "platform/scene3d/AudioDevice.h"

#include <utility>

#include "platform/scene3d/NullAudioDevice.h"

namespace platform {
namespace {

std::shared_ptr<IAudioDevice>& DeviceSlot() {
  static std::shared_ptr<IAudioDevice> device;
  return device;
}

}  // namespace

std::shared_ptr<IAudioDevice> CurrentAudioDevice() {
  std::shared_ptr<IAudioDevice>& device = DeviceSlot();
  if (!device) device = std::make_shared<NullAudioDevice>();
  return device;
}

// Returns null when no device had been looked up or set before.
std::shared_ptr<IAudioDevice> SetAudioDevice(std::shared_ptr<IAudioDevice> device) {
  std::shared_ptr<IAudioDevice> previous = std::move(DeviceSlot());
  DeviceSlot() = device ? std::move(device) : std::make_shared<NullAudioDevice>();
  return previous;
}

}  // namespace platform
