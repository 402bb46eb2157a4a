/*
 * Moves one connection through connecting, an optional TLS handshake and open traffic, without
 * waiting on the socket. Received bytes go straight into the frame reader, or through the TLS
 * session first when there is one. Outgoing frames reach wire_ directly or, with TLS, by way of
 * plaintext_ and Flush. The caller polls for PollEvents and hands the result to Service; failures
 * end in Fail, which closes the socket but leaves the reader's frames alone.
 */
#include "platform/net/Transport.h"

#include <poll.h>

#include <array>
#include <cstring>

namespace platform::net {
namespace {

constexpr std::size_t kReadChunk = 65536;

}  // namespace

Transport::Transport(Socket&& socket, std::unique_ptr<TlsSession> tls, State state, std::size_t maxPayload)
    : socket_(std::move(socket)), tls_(std::move(tls)), state_(state), reader_(maxPayload) {}

std::unique_ptr<Transport> Transport::Connect(const Address& address, const TlsContext* tls,
                                              const std::string& serverName, std::size_t maxPayload,
                                              ErrorInfo& failure) {
  std::unique_ptr<TlsSession> session;
  // The session comes first, so a bad server name fails before any connection is started.
  if (tls != nullptr) {
    session = TlsSession::ForClient(*tls, serverName, failure);
    if (session == nullptr) return nullptr;
  }
  Socket socket;
  failure = StartConnect(address, socket);
  if (failure.type != ErrorType::Ok) return nullptr;
  return std::unique_ptr<Transport>(
      new Transport(std::move(socket), std::move(session), State::Connecting, maxPayload));
}

std::unique_ptr<Transport> Transport::Accept(Socket&& socket, const TlsContext* tls, std::size_t maxPayload,
                                             ErrorInfo& failure) {
  std::unique_ptr<TlsSession> session;
  if (tls != nullptr) {
    session = TlsSession::ForServer(*tls, failure);
    if (session == nullptr) return nullptr;
  }
  // An accepted socket is already connected, so Connecting is skipped.
  const State state = session != nullptr ? State::Handshaking : State::Open;
  return std::unique_ptr<Transport>(new Transport(std::move(socket), std::move(session), state, maxPayload));
}

short Transport::PollEvents() const {
  switch (state_) {
    case State::Connecting:
      return POLLOUT;
    case State::Handshaking:
    case State::Open:
      // POLLOUT is asked for only while bytes wait. An idle socket is nearly always writable, and
      // poll would return at once each time.
      return static_cast<short>(POLLIN | (wire_.Empty() ? 0 : POLLOUT));
    case State::Failed:
      break;
  }
  return 0;
}

void Transport::Fail(ErrorType type, std::string comment) {
  // The first failure stands: if sending an alert already failed with TransportLost, the TlsFailed
  // that follows changes nothing.
  if (state_ == State::Failed) return;
  state_ = State::Failed;
  failure_ = {type, kHostIDNone, std::move(comment)};
  socket_.Close();
}

Transport::State Transport::Service(short revents, std::size_t readBudget) {
  last_read_ = 0;
  if (state_ == State::Connecting) {
    // A refused connect may show up as POLLERR or POLLHUP, so these also lead to ConnectResult,
    // which tells success from failure.
    if ((revents & (POLLOUT | POLLERR | POLLHUP)) == 0) return state_;
    const ErrorInfo result = ConnectResult(socket_);
    if (result.type != ErrorType::Ok) {
      Fail(result.type, result.comment);
      return state_;
    }
    state_ = tls_ != nullptr ? State::Handshaking : State::Open;
    if (state_ == State::Handshaking) DriveHandshake();
  }
  if (state_ == State::Failed) return state_;
  if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0) ReadSocket(readBudget);
  if (state_ == State::Handshaking) DriveHandshake();
  // Runs after the handshake step on purpose: application data that arrived along with the last
  // handshake bytes already sits in the session, and the socket may not become readable again for
  // it.
  if (state_ == State::Open && tls_ != nullptr) ReadPlaintext(readBudget);
  if (state_ != State::Failed) WriteSocket();
  // The end of the stream is acted on last, so that bytes received just before it are decrypted
  // and framed first. If 300 bytes and then the end arrive in one call, the 300 reach the reader
  // before the state turns Failed.
  if (ended_ && state_ != State::Failed) Fail(ErrorType::TransportLost, "the peer closed the connection");
  return state_;
}

