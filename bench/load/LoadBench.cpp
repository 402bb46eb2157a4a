// Many protocol players against the devserver, through one round: connect, logon, the stadium list,
// subscribe, the betting push, a bet, the racing push and the replay. Every player sends a step's request
// at once (in batches of 32 per thread); the step's latencies are measured from each send to its reply.
// The devserver pumps on a thread of its own, as its own process would; the players are split over four
// threads, each pumping its share in turn, so a latency includes up to one sweep over a share.
//   bench_load [--players 500,1000,2000] [--limit S]
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "devserver/CommandChannel.h"
#include "online/protocol/S2CCommon.h"
#include "tests/devserver/TestClient.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::net::RmiID;
using platform::net::SendOption;
using C = S2C::Common;

constexpr int16_t kStadium = 1;

// The devserver on its own thread; commands reach it through its channel, as from its command pipe.
class ServerThread {
 public:
  ServerThread() : server_(Settings()) {}
  ~ServerThread() { Stop(); }

  bool Start() {
    std::string error;
    if (!server_.Start(error)) {
      std::fprintf(stderr, "bench_load: cannot start the devserver: %s\n", error.c_str());
      return false;
    }
    port_ = server_.Port();
    thread_ = std::thread([this] {
      pthread_setname_np(pthread_self(), "devserver");  // told apart from the players in a profile
      std::ostringstream answers;
      while (!stop_) {
        server_.Pump(std::chrono::milliseconds(1));
        channel_.RunPending(server_, answers);
      }
      server_.Stop();
    });
    return true;
  }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  uint16_t Port() const { return port_; }
  void Command(std::string line) { channel_.Post(std::move(line)); }

 private:
  static DevServerSettings Settings() {
    DevServerSettings settings;  // the devserver's defaults, but for the protocol and the stages
    settings.protocol = TestProtocol();
    settings.stages = {3600.0, 3600.0, 3600.0};  // the bench moves the stadium itself
    return settings;
  }

  DevServer server_;
  CommandChannel channel_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  uint16_t port_ = 0;
};

struct Step {
  const char* name;
  // Sends player i's request; empty for a push, whose clock starts with `before`.
  std::function<void(TestClient&, int)> send;
  RmiID reply;
  // Whether player i's reply was an error (called once the reply came).
  std::function<bool(const TestClient&)> failed;
  std::function<void()> before;
  // For a push: whether player i has it (in place of watching for the reply's ID).
  std::function<bool(const TestClient&)> reached;
};

struct StepResult {
  int replies = 0;
  int errors = 0;
  double p50 = 0.0, p99 = 0.0;
};

double Percentile(std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0.0;
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
}

class Round {
 public:
  Round(int players, std::chrono::seconds limit) : limit_(limit) {
    for (int i = 0; i < players; ++i) players_.push_back(std::make_unique<TestClient>());
    seen_.assign(players_.size(), 0);
  }

  bool Start() { return server_.Start(); }

  // Runs the step for every player at once, the players split between threads as separate devices would
  // be; a player whose reply does not come within the limit (or whose connection ends) counts as an
  // error.
  StepResult Run(const Step& step) {
    if (step.before) step.before();
    const std::size_t threads = std::min<std::size_t>(kThreads, players_.size());
    std::vector<Slice> slices(threads);
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t) {
      workers.emplace_back([this, &step, &slice = slices[t], t, threads] {
        RunSlice(step, players_.size() * t / threads, players_.size() * (t + 1) / threads, slice);
      });
    }
    for (std::thread& worker : workers) worker.join();
    StepResult result;
    std::vector<double> latencies;
    for (const Slice& slice : slices) {
      result.replies += slice.replies;
      result.errors += slice.errors;
      latencies.insert(latencies.end(), slice.latencies.begin(), slice.latencies.end());
    }
    std::sort(latencies.begin(), latencies.end());
    result.p50 = Percentile(latencies, 0.50);
    result.p99 = Percentile(latencies, 0.99);
    return result;
  }

  uint16_t Port() const { return server_.Port(); }
  void Command(std::string line) { server_.Command(std::move(line)); }

 private:
  // A reply of 0 stands for the join.
  bool Arrived(const TestClient& player, std::size_t i, const Step& step) {
    if (step.reached) return step.reached(player);
    if (step.reply == 0) return player.Joined();
    for (std::size_t k = seen_[i]; k < player.order.size(); ++k) {
      if (player.order[k] == step.reply) return true;
    }
    seen_[i] = player.order.size();
    return false;
  }

  struct Slice {
    int replies = 0;
    int errors = 0;
    std::vector<double> latencies;
  };

  void RunSlice(const Step& step, std::size_t begin, std::size_t end, Slice& slice) {
    const std::size_t n = end - begin;
    std::vector<Clock::time_point> sent(n);
    std::vector<bool> done(n, false);
    slice.latencies.reserve(n);
    for (std::size_t i = begin; i < end; ++i) seen_[i] = players_[i]->order.size();
    // The requests go out in small batches with a sweep between them, so that a player's reply is not held
    // back by the sending of the rest of its share (a connection's set-up costs its thread tens of µs).
    std::size_t sentCount = 0;
    std::size_t open = n;
    const Clock::time_point deadline = Clock::now() + limit_;
    while (open > 0 && Clock::now() < deadline) {
      for (const std::size_t batchEnd = std::min(n, sentCount + kBatch); sentCount < batchEnd; ++sentCount) {
        sent[sentCount] = Clock::now();
        if (step.send) step.send(*players_[begin + sentCount], static_cast<int>(begin + sentCount));
      }
      const std::size_t openBefore = open;
      for (std::size_t k = 0; k < sentCount; ++k) {
        if (done[k]) continue;
        TestClient& player = *players_[begin + k];
        player.Pump();
        const bool arrived = Arrived(player, begin + k, step);
        if (!arrived && !player.Left()) continue;
        done[k] = true;
        --open;
        if (!arrived) {
          ++slice.errors;
          continue;
        }
        ++slice.replies;
        slice.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent[k]).count());
        if (step.failed && step.failed(player)) ++slice.errors;
      }
      // A sweep that settled nothing leaves the cores to the server for a moment.
      if (open == openBefore && sentCount == n) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    slice.errors += static_cast<int>(open);
  }

  static constexpr std::size_t kThreads = 4;
  static constexpr std::size_t kBatch = 32;
  ServerThread server_;
  std::vector<std::unique_ptr<TestClient>> players_;
  std::vector<std::size_t> seen_;
  std::chrono::seconds limit_;
};

