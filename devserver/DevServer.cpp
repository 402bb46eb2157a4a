/*
 * Drives the development race server. Each Pump handles the network, then advances the stadium
 * schedules, then sends what has come due. Connections live in `sessions_` by host, and `online_`
 * maps a logged-on player's number to that host; OnLeave removes a player from both. Replies and
 * notifications share one queue per session, so a delayed reply also holds back whatever follows
 * it. Schedule changes pass through ApplyChanges, which notifies players and books winnings.
 */
#include "devserver/DevServer.h"

#include <algorithm>

#include "devserver/ReplayJson.h"
#include "platform/engine/Log.h"

using platform::net::HostID;
using platform::net::SendOption;

namespace {
// OLE dates count in days, so intervals in seconds are divided by this: 3600 s is 3600 / 86400,
// about 0.0417 of a day.
constexpr double kSecondsPerDay = 86400.0;
}

DevServer::DevServer(DevServerSettings settings)
    : settings_(std::move(settings)), accounts_(settings_.accounts), friends_(accounts_, settings_.friends) {
  // Must be set before the first NowOA() below, which calls the clock.
  if (!settings_.clock) settings_.clock = [] { return platform::DateTime::Now(); };
  // Track numbers start at 1, so row 0 is track 1. Key points given in the settings win; otherwise
  // an oval is made from the row's length, raised to at least 700 m: a row of 500 gets a 700 m
  // oval.
  for (std::size_t i = 0; i < settings_.tables.tracks.size(); ++i) {
    auto trackNo = static_cast<int16_t>(i + 1);
    auto given = settings_.tracks.find(trackNo);
    std::vector<TrackPointInfo> points =
        given != settings_.tracks.end()
            ? given->second
            : MakeOvalTrack(static_cast<float>(std::max(settings_.tables.tracks[i].Track(), 700)));
    lines_[trackNo] = std::make_unique<TrackLine>(points);
    // Points that form no segment are replaced by a 1200 m oval, so each table row ends up with a
    // line that can be measured and raced on.
    if (lines_[trackNo]->Empty()) lines_[trackNo] = std::make_unique<TrackLine>(MakeOvalTrack(1200.0f));
    // The row's lengths are the line's, as the bundler writes them for the client.
    const TrackMeasure measure = MeasureTrack(*lines_[trackNo]);
    // Written back before the schedules are built, because they are given these same tables.
    StadiumTrackProperty& row = settings_.tables.tracks[i];
    row.track = measure.track;
    row.straight = measure.straight;
    row.curve = measure.curve;
  }
  // Reached only when the table has no tracks. The row and its line are added together so that
  // track 1 exists in both.
  if (lines_.empty()) {
    StadiumTrackProperty track;
    track.sceneName = "Track1";
    track.track = 1200;
    settings_.tables.tracks.push_back(track);
    lines_[1] = std::make_unique<TrackLine>(MakeOvalTrack(1200.0f));
  }
  double now = NowOA();
  for (std::size_t i = 0; i < settings_.tables.stadiums.size(); ++i) {
    auto stadiumNo = static_cast<int16_t>(i + 1);
    // TrackOf must answer a number that has a line here, since the line is dereferenced at once.
    // The lines are held by pointer, so their addresses stay put when the map changes.
    int16_t trackNo = settings_.tables.TrackOf(stadiumNo);
    stadiums_.push_back(std::make_unique<StadiumSchedule>(
        stadiumNo, settings_.tables, trackNo, *lines_[trackNo], settings_.stages, settings_.entrantCount,
        settings_.seed, now, settings_.simulatedBettors));
  }
  // All stadiums start as changed, so the first odds push covers each of them.
  oddsDirty_.assign(stadiums_.size(), true);
  nextGiftMail_ = now + settings_.mailIntervalSeconds / kSecondsPerDay;

  // The callbacks capture `this`, so the server object must stay at one address. They are set
  // here, before Start() can let anyone in.
  server_.OnClientJoin = [this](HostID host) { OnJoin(host); };
  server_.OnClientLeave = [this](HostID host, const platform::net::ErrorInfo&) { OnLeave(host); };
  // The network layer already limits a full server's refusals to one report a second.
  server_.OnWarning = [](const platform::net::ErrorInfo& info) {
    if (info.type == platform::net::ErrorType::ServerFull)
      platform::LogWarning("devserver: {}", info.comment);
  };
  server_.AttachProxy(proxy_);
  server_.AttachStub(stub_);
  BindAccount();
  BindStadium();
  BindBoxes();
  BindShop();
  BindFriends();
}

