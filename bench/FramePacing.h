#pragma once

// The two ways the scene benchmarks time a frame. Back to back, frames follow each other with warm
// caches; paced, each frame starts a 60 Hz period and the rest of the period sits idle, as for a
// player, so the frame meets caches that other work (or nothing) has had 16 ms to cool. Register a
// paced benchmark with UseManualTime: only the frame is timed, not the wait.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace bench {

inline constexpr double kFrameSeconds = 1.0 / 60.0;
inline constexpr std::chrono::nanoseconds kFramePeriod{16'666'667};

template <typename Frame>
void BackToBack(benchmark::State& state, Frame&& frame) {
  for (auto _ : state) frame();
}

template <typename Frame>
void Paced(benchmark::State& state, Frame&& frame) {
  using Clock = std::chrono::steady_clock;
  auto periodEnd = Clock::now();
  for (auto _ : state) {
    periodEnd += kFramePeriod;
    const auto start = Clock::now();
    frame();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    std::this_thread::sleep_until(periodEnd);
  }
}

}  // namespace bench
