/*
 * Draws one ticket of the betting list and keeps it current. RefreshScroll binds the line to a
 * ticket by index, registers as its observer and redraws everything; later RefreshBetting and
 * RefreshOdds redraw just their own part from the same bound ticket. OnCancel goes the other way,
 * handing the ticket's gold and ID to the page given to Initialize.
 */
#include "ready/BettingBoxSubscriber.h"

#include <string>

#include "core/data/BettingInterfaces.h"
#include "core/data/GameDataManager.h"
#include "core/data/TicketTypeName.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Composite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace {

void SetText(const platform::Weak<platform::ui::Text>& text, std::string value) {
  if (platform::ui::Text* label = text.Get()) label->SetText(std::move(value));
}

void EnableText(const platform::Weak<platform::ui::Text>& text, bool enabled) {
  if (platform::ui::Text* label = text.Get()) label->SetEnabled(enabled);
}

}  // namespace

void BettingBoxSubscriber::Forget() {
  // The observer is cleared only while it is still this line: when the list shifts, another line
  // may already have bound this ticket, and clearing it then would cut that line off.
  if (_userBettingData != nullptr && _userBettingData->Observer() == this) _userBettingData->ClearObserver();
  _userBettingData.reset();
}

void BettingBoxSubscriber::OnDisable() {
  Forget();
}

void BettingBoxSubscriber::RefreshScroll(int32_t index) {
  std::shared_ptr<IUserBettingData> ticket = GameDataManager::Instance()->GetUserBettingData(index);
  // Forget needs the old pointer, so it runs before the new ticket overwrites it; rebinding the
  // same ticket skips it.
  if (ticket != _userBettingData) Forget();
  _userBettingData = std::move(ticket);
  if (_userBettingData == nullptr) return;
  _userBettingData->SetObserver(this);

  const IUserBettingData& shown = *_userBettingData;
  ShowPlaced(shown.IsBetting());
  SetText(_ticketTypeText, TicketTypeName(shown.BettingType()));
  SetText(_firstNumberText, platform::Format("No.{0}", shown.FirstNumber()));
  // Win and Show tickets carry 0 as their second number, so the label is hidden for them.
  if (shown.SecondNumber() != 0) SetText(_secondNumberText, platform::Format("No.{0}", shown.SecondNumber()));
  EnableText(_secondNumberText, shown.SecondNumber() != 0);
  SetText(_bettingGoldText, std::to_string(shown.BettingGold()));
  RefreshOdds();
}

void BettingBoxSubscriber::ShowPlaced(bool placed) {
  if (platform::ui::Image* background = _backgroundImage.Get())
    background->SetColor(placed ? platform::Color{0.5f, 0.5f, 0.5f, 1.0f}
                                : platform::Color{1.0f, 1.0f, 1.0f, 1.0f});
  if (platform::ui::Button* cancel = _cancelButton.Get()) cancel->GetGameObject().SetActive(!placed);
}

void BettingBoxSubscriber::RefreshBetting() {
  // Drawn from the bound ticket itself, so only a line whose own ticket was placed turns grey.
  if (_userBettingData != nullptr) ShowPlaced(_userBettingData->IsBetting());
}

void BettingBoxSubscriber::RefreshOdds() {
  if (_userBettingData == nullptr) return;
  const float odds = _userBettingData->Odds();
  if (odds != 0.0f) SetText(_oddsText, platform::Format("{0:F1}", odds));
  EnableText(_oddsText, odds != 0.0f);
}

void BettingBoxSubscriber::OnCancel() {
  // A placed ticket cannot be cancelled, and neither can anything before Initialize has supplied
  // the page.
  if (_userBettingData == nullptr || _bettingGold == nullptr || _userBettingData->IsBetting()) return;
  // The page removes the ticket, which redraws this line; keep what it needs first.
  const int64_t gold = _userBettingData->BettingGold();
  const uint64_t id = _userBettingData->BettingID();
  _bettingGold->CancelBetting(gold, id);
}
