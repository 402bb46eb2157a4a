// Feeds arbitrary bodies to the client's notification stub. The first input byte picks a notification
// (or, past the table, leaves the ID to the bytes), so that every reader sees most of the inputs.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/PickedBody.h"
#include "online/protocol/S2CStub.h"

namespace {

std::size_t touched = 0;  // keeps the reads of the bound operations from being optimised away

// Two bound operations walk what they were given; the others keep their defaults, which refuse.
struct Target {
  S2C::Stub stub;

  Target() {
    stub.SetProfilingEnabled(true);
    stub.NotifyGetReplay = [](platform::net::HostID, const platform::net::ReceiveContext&,
                              const Replay& replay, const RepalyBettingData& betting) {
      for (const Frame& frame : replay.frames_) touched += frame.horses_.size();
      touched += betting.quinellaPayoutRatio_.Count();
      return true;
    };
    stub.NotifyAccounts = [](platform::net::HostID, const platform::net::ReceiveContext&,
                             const WinAccountMap&, const ShowAccountMap&, const QuinellaAccountMap& quinella,
                             const ExactaAccountMap&) {
      for (const auto& entry : quinella.accounts_) {
        if (quinella.accounts_.Find(entry.first) == nullptr)
          __builtin_trap();  // every key read is found again
      }
      return true;
    };
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Target target;
  if (size == 0) return 0;
  const platform::net::ReceivedMessage message(
      platform::net::kHostIDServer, platform::net::EncryptMode::None,
      platform::net::Message(PickedBody(data, size, S2C::Common::RmiIDList)));
  const bool taken = target.stub.ProcessReceivedMessage(message, nullptr);
  const platform::net::Message& read = message.GetReadOnlyMessage();
  if (read.ReadOffset() > read.Length()) __builtin_trap();
  if (!taken && read.ReadOffset() != 0) __builtin_trap();  // a message left alone keeps its position
  return 0;
}
