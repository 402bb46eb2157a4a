// Decoding and encoding the largest messages of the game, each beside a plain copy of its bytes.
//
// Decode goes through the generated stub (as the client receives), encode through the generated proxy
// into an endpoint that drops the body (as the server sends). Each benchmark reports memcpy_fraction:
// the time of one memcpy of the same body, measured in the same run, divided by its own time per body
// (1.0 would be memory speed; the goal is at or above 0.1, and 0.05 for FirstDecode, a decode into a
// fresh stub). Both times are the best of rounds interleaved after the benchmark's own loop (memcpy_ns
// and best_ns).
//
// FirstDecode times what a client pays the first time a message arrives: reading it into a stub that
// holds no storage yet, so that every list is allocated. The stubs are made, bound and destroyed
// outside the timed region, in batches: a client makes its stub once and keeps the storage of each
// message for the next, so neither making a stub (some fifty bound operations) nor freeing what it
// read is paid per message.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/protocol/S2CProxy.h"
#include "online/protocol/S2CStub.h"
#include "platform/net/Endpoint.h"

namespace {

using platform::net::HostID;
using platform::net::ReceiveContext;

constexpr int kHorses = 12;
constexpr int kFrames = 240;  // two minutes at one frame every 0.5 s
constexpr int kMails = 100;   // a full mailbox
constexpr int kRaceHistory = 20;

// A race as the server sends it: every frame lists all twelve horses in running order.
Replay MakeReplay() {
  Replay replay;
  for (int f = 0; f < kFrames; ++f) {
    Frame frame;
    frame.timestamp_ = 0.5f * static_cast<float>(f);
    for (int h = 0; h < kHorses; ++h) {
      const auto lane = static_cast<int16_t>((h + f / 20) % kHorses + 1);
      const float distance = 8.0f * frame.timestamp_ - 0.7f * static_cast<float>(h);
      frame.horses_.push_back(
          Horse{lane, {distance, 1.5f * static_cast<float>(lane)}, f % 37 == h, f % 53 == h});
    }
    replay.frames_.push_back(frame);
  }
  for (int h = 0; h < kHorses; ++h)
    replay.records_.push_back(Record{static_cast<int16_t>(h + 1), 118.0f + 0.4f * static_cast<float>(h)});
  replay.payoutRatio_ = {3.5f, {1.4f, 1.9f, 2.6f}, 12.5f, 31.0f};
  return replay;
}

RepalyBettingData MakeBetting() {
  RepalyBettingData betting;
  betting.winPayoutRatio_.Add(3, {5000, 3.5f});
  betting.showsPayoutRatio_.Add(3, {2000, 1.4f});
  betting.quinellaPayoutRatio_.Add({3, 7}, {1000, 12.5f});
  betting.exactaPayoutRatio_.Add({3, 7}, {1000, 31.0f});
  betting.goldWin_.Add(3, 500);
  betting.goldShow_.Add(3, 200);
  betting.goldQunella_.Add({3, 7}, 100);
  betting.goldExacta_.Add({3, 7}, 100);
  return betting;
}

// A stadium's card: twelve entrants, each with the ranks of its last races.
Stadium MakeStadium() {
  Stadium stadium{4, 12345, 2, {1, 45000.5}, {}, 45000.75, 17};
  for (int h = 0; h < kHorses; ++h) {
    Entrant entrant{static_cast<int16_t>(h + 1), 100 + h,           200 + h, {}, {},
                    {0.1f, 0.2f, 0.3f},          {0.4f, 0.5f, 0.6f}};
    for (int r = 0; r < kRaceHistory; ++r) {
      entrant.horseRanks_.push_back(static_cast<int8_t>((h + r) % kHorses + 1));
      entrant.jockeyRanks_.push_back(static_cast<int8_t>((h * 3 + r) % kHorses + 1));
    }
    stadium.entrants_.push_back(entrant);
  }
  return stadium;
}

std::vector<Mail> MakeMails() {
  std::vector<Mail> mails;
  mails.reserve(kMails);
  for (int m = 0; m < kMails; ++m) {
    mails.push_back(Mail{1000 + m, "Daily reward for day " + std::to_string(m), "Gallop",
                         Reward{500 + m, m % 3, 10 * m},
                         "Thank you for racing with us. Your reward for today is waiting: collect it "
                         "before it runs out. Good luck at the track!",
                         45000.0 + m, 45007.0 + m, m % 2 == 0});
  }
  return mails;
}

// Takes each body and drops it: what is measured is writing it.
class DroppingEndpoint : public platform::net::Endpoint {
 public:
  bool Send(std::span<const HostID>, const platform::net::SendOption&, const platform::net::Message& body,
            platform::net::RmiID) override {
    bytes = body.Length();
    benchmark::DoNotOptimize(body.Data());
    return true;
  }
  std::size_t bytes = 0;

