/*
 * Checks bets from the server and manages the ticket list from creation to removal. A ticket is
 * either placed, as those built from server bets are, or unplaced, as those added locally are
 * until SetBettingData marks them. An ID counter names the tickets and restarts only when the
 * whole list is replaced. Odds and placement changes signal the ticket's own line, while adding
 * and removing leave the list signal to separate Refresh calls.
 */
#include "core/data/UserBettingData.h"

#include <algorithm>

#include "core/data/Lanes.h"
#include "core/data/OddsData.h"

UserBettingData::UserBettingData(uint64_t bettingID, bool isBetting, BettingTypeEnum bettingType,
                                 int16_t firstNumber, int16_t secondNumber, int64_t bettingGold, float odds)
    : bettingID_(bettingID),
      isBetting_(isBetting),
      bettingType_(bettingType),
      firstNumber_(firstNumber),
      secondNumber_(secondNumber),
      bettingGold_(bettingGold),
      odds_(odds) {}

std::optional<CheckedBet> CheckBet(const Betting& betting) {
  // Both tests must come first: the type is cast to the enum below, and the first lane is read
  // without a bounds check.
  if (!IsKnownBettingType(betting.type_) || betting.laneNos_.empty()) return std::nullopt;
  CheckedBet bet;
  bet.type = static_cast<BettingTypeEnum>(betting.type_);
  bet.firstNumber = betting.laneNos_[0];
  if (betting.laneNos_.size() >= 2) bet.secondNumber = betting.laneNos_[1];
  const bool pairBet = bet.type == BettingTypeEnum::QUINELLA || bet.type == BettingTypeEnum::EXACTA;
  // A pair bet with one lane keeps secondNumber at 0, which is outside lanes 1 to 12, so it is
  // rejected here. A Win bet on lane 5 also has 0 there but passes, as its second number is not
  // checked.
  if (!IsValidLane(bet.firstNumber) || (pairBet && !IsValidLane(bet.secondNumber))) return std::nullopt;
  return bet;
}

int64_t UserBettingDataList::TotalGoldUserBetting() const {
  int64_t total = 0;
  for (const auto& ticket : _userBettingDataList) total += ticket->bettingGold_;
  return total;
}

// Counts the gold of tickets not yet placed. With 100 placed and 50 unplaced this gives 50, while
// TotalGoldUserBetting gives 150.
int64_t UserBettingDataList::TotalGoldUnplacedUserBetting() const {
  int64_t total = 0;
  for (const auto& ticket : _userBettingDataList) {
    if (!ticket->isBetting_) total += ticket->bettingGold_;
  }
  return total;
}

std::shared_ptr<UserBettingData> UserBettingDataList::GetUserBettingData(int32_t index) const {
  if (index < 0 || index >= UserBettingDataCount()) return nullptr;
  return _userBettingDataList[static_cast<size_t>(index)];
}

void UserBettingDataList::SetUserBettingData(const std::vector<Betting>& bettings, const OddsData& oddsData) {
  _userBettingDataList.clear();
  // Numbering starts over, so IDs kept from before this call may now name other tickets.
  _bettingID = 1;
  for (const Betting& betting : bettings) {
    const auto bet = CheckBet(betting);
    // Skipped before an ID is taken, so numbering has no gaps: of three bets with a bad second
    // one, the others get 1 and 2, and the next ticket gets 3.
    if (!bet) continue;
    const float odds = oddsData.CurrentOdds(bet->type, bet->firstNumber, bet->secondNumber);
    _userBettingDataList.push_back(std::make_shared<UserBettingData>(
        _bettingID++, true, bet->type, bet->firstNumber, bet->secondNumber, betting.bet_, odds));
  }
}

namespace {
template <typename Map, typename Key>
void TakeOdds(const Map& accounts, const Key& key, float& odds) {
  // Find gives null for a lane or pair that is not in the map; the ticket then keeps its previous
  // odds.
  if (const GoldOdds* value = accounts.accounts_.Find(key)) odds = value->Second;
}
}  // namespace

void UserBettingDataList::SetUserBettingOdds(const WinAccountMap& winAccounts,
                                             const ShowAccountMap& showAccounts,
                                             const QuinellaAccountMap& quinellaAccounts,
                                             const ExactaAccountMap& exactaAccounts) {
  for (const auto& ticket : _userBettingDataList) {
    const LanePair pair(ticket->firstNumber_, ticket->secondNumber_);
    switch (ticket->bettingType_) {
      case BettingTypeEnum::WIN:
        TakeOdds(winAccounts, ticket->firstNumber_, ticket->odds_);
        break;
      case BettingTypeEnum::SHOW:
        TakeOdds(showAccounts, ticket->firstNumber_, ticket->odds_);
        break;
      case BettingTypeEnum::QUINELLA:
        TakeOdds(quinellaAccounts, pair, ticket->odds_);
        break;
      case BettingTypeEnum::EXACTA:
        TakeOdds(exactaAccounts, pair, ticket->odds_);
        break;
    }
    // Sent for every ticket, even when its odds did not change.
    ticket->RefreshOdds();
  }
}

std::shared_ptr<UserBettingData> UserBettingDataList::SetBettingData(uint64_t bettingID) {
  auto ticket = GetBettingData(bettingID);
  // Confirming the same ticket twice returns null the second time, so a caller can act on the
  // result just once per ticket.
  if (!ticket || ticket->isBetting_) return nullptr;
  ticket->isBetting_ = true;
  ticket->RefreshBetting();
  return ticket;
}

std::shared_ptr<UserBettingData> UserBettingDataList::GetBettingData(uint64_t bettingID) const {
  // The first match is enough: the counter rises with each new ticket and restarts only after the
  // list is emptied, so IDs in the list are unique.
  const auto found =
      std::find_if(_userBettingDataList.begin(), _userBettingDataList.end(),
                   [bettingID](const auto& ticket) { return ticket->bettingID_ == bettingID; });
  return found == _userBettingDataList.end() ? nullptr : *found;
}

void UserBettingDataList::AddUserBettingData(BettingTypeEnum bettingType, int16_t firstNumber,
                                             int16_t secondNumber, int64_t bettingGold, float odds) {
  // Added as unplaced. The panel is not told here; RefreshAddScrollItem does that.
  _userBettingDataList.push_back(std::make_shared<UserBettingData>(
      _bettingID++, false, bettingType, firstNumber, secondNumber, bettingGold, odds));
}

void UserBettingDataList::RemoveUserBettingData(uint64_t id) {
  const auto found = std::find_if(_userBettingDataList.begin(), _userBettingDataList.end(),
                                  [id](const auto& ticket) { return ticket->bettingID_ == id; });
  if (found != _userBettingDataList.end()) _userBettingDataList.erase(found);
}

void UserBettingDataList::ResetUserBettingData() {
  std::erase_if(_userBettingDataList, [](const auto& ticket) { return !ticket->isBetting_; });
}

void UserBettingDataList::ClearUserBettingData() {
  // Leaves the counter alone: after tickets 1 to 3 are cleared, the next one added is 4.
  _userBettingDataList.clear();
}

void UserBettingDataList::RefreshAddScrollItem() const {
  // Sends the count at the time of the call, so the ticket must be added first for the panel to
  // get the new length.
  _bettingSub.Call(&IBettingSubscriber::RefreshAddScrollItem, UserBettingDataCount());
}

void UserBettingDataList::RefreshRemoveScrollItem() const {
  // Likewise called after the removal, so that the count no longer includes the removed ticket.
  _bettingSub.Call(&IBettingSubscriber::RefreshRemoveScrollItem, UserBettingDataCount());
}
