#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform::net {

// Names a peer of a connection.
using HostID = std::int32_t;
inline constexpr HostID kHostIDNone = 0;
inline constexpr HostID kHostIDServer = 1;

// A protocol version: both ends must hold the same 16 bytes to talk.
struct Guid {
  std::array<std::uint8_t, 16> bytes{};
  friend bool operator==(const Guid&, const Guid&) = default;
};

// How a message travelled. Strong means the connection is TLS.
enum class EncryptMode : std::uint8_t { None = 0, Strong = 1 };
// Bodies travel uncompressed; the mode is reported for completeness of the receive context.
enum class CompressMode : std::uint8_t { None = 0 };

// Delivery settings of one send. Every send is reliable and ordered; on a connection without TLS a
// strongly encrypted send still goes, in the clear, and the sender gets a warning.
struct SendOption {
  EncryptMode encryptMode = EncryptMode::None;
  CompressMode compressMode = CompressMode::None;

  static const SendOption Reliable;        // reliable, no encryption, no compression
  static const SendOption SecureReliable;  // reliable with strong encryption
};
inline constexpr SendOption SendOption::Reliable{EncryptMode::None, CompressMode::None};
inline constexpr SendOption SendOption::SecureReliable{EncryptMode::Strong, CompressMode::None};

// The kind of a failure. The join result is Ok (0) or one of the positive kinds.
enum class ErrorType : std::int32_t {
  Ok = 0,
  Unexpected = 1,
  InvalidParameters = 2,  // empty host, port 0, missing TLS files
  HostNotFound = 3,       // the server's name could not be resolved
  ConnectRefused = 4,     // nothing listens at the address
  ConnectTimeout = 5,     // no answer within the connect timeout
  ProtocolMismatch = 6,   // the server speaks another protocol version
  ServerFull = 7,
  TlsFailed = 8,           // TLS handshake or certificate check failed
  TransportLost = 9,       // the TCP connection broke
  PeerSilent = 10,         // nothing heard from the peer within its timeout
  RecoveryFailed = 11,     // the connection could not be resumed within the recovery window
  ClosedByRemote = 12,     // the other side ended the session
  ProtocolViolation = 13,  // the peer sent bytes that break the framing
  MessageTooLarge = 14,    // a body over the frame cap
  SendQueueFull = 15,      // too much unacknowledged data for one peer
  NotConnected = 16,       // a send with no session, or to an unknown host
  AttachRefused = 17,      // a reserved RMI ID or one already held
  AlreadyConnected = 18,   // connect while connecting or connected
};

// What a callback is told: the kind, the host it concerns and a line for logs.
struct ErrorInfo {
  ErrorType type = ErrorType::Ok;
  HostID remote = kHostIDNone;
  std::string comment;
};

const char* ToString(ErrorType type);

}  // namespace platform::net
