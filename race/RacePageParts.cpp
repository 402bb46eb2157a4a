/*
 * Runs the widgets of the race page: the sliding icons of the rank bar, the markers over the
 * horses, the paying-bet rows and the horse brief. Icons and markers are given a zero-based index
 * and show the lane, which is one higher. Toggling an icon passes its index and transform to the
 * brief, which looks up the horse's data only when the index differs from the one it last filled
 * in. Icons move over several frames in their own Update, while the other widgets change only when
 * called.
 */
#include "race/RacePageParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/data/GameDataManager.h"
#include "core/data/TicketTypeName.h"
#include "core/tables/TableManager.h"
#include "core/tables/UITextRows.h"
#include "core/ui/ClothNumberColor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/Animator.h"
#include "platform/text/Composite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace {
double FrameClock() {
  return platform::Engine::Current().Clock().FrameTime();
}
platform::Color ColorOf(const glm::vec4& c) {
  return {c.r, c.g, c.b, c.a};
}
// An unset widget is passed over, here and in the two helpers below, so a page without it still
// works.
void SetText(const platform::Weak<platform::ui::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}
void Enable(const platform::Weak<platform::ui::Image>& image, bool enabled) {
  if (image) image->SetEnabled(enabled);
}
void ShowLane(const platform::Weak<platform::ui::Text>& text, int32_t lane, const glm::vec4& cloth) {
  if (!text) return;
  text->SetText(std::to_string(lane));
  text->SetColor(ClothNumberColor(cloth));
}
}  // namespace

// --- Icon ---

void RaceHorseIconSubscriber::Awake() {
  _trans = &GetTransform();
  _rectTrans = &platform::ui::RectTransform::Of(GetGameObject());
  // With the target equal to the laid-out x, sending an icon to where it already stands starts no
  // slide.
  _posStart = _posEnd = PosX();
  // Worked out once, so a later change of screen width does not alter the speed. A 1,920 px screen
  // gives 750 px/s.
  _speed = static_cast<float>(platform::ui::Screen::Width()) * kSpeedPerScreenWidth;
}

void RaceHorseIconSubscriber::Initialize(int32_t index, const glm::vec4& color,
                                         HorseBriefSubscriber* horseBriefSub) {
  _entrantIndex = index;
  ShowLane(_horseLaneNumberText, index + 1, color);
  if (_horseColorImage) _horseColorImage->SetColor(ColorOf(color));
  _horseBriefSub = horseBriefSub;
  // Bets are asked for by lane, hence the + 1.
  Enable(_bettingLightImage, GameDataManager::Instance()->IUserRaceBettingDataList_().IsBetting(index + 1));
}

float RaceHorseIconSubscriber::PosX() const {
  return platform::ui::RectTransform::Of(GetGameObject()).AnchoredPosition().x;
}

void RaceHorseIconSubscriber::SetPosition(float x) {
  // Compares with the target, not the current x, so repeating the same target during a slide does
  // not restart it.
  if (x == _posEnd) return;
  // A new target in mid-slide starts from where the icon is now, which avoids a jump.
  _posStart = PosX();
  _posEnd = x;
  _startTime = FrameClock();
  _isMoving = true;
}

void RaceHorseIconSubscriber::Update() {
  if (!_isMoving) return;
  const float span = std::fabs(_posEnd - _posStart);
  glm::vec2 pos = _rectTrans->AnchoredPosition();
  // The new target can equal the x the icon had just reached. It is then already in place, and the
  // division below would be by zero.
  if (span <= 0.0f) {
    _isMoving = false;
    return;
  }
  // Share of the way covered, at the same speed for any distance: for 100 px at 500 px/s it is 0.5
  // after 0.1 s and 1 after 0.2 s. The clamp stops a long frame from overshooting the slot.
  const float a = std::clamp(_speed * static_cast<float>(FrameClock() - _startTime) / span, 0.0f, 1.0f);
  pos.x = _posStart + (_posEnd - _posStart) * a;
  _rectTrans->SetAnchoredPosition(pos);
  if (a >= 1.0f) _isMoving = false;
}

void RaceHorseIconSubscriber::OnToggle(bool enable) {
  if (_horseBriefSub == nullptr) return;
  // The icon's transform goes along so that the brief can hang under it and slide with it.
  if (enable)
    _horseBriefSub->OnShowInfomation(_entrantIndex, _trans);
  else
    _horseBriefSub->OnHideInfomation();
}

// --- Marker ---

platform::ui::RectTransform& RaceHorseMarkerSubscriber::Rect() {
  // A marker hidden while its page was being made has not woken yet, and the horse moves it anyway.
  if (_rectTrans == nullptr) _rectTrans = &platform::ui::RectTransform::Of(GetGameObject());
  return *_rectTrans;
}

void RaceHorseMarkerSubscriber::Initialize(int32_t index, const glm::vec4& color) {
  ShowLane(_horseLaneNumberText, index + 1, color);
  if (_horseColorImage) _horseColorImage->SetColor(ColorOf(color));
}

bool RaceHorseMarkerSubscriber::IsActive() const {
  // Also false when a parent is hidden, so SetActive(true) alone does not make this true.
  return GetGameObject().ActiveInHierarchy();
}

void RaceHorseMarkerSubscriber::SetPosition(glm::vec2 pos) {
  Rect().SetAnchoredPosition(pos);
}

