// Decoding the largest message the client receives, a race replay, beside a plain copy of its bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "online/protocol/MessageMarshaler.h"
#include "online/protocol/S2CStub.h"

namespace {

constexpr int kHorses = 12;
constexpr int kFrames = 240;  // two minutes at one frame every 0.5 s

// A race as the server sends it: every frame lists all twelve horses in running order.
std::vector<uint8_t> ReplayBody() {
  // Grows to kFrames * kHorses = 2,880 Horse entries, which make up nearly all of the body; the
  // records and betting tables add little.
  Replay replay;
  for (int f = 0; f < kFrames; ++f) {
    Frame frame;
    frame.timestamp_ = 0.5f * static_cast<float>(f);
    for (int h = 0; h < kHorses; ++h) {
      // The running order shifts by one lane every 20 frames, or 10 s: place 0 holds lane 1 in
      // frame 0 and lane 2 in frame 20, where place 11 wraps round to lane 1. Each frame thus
      // lists lanes 1 to 12 once each.
      const auto lane = static_cast<int16_t>((h + f / 20) % kHorses + 1);
      const float distance = 8.0f * frame.timestamp_ - 0.7f * static_cast<float>(h);
      // Each flag is set for at most one horse in a frame, and for none when the remainder is 12
      // or more: frame 40 gives 40 % 37 = 3, so place 3 has the first flag, while 40 % 53 = 40
      // sets no second one.
      frame.horses_.push_back(
          Horse{lane, {distance, 1.5f * static_cast<float>(lane)}, f % 37 == h, f % 53 == h});
    }
    replay.frames_.push_back(frame);
  }
  for (int h = 0; h < kHorses; ++h)
    replay.records_.push_back(Record{static_cast<int16_t>(h + 1), 118.0f + 0.4f * static_cast<float>(h)});
  replay.payoutRatio_ = {3.5f, {1.4f, 1.9f, 2.6f}, 12.5f, 31.0f};

  RepalyBettingData betting;
  betting.winPayoutRatio_.Add(3, {5000, 3.5f});
  betting.showsPayoutRatio_.Add(3, {2000, 1.4f});
  betting.quinellaPayoutRatio_.Add({3, 7}, {1000, 12.5f});
  betting.exactaPayoutRatio_.Add({3, 7}, {1000, 31.0f});
  betting.goldWin_.Add(3, 500);
  betting.goldShow_.Add(3, 200);
  betting.goldQunella_.Add({3, 7}, 100);
  betting.goldExacta_.Add({3, 7}, 100);

  platform::net::Message message;
  // The id goes first, then the two arguments in the order the handler takes them.
  message.WriteRmiID(S2C::Common::NotifyGetReplay);
  MessageMarshaler::Write(message, replay);
  MessageMarshaler::Write(message, betting);
  return {message.Bytes().begin(), message.Bytes().end()};
}

void DecodeNotifyGetReplay(benchmark::State& state) {
  const std::vector<uint8_t> body = ReplayBody();
  S2C::Stub stub;
  // Written only by the handler, so it stays 0 if no call ever reaches it.
  std::size_t frames = 0;
  stub.NotifyGetReplay = [&](platform::net::HostID, const platform::net::ReceiveContext&,
                             const Replay& replay, const RepalyBettingData&) {
    frames = replay.frames_.size();
    return true;
  };
  const platform::net::ReceivedMessage received(
      platform::net::kHostIDServer, platform::net::EncryptMode::None, platform::net::Message(body));
  for (auto _ : state) {
    // The same message is decoded in every iteration, so reading has to start again from its first
    // byte.
    received.GetReadOnlyMessage().SetReadOffset(0);
    benchmark::DoNotOptimize(stub.ProcessReceivedMessage(received, nullptr));
    benchmark::DoNotOptimize(frames);
  }
  if (frames != kFrames) state.SkipWithError("the replay did not decode");
  // Both benchmarks count the body once per iteration, which makes their bytes per second directly
  // comparable.
  state.SetBytesProcessed(state.iterations() * static_cast<benchmark::IterationCount>(body.size()));
  state.counters["body_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(DecodeNotifyGetReplay);

void MemcpyReplayBody(benchmark::State& state) {
  const std::vector<uint8_t> body = ReplayBody();
  // Allocated before the loop, so that only the copying is timed.
  std::vector<uint8_t> copy(body.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), body.data(), body.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<benchmark::IterationCount>(body.size()));
}
BENCHMARK(MemcpyReplayBody);

}  // namespace