 protected:
  void DeliverJoin(const platform::net::ErrorInfo&) override {}
  void DeliverLeave(const platform::net::ErrorInfo&) override {}
};

class CapturingEndpoint : public DroppingEndpoint {
 public:
  bool Send(std::span<const HostID> remotes, const platform::net::SendOption& option,
            const platform::net::Message& body, platform::net::RmiID id) override {
    captured.assign(body.Bytes().begin(), body.Bytes().end());
    return DroppingEndpoint::Send(remotes, option, body, id);
  }
  std::vector<uint8_t> captured;
};

using Send = std::function<bool(S2C::Proxy&)>;

struct Sample {
  Send send;
  std::function<void(S2C::Stub&, std::size_t& elements)> bind;  // counts the elements received
  std::size_t elements = 0;
};

Sample ReplaySample() {
  return {[replay = MakeReplay(), betting = MakeBetting()](S2C::Proxy& proxy) {
            return proxy.NotifyGetReplay(platform::net::kHostIDServer, platform::net::SendOption::Reliable,
                                         replay, betting);
          },
          [](S2C::Stub& stub, std::size_t& elements) {
            stub.NotifyGetReplay = [&elements](HostID, const ReceiveContext&, const Replay& replay,
                                               const RepalyBettingData&) {
              elements = replay.frames_.size();
              return true;
            };
          },
          kFrames};
}

Sample StadiumSample() {
  return {[stadium = MakeStadium()](S2C::Proxy& proxy) {
            return proxy.NotifyGetStadium(platform::net::kHostIDServer, platform::net::SendOption::Reliable,
                                          stadium);
          },
          [](S2C::Stub& stub, std::size_t& elements) {
            stub.NotifyGetStadium = [&elements](HostID, const ReceiveContext&, const Stadium& stadium) {
              elements = stadium.entrants_.size();
              return true;
            };
          },
          kHorses};
}

Sample MailSample() {
  return {[mails = MakeMails()](S2C::Proxy& proxy) {
            return proxy.NotifyGetMails(platform::net::kHostIDServer, platform::net::SendOption::Reliable, 0,
                                        mails);
          },
          [](S2C::Stub& stub, std::size_t& elements) {
            stub.NotifyGetMails = [&elements](HostID, const ReceiveContext&, int32_t,
                                              const std::vector<Mail>& mails) {
              elements = mails.size();
              return true;
            };
          },
          kMails};
}

std::vector<uint8_t> BodyOf(const Sample& sample) {
  CapturingEndpoint endpoint;
  S2C::Proxy proxy;
  endpoint.AttachProxy(proxy);
  sample.send(proxy);
  return endpoint.captured;
}

// Nanoseconds per call of fn, averaged over calls in batches for about a millisecond.
template <typename Fn>
double NanosecondsPerCall(Fn&& fn) {
  using Clock = std::chrono::steady_clock;
  long calls = 0;
  const auto start = Clock::now();
  auto now = start;
  do {
    for (int i = 0; i < 16; ++i) fn();
    calls += 16;
    now = Clock::now();
  } while (now - start < std::chrono::milliseconds(1));
  return std::chrono::duration<double, std::nano>(now - start).count() / static_cast<double>(calls);
}

void Report(benchmark::State& state, const std::vector<uint8_t>& body, double bestCopy, double bestLoop) {
  state.SetBytesProcessed(state.iterations() * static_cast<benchmark::IterationCount>(body.size()));
  state.counters["body_bytes"] = static_cast<double>(body.size());
  state.counters["memcpy_ns"] = bestCopy;
  state.counters["best_ns"] = bestLoop;
  state.counters["memcpy_fraction"] = bestCopy / bestLoop;
}

// Reports the body's size, the benchmark's speed and its fraction of memcpy's speed, from the best of
// interleaved rounds of a memcpy of the body and of `timeOne` (nanoseconds per body), so that a busy
// machine, which slows both alike, moves the fraction little.
template <typename TimeOne>
void ReportBestOfRounds(benchmark::State& state, const std::vector<uint8_t>& body, TimeOne&& timeOne) {
  std::vector<uint8_t> copy(body.size());
  auto copyBody = [&] {
    std::memcpy(copy.data(), body.data(), body.size());
    benchmark::ClobberMemory();
  };
  double bestCopy = 1e30;
  double bestLoop = 1e30;
  for (int round = 0; round < 20; ++round) {
    bestCopy = std::min(bestCopy, NanosecondsPerCall(copyBody));
    bestLoop = std::min(bestLoop, timeOne());
  }
  Report(state, body, bestCopy, bestLoop);
}

// Runs the loop, then reports it beside memcpy.
template <typename Loop>
void Measure(benchmark::State& state, const std::vector<uint8_t>& body, Loop&& loop) {
  for (auto _ : state) loop();
  ReportBestOfRounds(state, body, [&] { return NanosecondsPerCall(loop); });
}

void Decode(benchmark::State& state, Sample (*make)()) {
  const Sample sample = make();
  const std::vector<uint8_t> body = BodyOf(sample);
  S2C::Stub stub;
  std::size_t elements = 0;
  sample.bind(stub, elements);
  const platform::net::ReceivedMessage received(platform::net::kHostIDServer,
                                                platform::net::EncryptMode::None,
                                                platform::net::Message(std::span<const uint8_t>(body)));
  Measure(state, body, [&] {
    received.GetReadOnlyMessage().SetReadOffset(0);
    benchmark::DoNotOptimize(stub.ProcessReceivedMessage(received, nullptr));
    benchmark::DoNotOptimize(elements);
  });
  if (elements != sample.elements) state.SkipWithError("the body did not decode");
}

// Fresh stubs for one timed batch of first decodes, made before it and destroyed after it.
class FreshStubs {
 public:
  static constexpr int kBatch = 16;

