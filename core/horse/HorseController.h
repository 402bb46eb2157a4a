#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/data/ObserverRef.h"
#include "core/data/RaceSubscribers.h"
#include "core/horse/IHorseController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"

namespace platform {
class Animator;
class Camera;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderTexture;
class Transform;
}  // namespace platform

class IHorsePositionData;

// Drives one horse with its jockey: the component of the template "Horse" of bundle "horse". Three
// modes, chosen by the set-up its owner calls: the paddock (InitPaddock, walking a loop under its own
// camera), the race (InitRace, following the replay frames once per physics step, with an on-screen
// marker) and the result (InitResult, running in place). Main thread only.
class HorseController : public platform::Component, public IHorseController {
 public:
  static constexpr std::string_view kWalkTrigger = "Walk";
  static constexpr std::string_view kRunTrigger = "Run";
  static constexpr std::string_view kWinTrigger = "Win";
  static constexpr std::string_view kSpeedFloat = "Speed";

  void Walk();
  void SetRenderTexture(std::shared_ptr<platform::RenderTexture> renderTexture);
  // Uniform local scale (the horse row's size); a scale that is not a positive number is refused.
  void SetScale(float s);
  // Dresses the horse: coat from an HTML colour text, cloth colour and pattern number (from 1). The
  // paddock variant changes the materials the model shares; the race variant works on this horse's
  // own copies, so every lane keeps its colours. An unreadable coat colour or a pattern number without
  // a material leaves that part as it was.
  void SetPaddockColor(std::string_view horseColor, const glm::vec4& fabricColor, int32_t patternIndex);
  void SetRaceColor(std::string_view horseColor, const glm::vec4& fabricColor, int32_t patternIndex);
  // Places the horse at pos, turned angle degrees about the world's up axis, with its effects hidden.
  void InitPaddock(const glm::vec3& pos, float angle);
  // Takes the lane's replay positions and the marker, and stands at the first position with rot.
  void InitRace(const IHorsePositionData& horsePositionData, const glm::quat& rot,
                IRaceHorseMarkerSubscriber* horseMarkerSub);

  platform::Transform* Trans() const override { return _trans; }
  glm::vec3 Position() const override;
  glm::vec3 LookAtPosition() const override;
  glm::vec3 PrePosition() const override { return _prePosition; }
  void SetPrePosition(int32_t positionIndex) override;
  void SetRacePosition(float t, int32_t positionIndex) override;
  void StartRace() override;
  void InitResult(glm::vec3 pos, bool isClockWise, float speed, bool isWin,
                  platform::Transform* parent) override;
  void SetPosition(glm::vec3 pos) override;
  void SetActive(bool enable) override;

  // Set in the template, in this order.
  platform::Weak<platform::Transform> _riderLinkTrans;
  platform::Weak<platform::Transform> _jockeyTrans;
  platform::Weak<platform::Animator> _horseAnimator;
  platform::Weak<platform::Animator> _jockeyAnimator;
  platform::Weak<platform::MeshRenderer> _horseRenderer;
  std::vector<platform::Weak<platform::MeshRenderer>> _fabricRenderers;
  // The second one carries the cloth pattern.
  std::vector<platform::Weak<platform::MeshRenderer>> _jockeyRenderers;
  // Pattern number k at position k - 1.
  std::vector<std::shared_ptr<platform::Material>> _jockeyMaterials;
  platform::Weak<platform::Camera> _paddockCamera;
  std::vector<platform::Weak<platform::ParticleSystem>> _dustParticles;
  platform::Weak<platform::ParticleSystem> _speedParticle;
  platform::Weak<platform::Transform> _markerTrans;
  platform::Weak<platform::Transform> _lookAtTrans;

 protected:
  void Awake() override;
  void Update() override;

 private:
  enum class Materials { Shared, Own };

  void SetColor(std::string_view horseColor, const glm::vec4& fabricColor, int32_t patternIndex,
                Materials materials);
  void SetTriggers(std::string_view trigger);
  void SetSpeeds(float speed);
  void HidePaddockCamera();
  // Turns towards a point at some distance; a point where the horse stands keeps its heading.
  void Face(const glm::vec3& point);
  void UpdateMarker();

  platform::Transform* _trans = nullptr;
  std::vector<glm::vec3> _positions;
  glm::vec3 _beforePosition{0.0f};
  glm::vec3 _prePosition{0.0f};
  ObserverRef<IRaceHorseMarkerSubscriber> _horseMarkerSub;
};
