#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/data/RaceSubscribers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"

namespace platform {
class Animator;
namespace ui {
class Image;
class RectTransform;
class Text;
class Texture;
}  // namespace ui
}  // namespace platform
class IStadiumData;
class IUserRaceBettingData;
class HorseBriefSubscriber;

// One icon of the rank bar: slides at a fixed screen speed to the slot of its horse's place.
class RaceHorseIconSubscriber : public platform::Component {
 public:
  // Screen width x this = pixels per second (500 px/s on a 1,280 px screen).
  static constexpr float kSpeedPerScreenWidth = 0.390625f;

  void Initialize(int32_t index, const glm::vec4& color, HorseBriefSubscriber* horseBriefSub);
  void SetPosition(float x);
  float PosX() const;
  void OnToggle(bool enable);
  bool IsMoving() const { return _isMoving; }

  platform::Weak<platform::ui::Image> _bettingLightImage;
  platform::Weak<platform::ui::Image> _horseColorImage;
  platform::Weak<platform::ui::Text> _horseLaneNumberText;

 protected:
  void Awake() override;
  void Update() override;

 private:
  platform::Transform* _trans = nullptr;
  platform::ui::RectTransform* _rectTrans = nullptr;
  float _posStart = 0.0f;
  float _posEnd = 0.0f;
  double _startTime = 0.0;
  float _speed = 0.0f;
  int32_t _entrantIndex = -1;
  HorseBriefSubscriber* _horseBriefSub = nullptr;
  // An icon still where the layout put it has not been sent anywhere; it is told by this flag, not by
  // its x, so an icon laid out at x = 0 slides like any other.
  bool _isMoving = false;
};

// The marker over one of the first five horses, with its luck buff.
class RaceHorseMarkerSubscriber : public platform::Component, public IRaceHorseMarkerSubscriber {
 public:
  void Initialize(int32_t index, const glm::vec4& color);
  bool IsActive() const override;
  void SetPosition(glm::vec2 pos) override;
  void SetActive(bool enable) override;
  void SetSibling(int32_t index);
  void SetBuff(bool gameBuff, bool courseBuff);

  platform::Weak<platform::ui::Image> _horseColorImage;
  platform::Weak<platform::ui::Text> _horseLaneNumberText;
  platform::Weak<platform::ui::Image> _buffImage;
  platform::Weak<platform::Animator> _buffAnimator;

 private:
  platform::ui::RectTransform& Rect();

  platform::ui::RectTransform* _rectTrans = nullptr;
};

// One row of the paying-bets panel.
class RaceBettingSubscriber : public platform::Component {
 public:
  void Refresh(const IUserRaceBettingData* userRaceBettingData);

  platform::Weak<platform::ui::Text> _bettingTypeText;
  platform::Weak<platform::GameObject> _firstNumberObject;
  platform::Weak<platform::ui::Text> _firstNumberText;
  platform::Weak<platform::ui::Text> _secondNumberText;
  platform::Weak<platform::ui::Text> _oddText;
  platform::Weak<platform::ui::Text> _totalGoldText;

 private:
  // The rows refill as the leaders change during the race: each text is written here first. Made
  // with its room (rows wake only when first shown, mid-race).
  std::string _line = std::string(64, ' ');
};

// The brief of one horse, opened from its icon.
class HorseBriefSubscriber : public platform::Component {
 public:
  void OnShowInfomation(int32_t index, platform::Transform* parentTrans);
  void OnHideInfomation();
  int32_t HorseIndex() const { return _horseIndex; }

  platform::Weak<platform::Transform> _childTrans;
  std::vector<std::shared_ptr<platform::ui::Texture>> _gradeTextures;
  platform::Weak<platform::ui::Image> _gradeImage;
  platform::Weak<platform::ui::Text> _horseNameText;
  platform::Weak<platform::ui::Text> _horseStyleText;
  platform::Weak<platform::ui::Text> _conText;
  platform::Weak<platform::ui::Text> _strText;
  platform::Weak<platform::ui::Text> _aglText;
  platform::Weak<platform::ui::Text> _staText;
  platform::Weak<platform::ui::Text> _weightText;
  platform::Weak<platform::ui::Image> _winImage;
  platform::Weak<platform::ui::Image> _showImage;
  platform::Weak<platform::ui::Image> _quinellaImage;
  platform::Weak<platform::ui::Image> _exactaImage;

 protected:
  void Awake() override;

 private:
  platform::Transform* _trans = nullptr;
  int32_t _horseIndex = -1;
};