  explicit FreshStubs(const Sample& sample) : sample_(sample) { Refill(); }
  void Refill() {
    stubs_.clear();
    for (int i = 0; i < kBatch; ++i) {
      stubs_.push_back(std::make_unique<S2C::Stub>());
      sample_.bind(*stubs_.back(), elements);
    }
    next_ = 0;
  }
  S2C::Stub& Next() { return *stubs_[next_++]; }
  bool Empty() const { return next_ == stubs_.size(); }

  std::size_t elements = 0;

 private:
  const Sample& sample_;
  std::vector<std::unique_ptr<S2C::Stub>> stubs_;
  std::size_t next_ = 0;
};

// Nanoseconds per first decode: batches of decodes into fresh stubs for about a millisecond of timed
// batches, each stub's making and destruction left out.
template <typename Fn>
double NanosecondsPerFirstDecode(FreshStubs& stubs, Fn&& decodeInto) {
  using Clock = std::chrono::steady_clock;
  long calls = 0;
  Clock::duration timed{};
  while (timed < std::chrono::milliseconds(1)) {
    stubs.Refill();
    const auto start = Clock::now();
    while (!stubs.Empty()) decodeInto(stubs.Next());
    timed += Clock::now() - start;
    calls += FreshStubs::kBatch;
  }
  return std::chrono::duration<double, std::nano>(timed).count() / static_cast<double>(calls);
}

void FirstDecode(benchmark::State& state, Sample (*make)()) {
  // A batch's stubs free about a megabyte at once, which glibc would hand back to the system, so that
  // the next batch faults every page in again; a client's heap keeps what it has grown to.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  const Sample sample = make();
  const std::vector<uint8_t> body = BodyOf(sample);
  const platform::net::ReceivedMessage received(platform::net::kHostIDServer,
                                                platform::net::EncryptMode::None,
                                                platform::net::Message(std::span<const uint8_t>(body)));
  FreshStubs stubs(sample);
  auto decodeInto = [&](S2C::Stub& stub) {
    received.GetReadOnlyMessage().SetReadOffset(0);
    benchmark::DoNotOptimize(stub.ProcessReceivedMessage(received, nullptr));
    benchmark::DoNotOptimize(stubs.elements);
  };
  for (auto _ : state) {
    if (stubs.Empty()) {
      state.PauseTiming();
      stubs.Refill();
      state.ResumeTiming();
    }
    decodeInto(stubs.Next());
  }
  ReportBestOfRounds(state, body, [&] { return NanosecondsPerFirstDecode(stubs, decodeInto); });
  if (stubs.elements != sample.elements) state.SkipWithError("the body did not decode");
}

void Encode(benchmark::State& state, Sample (*make)()) {
  const Sample sample = make();
  const std::vector<uint8_t> body = BodyOf(sample);
  DroppingEndpoint endpoint;
  S2C::Proxy proxy;
  endpoint.AttachProxy(proxy);
  Measure(state, body, [&] { benchmark::DoNotOptimize(sample.send(proxy)); });
  if (endpoint.bytes != body.size()) state.SkipWithError("the body did not encode");
}

void Memcpy(benchmark::State& state, Sample (*make)()) {
  const std::vector<uint8_t> body = BodyOf(make());
  std::vector<uint8_t> copy(body.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), body.data(), body.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<benchmark::IterationCount>(body.size()));
}

BENCHMARK_CAPTURE(Decode, NotifyGetReplay, ReplaySample);
BENCHMARK_CAPTURE(FirstDecode, NotifyGetReplay, ReplaySample);
BENCHMARK_CAPTURE(Encode, NotifyGetReplay, ReplaySample);
BENCHMARK_CAPTURE(Memcpy, NotifyGetReplay, ReplaySample);
BENCHMARK_CAPTURE(Decode, NotifyGetStadium, StadiumSample);
BENCHMARK_CAPTURE(FirstDecode, NotifyGetStadium, StadiumSample);
BENCHMARK_CAPTURE(Encode, NotifyGetStadium, StadiumSample);
BENCHMARK_CAPTURE(Memcpy, NotifyGetStadium, StadiumSample);
BENCHMARK_CAPTURE(Decode, NotifyGetMails, MailSample);
BENCHMARK_CAPTURE(FirstDecode, NotifyGetMails, MailSample);
BENCHMARK_CAPTURE(Encode, NotifyGetMails, MailSample);
BENCHMARK_CAPTURE(Memcpy, NotifyGetMails, MailSample);

}  // namespace