void Transport::ReadSocket(std::size_t budget) {
  std::array<std::uint8_t, kReadChunk> cipher{};
  std::size_t read = 0;
  // The budget is tested between receives. With TLS and a budget of 100000, a first read of 65536
  // allows a second, for up to 131072 bytes.
  while (read < budget && !ended_) {
    // Without TLS the socket writes directly into the reader's own space, saving a copy; Commit
    // then makes the bytes count.
    const std::span<std::uint8_t> into =
        tls_ != nullptr ? std::span<std::uint8_t>(cipher) : reader_.Prepare(kReadChunk);
    const IoResult result = Receive(socket_, into);
    if (result.status == IoStatus::WouldBlock) break;
    if (result.status == IoStatus::Closed) {
      ended_ = true;
      break;
    }
    if (result.status == IoStatus::Failed) {
      Fail(ErrorType::TransportLost, std::string("receive: ") + std::strerror(result.error));
      return;
    }
    if (tls_ != nullptr) {
      tls_->PutCiphertext(into.first(result.bytes));
    } else {
      reader_.Commit(result.bytes);
    }
    read += result.bytes;
  }
  // Counts bytes as they came off the socket, so with TLS this is ciphertext, not plaintext.
  last_read_ += read;
}

void Transport::DriveHandshake() {
  const TlsSession::Status status = tls_->Handshake();
  // Collected whatever the status: a pending handshake has messages to send, and a failed one may
  // have an alert.
  tls_->TakeCiphertext(wire_);
  if (status == TlsSession::Status::Done) {
    state_ = State::Open;
  } else if (status != TlsSession::Status::Pending) {
    WriteSocket();  // let the peer learn why (an alert), as far as the socket takes it
    Fail(ErrorType::TlsFailed, "TLS handshake: " + tls_->FailureText());
  }
}

void Transport::ReadPlaintext(std::size_t budget) {
  std::size_t read = 0;
  const TlsSession::Status status = tls_->ReadPlaintext(reader_, budget, read);
  tls_->TakeCiphertext(wire_);  // reading may answer the peer (key updates, alerts)
  if (status == TlsSession::Status::Closed) ended_ = true;
  if (status == TlsSession::Status::Failed) Fail(ErrorType::TlsFailed, "TLS: " + tls_->FailureText());
}

// With TLS this is the only way out for queued frames, as Service writes wire_ but does not
// encrypt plaintext_.
void Transport::Flush() {
  if (state_ != State::Open) return;  // frames wait until the connection is up
  if (tls_ != nullptr && !plaintext_.Empty()) {
    if (!tls_->WritePlaintext(plaintext_.Bytes())) {
      Fail(ErrorType::TlsFailed, "TLS: " + tls_->FailureText());
      return;
    }
    // WritePlaintext has taken the whole queue by now; keeping it would send the frames twice.
    plaintext_.Clear();
    tls_->TakeCiphertext(wire_);
  }
  WriteSocket();
}

void Transport::WriteSocket() {
  while (!wire_.Empty()) {
    const IoResult result = SendSome(socket_, wire_.Bytes());
    // The rest stays in wire_, which makes PollEvents ask for POLLOUT. If 4000 of 10000 bytes were
    // taken, the next Service goes on with the remaining 6000.
    if (result.status == IoStatus::WouldBlock) return;
    if (result.status != IoStatus::Done) {
      Fail(ErrorType::TransportLost, std::string("send: ") + std::strerror(result.error));
      return;
    }
    wire_.Consume(result.bytes);
  }
}

}  // namespace platform::net
