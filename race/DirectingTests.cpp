/*
 * Plays a stadium's start or result directing on its own, without a race. Awake loads the
 * directing asset, builds the paths and starts their followers, FixedUpdate moves the camera and
 * the winning horse along them, and OnDestroy empties them. If loading fails, the reason stays in
 * _loadError and no follower is started.
 */
#include "race/DirectingTests.h"

#include "core/horse/HorseController.h"
#include "core/tables/TableManager.h"
#include "core/util/AssetBundleLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/Camera.h"
#include "race/RaceContent.h"
#include "race/RaceRecords.h"

namespace {

// Followers are started and stepped on the same fixed clock; mixing in the frame clock would shift
// them along their paths.
double PhysicsClock() {
  return platform::Engine::Current().Clock().FixedTime();
}

// The directing asset `suffix` of the stadium row's scene, with the tables loaded first (a test scene
// does not pass the title). The content keeps directing under the track scenes, so the track of the
// same number is asked next.
template <typename T>
std::shared_ptr<T> LoadDirecting(int32_t stadiumIndex, const std::string& suffix, std::string& error) {
  TableManager* tables = TableManager::Instance();
  if (tables == nullptr) {
    error = "no tables";
    return nullptr;
  }
  tables->LoadTable();
  std::vector<std::string> scenes;
  if (auto stadium = tables->GetStadiumData(stadiumIndex)) scenes.push_back(stadium->SceneName());
  if (auto track = tables->GetTrackData(stadiumIndex)) scenes.push_back(track->SceneName());
  // Stands only if neither table has the row, as each failed load below overwrites it. When both
  // scenes fail, the track's error is the one kept.
  error = "no stadium row " + std::to_string(stadiumIndex);
  for (const std::string& scene : scenes) {
    auto asset = AssetBundleLoader::LoadAssetBundle<T>(MapBundle(scene), scene + suffix);
    if (asset) {
      error.clear();
      return *asset;
    }
    error = asset.Error();
  }
  return nullptr;
}

platform::Transform* MainCameraTransform() {
  platform::Camera* camera = platform::Camera::Main();
  return camera != nullptr ? &camera->GetTransform() : nullptr;
}

// The step that completes the path still writes its pose; afterwards the target is left alone
// there. Without a target the follower keeps advancing.
void Follow(PathFollower& follower, platform::Transform* target) {
  if (follower.IsEmpty() || follower.IsComplete()) return;
  follower.Step(PhysicsClock());
  if (target == nullptr) return;
  target->SetLocalPosition(follower.Position());
  target->SetLocalRotation(follower.Rotation());
}

}  // namespace

void StartDirectingTest::Awake() {
  auto asset = LoadDirecting<StartDirectingAsset>(_stadiumIndex, "_StartDirecting", _loadError);
  if (asset == nullptr) return;
  _systemLineList = BuildPath(asset->CameraPointList, PathRotations::With);
  _speed = asset->Speed;
  _follower = PathFollower(_systemLineList, _speed);
  _cameraTrans = MainCameraTransform();
  _follower.Start(PhysicsClock());
}

void StartDirectingTest::FixedUpdate() {
  Follow(_follower, _cameraTrans);
}

void StartDirectingTest::OnDestroy() {
  _follower = PathFollower({}, 0.0f);
  _systemLineList.clear();
}

void ResultDirectingTest::Awake() {
  auto loaded = LoadDirecting<ResultDirectingAsset>(_stadiumIndex, "_ResultDirecting", _loadError);
  if (loaded == nullptr) return;
  const ResultDirectingAsset& asset = *loaded;
  _horseLineList = BuildPath(asset.TrackPointList);
  _horseSpeed = asset.HorseSpeed;
  for (IHorseController*& horse : _horseCtrls) {
    auto made = AssetBundleLoader::InstantiateAssetBundle("horse", "Horse");
    if (!made) {
      _loadError = made.Error();
      // A horse that cannot be made ends the setup before any follower starts, so nothing moves.
      return;
    }
    horse = (*made)->GetComponent<HorseController>();
  }
  // Judged by the first leg alone: from x 50 to x -20 is clockwise. Fewer than two points count as
  // not clockwise.
  const bool clockWise = asset.TrackPointList.size() >= 2 &&
                         asset.TrackPointList[0].Position.x > asset.TrackPointList[1].Position.x;
  const glm::vec3 start = _horseLineList.empty() ? glm::vec3(0.0f) : _horseLineList.front().GetPosition(0.0f);
  const std::array<glm::vec3, 3> places = {start, asset.SecondPosition, asset.ThirdPosition};
  // Only the first horse gets true for k == 0; it stands at the start of the path and is the one
  // FixedUpdate moves, while the other two are placed at fixed spots.
  for (std::size_t k = 0; k < places.size(); ++k)
    if (_horseCtrls[k] != nullptr)
      _horseCtrls[k]->InitResult(places[k], clockWise, _horseSpeed, k == 0, nullptr);
  _cameraLineList = BuildPath(asset.CameraPointList, PathRotations::With);
  _cameraSpeed = asset.CameraSpeed;
  _horseFollower = PathFollower(_horseLineList, _horseSpeed);
  _cameraFollower = PathFollower(_cameraLineList, _cameraSpeed);
  _cameraTrans = MainCameraTransform();
  _horseFollower.Start(PhysicsClock());
  _cameraFollower.Start(PhysicsClock());
}

void ResultDirectingTest::FixedUpdate() {
  // Horse and camera have their own paths and speeds, so either may finish first without stopping
  // the other.
  if (!_horseFollower.IsEmpty() && !_horseFollower.IsComplete()) {
    _horseFollower.Step(PhysicsClock());
    if (_horseCtrls[0] != nullptr) _horseCtrls[0]->SetPosition(_horseFollower.Position());
  }
  Follow(_cameraFollower, _cameraTrans);
}

void ResultDirectingTest::OnDestroy() {
  _horseFollower = PathFollower({}, 0.0f);
  _cameraFollower = PathFollower({}, 0.0f);
  _horseLineList.clear();
  _cameraLineList.clear();
}
