// Writing and reading a 200 KB body of mixed primitives, beside a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net/Message.h"

namespace {

using platform::net::Message;

// Fills one message with identical-layout records, then times writing them, reading them back and
// copying the finished bytes with memcpy. The three benchmarks build the body from the same record
// writer and count, so their byte rates can be compared. Reading depends on the writer's field
// order.
constexpr std::size_t kBodyBytes = std::size_t{200} * 1024;

// One record's worth of the primitives a replay or a mail list carries.
void WriteRecord(Message& message, std::int32_t i) {
  message.Write(static_cast<std::int16_t>(i));
  message.Write(static_cast<float>(i) * 0.5f);
  message.Write(static_cast<float>(i) * 0.25f);
  message.Write((i & 1) != 0);
  // The narrowing cast wraps once the index passes 127: record 200 writes -56.
  message.Write(static_cast<std::int8_t>(i));
  message.Write(i);
  message.Write(static_cast<std::int64_t>(i) * 1000);
  message.Write(static_cast<double>(i) / 3.0);
  // The remainder keeps the scalar between 0 and 299, so record 301 writes 1.
  message.WriteScalar(i % 300);
  message.WriteText("Horse");
}

// Measures record 1 in a scratch message and divides the target size by its length, rounding down,
// so the body only approximates 200 KB.
std::int32_t RecordsFor200KB() {
  Message probe;
  WriteRecord(probe, 1);
  return static_cast<std::int32_t>(kBodyBytes / probe.Length());
}

Message MakeBody() {
  Message message;
  const std::int32_t records = RecordsFor200KB();
  for (std::int32_t i = 0; i < records; ++i) WriteRecord(message, i);
  return message;
}

void BM_Write(benchmark::State& state) {
  const std::int32_t records = RecordsFor200KB();
  Message message;
  for (auto _ : state) {
    message.Clear();  // keeps the capacity, as a reused send buffer would
    for (std::int32_t i = 0; i < records; ++i) WriteRecord(message, i);
    benchmark::DoNotOptimize(message.Data());
  }
  // The message still holds the last pass, so its length is the bytes written per iteration.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(message.Length()));
}
BENCHMARK(BM_Write);

void BM_Read(benchmark::State& state) {
  Message message = MakeBody();
  std::string text;
  text.reserve(16);
  for (auto _ : state) {
    // Without this rewind, every pass after the first would start at the end and read nothing.
    message.SetReadOffset(0);
    std::int64_t sum = 0;
    while (!message.AtEnd()) {
      std::int16_t s = 0;
      float x = 0, y = 0;
      bool b = false;
      std::int8_t sb = 0;
      std::int32_t n = 0;
      std::int64_t l = 0, scalar = 0;
      double d = 0;
      // These reads must mirror WriteRecord in type and order, since the end is checked only
      // between records.
      message.Read(s);
      message.Read(x);
      message.Read(y);
      message.Read(b);
      message.Read(sb);
      message.Read(n);
      message.Read(l);
      message.Read(d);
      message.ReadScalar(scalar);
      message.ReadText(text);
      sum += s + n + l + scalar + sb + static_cast<std::int64_t>(b) + static_cast<std::int64_t>(text.size());
      benchmark::DoNotOptimize(x);
      benchmark::DoNotOptimize(y);
      benchmark::DoNotOptimize(d);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(message.Length()));
}
BENCHMARK(BM_Read);

void BM_Memcpy(benchmark::State& state) {
  const Message message = MakeBody();
  std::vector<std::uint8_t> copy(message.Length());
  for (auto _ : state) {
    std::memcpy(copy.data(), message.Data(), message.Length());
    benchmark::DoNotOptimize(copy.data());
    // Makes the compiler treat the copied bytes as observed, so it cannot drop the memcpy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(message.Length()));
}
BENCHMARK(BM_Memcpy);

}  // namespace
