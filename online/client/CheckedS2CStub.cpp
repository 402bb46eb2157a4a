/*
 * Detects a message that the base stub claims but never hands to a bound handler, by clearing a
 * flag before dispatch and testing it afterwards.
 */
#include "online/client/CheckedS2CStub.h"

bool CheckedS2CStub::ProcessReceivedMessage(const platform::net::ReceivedMessage& received, void* hostTag) {
  platform::net::Message& message = received.GetReadOnlyMessage();
  const std::size_t start = message.ReadOffset();
  platform::net::RmiID rmiID = 0;
  const bool haveID = message.ReadRmiID(rmiID);
  // The ID was only peeked at; the base stub must read the message from its start.
  message.SetReadOffset(start);
  if (!haveID) return false;

  _delivered = false;
  const bool mine = S2C::Stub::ProcessReceivedMessage(received, hostTag);
  if (mine && !_delivered && OnDropped) OnDropped(rmiID);
  return mine;
}
