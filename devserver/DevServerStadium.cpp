/*
 * Binds the handlers for stadium states, stadium records, replays, subscriptions and bets. They
 * call Begin directly instead of using DEV_BEGIN, because only the bet reply carries an error
 * code; elsewhere an unknown stadium or a missing account shows as empty data. Stadium looks up
 * the schedule by number, and the schedule supplies the records, bets and race that are copied
 * into the replies. The subscription is kept in the host's session, with 0 for none.
 */
#include "devserver/DevServer.h"

using platform::net::HostID;
using platform::net::ReceiveContext;
using platform::net::SendOption;

void DevServer::BindStadium() {
  stub_.RequestGetStadiumStates = [this](HostID host, const ReceiveContext&) {
    ReplyRule rule;
    // When Begin returns false, the request counts as handled but no reply is sent.
    if (!Begin(host, "RequestGetStadiumStates", rule)) return true;
    platform::OrderedMap<int16_t, StadiumState> states;
    for (const auto& stadium : stadiums_) states.Add(stadium->StadiumNo(), stadium->StateRecord());
    Reply(host, rule,
          [this, host, states] { proxy_.NotifyGetStadiumStates(host, SendOption::Reliable, states); });
    return true;
  };

  stub_.RequestGetStadium = [this](HostID host, const ReceiveContext&, int16_t stadiumNo) {
    ReplyRule rule;
    if (!Begin(host, "RequestGetStadium", rule)) return true;
    // The record type in the next line needs its leading colons, because inside DevServer the
    // plain name Stadium means this lookup method.
    StadiumSchedule* stadium = Stadium(stadiumNo);
    ::Stadium record = stadium != nullptr ? stadium->StadiumRecord() : ::Stadium{};
    Reply(host, rule, [this, host, record] { proxy_.NotifyGetStadium(host, SendOption::Reliable, record); });
    return true;
  };

  stub_.RequestGetReplay = [this](HostID host, const ReceiveContext&, int16_t stadiumNo) {
    ReplyRule rule;
    if (!Begin(host, "RequestGetReplay", rule)) return true;
    StadiumSchedule* stadium = Stadium(stadiumNo);
    const Race* race = stadium != nullptr ? stadium->ReplayRace() : nullptr;
    Account* me = Me(host);
    // The replay is copied once into shared storage. Copies of the reply lambda then share it, and
    // it stays intact if the schedule moves on to another race before the reply runs.
    auto replay = std::make_shared<Replay>(race != nullptr ? race->replay : Replay{});
    // The caller's own bets need both a race and an account; without either, the replay goes out
    // with empty betting data.
    auto betting = std::make_shared<RepalyBettingData>(
        race != nullptr && me != nullptr ? StadiumSchedule::ReplayBettingOf(*race, me->userNo)
                                         : RepalyBettingData{});
    Reply(host, rule, [this, host, replay, betting] {
      proxy_.NotifyGetReplay(host, SendOption::Reliable, *replay, *betting);
    });
    return true;
  };

  stub_.RequestSubscribeStadium = [this](HostID host, const ReceiveContext&, int16_t stadiumNo) {
    ReplyRule rule;
    if (!Begin(host, "RequestSubscribeStadium", rule)) return true;
    StadiumSchedule* stadium = Stadium(stadiumNo);
    Session* session = SessionOf(host);
    Account* me = Me(host);
    // An unknown stadium number stores 0, which also ends an earlier subscription.
    session->subscribed = stadium != nullptr ? stadiumNo : int16_t{0};
    std::vector<Betting> bets =
        stadium != nullptr && me != nullptr ? stadium->BetsOf(me->userNo) : std::vector<Betting>{};
    // For a known stadium the pool accounts are issued first, then the bets, then the
    // subscription's own reply. An unknown stadium gets only the last two.
    if (stadium != nullptr) {
      auto win = std::make_shared<WinAccountMap>();
      auto show = std::make_shared<ShowAccountMap>();
      auto quinella = std::make_shared<QuinellaAccountMap>();
      auto exacta = std::make_shared<ExactaAccountMap>();
      const Race& race = stadium->Current();
      // The entrant count tells FillAccounts how many horses are in the race; the four maps are
      // filled now, so the reply shows the pools at subscription time.
      race.pools.FillAccounts(static_cast<int16_t>(race.entrants.size()), *win, *show, *quinella, *exacta);
      Reply(host, rule, [this, host, win, show, quinella, exacta] {
        proxy_.NotifyAccounts(host, SendOption::Reliable, *win, *show, *quinella, *exacta);
      });
    }
    // The player's bets come on every subscription, even none, before the subscription's own reply.
    Reply(host, rule, [this, host, bets] { proxy_.NotifyBettings(host, SendOption::Reliable, bets); });
    Reply(host, rule, [this, host] { proxy_.NotifySubscribeStadium(host, SendOption::Reliable); });
    return true;
  };

  stub_.RequestUnsubscribeStadium = [this](HostID host, const ReceiveContext&) {
    ReplyRule rule;
    if (!Begin(host, "RequestUnsubscribeStadium", rule)) return true;
    SessionOf(host)->subscribed = 0;
    Reply(host, rule, [this, host] { proxy_.NotifyUnsubscribeStadium(host, SendOption::Reliable); });
    return true;
  };

  stub_.RequestBet = [this](HostID host, const ReceiveContext&, int16_t stadiumNo, const Betting& betting) {
    ReplyRule rule;
    if (!Begin(host, "RequestBet", rule)) return true;
    Account* me = Me(host);
    StadiumSchedule* stadium = Stadium(stadiumNo);
    // The order matters: a scripted error is chosen before Bet is called, so no stake is placed,
    // and the null checks come before the schedule and account are used.
    ErrorCode code = rule.error                            ? static_cast<ErrorCode>(*rule.error)
                     : me == nullptr || stadium == nullptr ? ErrorCode::BAD_REQUEST
                                                           : stadium->Bet(*me, betting);
    // Only an accepted bet sets the flag. Stadium numbers start at 1 and the slots at 0, so
    // stadium 3 uses slot 2.
    if (code == ErrorCode::OK) oddsDirty_[static_cast<std::size_t>(stadiumNo - 1)] = true;
    Reply(host, rule,
          [this, host, code] { proxy_.NotifyBet(host, SendOption::Reliable, static_cast<int32_t>(code)); });
    return true;
  };
}
