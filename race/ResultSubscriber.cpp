/*
 * Fills the result popup from one ResultPayouts. Awake computes it and hands the same object to
 * the podium and the rows, so both show the same places and sums, and a total of at least 1 also
 * brings the effect and the coin sound. The widgets are weak references, many of them in lists of
 * independent length, so a write goes through a null or bounds check and a missing widget is
 * skipped.
 */
#include "race/ResultSubscriber.h"

#include <algorithm>
#include <string>

#include "core/data/GameDataManager.h"
#include "core/data/StadiumInterfaces.h"
#include "core/sound/SoundManager.h"
#include "core/tables/TableManager.h"
#include "core/ui/ClothNumberColor.h"
#include "core/util/AssetBundleLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Ui.h"
#include "race/ResultPayouts.h"

namespace {

void SetText(const ResultSubscriber::TextRef& text, std::string value) {
  if (platform::ui::Text* target = text.Get()) target->SetText(std::move(value));
}

template <typename T>
T* At(const std::vector<platform::Weak<T>>& list, std::size_t index) {
  return index < list.size() ? list[index].Get() : nullptr;
}

// Blank for lane 0, so a place without a record shows no number instead of a 0.
std::string Lane(int16_t lane) {
  return lane > 0 ? std::to_string(lane) : std::string();
}

void FillLine(const ResultPayouts::Line& line, const ResultSubscriber::TextRef& odds,
              const ResultSubscriber::TextRef& total, platform::GameObject* fail) {
  SetText(odds, platform::FormatGeneral(line.ratio) + " x " + std::to_string(line.stake));
  SetText(total, platform::FormatN0(line.payout));
  // The fail mark depends on the payout alone, so it also shows on rows where the player placed no
  // bet.
  if (fail != nullptr) fail->SetActive(line.payout == 0);
}

}  // namespace

void ResultSubscriber::Awake() {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  // The race test runs without entrants, and then there is nothing to name.
  if (data->CurrentStadiumData().EntrantListCount() == 0) return;
  const ResultPayouts payouts = ResultPayouts::Compute(*data);
  FillPodium(payouts);
  FillRows(payouts);
  if (payouts.total < 1) return;
  auto effect = AssetBundleLoader::InstantiateAssetBundle("uieffect", "ResultEffect");
  // A failed load is only logged; the coin sound below still plays.
  if (!effect) platform::LogWarning("result effect: {}", effect.Error());
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(EffectEnum::Coin);
}

void ResultSubscriber::FillPodium(const ResultPayouts& payouts) const {
  const IStadiumData& stadium = GameDataManager::Instance()->CurrentStadiumData();
  const TableManager* tables = TableManager::Instance();
  for (std::size_t k = 0; k < payouts.places.size(); ++k) {
    const int16_t lane = payouts.places[k];
    // A place without a record, or a lane without an entrant, keeps the template's look.
    auto entrant = lane > 0 ? stadium.GetEntrantData(lane - 1) : nullptr;
    if (entrant == nullptr) continue;
    const glm::vec4 colour = entrant->FabricColor();
    if (k < _laneNumberTexts.size()) SetText(_laneNumberTexts[k], "No." + std::to_string(lane));
    if (platform::ui::Text* number = At(_laneNumberTexts, k)) number->SetColor(ClothNumberColor(colour));
    if (platform::ui::Image* cloth = At(_clothImages, k))
      cloth->SetColor({colour.r, colour.g, colour.b, 1.0f});
    // The cloth and lane number are already set at this point, so a horse missing from the table
    // loses only its name and grade.
    auto horse = tables != nullptr ? tables->GetHorseData(entrant->HorseNumber()) : nullptr;
    if (horse == nullptr) continue;
    if (k < _horseNameTexts.size()) SetText(_horseNameTexts[k], horse->HorseName());
    if (platform::ui::RawImage* grade = At(_gradeImages, k)) {
      const auto index = static_cast<std::size_t>(horse->Grade());
      // A grade outside the texture list clears the picture; a negative one would become a huge
      // index and end up here too.
      grade->SetTexture(index < _gradeTextures.size() ? _gradeTextures[index] : nullptr);
    }
  }
}

void ResultSubscriber::FillRows(const ResultPayouts& payouts) const {
  using R = ResultPayouts;
  const int16_t first = payouts.places[0];
  const int16_t second = payouts.places[1];
  const int16_t lo = std::min(first, second);
  const int16_t hi = std::max(first, second);

  SetText(_winNumberText, Lane(first));
  FillLine(payouts.lines[R::WinRow], _winOddsText, _winTotalGoldText, _winFailObject.Get());
  for (std::size_t k = 0; k < 3; ++k) {
    if (k < _showNumberTexts.size()) SetText(_showNumberTexts[k], Lane(payouts.places[k]));
    const TextRef none;
    // Relies on the three show rows being consecutive in the Row enum, so k = 2 reaches Show3Row.
    // The empty reference takes the place of an entry when a list is too short.
    FillLine(payouts.lines[R::Show1Row + k], k < _showOddsTexts.size() ? _showOddsTexts[k] : none,
             k < _showTotalTexts.size() ? _showTotalTexts[k] : none, At(_showFailObjects, k));
  }
  // With 5 as first and no second, lo is 0 and hi is 5, so the first number is blank and the
  // second shows 5.
  SetText(_quinFirstNumberText, Lane(lo));
  SetText(_quinSecondNumberText, Lane(hi));
  FillLine(payouts.lines[R::QuinellaRow], _quinOddsText, _quinTotalGoldText, _quinFailObject.Get());
  SetText(_exactFirstNumberText, Lane(first));
  SetText(_exactSecondNumberText, Lane(second));
  FillLine(payouts.lines[R::ExactaRow], _exactOddsText, _exactTotalGoldText, _exactFailObject.Get());

  SetText(_mainGoldText, platform::FormatN0(payouts.total));
  SetText(_bonusGoldText, platform::FormatN0(0));
  SetText(_totalGoldText, platform::FormatN0(payouts.total));
}
