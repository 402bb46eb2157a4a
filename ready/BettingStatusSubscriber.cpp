/*
 * Draws the odds board from the shared odds data and the current stadium's entrants. Awake
 * collects the cells under three root objects into flat lists, and from then on a cell's position
 * in its list decides which lane or lane pair it shows. Refresh works out which lanes have a
 * runner, fills the Win and Show rows, then hands the pair grid to the quinella or the exacta
 * method according to the switch. Both grid methods rely on the lane flags that Refresh left
 * behind.
 */
#include "ready/BettingStatusSubscriber.h"

#include <array>
#include <string>

#include "core/data/BettingInterfaces.h"
#include "core/data/GameDataManager.h"
#include "core/data/StadiumInterfaces.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ready/ReadyEffects.h"
#include "ready/ReadyTexts.h"

namespace {

// The order in which the components are found becomes the cell index, so reordering cells in the
// scene moves odds to other lanes. A missing root gives an empty list, and the fill loops then do
// nothing.
std::vector<platform::Weak<BettingStatusElementSubscriber>> Cells(
    const platform::Weak<platform::GameObject>& root) {
  std::vector<platform::Weak<BettingStatusElementSubscriber>> cells;
  if (const platform::GameObject* object = root.Get()) {
    for (auto* cell : object->GetComponentsInChildren<BettingStatusElementSubscriber>(true))
      cells.emplace_back(cell);
  }
  return cells;
}

template <typename Table>
void FillLanes(const Table& table, const std::vector<platform::Weak<BettingStatusElementSubscriber>>& cells,
               const std::array<bool, BettingStatusSubscriber::kLanes>& laneOpen) {
  for (size_t index = 0; index < cells.size() && index < laneOpen.size(); ++index) {
    BettingStatusElementSubscriber* cell = cells[index].Get();
    // A destroyed cell is skipped but keeps its index, so the lanes after it stay in place.
    if (cell == nullptr) continue;
    if (!laneOpen[index]) {
      cell->Unavailable();
    } else if (static_cast<int32_t>(index) < table.OddsCount()) {
      cell->Refresh(table.GetOddsIndex(static_cast<int32_t>(index)),
                    table.GetGoldIndex(static_cast<int32_t>(index)));
    }
  }
}

void SetAlpha(platform::ui::Graphic& graphic, float alpha) {
  platform::Color colour = graphic.GetColor();
  colour.a = alpha;
  graphic.SetColor(colour);
}

// The cell's own background, dimmed with its texts for a lane without a runner.
void SetCellAlpha(platform::GameObject& cell, float alpha) {
  if (auto* background = cell.GetComponent<platform::ui::Image>()) SetAlpha(*background, alpha);
}

}  // namespace

void BettingStatusElementSubscriber::Refresh(float odds, int64_t gold) {
  if (platform::ui::Text* text = _oddsText.Get()) {
    text->SetText(OddsText(odds));
    text->SetEnabled(true);
    // Full alpha has to be set again here because an earlier Unavailable may have dimmed this same
    // cell.
    SetAlpha(*text, 1.0f);
  }
  SetCellAlpha(GetGameObject(), 1.0f);
  if (platform::ui::Text* text = _goldText.Get()) {
    // With no stake the old number stays in the text, but the text is switched off, so it is not
    // seen.
    if (gold != 0) text->SetText(std::to_string(gold));
    text->SetEnabled(gold != 0);
  }
}

void BettingStatusElementSubscriber::Hide() {
  if (platform::ui::Text* text = _oddsText.Get()) text->SetEnabled(false);
  if (platform::ui::Text* text = _goldText.Get()) text->SetEnabled(false);
  // The background is restored because a cell dimmed in the exacta view can be one that the
  // quinella view hides.
  SetCellAlpha(GetGameObject(), 1.0f);
}

void BettingStatusElementSubscriber::Unavailable() {
  if (platform::ui::Text* text = _oddsText.Get()) {
    text->SetText(kUnavailableOdds);
    text->SetEnabled(true);
    SetAlpha(*text, kUnavailableAlpha);
  }
  SetCellAlpha(GetGameObject(), kUnavailableAlpha);
  if (platform::ui::Text* text = _goldText.Get()) text->SetEnabled(false);
}

