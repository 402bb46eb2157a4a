/*
 * Fills the odds board from the shared odds data. Awake collects the cells below three root
 * objects once, and from then on a cell's position in its list decides which lane or lane pair it
 * shows. Refresh writes the Win and Show lanes and then the pair grid, whose one set of cells
 * serves both bet kinds, with _isQuin choosing between them.
 */
#include "ready/BettingStatusSubscriber.h"

#include <string>

#include "core/data/BettingInterfaces.h"
#include "core/data/GameDataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ready/ReadyEffects.h"
#include "ready/ReadyTexts.h"

namespace {

// The cells come in the order GetComponentsInChildren returns them, and a root that is gone gives
// an empty list, which the fill loops accept.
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
void FillLanes(const Table& table, const std::vector<platform::Weak<BettingStatusElementSubscriber>>& cells) {
  for (int32_t index = 0; index < table.OddsCount() && static_cast<size_t>(index) < cells.size(); ++index) {
    if (BettingStatusElementSubscriber* cell = cells[static_cast<size_t>(index)].Get())
      cell->Refresh(table.GetOddsIndex(index), table.GetGoldIndex(index));
  }
}

}  // namespace

void BettingStatusElementSubscriber::Refresh(float odds, int64_t gold) {
  if (platform::ui::Text* text = _oddsText.Get()) {
    text->SetText(OddsText(odds));
    text->SetEnabled(true);
  }
  // A stake of 0 hides the gold label, while the odds label is switched back on above because Hide
  // may have turned it off.
  if (platform::ui::Text* text = _goldText.Get()) {
    if (gold != 0) text->SetText(std::to_string(gold));
    text->SetEnabled(gold != 0);
  }
}

void BettingStatusElementSubscriber::Hide() {
  if (platform::ui::Text* text = _oddsText.Get()) text->SetEnabled(false);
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
  if (_oddsData == nullptr) return;
  FillLanes(_oddsData->IWinOddsData_(), _winBettingElementSubs);
  FillLanes(_oddsData->IShowOddsData_(), _showBettingElementSubs);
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
      // k moves on even for a hidden or missing cell, so later pairs keep their places: s = 1 uses
      // cells 0 to 10, so s = 2, f = 1 is cell 11 and shows the pair (1, 2).
      BettingStatusElementSubscriber* cell = _quinExactBettingElementSubs[k++].Get();
      if (cell == nullptr) continue;
      // One cell per unordered pair: the one whose first lane is the lower.
      if (f > s) {
        cell->Hide();
      } else {
        cell->Refresh(quin.GetOdds(f, s), quin.GetGold(f, s));
      }
    }
  }
}

void BettingStatusSubscriber::RefreshExact() {
  if (_oddsData == nullptr) return;
  const IExactaOddsData& exact = _oddsData->IExactaOddsData_();
  size_t k = 0;
  for (int32_t s = 1; s <= kLanes; ++s) {
    for (int32_t f = 1; f <= kLanes; ++f) {
      if (f == s) continue;
      if (k >= _quinExactBettingElementSubs.size()) return;
      // Each ordered pair has its own odds, so cell 0 shows lane 2 first and lane 1 second, and
      // cell 11 the reverse. Refresh also brings back the cells RefreshQuin hid.
      if (BettingStatusElementSubscriber* cell = _quinExactBettingElementSubs[k++].Get())
        cell->Refresh(exact.GetOdds(f, s), exact.GetGold(f, s));
    }
  }
}

void BettingStatusSubscriber::OnQuin(bool enable) {
  PlayReadyEffect(EffectEnum::Click);
  _isQuin = enable;
  if (_isQuin) {
    RefreshQuin();
  } else {
    RefreshExact();
  }
}
