#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/ByteQueue.h"
#include "platform/net/Frame.h"
#include "platform/net/NetTypes.h"
#include "platform/net/Socket.h"
#include "platform/net/Tls.h"

namespace platform::net {

// One TCP connection, with TLS when asked: connects, handshakes, cuts what arrives into frames and
// writes what is queued, never blocking. Driven by Service after a poll.
class Transport {
 public:
  enum class State { Connecting, Handshaking, Open, Failed };

  // Client side: starts connecting to address. With tls, the server must prove to be serverName.
  static std::unique_ptr<Transport> Connect(const Address& address, const TlsContext* tls,
                                            const std::string& serverName, std::size_t maxPayload,
                                            ErrorInfo& failure);
  // Server side: an accepted connection.
  static std::unique_ptr<Transport> Accept(Socket&& socket, const TlsContext* tls, std::size_t maxPayload,
                                           ErrorInfo& failure);

  int Fd() const { return socket_.Fd(); }
  // The poll events to wait for.
  short PollEvents() const;
  // Moves on after poll reported revents: finishes the connect and the handshake, reads up to about
  // readBudget bytes into Frames() and writes what is queued. Frames read before a failure stay
  // readable, so that a last Reject or Bye is not lost.
  State Service(short revents, std::size_t readBudget);

  State GetState() const { return state_; }
  bool IsOpen() const { return state_ == State::Open; }
  bool Encrypted() const { return tls_ != nullptr; }
  const ErrorInfo& Failure() const { return failure_; }
  // Bytes that arrived during the last Service.
  std::size_t LastRead() const { return last_read_; }

  frame::Reader& Frames() { return reader_; }
  // Whole frames go here; Flush sends them.
  ByteQueue& Outgoing() { return tls_ != nullptr ? plaintext_ : wire_; }
  // Encrypts what is queued (TLS) and writes what the socket takes now; the rest waits for Service.
  void Flush();
  // Bytes waiting for the socket.
  std::size_t Unsent() const { return wire_.Size() + plaintext_.Size(); }

  void Close() { socket_.Close(); }
  // Ends the connection with a reset, as a cut cable would look to the peer.
  void CloseAbruptly() { socket_.CloseAbruptly(); }

 private:
  Transport(Socket&& socket, std::unique_ptr<TlsSession> tls, State state, std::size_t maxPayload);
  void Fail(ErrorType type, std::string comment);
  void ReadSocket(std::size_t budget);
  void DriveHandshake();
  void ReadPlaintext(std::size_t budget);
  void WriteSocket();

  Socket socket_;
  std::unique_ptr<TlsSession> tls_;
  State state_;
  ErrorInfo failure_;
  frame::Reader reader_;
  ByteQueue plaintext_;  // TLS only: frames not yet encrypted
  ByteQueue wire_;       // bytes for the socket
  std::size_t last_read_ = 0;
  bool ended_ = false;  // the peer closed its side
};

}  // namespace platform::net