DevServer::~DevServer() {
  Stop();
}

bool DevServer::Start(std::string& error) {
  platform::net::ServerParams params;
  params.protocolVersion = settings_.protocol;
  params.address = settings_.address;
  params.port = settings_.port;
  params.tls = settings_.tls;
  params.maxClients = settings_.maxClients;
  platform::net::ErrorInfo failure;
  if (!server_.Start(params, &failure)) {
    error = failure.comment.empty() ? platform::net::ToString(failure.type) : failure.comment;
    return false;
  }
  return true;
}

// Can be called repeatedly, as the destructor does after an explicit Stop. Clearing the sessions
// also discards their queued sends.
void DevServer::Stop() {
  if (server_.IsRunning()) server_.Stop();
  sessions_.clear();
  online_.clear();
}

// Account, mail and schedule times all use this clock, so a replaced clock moves them together.
// Reply delays and odds spacing use the steady clock and do not follow it.
double DevServer::NowOA() const {
  return settings_.clock().ToOADate();
}

void DevServer::Pump(std::chrono::milliseconds wait) {
  server_.Pump(wait);
  Tick();
  FlushQueues();
}

StadiumSchedule* DevServer::Stadium(int16_t stadiumNo) {
  // The range check comes before the subtraction and cast, so 0 and negative numbers give null
  // instead of a huge index.
  if (stadiumNo < 1 || static_cast<std::size_t>(stadiumNo) > stadiums_.size()) return nullptr;
  return stadiums_[static_cast<std::size_t>(stadiumNo - 1)].get();
}

const TrackLine* DevServer::Track(int16_t trackNo) const {
  auto found = lines_.find(trackNo);
  return found == lines_.end() ? nullptr : found->second.get();
}

// --- sessions ------------------------------------------------------------------------------------

void DevServer::OnJoin(HostID host) {
  sessions_[host] = Session{};
}

void DevServer::OnLeave(HostID host) {
  auto found = sessions_.find(host);
  // Begin and DropConnection call OnLeave right after closing a connection; a later leave event
  // for the same host finds no session and ends here.
  if (found == sessions_.end()) return;
  int64_t userNo = found->second.userNo;
  sessions_.erase(found);
  if (userNo == 0) return;
  // Taken offline before the others are told, so HostOf no longer finds this player.
  online_.erase(userNo);
  if (Account* account = accounts_.Find(userNo)) {
    account->lastLogout = NowOA();
    TellOnline(*account, false);
  }
}

DevServer::Session* DevServer::SessionOf(HostID host) {
  auto found = sessions_.find(host);
  return found == sessions_.end() ? nullptr : &found->second;
}

Account* DevServer::Me(HostID host) {
  Session* session = SessionOf(host);
  return session == nullptr || session->userNo == 0 ? nullptr : accounts_.Find(session->userNo);
}

HostID DevServer::HostOf(int64_t userNo) const {
  auto found = online_.find(userNo);
  return found == online_.end() ? platform::net::kHostIDNone : found->second;
}

void DevServer::TellOnline(const Account& account, bool online) {
  for (int64_t friendNo : account.friends) {
    HostID host = HostOf(friendNo);
    if (host == platform::net::kHostIDNone) continue;
    // The send may run in a later pump, so it captures plain values, not the account reference.
    int64_t userNo = account.userNo;
    Push(host, [this, host, userNo, online] {
      proxy_.NotifyFriendChangeOnLine(host, SendOption::Reliable, userNo, online);
    });
  }
  // Players holding a request from this one see the requester come and go.
  for (const auto& [userNo, host] : online_) {
    // A request is stored only with its receiver, so finding the holders takes a pass over
    // everyone online.
    Account* other = accounts_.Find(userNo);
    if (other == nullptr || !FriendRules::Holds(other->requestsFrom, account.userNo)) continue;
    int64_t requester = account.userNo;
    HostID to = host;
    Push(to, [this, to, requester, online] {
      proxy_.NotifyFriendReqChangeOnLine(to, SendOption::Reliable, requester, online);
    });
  }
}

void DevServer::NotifySystemChecking() {
  PushToLoggedOn([this](HostID host) {
    Push(host, [this, host] { proxy_.NotifySystemChecking(host, SendOption::Reliable); });
  });
}

bool DevServer::DropConnection(int64_t userNo) {
  HostID host = HostOf(userNo);
  if (host == platform::net::kHostIDNone) return false;
  server_.CloseConnection(host);
  OnLeave(host);
  return true;
}

