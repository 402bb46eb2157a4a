#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/net/ByteQueue.h"
#include "platform/net/Frame.h"
#include "platform/net/NetTypes.h"

struct ssl_ctx_st;
struct ssl_st;
struct bio_st;

namespace platform::net {

// Settings shared by every TLS connection of one end.
class TlsContext {
 public:
  // Verifies servers against caFile, or the system's store when caFile is empty.
  static std::unique_ptr<TlsContext> ForClient(const std::string& caFile, ErrorInfo& failure);
  static std::unique_ptr<TlsContext> ForServer(const std::string& certificateFile,
                                               const std::string& privateKeyFile, ErrorInfo& failure);
  TlsContext(const TlsContext&) = delete;
  TlsContext& operator=(const TlsContext&) = delete;
  ~TlsContext();

  ssl_ctx_st* Get() const { return context_; }

 private:
  explicit TlsContext(ssl_ctx_st* context) : context_(context) {}
  ssl_ctx_st* context_;
};

// One TLS connection, as a filter: ciphertext from the socket goes in, plaintext comes out, and the
// other way round. The socket itself stays with the caller.
class TlsSession {
 public:
  // The server's certificate must name serverName (a DNS name or an IP address).
  static std::unique_ptr<TlsSession> ForClient(const TlsContext& context, const std::string& serverName,
                                               ErrorInfo& failure);
  static std::unique_ptr<TlsSession> ForServer(const TlsContext& context, ErrorInfo& failure);
  TlsSession(const TlsSession&) = delete;
  TlsSession& operator=(const TlsSession&) = delete;
  ~TlsSession();

  enum class Status { Done, Pending, Closed, Failed };

  void PutCiphertext(std::span<const std::uint8_t> bytes);
  void TakeCiphertext(ByteQueue& out);
  Status Handshake();
  // Decrypts up to about budget bytes into the frame reader.
  Status ReadPlaintext(frame::Reader& into, std::size_t budget, std::size_t& read);
  bool WritePlaintext(std::span<const std::uint8_t> bytes);
  // Why the last operation failed.
  const std::string& FailureText() const { return failure_; }

 private:
  explicit TlsSession(ssl_st* ssl);
  Status Fail();

  ssl_st* ssl_;
  bio_st* incoming_;  // owned by ssl_
  bio_st* outgoing_;  // owned by ssl_
  std::string failure_;
};

}  // namespace platform::net