bool LastPushIs(const TestClient& player, State state) {
  return !player.statePushes.empty() &&
         player.statePushes.back().second.state_ == static_cast<int32_t>(state);
}

std::vector<Step> Steps(Round& round, int players) {
  const std::string prefix = "load" + std::to_string(players) + "-";
  const auto errorOf = [](RmiID id) {
    return [id](const TestClient& player) {
      const auto found = player.error.find(id);
      return found != player.error.end() && found->second != 0;
    };
  };
  return {
      {"connect", [&round](TestClient& p, int) { p.Connect(round.Port()); }, 0, nullptr, nullptr, nullptr},
      {"logon",
       [prefix](TestClient& p, int i) {
         p.Send().RequestLogon(TestClient::kServer, SendOption::Reliable, prefix + std::to_string(i), 0);
       },
       C::NotifyLogon, errorOf(C::NotifyLogon), nullptr, nullptr},
      {"stadium list",
       [](TestClient& p, int) {
         p.Send().RequestGetStadiumStates(TestClient::kServer, SendOption::Reliable);
       },
       C::NotifyGetStadiumStates, [](const TestClient& p) { return p.states.Empty(); }, nullptr, nullptr},
      {"subscribe",
       [](TestClient& p, int) {
         p.Send().RequestSubscribeStadium(TestClient::kServer, SendOption::Reliable, kStadium);
       },
       C::NotifySubscribeStadium, nullptr, nullptr, nullptr},
      {"betting push", nullptr, C::NotifyStadiumState, nullptr,
       [&round] { round.Command("state 1 BETTING"); },
       [](const TestClient& p) { return LastPushIs(p, State::BETTING); }},
      {"bet",
       [](TestClient& p, int i) {
         const auto lane = static_cast<int16_t>(i % 8 + 1);
         p.Send().RequestBet(TestClient::kServer, SendOption::Reliable, kStadium, Betting{0, {lane}, 100});
       },
       C::NotifyBet, errorOf(C::NotifyBet), nullptr, nullptr},
      {"racing push", nullptr, C::NotifyStadiumState, nullptr, [&round] { round.Command("state 1 RACING"); },
       [](const TestClient& p) { return LastPushIs(p, State::RACING); }},
      {"replay",
       [](TestClient& p, int) {
         p.Send().RequestGetReplay(TestClient::kServer, SendOption::Reliable, kStadium);
       },
       C::NotifyGetReplay, [](const TestClient& p) { return p.replay.frames_.empty(); }, nullptr, nullptr},
  };
}

// Two sockets a player (its own and the server's) must fit under the open-file limit.
void RaiseFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

std::vector<int> ParseCounts(const std::string& text) {
  std::vector<int> counts;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    const int count = std::atoi(item.c_str());
    if (count <= 0) return {};
    counts.push_back(count);
  }
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts = {500, 1000, 2000};
  long limitSeconds = 30;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--players" && i + 1 < argc) {
      counts = ParseCounts(argv[++i]);
    } else if (arg == "--limit" && i + 1 < argc) {
      limitSeconds = std::atol(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: bench_load [--players 500,1000,2000] [--limit SECONDS]\n");
      return 2;
    }
  }
  if (counts.empty() || limitSeconds <= 0) {
    std::fprintf(stderr, "bench_load: --players takes counts above 0, --limit seconds above 0\n");
    return 2;
  }
  RaiseFileLimit();

  bool allReplied = true;
  bool goalMet = true;
  for (const int players : counts) {
    Round round(players, std::chrono::seconds(limitSeconds));
    if (!round.Start()) return 1;
    std::printf("%d players\n  %-13s %9s %7s %9s %9s\n", players, "step", "replies", "errors", "p50 ms",
                "p99 ms");
    for (const Step& step : Steps(round, players)) {
      const StepResult r = round.Run(step);
      std::printf("  %-13s %4d/%-4d %7d %9.1f %9.1f\n", step.name, r.replies, players, r.errors, r.p50,
                  r.p99);
      std::fflush(stdout);
      allReplied = allReplied && r.replies == players && r.errors == 0;
      goalMet = goalMet && r.p99 < 100.0;
    }
  }
  std::printf("goal (every reply, no error, p99 of each step under 100 ms): %s\n",
              allReplied && goalMet ? "met" : "missed");
  return allReplied ? 0 : 1;
}
