/*
 * Fills the paddock page and walks its horse. Awake takes the current stadium's data, makes the
 * horse and its render texture, fills the card and the race facts, then turns the stadium's track
 * points into five connected segments. FixedUpdate moves the horse along them; _paddockIndex and
 * _paddockStartTime hold the current segment and the moment it was entered. The left and right
 * button handlers change _currentOrder and refill the card, which also recolours and rescales the
 * same horse. Awake has to run first, because the rest reads the pointers and the entrant count it
 * sets.
 */
#include "ready/PaddockSubscriber.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/data/GameDataManager.h"
#include "core/data/StadiumInterfaces.h"
#include "core/horse/HorseController.h"
#include "core/tables/LocalizationManager.h"
#include "core/tables/PropertyInterfaces.h"
#include "core/tables/TableManager.h"
#include "core/tables/UITextRows.h"
#include "core/util/AssetBundleLoader.h"
#include "core/util/SystemString.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/RenderTexture.h"
#include "platform/text/Composite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ready/PaddockAsset.h"
#include "ready/ReadyEffects.h"
#include "ready/ReadyTexts.h"

namespace {

// A label that is not set or no longer exists is skipped, so callers need no checks of their own.
void SetText(const platform::Weak<platform::ui::Text>& text, std::string value) {
  if (platform::ui::Text* label = text.Get()) label->SetText(std::move(value));
}

// The text is rounded down to a whole percentage while the bar gets the rate itself: 0.256 reads
// "25%" and sets the bar to 0.256.
void SetRate(const platform::Weak<platform::ui::Text>& text,
             const platform::Weak<platform::ui::Slider>& slider, float rate) {
  SetText(text, WholePercentText(rate));
  if (platform::ui::Slider* bar = slider.Get()) bar->SetValue(rate);
}

// The number of labels decides: with five labels and three ranks the last two read "-", and ranks
// beyond the last label are not shown.
void SetRanks(const std::vector<platform::Weak<platform::ui::Text>>& texts,
              const std::vector<int8_t>& ranks) {
  for (size_t i = 0; i < texts.size(); ++i)
    SetText(texts[i], i < ranks.size() ? std::to_string(ranks[i]) : std::string("-"));
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

void PaddockSubscriber::Awake() {
  _stadiumData = &GameDataManager::Instance()->CurrentStadiumData();
  _entrantListCount = _stadiumData->EntrantListCount();
  // With no entrants the page stays as it was built, and _isWalking stays false, so FixedUpdate
  // does nothing.
  if (_entrantListCount <= 0) return;

  // The horse is made before RefreshCard runs, since that call colours and scales it through
  // _horseCtrl.
  auto horse = AssetBundleLoader::InstantiateAssetBundle("horse", "Horse");
  if (horse) {
    _horseCtrl = (*horse)->GetComponent<HorseController>();
  } else {
    platform::LogWarning("paddock: {}", horse.Error());
  }
  if (HorseController* controller = _horseCtrl.Get()) {
    platform::ui::RawImage* image = _horseImage.Get();
    const platform::ui::RectTransform* rect =
        image != nullptr ? image->GetGameObject().GetComponent<platform::ui::RectTransform>() : nullptr;
    // The texture takes the size of the picture's rectangle, with fractions cut off.
    const auto width = static_cast<int32_t>(rect != nullptr ? rect->Width() : 0.0f);
    const auto height = static_cast<int32_t>(rect != nullptr ? rect->Height() : 0.0f);
    _renderTexture = std::make_shared<platform::RenderTexture>(
        width, height, 24, platform::RenderTextureFormat::RGB565, "PaddockHorse");
    // The horse's controller and the picture share one texture: what is drawn into it for the
    // horse is what the page shows.
    controller->SetRenderTexture(_renderTexture);
    if (image != nullptr) image->SetTexture(_renderTexture);
    controller->Walk();
  }

  RefreshCard();
  FillRaceFacts();

  // The minimap and the loop are both found by the stadium's scene name, so without its row
  // neither can be made.
  const auto stadium = TableManager::Instance()->GetStadiumData(_stadiumData->StadiumIndex());
  if (stadium == nullptr) return;
  MakeMinimap(stadium->SceneName());
  _isWalking = MakeLoop(stadium->SceneName()) && _horseCtrl.Get() != nullptr;
  if (!_isWalking) {
    // Nothing to walk: no horse standing still in the picture either.
    if (HorseController* controller = _horseCtrl.Get()) controller->SetActive(false);
    return;
  }
  // The walk starts at point 0. The start time comes from the fixed clock, the same one
  // FixedUpdate reads, so their difference is a true elapsed time.
  _horseCtrl->InitPaddock(_systemLines[0].GetPosition(0.0f), 90.0f);
  _paddockIndex = 0;
  _paddockStartTime = static_cast<float>(platform::Clock().FixedTime());
}

void PaddockSubscriber::MakeMinimap(const std::string& sceneName) {
  // The bundle name is in lower case but the asset keeps the scene's spelling: a scene "Oval"
  // gives bundle "map/oval" and asset "Oval_Minimap_Paddock".
  auto minimap = AssetBundleLoader::InstantiateAssetBundle(
      "map/" + Lower(sceneName), sceneName + "_Minimap_Paddock", _minimapAnchor.Get());
  if (!minimap) platform::LogWarning("paddock: no minimap: {}", minimap.Error());
}

bool PaddockSubscriber::MakeLoop(const std::string& sceneName) {
  auto asset =
      AssetBundleLoader::LoadAssetBundle<PaddockAsset>("map/" + Lower(sceneName), sceneName + "_Paddock");
  if (!asset) {
    platform::LogWarning("paddock: no walking horse: {}", asset.Error());
    return false;
  }
  const std::vector<TrackPointInfo>& points = (*asset)->TrackPoints;
  // Checked before any point is read, because the segments below index up to 9. Further points are
  // accepted and ignored.
  if (points.size() < PaddockAsset::kPointCount) {
    platform::LogWarning("paddock: no walking horse: {} has {} points", sceneName, points.size());
    return false;
  }
  const auto p = [&](size_t i) { return points[i].Position; };
  // Each segment begins at the point where the one before it ends (1, 4, 5, 8), so the horse does
  // not jump between them. A straight has two points and repeats its end to fill the four
  // arguments. After point 9 the walk starts again at point 0, so the loop looks closed only when
  // those two coincide.
  _systemLines[0].SetPosition(true, p(0), p(1), p(1), p(1));
  _systemLines[1].SetPosition(false, p(1), p(2), p(3), p(4));
  _systemLines[2].SetPosition(true, p(4), p(5), p(5), p(5));
  _systemLines[3].SetPosition(false, p(5), p(6), p(7), p(8));
  _systemLines[4].SetPosition(true, p(8), p(9), p(9), p(9));
  return true;
}

// For example, 5 seconds at speed 1.1 on a segment of length 11 give 5.5 / 11 = 0.5, half way.
float PaddockSubscriber::WalkParameter(float elapsed, float speed, float length) {
  return length > 0.0f ? elapsed * speed / length : 1.0f;
}

void PaddockSubscriber::FixedUpdate() {
  if (!_isWalking) return;
  HorseController* controller = _horseCtrl.Get();
  if (controller == nullptr) return;
  const float now = static_cast<float>(platform::Clock().FixedTime());
  const SystemLine& segment = _systemLines[static_cast<size_t>(_paddockIndex)];
  // The position is worked out from the time since the segment was entered, not added up step by
  // step, so rounding errors do not pile up.
  float t = WalkParameter(now - _paddockStartTime, _horseSpeed, segment.Length());
  // One step enters at most one new segment, and any overshoot is dropped: at t = 1.02 the horse
  // is put at the start of the next one. After segment 4 the index becomes (4 + 1) % 5 = 0.
  if (t >= 1.0f) {
    _paddockIndex = (_paddockIndex + 1) % kSegments;
    _paddockStartTime = now;
    t = 0.0f;
  }
  // The segment is looked up again because the index may just have changed; the reference above
  // still means the old one.
  controller->SetPosition(_systemLines[static_cast<size_t>(_paddockIndex)].GetPosition(t));
}

// Called from Awake and after each change of _currentOrder. An order without an entrant leaves the
// whole card untouched.
void PaddockSubscriber::RefreshCard() {
  const auto entrant = _stadiumData->GetEntrantData(_currentOrder);
  if (entrant == nullptr) return;
  const TableManager& tables = *TableManager::Instance();
  SetText(_horseOrderText, platform::Format("No.{0}", entrant->LaneNumber()));
  SetRanks(_horseRankTexts, entrant->HorseRanks());
  SetRanks(_jockeyRankTexts, entrant->JockeyRanks());
  SetRate(_horseWinWinningRateText, _horseWinWinningRateSlider, entrant->HorseWinWinningRate());
  SetRate(_horseQuinWinningRateText, _horseQuinWinningRateSlider, entrant->HorseQuinWinningRate());
  SetRate(_horseShowWinningRateText, _horseShowWinningRateSlider, entrant->HorseShowWinningRate());
  SetRate(_jockeyWinWinningRateText, _jockeyWinWinningRateSlider, entrant->JockeyWinWinningRate());
  SetRate(_jockeyQuinWinningRateText, _jockeyQuinWinningRateSlider, entrant->JockeyQuinWinningRate());
  SetRate(_jockeyShowWinningRateText, _jockeyShowWinningRateSlider, entrant->JockeyShowWinningRate());

  if (const auto horse = tables.GetHorseData(entrant->HorseNumber())) {
    // A negative grade becomes a huge value in this cast, so the single upper bound check below
    // rejects it as well.
    const auto grade = static_cast<size_t>(horse->Grade());
    // A grade beyond the pictures keeps the picture as it was.
    if (platform::ui::Image* image = _horseGradeImage.Get();
        image != nullptr && grade < _gradeTextures.size()) {
      image->SetSprite(_gradeTextures[grade]);
      image->SetColor(platform::kColorWhite);
    }
    SetText(_horseNameText, horse->HorseName());
    SetText(_horseConText, std::to_string(horse->CON()));
    SetText(_horseStrText, std::to_string(horse->STR()));
    SetText(_horseAglText, std::to_string(horse->AGL()));
    SetText(_horseStaText, std::to_string(horse->STA()));
    SetText(_horseWeightText, std::to_string(horse->Weight()));
    if (platform::ui::Text* style = _horseStyleText.Get())
      ShowHorseKind(*LocalizationManager::Instance(), *style, horse->HorseKind());
    if (HorseController* controller = _horseCtrl.Get()) {
      // The coat colour and size come from the horse's row, the fabric colour and pattern from
      // this race's entrant, so both lookups are needed to dress the horse.
      controller->SetPaddockColor(horse->HorseColor(), entrant->FabricColor(), entrant->PatternIndex());
      controller->SetScale(horse->Size());
    }
  }
  if (const auto jockey = tables.GetJockeyData(entrant->JockeyNumber())) {
    SetText(_jockeyTncText, std::to_string(jockey->TNC()));
    SetText(_jockeyBlcText, std::to_string(jockey->BLC()));
    SetText(_jockeyRfxText, std::to_string(jockey->RFX()));
  }
}

// Nothing here depends on the chosen entrant, so Awake calls it once and the buttons do not.
void PaddockSubscriber::FillRaceFacts() {
  SetText(_roundText, SystemString::GetOrdinal(_stadiumData->RaceRound()));
  const TableManager& tables = *TableManager::Instance();
  if (const auto track = tables.GetTrackData(_stadiumData->TrackIndex())) {
    SetText(_trackText, platform::Format("{0}m", track->Track()));
    SetText(_straightText, platform::Format("{0}m", track->Straight()));
    SetText(_curveText, platform::Format("{0}m", track->Curve()));
  }
  if (const auto stadium = tables.GetStadiumData(_stadiumData->StadiumIndex())) {
    if (platform::ui::Text* name = _stadiumNameText.Get())
      LocalizationManager::Instance()->GetUITextLocalization(*name, stadium->NameIndex());
  }
}

void PaddockSubscriber::OnHorseRightButton() {
  PlayReadyEffect(EffectEnum::Click);
  if (_entrantListCount <= 0) return;
  // Wraps from the last entrant to the first: with 8 entrants, order 7 gives 8 % 8 = 0.
  _currentOrder = (_currentOrder + 1) % _entrantListCount;
  RefreshCard();
}

void PaddockSubscriber::OnHorseLeftButton() {
  PlayReadyEffect(EffectEnum::Click);
  if (_entrantListCount <= 0) return;
  // The first entrant needs its own case, since in C++ (0 - 1) % 8 is -1 and not 7.
  _currentOrder = _currentOrder == 0 ? _entrantListCount - 1 : _currentOrder - 1;
  RefreshCard();
}