void RaceHorseMarkerSubscriber::SetActive(bool enable) {
  GetGameObject().SetActive(enable);
}

void RaceHorseMarkerSubscriber::SetSibling(int32_t index) {
  // A negative index would turn into a huge unsigned one; it is raised to 0 instead.
  GetTransform().SetSiblingIndex(static_cast<std::size_t>(std::max(index, 0)));
}

void RaceHorseMarkerSubscriber::SetBuff(bool gameBuff, bool courseBuff) {
  const bool any = gameBuff || courseBuff;
  if (_buffImage) {
    // Both buffs together give a deeper red than either alone. With neither, the colour is left as
    // it was, since the image is switched off below.
    if (gameBuff && courseBuff)
      _buffImage->SetColor({255 / 255.0f, 62 / 255.0f, 62 / 255.0f, 1.0f});
    else if (any)
      _buffImage->SetColor({250 / 255.0f, 85 / 255.0f, 85 / 255.0f, 1.0f});
    _buffImage->SetEnabled(any);
  }
  if (_buffAnimator) _buffAnimator->SetEnabled(any);
}

// --- Paying-bet row ---

void RaceBettingSubscriber::Refresh(const IUserRaceBettingData* bet) {
  if (bet == nullptr) {
    GetGameObject().SetActive(false);
    return;
  }
  const auto show = [this](const platform::Weak<platform::ui::Text>& text) {
    if (text) text->AssignText(_line);
  };
  const BettingTypeEnum type = bet->BettingType();
  if (_bettingTypeText) _bettingTypeText->AssignText(TicketTypeName(type));
  // Two-number bets fill both number texts. The other types put their only number in the second
  // text, and the object of the first is hidden.
  const bool pair = type == BettingTypeEnum::QUINELLA || type == BettingTypeEnum::EXACTA;
  // One buffer serves every text of the row, so each must be shown before the next FormatInto
  // overwrites it.
  platform::FormatInto(_line, "{0}", bet->FirstNumber());
  show(pair ? _firstNumberText : _secondNumberText);
  if (pair) {
    platform::FormatInto(_line, "{0}", bet->SecondNumber());
    show(_secondNumberText);
  }
  if (_firstNumberObject) _firstNumberObject->SetActive(pair);
  platform::FormatInto(_line, "{0} x {1}", bet->Odds(), bet->BettingGold());
  show(_oddText);
  // The cast drops the fraction: 5 gold at odds of 2.5 is 12.5 and shows as 12.
  const auto total = static_cast<int64_t>(static_cast<float>(bet->BettingGold()) * bet->Odds());
  platform::FormatInto(_line, "{0:n0}", total);
  show(_totalGoldText);
  GetGameObject().SetActive(true);
}

// --- Brief ---

void HorseBriefSubscriber::Awake() {
  // OnShowInfomation uses _trans without a test, so Awake has to run before the first show.
  _trans = &GetTransform();
  if (_childTrans) _childTrans->SetParent(_trans, false);
  GetGameObject().SetActive(false);
}

void HorseBriefSubscriber::OnShowInfomation(int32_t index, platform::Transform* parentTrans) {
  // The index starts at -1, so the first horse is always filled in. Reopening the same horse skips
  // the lookups and keeps the texts and bet marks from the earlier fill.
  if (index != _horseIndex) {
    const IStadiumData& stadium = GameDataManager::Instance()->CurrentStadiumData();
    auto entrant = stadium.GetEntrantData(index);
    auto horse = entrant ? TableManager::Instance()->GetHorseData(entrant->HorseNumber()) : nullptr;
    // Leaves before anything is changed or shown; _horseIndex keeps its old value, so the next
    // call for this horse looks it up again.
    if (horse == nullptr) return;
    const auto grade = static_cast<std::size_t>(horse->Grade());
    // A grade without a texture keeps the sprite already set. A negative grade becomes a very
    // large number in the cast and fails the same test.
    if (_gradeImage && grade < _gradeTextures.size()) _gradeImage->SetSprite(_gradeTextures[grade]);
    SetText(_horseNameText, horse->HorseName());
    if (platform::ui::Text* style = _horseStyleText.Get())
      ShowHorseKind(*LocalizationManager::Instance(), *style, horse->HorseKind());
    SetText(_conText, std::to_string(horse->CON()));
    SetText(_strText, std::to_string(horse->STR()));
    SetText(_aglText, std::to_string(horse->AGL()));
    SetText(_staText, std::to_string(horse->STA()));
    SetText(_weightText, std::to_string(horse->Weight()));
    const IUserRaceBettingDataList& bets = GameDataManager::Instance()->IUserRaceBettingDataList_();
    const int32_t lane = index + 1;
    Enable(_winImage, bets.IsBettingWin(lane));
    Enable(_showImage, bets.IsBettingShow(lane));
    Enable(_quinellaImage, bets.IsBettingQuin(lane));
    Enable(_exactaImage, bets.IsBettingExact(lane));
    // Without a parent the brief stays where it hangs; with one, the zero local position puts it
    // right on the icon.
    if (parentTrans != nullptr) {
      _trans->SetParent(parentTrans, false);
      _trans->SetLocalPosition(glm::vec3(0.0f));
    }
    // Recorded only after the fill, so the index always matches what the brief displays.
    _horseIndex = index;
  }
  GetGameObject().SetActive(true);
}

void HorseBriefSubscriber::OnHideInfomation() {
  GetGameObject().SetActive(false);
}
