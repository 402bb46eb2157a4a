// Replaces the program's operator new and delete with counting forms over malloc and free.
#include "tests/support/CountingAllocator.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free; GCC, seeing both inlined, takes the delete for a mismatch
// with operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
std::atomic<long long> gLiveBytes{0};
std::atomic<long long> gPeakBytes{0};

void* Allocate(std::size_t size) {
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  if (gCounting.load(std::memory_order_relaxed)) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto live =
        gLiveBytes.fetch_add(static_cast<long long>(malloc_usable_size(memory)), std::memory_order_relaxed) +
        static_cast<long long>(malloc_usable_size(memory));
    long long peak = gPeakBytes.load(std::memory_order_relaxed);
    while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
  }
  return memory;
}

void Free(void* memory) {
  if (memory == nullptr) return;
  if (gCounting.load(std::memory_order_relaxed))
    gLiveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(memory)), std::memory_order_relaxed);
  std::free(memory);
}

}  // namespace

// Every unaligned form is replaced, so that nothing allocated here is freed by another allocator (the
// sanitizers replace them too); the aligned forms stay the library's on both sides.
void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  Free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  Free(memory);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* memory) noexcept {
  Free(memory);
}
void operator delete[](void* memory) noexcept {
  Free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  Free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  Free(memory);
}

AllocationCounter::AllocationCounter() {
  gAllocations = 0;
  gLiveBytes = 0;
  gPeakBytes = 0;
  gCounting = true;
}

AllocationCounter::~AllocationCounter() {
  Stop();
}

void AllocationCounter::Stop() {
  gCounting = false;
}

long AllocationCounter::Allocations() const {
  return gAllocations.load();
}

std::size_t AllocationCounter::PeakBytes() const {
  const long long peak = gPeakBytes.load();
  return peak > 0 ? static_cast<std::size_t>(peak) : 0;
}
