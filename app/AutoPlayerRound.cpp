// The built-in player's round after the lobby: the paddock and its betting page, the race, the result
// popup, and the payouts received back in the lobby.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

#include "app/AutoPlayer.h"
#include "core/data/BettingInterfaces.h"
#include "core/data/GameDataManager.h"
#include "core/data/MailInterfaces.h"
#include "core/data/StadiumInterfaces.h"
#include "core/tables/PropertyInterfaces.h"
#include "core/tables/TableManager.h"
#include "core/util/SystemTime.h"
#include "platform/engine/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Text.h"
#include "race/RaceManager.h"
#include "race/ResultPayouts.h"
#include "race/ResultSubscriber.h"

namespace gallop_app {

namespace {

// Finding this tab is the sign that the paddock is ready to be used.
constexpr const char* kBettingTab = "Canvas/ReadyTopbar/Tabs/BettingTab";
constexpr const char* kPickers = "Canvas/BettingPage/Pickers";
constexpr const char* kPayoutList = "Canvas/PayoutPage/ListPanel";
constexpr int kLookFrames = 90;
// Under this much betting time left the player skips its looks and bets at once.
constexpr double kHurrySeconds = 10.0;
// How long the player waits on the payout page for a payout the result promised before it gives up.
constexpr int kPayoutPatienceFrames = 1800;
// Indexed by RaceStateIndex(), so the order matters: entry 4, "result", is the state in which
// StepRace() reads the popup.
constexpr std::array<const char*, 5> kRaceStateNames = {"loading", "fly-in to the gate", "count-down",
                                                        "running", "result"};
// Indexed by the numeric bet type of both tickets and payouts; a type beyond the table is printed
// as "?".
constexpr std::array<const char*, 4> kBetNames = {"Win", "Show", "Quinella", "Exacta"};

std::string TwoDigits(int lane) {
  // Lane objects have two-digit names: lane 3 gives "03" and lane 12 stays "12".
  return fmt::format("{:02}", lane);
}

int64_t DigitsOf(const std::string& text) {
  // Skips everything but digits, so grouping marks do no harm: "1,500" builds up 1, 15, 150, 1500.
  // Text without a digit gives 0.
  int64_t value = 0;
  for (const char c : text)
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  return value;
}

GameDataManager& Data() {
  return *GameDataManager::Instance();
}

// Placed stakes, and how many tickets are placed.
int64_t PlacedStakes(int32_t& placed) {
  int64_t stakes = 0;
  placed = 0;
  for (int32_t i = 0; i < Data().UserBettingDataCount(); ++i) {
    const auto ticket = Data().GetUserBettingData(i);
    // Empty slots and tickets chosen but not yet placed count neither as stakes nor as tickets.
    if (ticket == nullptr || !ticket->IsBetting()) continue;
    stakes += ticket->BettingGold();
    ++placed;
  }
  return stakes;
}

std::string TicketText(const IUserBettingData& ticket) {
  const auto type = static_cast<std::size_t>(ticket.BettingType());
  // A second number of 0 means a bet on a single lane: 3 and 0 print as "3", 3 and 4 as "3-4".
  const std::string lanes = ticket.SecondNumber() != 0
                                ? fmt::format("{}-{}", ticket.FirstNumber(), ticket.SecondNumber())
                                : fmt::format("{}", ticket.FirstNumber());
  return fmt::format("{} {} for {}", type < kBetNames.size() ? kBetNames[type] : "?", lanes,
                     platform::FormatN0(ticket.BettingGold()));
}

}  // namespace

void AutoPlayer::StepReady() {
  // readyStep_ is moved on when the taps are queued, so the next step must wait until they and any
  // pause are done.
  if (!actions_.empty() || waitFrames_ > 0) return;
  switch (readyStep_) {
    case ReadyStep::Arrive: {
      if (engine_.Find(kBettingTab) == nullptr) return;
      const IStadiumData& stadium = Data().CurrentStadiumData();
      // Kept for the rest of the round: the number selects the betting limits in ChooseTickets()
      // and finds the stadium again in StepPayouts().
      stadiumNo_ = stadium.StadiumIndex();
      raceRound_ = stadium.RaceRound();
      Say(fmt::format("ready: paddock of stadium {}, round {}, {} runners", stadiumNo_, raceRound_,
                      stadium.EntrantListCount()));
      // RemainTime() is the moment betting ends, not a duration. With 8 seconds left the looks
      // shrink to one frame; with 10 or more they are kept.
      hurry_ = (stadium.RemainTime() - SystemTime::Now()).TotalSeconds() < kHurrySeconds;
      if (hurry_) Say("ready: betting closes soon, no time to look");
      Wait(hurry_ ? 1 : kLookFrames);
      readyStep_ = ReadyStep::OpenBetting;
      return;
    }
    case ReadyStep::OpenBetting:
      Tap(kBettingTab);
      readyStep_ = ReadyStep::Choose;
      return;
    case ReadyStep::Choose:
      // The tab tap needs time to bring up the page, so the tickets are chosen once its Bet button
      // can be found.
      if (engine_.Find(std::string(kPickers) + "/Bet") == nullptr) return;
      ChooseTickets();
      readyStep_ = ReadyStep::Placing;
      return;
    case ReadyStep::Placing: {
      int32_t placed = 0;
      // Recounted from the game's data on every look, so stakes_ holds what was really placed, not
      // what was planned.
      stakes_ = PlacedStakes(placed);
      // When no ticket fitted, ticketsWanted_ is 0 and the round goes on at once.
      if (placed < ticketsWanted_) return;
      for (int32_t i = 0; i < Data().UserBettingDataCount(); ++i)
        if (const auto ticket = Data().GetUserBettingData(i); ticket != nullptr && ticket->IsBetting())
          Say("ready: placed " + TicketText(*ticket));
      Say(fmt::format("ready: {} tickets placed, stakes {}, {}", placed, platform::FormatN0(stakes_),
                      Balances()));
      readyStep_ = ReadyStep::Placed;
      return;
    }
    case ReadyStep::Placed:
      waitingForServer_ = true;  // for the race to start
      return;
  }
}

void AutoPlayer::ChooseTickets() {
  // A round counts from here: the race, its result and its payouts follow whatever was placed.
  payoutStep_ = PayoutStep::AwaitSettlement;
  // Cleared before the early return below, so a round without new tickets does not carry over
  // figures from the last one.
  stakes_ = 0;
  resultTotal_ = 0;
  payoutsReceived_ = 0;
  ticketsWanted_ = 0;

  const auto property = TableManager::Instance()->GetStadiumData(stadiumNo_);
  const int32_t runners = Data().CurrentStadiumData().EntrantListCount();
  const std::string stakeText = TextOf(engine_, std::string(kPickers) + "/Stake/ValueBox/Value");
  // The stake shown on the page, raised to the stadium's minimum if it is lower.
  const int64_t stake =
      std::max<int64_t>(DigitsOf(stakeText), property != nullptr ? property->MinBetCoin() : 0);
  int32_t already = 0;
  const int64_t placed = PlacedStakes(already);
  // Tickets already placed use up part of the stadium's limit. Without a property record the limit
  // is 0 and no ticket is placed.
  const int64_t limit = property != nullptr ? property->MaxBetCoinAccount() - placed : 0;
  const int64_t budget = std::min(Gold(), limit);
  // Also guards the arithmetic below: a positive stake for the division, and two runners for two
  // different lanes.
  if (runners < 2 || stake <= 0 || budget < stake) {
    Say(fmt::format("ready: no ticket fits (stake {}, {} runners, {} to spend)", platform::FormatN0(stake),
                    runners, platform::FormatN0(std::max<int64_t>(budget, 0))));
    return;
  }
  // At most one ticket of each kind. With a stake of 1,000, 2,500 gold and a limit of 10,000 the
  // budget is 2,500, which gives two tickets: Win and Show.
  const int32_t count = static_cast<int32_t>(std::min<int64_t>(4, budget / stake));
  // PlacedStakes() counts earlier tickets as well, so they belong in the target.
  ticketsWanted_ = already + count;
  // Different lanes each round, always two different ones.
  const int first = 1 + static_cast<int>((roundsPlayed_ * 2) % runners);
  const int second = 1 + static_cast<int>((roundsPlayed_ * 2 + 1) % runners);
  Say(fmt::format("ready: betting page, stake {} (limit {} a player), {} tickets on lanes {} and {}",
                  platform::FormatN0(stake), platform::FormatN0(limit + placed), count, first, second));
  const std::string page = "Canvas/BettingPage";
  Tap(page + "/Runners/Lane" + TwoDigits(first) + "/WinButton");
  if (count >= 2) Tap(page + "/Runners/Lane" + TwoDigits(second) + "/ShowButton");
  if (count >= 3) {
    Tap(std::string(kPickers) + "/Quinella/Toggles/Quin" + TwoDigits(first));
    Tap(std::string(kPickers) + "/Quinella/Toggles/Quin" + TwoDigits(second));
    Tap(std::string(kPickers) + "/Quinella/Add");
  }
  if (count >= 4) {
    // The Exacta takes the lanes in reverse order, the second one to finish first; with lanes 7
    // and 8 it is 8-7.
    Tap(std::string(kPickers) + "/Exacta/First/First" + TwoDigits(second));
    Tap(std::string(kPickers) + "/Exacta/Second/Second" + TwoDigits(first));
    Tap(std::string(kPickers) + "/Exacta/Add");
  }
  Wait(hurry_ ? 1 : kLookFrames / 3);
  // Queued last, so every pick above is made before the bet is sent.
  Tap(std::string(kPickers) + "/Bet");
}

void AutoPlayer::StepRace(const RaceManager& race) {
  const int32_t state = race.RaceStateIndex();
  // Reports each state once as it is entered; negative values are ignored.
  if (state != raceState_ && state >= 0) {
    raceState_ = state;
    const auto index = static_cast<std::size_t>(state);
    Say(fmt::format("race: state {}, {}", state,
                    index < kRaceStateNames.size() ? kRaceStateNames[index] : "?"));
  }
  if (!race.LoadError().empty() && !resultSeen_) {
    // No result will be read for this race. resultTotal_ stays at the 0 set in ChooseTickets(), so
    // the payout page is not held to any promise.
    resultSeen_ = true;
    Say("race: cannot be played: " + race.LoadError());
  }
  if (resultSeen_ || state != 4) return;
  const ResultSubscriber* popup = engine_.FindObjectOfType<ResultSubscriber>();
  if (popup == nullptr) return;
  const platform::ui::Text* total = popup->_totalGoldText.Get();
  // The popup can exist before its total is filled in, so an empty text means looking again next
  // frame.
  if (total == nullptr || total->GetText().empty()) return;
  resultSeen_ = true;
  const ResultPayouts payouts = ResultPayouts::Compute(Data());
  // The promise comes from the computed payouts; the popup's own text is printed beside it for
  // comparison and not parsed.
  resultTotal_ = payouts.total;
  Say(fmt::format("result: places {}, {}, {}; the tickets pay {} (the popup shows \"{}\")", payouts.places[0],
                  payouts.places[1], payouts.places[2], platform::FormatN0(payouts.total), total->GetText()));
}

void AutoPlayer::StepPayouts() {
  if (!actions_.empty() || waitFrames_ > 0) return;
  GameDataManager& data = Data();
  // Returns how many payouts are still to be received and sets gold to their sum. It is called
  // again on each look, because the list changes while the player waits.
  auto unreceived = [&data](int64_t& gold) {
    int32_t count = 0;
    gold = 0;
    for (int32_t i = 0; i < data.PayoutListCount(); ++i) {
      const auto payout = data.GetPayoutData(i);
      if (payout == nullptr || payout->IsReceive()) continue;
      gold += payout->Gold();
      ++count;
    }
    return count;
  };
  switch (payoutStep_) {
    case PayoutStep::AwaitSettlement: {
      // The server settles the bets when the stadium's racing stage ends.
      for (int32_t i = 1; i <= data.StadiumDateCount(); ++i) {
        const auto stadium = data.GetStadiumStateData(i);
        if (stadium != nullptr && stadium->StadiumIndex() == stadiumNo_ &&
            stadium->StadiumState() == State::RACING) {
          waitingForServer_ = true;
          return;
        }
      }
      // Reached when the round's stadium is no longer racing, or is not in the list.
      Tap("Canvas/Topbar/Tabs/PayoutTab");
      Wait(kLookFrames / 3);
      // Opening the page and receiving each get their own full patience.
      settleFrames_ = 0;
      payoutStep_ = PayoutStep::OpenPage;
      return;
    }
    case PayoutStep::OpenPage: {
      if (engine_.Find(kPayoutList) == nullptr) return;
      int64_t gold = 0;
      const int32_t count = unreceived(gold);
      // A result that paid has its payouts on the way; wait a while for them to be worth something.
      if (resultTotal_ > 0 && gold == 0) {
        if (++settleFrames_ < kPayoutPatienceFrames) {
          waitingForServer_ = true;
          return;
        }
        Fail(
            fmt::format("round {}: the result popup promised {} but no payout of it arrived ({} arrived "
                        "worth nothing)",
                        roundsPlayed_ + 1, platform::FormatN0(resultTotal_), count));
        return;
      }
      // Gets here when the result promised nothing, so an empty list is fine. The balance is still
      // checked in the next step.
      if (count == 0) {
        Say("lobby: payout page, nothing to receive");
        payoutStep_ = PayoutStep::Receiving;
        payoutsReceived_ = 0;
        return;
      }
      for (int32_t i = 0; i < data.PayoutListCount(); ++i) {
        const auto payout = data.GetPayoutData(i);
        if (payout == nullptr || payout->IsReceive()) continue;
        const auto type = static_cast<std::size_t>(payout->BettingType());
        Say(fmt::format("lobby: payout {} at {:.2f} on {}: {}",
                        type < kBetNames.size() ? kBetNames[type] : "?", payout->Ratio(),
                        platform::FormatN0(payout->Betgold()), platform::FormatN0(payout->Gold())));
      }
      // Recorded before the tap, because received payouts drop out of the sum afterwards.
      payoutsReceived_ = gold;
      Tap("Canvas/PayoutPage/ContentsPanel/ReceiveAll");
      settleFrames_ = 0;
      payoutStep_ = PayoutStep::Receiving;
      return;
    }
    case PayoutStep::Receiving: {
      int64_t gold = 0;
      // For example, 10,000 gold less 4,000 in stakes plus 6,500 in payouts must end at 12,500.
      const int64_t expected = goldBefore_ - stakes_ + payoutsReceived_;
      const bool unsettled = payoutsReceived_ > 0 && unreceived(gold) > 0;
      // Both the payout list and the gold have to catch up. A mismatch is first treated as an
      // update still on its way and becomes a failure when patience runs out.
      if (unsettled || Gold() != expected) {
        if (++settleFrames_ < kPayoutPatienceFrames) {
          waitingForServer_ = true;
          return;
        }
        Fail(
            fmt::format("round {}: the books do not balance: gold {} - stakes {} + payouts {} = {}, but the "
                        "gold is {}{}",
                        roundsPlayed_ + 1, platform::FormatN0(goldBefore_), platform::FormatN0(stakes_),
                        platform::FormatN0(payoutsReceived_), platform::FormatN0(expected),
                        platform::FormatN0(Gold()), unsettled ? " and payouts remain unreceived" : ""));
        return;
      }
      // Counted after the books balance, which also moves the next round on to other lanes.
      ++roundsPlayed_;
      Say(fmt::format("round {}: gold {} - stakes {} + payouts {} = {}; result popup {}", roundsPlayed_,
                      platform::FormatN0(goldBefore_), platform::FormatN0(stakes_),
                      platform::FormatN0(payoutsReceived_), platform::FormatN0(Gold()),
                      platform::FormatN0(resultTotal_)));
      Tap("Canvas/Topbar/Tabs/LobbyTab");
      Wait(kLookFrames / 3);
      // StepLobby() sees Done as soon as this returns and moves on to Enter.
      payoutStep_ = PayoutStep::Done;
      return;
    }
    case PayoutStep::Done:
      return;
  }
}

}  // namespace gallop_app
