/*
 * Gives each sound test its own start in settings that are shared by the whole process: the
 * constructor makes an empty folder before pointing the persistent data at it, and the destructor
 * takes the device and the folder setting back before deleting the files.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/horse/HorseSoundTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/scene3d/Scene3d.h"
#include "platform/storage/AppFolders.h"

// An engine with its persistent-data folder (and so the stored preferences) in a fresh temporary
// folder, the silent audio device and the component types registered.
class ManagerFixture {
 public:
  ManagerFixture() {
    static std::atomic<int> counter{0};
    const char* root = std::getenv("GALLOP_TEST_TMP");
    // The process id keeps parallel runs apart and the counter keeps fixtures of one process
    // apart: the third fixture in process 4711 gets "core-sound-4711-2".
    folder_ = (root != nullptr ? std::filesystem::path(root) : std::filesystem::temp_directory_path()) /
              ("core-sound-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    platform::SetPersistentDataFolder(folder_);
    platform::SetAudioDevice(device);
    platform::RegisterScene3dTypes();
    RegisterHorseAndSoundTypes(platform::Types());
  }
  ~ManagerFixture() {
    platform::SetAudioDevice(nullptr);
    platform::SetPersistentDataFolder({});
    // With an error code remove_all reports a failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ManagerFixture(const ManagerFixture&) = delete;
  ManagerFixture& operator=(const ManagerFixture&) = delete;

  std::filesystem::path PreferencesFile() const { return folder_ / "preferences.json"; }

  std::shared_ptr<platform::NullAudioDevice> device = std::make_shared<platform::NullAudioDevice>();

 private:
  std::filesystem::path folder_;
};