void BettingStatusSubscriber::Awake() {
  _oddsData = &GameDataManager::Instance()->IOddsData_();
  _winBettingElementSubs = Cells(_winRootObject);
  _showBettingElementSubs = Cells(_showRootObject);
  _quinExactBettingElementSubs = Cells(_quinExactRootObject);
  ASlideOverlay::Awake();
}

void BettingStatusSubscriber::OnShown() {
  Refresh();
}

void BettingStatusSubscriber::Refresh() {
  // Without the odds source from Awake there is nothing to draw.
  if (_oddsData == nullptr) return;
  _laneOpen.fill(false);
  const IStadiumData& stadium = GameDataManager::Instance()->CurrentStadiumData();
  for (int32_t order = 0; order < stadium.EntrantListCount(); ++order) {
    const auto entrant = stadium.GetEntrantData(order);
    // A null entrant becomes lane 0, which the range check below rejects. Entrants are placed by
    // lane number and not by list order: one with lane 5 opens _laneOpen[4] wherever it stands in
    // the list.
    const int32_t lane = entrant != nullptr ? entrant->LaneNumber() : 0;
    if (lane >= 1 && lane <= kLanes) _laneOpen[static_cast<size_t>(lane - 1)] = true;
  }
  FillLanes(_oddsData->IWinOddsData_(), _winBettingElementSubs, _laneOpen);
  FillLanes(_oddsData->IShowOddsData_(), _showBettingElementSubs, _laneOpen);
  if (_isQuin) {
    RefreshQuin();
  } else {
    RefreshExact();
  }
}

void BettingStatusSubscriber::RefreshQuin() {
  if (_oddsData == nullptr) return;
  const IQuinellaOddsData& quin = _oddsData->IQuinellaOddsData_();
  size_t k = 0;
  for (int32_t s = 1; s <= kLanes; ++s) {
    for (int32_t f = 1; f <= kLanes; ++f) {
      if (f == s) continue;
      if (k >= _quinExactBettingElementSubs.size()) return;
      // k advances before the null check, so a lost cell does not shift the pairs behind it. For s
      // = 1 the cells 0 to 10 are f = 2 to 12; cell 11 is then f = 1, s = 2.
      BettingStatusElementSubscriber* cell = _quinExactBettingElementSubs[k++].Get();
      if (cell == nullptr) continue;
      // One cell per unordered pair: the one whose first lane is the lower.
      if (f > s) {
        cell->Hide();
      } else if (!IsLaneOpen(f) || !IsLaneOpen(s)) {
        cell->Unavailable();
      } else {
        cell->Refresh(quin.GetOdds(f, s), quin.GetGold(f, s));
      }
    }
  }
}

// Walks the cells in the same order as RefreshQuin but hides none, since finishing order matters:
// cell 0 shows 2 first and 1 second, cell 11 shows 1 first and 2 second.
void BettingStatusSubscriber::RefreshExact() {
  if (_oddsData == nullptr) return;
  const IExactaOddsData& exact = _oddsData->IExactaOddsData_();
  size_t k = 0;
  for (int32_t s = 1; s <= kLanes; ++s) {
    for (int32_t f = 1; f <= kLanes; ++f) {
      if (f == s) continue;
      if (k >= _quinExactBettingElementSubs.size()) return;
      BettingStatusElementSubscriber* cell = _quinExactBettingElementSubs[k++].Get();
      if (cell == nullptr) continue;
      if (!IsLaneOpen(f) || !IsLaneOpen(s)) {
        cell->Unavailable();
      } else {
        cell->Refresh(exact.GetOdds(f, s), exact.GetGold(f, s));
      }
    }
  }
}

void BettingStatusSubscriber::OnQuin(bool enable) {
  PlayReadyEffect(EffectEnum::Click);
  // Stored so that the next full Refresh draws the same view. The Win and Show rows do not depend
  // on the switch and are left alone.
  _isQuin = enable;
  if (_isQuin) {
    RefreshQuin();
  } else {
    RefreshExact();
  }
}
