// The hub's operations on the odds and the ticket list.
#include "core/data/Balance.h"
#include "core/data/GameDataManager.h"
#include "core/data/OddsData.h"
#include "core/data/UserBettingData.h"
#include "core/data/UserData.h"

namespace {
// Writes only the lanes present in the map and leaves the other lanes of the table as they are, so
// the caller has to reset the table first.
template <typename Table, typename Map>
void TakeLaneOdds(Table& table, const Map& map) {
  table.totalGold_ = map.total_;
  for (const auto& [lane, value] : map.accounts_) table.SetOdds(lane, value.Second);
}

// The pair variant, used for quinella and exacta. Both numbers are passed on in the key's order:
// the key (3, 7) becomes SetOdds(3, 7, ...).
template <typename Table, typename Map>
void TakePairOdds(Table& table, const Map& map) {
  table.totalGold_ = map.total_;
  for (const auto& [pair, value] : map.accounts_) table.SetOdds(pair.First, pair.Second, value.Second);
}
}  // namespace

void GameDataManager::SetOddsData(const WinAccountMap& winAccounts, const ShowAccountMap& showAccounts,
                                  const QuinellaAccountMap& quinellaAccounts,
                                  const ExactaAccountMap& exactaAccounts) {
  // The reset must come first, since the helpers below touch only the entries the maps contain;
  // without it, a lane missing from this update would keep its earlier odds.
  _oddsData->InitOdds();
  TakeLaneOdds(_oddsData->_winOddsData, winAccounts);
  TakeLaneOdds(_oddsData->_showOddsData, showAccounts);
  TakePairOdds(_oddsData->_quinellaOddsData, quinellaAccounts);
  TakePairOdds(_oddsData->_exactaOddsData, exactaAccounts);
  // One refresh after all four tables, so no view is notified while some tables are new and others
  // old.
  _oddsData->RefreshOdds();
}

// Updates the odds held by the tickets only. The odds board is filled separately by SetOddsData.
void GameDataManager::SetUserBettingOdds(const WinAccountMap& winAccounts, const ShowAccountMap& showAccounts,
                                         const QuinellaAccountMap& quinellaAccounts,
                                         const ExactaAccountMap& exactaAccounts) {
  _userBettingDataList->SetUserBettingOdds(winAccounts, showAccounts, quinellaAccounts, exactaAccounts);
}

// The tickets are built against the odds board as it stands now, so what they can read from it is
// what the last SetOddsData stored.
void GameDataManager::SetUserBettingData(const std::vector<Betting>& bettings) {
  _userBettingDataList->SetUserBettingData(bettings, *_oddsData);
}

void GameDataManager::SetOddsDatasUserGold(const std::vector<Betting>& bettings) {
  // The stakes are rebuilt from the whole bet list, so the earlier ones are reset before the loop
  // adds to them.
  _oddsData->InitGold();
  for (const Betting& betting : bettings) {
    // A bet for which CheckBet gives no result is skipped and the loop goes on. Type and numbers
    // come from the checked result, the amount from the bet itself.
    if (const auto bet = CheckBet(betting)) {
      _oddsData->AddOwnStake(bet->type, bet->firstNumber, bet->secondNumber, betting.bet_);
    }
  }
}

int32_t GameDataManager::UserBettingDataCount() const {
  return _userBettingDataList->UserBettingDataCount();
}

std::shared_ptr<IUserBettingData> GameDataManager::GetUserBettingData(int32_t index) const {
  return _userBettingDataList->GetUserBettingData(index);
}

void GameDataManager::AddUserBettingData(BettingTypeEnum bettingType, int16_t firstNumber,
                                         int16_t secondNumber, int64_t bettingGold) {
  // The odds are looked up at the moment the ticket is added and handed to it as a value along
  // with the stake.
  const float odds = _oddsData->CurrentOdds(bettingType, firstNumber, secondNumber);
  _userBettingDataList->AddUserBettingData(bettingType, firstNumber, secondNumber, bettingGold, odds);
  _userBettingDataList->RefreshAddScrollItem();
}

void GameDataManager::RemoveUserBetting(uint64_t id) {
  _userBettingDataList->RemoveUserBettingData(id);
  _userBettingDataList->RefreshRemoveScrollItem();
}

void GameDataManager::ResetUserBettingData() {
  _userBettingDataList->ResetUserBettingData();
  _userBettingDataList->RefreshList();
}

std::shared_ptr<IUserBettingData> GameDataManager::SetBettingData(uint64_t bettingID) {
  auto ticket = _userBettingDataList->SetBettingData(bettingID);
  // Without a ticket for this ID the gold stays untouched and no refresh is sent.
  if (!ticket) return nullptr;
  // The stake is taken from the local balance: 1000 gold and a stake of 300 leave 700. The top bar
  // is refreshed only after that.
  _userData->gold_ = SubtractFromBalance(_userData->gold_, ticket->bettingGold_);
  _userData->RefreshMoney();
  return ticket;
}

void GameDataManager::SetOddsBettingUserGold(uint64_t bettingID) {
  const auto ticket = _userBettingDataList->GetBettingData(bettingID);
  // Only a ticket whose isBetting_ is set counts towards the player's own stakes. Nothing records
  // that a ticket was counted, so call this once per ticket.
  if (!ticket || !ticket->isBetting_) return;
  _oddsData->AddOwnStake(ticket->bettingType_, ticket->firstNumber_, ticket->secondNumber_,
                         ticket->bettingGold_);
}
