/*
 * Shows one payout in a pooled row and builds the texts that describe it. RefreshScroll fetches
 * the record by list index, observes it and fills the row; Update reports a payout whose time has
 * run out, and OnSelect sends the full contents text to the page. BettingTypeName serves both the
 * title and the contents. Hiding the row drops its record, so it must be bound again before its
 * handlers have an effect.
 */
#include "lobby/PayoutLineSubscriber.h"

#include "core/data/GameDataManager.h"
#include "core/sound/SoundManager.h"
#include "core/tables/LocalizationManager.h"
#include "core/tables/TableManager.h"
#include "core/util/SystemString.h"
#include "platform/text/Composite.h"
#include "platform/text/DateFormat.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

// The title row is formatted with three arguments and the contents row with seven, so a changed
// text has to fit the matching Format call.
constexpr int32_t kTitleRow = 1;
constexpr int32_t kContentsRow = 2;

}  // namespace

std::string BettingTypeName(int16_t bettingType) {
  // The starting value is the answer for a bet type the switch does not list, so an unexpected
  // number still yields a message.
  int32_t row = 6;
  switch (bettingType) {
    case static_cast<int16_t>(BettingTypeEnum::WIN):
      row = 3;
      break;
    case static_cast<int16_t>(BettingTypeEnum::SHOW):
      row = 4;
      break;
    case static_cast<int16_t>(BettingTypeEnum::QUINELLA):
      row = 5;
      break;
    default:
      break;
  }
  return LocalizationManager::Instance()->GetMessageLocalization(row);
}

std::string PayoutContents(const IPayoutData& payout) {
  // Stays 0 when there is no table manager or no row for the stadium; the text is still built,
  // with 0 in that place.
  int32_t nameIndex = 0;
  if (TableManager* tables = TableManager::Instance()) {
    if (auto row = tables->GetStadiumData(payout.StadiumNumber())) nameIndex = row->NameIndex();
  }
  const std::string format = LocalizationManager::Instance()->GetMessageLocalization(kContentsRow);
  // The order of the arguments is part of the contract with the message row: the amount comes
  // first, the stadium's name index fifth and the ratio last. Moving one would put values in the
  // wrong places of the text.
  return platform::Format(
      format, payout.Gold(), BettingTypeName(payout.BettingType()), SystemString::GetOrdinal(payout.Round()),
      platform::FormatMonthDayYear(payout.CreateTime()), nameIndex, payout.Betgold(), payout.Ratio());
}

void PayoutLineSubscriber::Initialize(int32_t index, IPayoutPageSubscriber* payoutPageSub) {
  // Set once per Initialize; a later RefreshScroll changes only the payout and keeps the page.
  _iPayoutPageSub = payoutPageSub;
  RefreshScroll(index);
}

void PayoutLineSubscriber::RefreshScroll(int32_t index) {
  _iPayoutData = GameDataManager::Instance()->GetPayoutData(index);
  // With no payout at this index the row stays unbound, and the old texts are not touched.
  if (_iPayoutData == nullptr) return;
  _iPayoutData->SetObserver(this);
  if (platform::ui::Toggle* remove = _removeToggle.Get()) remove->SetIsOn(_iPayoutData->IsSelect());
  if (platform::ui::Text* title = _titleText.Get()) {
    const LocalizationManager& texts = *LocalizationManager::Instance();
    texts.ChangeFont(*title);
    title->SetText(platform::Format(texts.GetMessageLocalization(kTitleRow),
                                    BettingTypeName(_iPayoutData->BettingType()),
                                    SystemString::GetOrdinal(_iPayoutData->Round()),
                                    platform::FormatMonthDayYear(_iPayoutData->CreateTime())));
  }
  if (platform::ui::Text* time = _timeText.Get())
    time->SetText(platform::FormatDateHourMinute(_iPayoutData->CreateTime()));
  _mark.Refresh(_iPayoutData->IsReceive(), _iPayoutData->RemainingTime());
}

void PayoutLineSubscriber::Update() {
  if (_iPayoutData == nullptr || _iPayoutData->IsReceive()) return;
  // Expiry is reported by payout number, not by row index, since a row shows different payouts as
  // the list scrolls. Once the record counts as received, the check above ends the reports.
  if (_mark.RunsOut()) GameDataManager::Instance()->SetReceivePayoutTimeOver(_iPayoutData->PayoutNumber());
}

void PayoutLineSubscriber::OnEnable() {
  if (_iPayoutData != nullptr) _iPayoutData->SetObserver(this);
  if (platform::ui::Toggle* remove = _removeToggle.Get()) remove->SetIsOn(false);
}

void PayoutLineSubscriber::OnDisable() {
  // Releases only this row's share of the record; the number held by the page is a plain copy and
  // stays valid.
  _iPayoutData.reset();
}

void PayoutLineSubscriber::OnSelect() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(EffectEnum::Click);
  if (_iPayoutData == nullptr || _iPayoutPageSub == nullptr) return;
  _iPayoutPageSub->SetContents(_iPayoutData->PayoutNumber(), _iPayoutData->IsReceive(),
                               PayoutContents(*_iPayoutData), _iPayoutData->Gold());
}

void PayoutLineSubscriber::RefreshGoldImage() {
  if (_iPayoutData == nullptr) return;
  _mark.SetShown(!_iPayoutData->IsReceive());
}

void PayoutLineSubscriber::OnCheckRemovePayout(bool isCheck) {
  if (_iPayoutData == nullptr) return;
  const int64_t number = _iPayoutData->PayoutNumber();
  // The tick is stored in two places for two uses: the game data lets RefreshScroll restore it on
  // a reused row, and the page's number list is what a delete request sends.
  GameDataManager::Instance()->SetPayoutSelect(number, isCheck);
  if (_iPayoutPageSub == nullptr) return;
  if (isCheck) {
    _iPayoutPageSub->AddRemovePayoutNumber(number);
  } else {
    _iPayoutPageSub->RemoveRemovePayoutNumber(number);
  }
}

void PayoutLineSubscriber::OnCheckRefresh(bool isCheck) {
  // Moves the toggle alone; OnAllSelect on the page has by then updated the data and the number
  // list itself.
  if (platform::ui::Toggle* remove = _removeToggle.Get()) remove->SetIsOn(isCheck);
}
