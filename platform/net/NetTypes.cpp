/*
 * Maps each kind of failure to a short fixed phrase.
 */
#include "platform/net/NetTypes.h"

namespace platform::net {

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// kind added without a phrase. The result is a string literal: it is never null, needs no freeing
// and stays valid for the whole program.
const char* ToString(ErrorType type) {
  switch (type) {
    case ErrorType::Ok:
      return "ok";
    case ErrorType::Unexpected:
      return "unexpected";
    case ErrorType::InvalidParameters:
      return "invalid parameters";
    case ErrorType::HostNotFound:
      return "host not found";
    case ErrorType::ConnectRefused:
      return "connection refused";
    case ErrorType::ConnectTimeout:
      return "connect timed out";
    case ErrorType::ProtocolMismatch:
      return "protocol version mismatch";
    case ErrorType::ServerFull:
      return "server full";
    case ErrorType::TlsFailed:
      return "TLS failed";
    case ErrorType::TransportLost:
      return "transport lost";
    case ErrorType::PeerSilent:
      return "peer silent";
    case ErrorType::RecoveryFailed:
      return "connection recovery failed";
    case ErrorType::ClosedByRemote:
      return "closed by remote";
    case ErrorType::ProtocolViolation:
      return "protocol violation";
    case ErrorType::MessageTooLarge:
      return "message too large";
    case ErrorType::SendQueueFull:
      return "send queue full";
    case ErrorType::NotConnected:
      return "not connected";
    case ErrorType::AttachRefused:
      return "attach refused";
    case ErrorType::AlreadyConnected:
      return "already connected";
  }
  // Reached only by a value outside the enumerators, such as the number 99 cast to ErrorType.
  return "unknown";
}

}  // namespace platform::net
