#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/util/SystemLine.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace platform {
class RenderTexture;
class Transform;
}  // namespace platform
namespace platform::ui {
class Image;
class RawImage;
class Slider;
class Text;
class Texture;
}  // namespace platform::ui
class HorseController;
class IStadiumData;
class PaddockAsset;

// The paddock page: one entrant's card at a time, the race's facts, the paddock minimap and that
// entrant's horse walking the stadium's paddock loop, drawn by its own camera into a small picture.
// Without the loop (a missing asset or fewer than ten points) the page works without the walking
// horse; without the minimap picture, without the minimap.
class PaddockSubscriber : public platform::Component {
 public:
  static constexpr int32_t kSegments = 5;

  // How far along a segment of that length the horse is after `elapsed` seconds at `speed`: 1 and beyond
  // means passed. A segment of no length is passed at once (never 0 / 0).
  static float WalkParameter(float elapsed, float speed, float length);

  void OnHorseRightButton();
  void OnHorseLeftButton();

  int32_t CurrentOrder() const { return _currentOrder; }
  int32_t PaddockIndex() const { return _paddockIndex; }
  float PaddockStartTime() const { return _paddockStartTime; }
  const SystemLine& Segment(int32_t index) const { return _systemLines[static_cast<size_t>(index)]; }
  bool IsWalking() const { return _isWalking; }
  HorseController* Horse() const { return _horseCtrl.Get(); }
  const std::shared_ptr<platform::RenderTexture>& HorseTexture() const { return _renderTexture; }

  // Card: pictures by grade S, A, B, C, D.
  std::vector<std::shared_ptr<platform::ui::Texture>> _gradeTextures;
  platform::Weak<platform::ui::Image> _horseGradeImage;
  platform::Weak<platform::ui::Text> _horseNameText;
  platform::Weak<platform::ui::Text> _horseOrderText;
  platform::Weak<platform::ui::Text> _horseConText;
  platform::Weak<platform::ui::Text> _horseStrText;
  platform::Weak<platform::ui::Text> _horseAglText;
  platform::Weak<platform::ui::Text> _horseStaText;
  platform::Weak<platform::ui::Text> _horseWeightText;
  platform::Weak<platform::ui::Text> _horseStyleText;
  std::vector<platform::Weak<platform::ui::Text>> _horseRankTexts;
  platform::Weak<platform::ui::Text> _horseWinWinningRateText;
  platform::Weak<platform::ui::Slider> _horseWinWinningRateSlider;
  platform::Weak<platform::ui::Text> _horseQuinWinningRateText;
  platform::Weak<platform::ui::Slider> _horseQuinWinningRateSlider;
  platform::Weak<platform::ui::Text> _horseShowWinningRateText;
  platform::Weak<platform::ui::Slider> _horseShowWinningRateSlider;
  platform::Weak<platform::ui::Text> _jockeyTncText;
  platform::Weak<platform::ui::Text> _jockeyBlcText;
  platform::Weak<platform::ui::Text> _jockeyRfxText;
  std::vector<platform::Weak<platform::ui::Text>> _jockeyRankTexts;
  platform::Weak<platform::ui::Text> _jockeyWinWinningRateText;
  platform::Weak<platform::ui::Slider> _jockeyWinWinningRateSlider;
  platform::Weak<platform::ui::Text> _jockeyQuinWinningRateText;
  platform::Weak<platform::ui::Slider> _jockeyQuinWinningRateSlider;
  platform::Weak<platform::ui::Text> _jockeyShowWinningRateText;
  platform::Weak<platform::ui::Slider> _jockeyShowWinningRateSlider;
  // Race facts.
  platform::Weak<platform::ui::Text> _roundText;
  platform::Weak<platform::ui::Text> _trackText;
  platform::Weak<platform::ui::Text> _straightText;
  platform::Weak<platform::ui::Text> _curveText;
  platform::Weak<platform::ui::Text> _stadiumNameText;
  platform::Weak<platform::Transform> _minimapAnchor;
  // The walking horse.
  platform::Weak<platform::ui::RawImage> _horseImage;
  float _horseSpeed = 1.1f;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  void RefreshCard();
  void FillRaceFacts();
  void MakeMinimap(const std::string& sceneName);
  bool MakeLoop(const std::string& sceneName);

  int32_t _currentOrder = 0;
  int32_t _entrantListCount = 0;
  IStadiumData* _stadiumData = nullptr;
  platform::Weak<HorseController> _horseCtrl;
  std::shared_ptr<platform::RenderTexture> _renderTexture;
  std::array<SystemLine, kSegments> _systemLines{};
  int32_t _paddockIndex = 0;
  float _paddockStartTime = 0.0f;
  bool _isWalking = false;
};