// --- sending -------------------------------------------------------------------------------------

int32_t DevServer::RequestCount(const std::string& request) const {
  const auto found = requestCounts_.find(request);
  return found != requestCounts_.end() ? found->second : 0;
}

// False means the caller must not answer: the connection was closed, the rule drops the request,
// or the session is gone. The request is counted first, so dropped ones count too. The rule goes
// back to the caller, who passes it to Reply for its delay.
bool DevServer::Begin(HostID host, const char* request, ReplyRule& rule) {
  ++requestCounts_[request];
  rule = script_.Take(request);
  if (rule.disconnect) {
    server_.CloseConnection(host);
    OnLeave(host);
    return false;
  }
  return !rule.drop && SessionOf(host) != nullptr;
}

void DevServer::Reply(HostID host, const ReplyRule& rule, Send send) {
  Session* session = SessionOf(host);
  if (session == nullptr) return;
  auto due = std::chrono::steady_clock::now() + rule.delay;
  // Sent at once only if nothing is waiting. If reply A is delayed by 500 ms and B comes 100 ms
  // later with no delay, B is queued behind A and leaves right after it.
  if (session->queue.empty() && rule.delay.count() <= 0) {
    send();
    return;
  }
  session->queue.push_back({due, std::move(send)});
}

void DevServer::Push(HostID host, Send send) {
  Reply(host, ReplyRule{}, std::move(send));
}

void DevServer::FlushQueues() {
  auto now = std::chrono::steady_clock::now();
  for (auto& [host, session] : sessions_) {
    // Replies leave in the order their requests came: a late one holds back those behind it.
    while (!session.queue.empty() && session.queue.front().due <= now) {
      // Moved out before the pop, which destroys the entry. A send must not remove sessions, since
      // this loop is walking them.
      Send send = std::move(session.queue.front().send);
      session.queue.pop_front();
      send();
    }
  }
}

void DevServer::PushToLoggedOn(const std::function<void(HostID)>& send) {
  for (const auto& [userNo, host] : online_) send(host);
}

// --- schedules -----------------------------------------------------------------------------------

void DevServer::Tick() {
  double now = NowOA();
  for (auto& stadium : stadiums_) {
    std::vector<State> changes;
    std::vector<Settlement> settlements;
    stadium->Advance(now, changes, settlements);
    ApplyChanges(*stadium, changes, settlements);
  }
  auto steadyNow = std::chrono::steady_clock::now();
  auto spacing = std::chrono::duration<double>(settings_.oddsPushSeconds);
  // However often a stadium was marked since the last push, it gets one push per spacing.
  if (steadyNow - lastOddsPush_ >= spacing) {
    lastOddsPush_ = steadyNow;
    for (std::size_t i = 0; i < stadiums_.size(); ++i) {
      if (!oddsDirty_[i]) continue;
      oddsDirty_[i] = false;
      PushOdds(*stadiums_[i]);
    }
  }
  if (settings_.mailIntervalSeconds > 0.0 && now >= nextGiftMail_) {
    // Counted from now, not from the missed time: with a 60 s interval, a stall of five minutes
    // brings one gift, not five. An interval of 0 or less turns gifts off.
    nextGiftMail_ = now + settings_.mailIntervalSeconds / kSecondsPerDay;
    std::vector<int64_t> players;
    for (const auto& [userNo, host] : online_) players.push_back(userNo);
    for (int64_t userNo : players)
      AddMail(userNo, "A gift", "Some gold for the next race.", Reward{500, 1, 5});
  }
}

void DevServer::MoveStadium(int16_t stadiumNo, State state) {
  StadiumSchedule* stadium = Stadium(stadiumNo);
  if (stadium == nullptr) return;
  std::vector<State> changes;
  std::vector<Settlement> settlements;
  stadium->MoveTo(state, NowOA(), changes, settlements);
  ApplyChanges(*stadium, changes, settlements);
}

void DevServer::ApplyChanges(StadiumSchedule& stadium, const std::vector<State>& changes,
                             std::vector<Settlement>& settlements) {
  // Returns before the settlements too, so these must come with at least one state change.
  if (changes.empty()) return;
  int16_t stadiumNo = stadium.StadiumNo();
  for (State state : changes) {
    StadiumState record{static_cast<int32_t>(state), stadium.StateRecord().expiresAt_};
    if (state == State::RACING && !settings_.replayFolder.empty()) {
      // The race just run: still the current one, or already the last one when the stadium moved on.
      const Race* race = stadium.CurrentState() == State::RACING ? &stadium.Current() : stadium.Last();
      std::string error;
      if (race != nullptr && !WriteReplayFile(settings_.replayFolder, race->trackNo, race->replay, error))
        platform::LogWarning("devserver: {}", error);
    }
    // The finishing order goes out before the IDLE state itself. A stadium that has run no race
    // yet has no last race and sends none.
    if (state == State::IDLE && stadium.Last() != nullptr) {
      std::vector<int16_t> ranking;
      for (const Record& r : stadium.Last()->replay.records_) ranking.push_back(r.laneNumber_);
      PushToLoggedOn([&](HostID host) {
        Push(host, [this, host, stadiumNo, ranking] {
          proxy_.NotifyFinishRacing(host, SendOption::Reliable, stadiumNo, ranking);
        });
      });
    }
    PushToLoggedOn([&](HostID host) {
      Push(host, [this, host, stadiumNo, record] {
        proxy_.NotifyStadiumState(host, SendOption::Reliable, stadiumNo, record);
      });
    });
  }
  oddsDirty_[static_cast<std::size_t>(stadiumNo - 1)] = true;
  for (Settlement& s : settlements) {
    Account* account = accounts_.Find(s.userNo);
    if (account == nullptr) continue;
    // The bet type indexes four counters, so it must be 0 to 3. Gold is not credited here; the
    // winnings are added as a payout.
    account->stats.hits[s.payout.type_]++;
    account->accruedPrize += s.payout.gold_;
    AddPayout(s.userNo, s.payout);
  }
}

void DevServer::PushOdds(StadiumSchedule& stadium) {
  struct Maps {
    WinAccountMap win;
    ShowAccountMap show;
    QuinellaAccountMap quinella;
    ExactaAccountMap exacta;
  };
  // Shared by the queued sends, which keep the maps alive after this function returns.
  auto maps = std::make_shared<Maps>();
  const Race& race = stadium.Current();
  race.pools.FillAccounts(static_cast<int16_t>(race.entrants.size()), maps->win, maps->show, maps->quinella,
                          maps->exacta);
  std::vector<HostID> direct;
  for (auto& [host, session] : sessions_) {
    if (session.subscribed != stadium.StadiumNo()) continue;
    // Subscribers with nothing waiting are served by one call; the rest get the odds behind their
    // queued messages, to keep the order.
    if (session.queue.empty()) {
      direct.push_back(host);
    } else {
      HostID to = host;
      session.queue.push_back({std::chrono::steady_clock::now(), [this, to, maps] {
                                 proxy_.NotifyAccounts(to, SendOption::Reliable, maps->win, maps->show,
                                                       maps->quinella, maps->exacta);
                               }});
    }
  }
  if (!direct.empty()) {
    proxy_.NotifyAccounts(direct, SendOption::Reliable, maps->win, maps->show, maps->quinella, maps->exacta);
  }
}

// --- API -----------------------------------------------------------------------------------------

bool DevServer::AddMail(int64_t userNo, std::string title, std::string contents, Reward reward) {
  Account* account = accounts_.Find(userNo);
  if (account == nullptr) return false;
  // A copy, because the account's mail list may change before a queued send runs. An offline
  // player still gets the mail stored, and the answer is true.
  Mail mail = accounts_.AddMail(*account, std::move(title), std::move(contents), reward, NowOA());
  HostID host = HostOf(userNo);
  if (host != platform::net::kHostIDNone) {
    Push(host, [this, host, mail] { proxy_.NotifyAddMail(host, SendOption::Reliable, mail); });
  }
  return true;
}

bool DevServer::AddPayout(int64_t userNo, PayOut payout) {
  Account* account = accounts_.Find(userNo);
  if (account == nullptr) return false;
  PayOut added = accounts_.AddPayout(*account, payout, NowOA());
  HostID host = HostOf(userNo);
  if (host != platform::net::kHostIDNone) {
    Push(host, [this, host, added] { proxy_.NotifyAddPayout(host, SendOption::Reliable, added); });
  }
  return true;
}

Account& DevServer::SeedAccount(const std::string& id, PlatformType platform, const std::string& nickname,
                                int64_t gold, int32_t dia, bool terms) {
  bool created = false;
  // Finds or makes the account. Gold and dia are then set, not added, so seeding again gives the
  // same amounts.
  Account& account = accounts_.Logon(id, platform, NowOA(), created);
  if (!nickname.empty()) accounts_.SetNickname(account, nickname);
  account.gold = gold;
  account.dia = dia;
  account.terms = terms;
  return account;
}
