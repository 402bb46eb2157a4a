/*
 * Runs TLS through OpenSSL without touching a socket. A context holds the verification or
 * certificate settings, and sessions are created from it. Each session works on two memory
 * buffers: PutCiphertext fills one, TakeCiphertext empties the other, and the handshake, reads and
 * writes in between move data through OpenSSL. Since any of these steps may produce bytes for the
 * peer, the caller has to collect ciphertext after each of them, even after a failure.
 */
#include "platform/net/Tls.h"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <array>
#include <climits>

namespace platform::net {
namespace {

// Empties this thread's OpenSSL error queue, oldest entry first, joining the entries with "; ". A
// second call straight after finds nothing and gives the fallback text.
std::string OpenSslErrors() {
  std::string text;
  for (unsigned long code = ERR_get_error(); code != 0; code = ERR_get_error()) {
    std::array<char, 256> line{};
    ERR_error_string_n(code, line.data(), line.size());
    if (!text.empty()) text += "; ";
    text += line.data();
  }
  return text.empty() ? "unknown TLS error" : text;
}

ErrorInfo TlsFailure(const std::string& what) {
  return {ErrorType::TlsFailed, kHostIDNone, what + ": " + OpenSslErrors()};
}

bool IsIPAddress(const std::string& name) {
  std::array<unsigned char, sizeof(in6_addr)> scratch{};
  return inet_pton(AF_INET, name.c_str(), scratch.data()) == 1 ||
         inet_pton(AF_INET6, name.c_str(), scratch.data()) == 1;
}

// OpenSSL takes lengths as int, so callers loop over what is left: 3000000000 bytes go as
// 2147483647 and then 852516353.
int ClampedLength(std::size_t length) {
  return length > INT_MAX ? INT_MAX : static_cast<int>(length);
}

}  // namespace

std::unique_ptr<TlsContext> TlsContext::ForClient(const std::string& caFile, ErrorInfo& failure) {
  ERR_clear_error();
  SSL_CTX* context = SSL_CTX_new(TLS_client_method());
  if (context == nullptr) {
    failure = TlsFailure("TLS context");
    return nullptr;
  }
  // From here the result owns the context, so the early return below frees it.
  std::unique_ptr<TlsContext> result(new TlsContext(context));
  SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
  // With this flag on a client, a server certificate that does not verify ends the handshake.
  SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
  const int loaded = caFile.empty() ? SSL_CTX_set_default_verify_paths(context)
                                    : SSL_CTX_load_verify_locations(context, caFile.c_str(), nullptr);
  if (loaded != 1) {
    failure = TlsFailure(caFile.empty() ? "system certificate store" : "CA file " + caFile);
    // Replaces the TlsFailed that TlsFailure filled in, so a store or file that does not load can
    // be told from a TLS fault.
    failure.type = ErrorType::InvalidParameters;
    return nullptr;
  }
  return result;
}

std::unique_ptr<TlsContext> TlsContext::ForServer(const std::string& certificateFile,
                                                  const std::string& privateKeyFile, ErrorInfo& failure) {
  ERR_clear_error();
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  if (context == nullptr) {
    failure = TlsFailure("TLS context");
    return nullptr;
  }
  std::unique_ptr<TlsContext> result(new TlsContext(context));
  SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
  // The checks stop at the first that fails, so the error text belongs to that step. The last one
  // confirms that the key fits the certificate.
  if (SSL_CTX_use_certificate_chain_file(context, certificateFile.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(context, privateKeyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_check_private_key(context) != 1) {
    failure = TlsFailure("certificate " + certificateFile);
    failure.type = ErrorType::InvalidParameters;
    return nullptr;
  }
  return result;
}

TlsContext::~TlsContext() {
  // OpenSSL counts references: a session still alive keeps the underlying SSL_CTX until it is
  // freed too.
  SSL_CTX_free(context_);
}

TlsSession::TlsSession(ssl_st* ssl)
    : ssl_(ssl), incoming_(BIO_new(BIO_s_mem())), outgoing_(BIO_new(BIO_s_mem())) {
  // Hands both BIOs to ssl_, which frees them in SSL_free; the members are only borrowed pointers.
  // An empty memory BIO reports "retry", which is how a lack of input becomes SSL_ERROR_WANT_READ.
  SSL_set_bio(ssl_, incoming_, outgoing_);
}

TlsSession::~TlsSession() {
  SSL_free(ssl_);
}

std::unique_ptr<TlsSession> TlsSession::ForClient(const TlsContext& context, const std::string& serverName,
                                                  ErrorInfo& failure) {
  ERR_clear_error();
  SSL* ssl = SSL_new(context.Get());
  if (ssl == nullptr) {
    failure = TlsFailure("TLS session");
    return nullptr;
  }
  std::unique_ptr<TlsSession> session(new TlsSession(ssl));
  bool named = false;
  // An IP address is matched against the certificate's IP entries and sent without SNI, which
  // carries DNS names only. A DNS name needs both calls: SNI tells the server which host is
  // wanted, SSL_set1_host makes verification check it.
  if (IsIPAddress(serverName)) {
    named = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), serverName.c_str()) == 1;
  } else {
    // SNI; the macro for it casts in the old style.
    const long sni = SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                              const_cast<char*>(serverName.c_str()));
    named = sni == 1 && SSL_set1_host(ssl, serverName.c_str()) == 1;
  }
  if (!named) {
    failure = TlsFailure("TLS server name " + serverName);
    return nullptr;
  }
  SSL_set_connect_state(ssl);
  return session;
}

std::unique_ptr<TlsSession> TlsSession::ForServer(const TlsContext& context, ErrorInfo& failure) {
  ERR_clear_error();
  SSL* ssl = SSL_new(context.Get());
  if (ssl == nullptr) {
    failure = TlsFailure("TLS session");
    return nullptr;
  }
  std::unique_ptr<TlsSession> session(new TlsSession(ssl));
  SSL_set_accept_state(ssl);
  return session;
}

void TlsSession::PutCiphertext(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const int put = BIO_write(incoming_, bytes.data(), ClampedLength(bytes.size()));
    if (put <= 0) return;  // a memory BIO only fails when memory does
    bytes = bytes.subspan(static_cast<std::size_t>(put));
  }
}

void TlsSession::TakeCiphertext(ByteQueue& out) {
  std::array<std::uint8_t, 16384> chunk{};
  for (;;) {
    const int got = BIO_read(outgoing_, chunk.data(), static_cast<int>(chunk.size()));
    if (got <= 0) return;
    out.Append({chunk.data(), static_cast<std::size_t>(got)});
  }
}

// Prefers the certificate verdict, as it says more than the general handshake error in the queue.
// The queue is read only when verification has nothing to report.
TlsSession::Status TlsSession::Fail() {
  const long verified = SSL_get_verify_result(ssl_);
  failure_ = verified != X509_V_OK ? std::string("certificate: ") + X509_verify_cert_error_string(verified)
                                   : OpenSslErrors();
  return Status::Failed;
}

TlsSession::Status TlsSession::Handshake() {
  // SSL_get_error also looks at the thread's error queue, so an entry left by an earlier call
  // could turn a plain "need more input" into a failure.
  ERR_clear_error();
  const int result = SSL_do_handshake(ssl_);
  if (result == 1) return Status::Done;
  const int error = SSL_get_error(ssl_, result);
  if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return Status::Pending;
  return Fail();
}

// The budget is checked before each read, not within it, so the total can pass it: with 20000, two
// reads of 16384 give 32768. Pending means either that more ciphertext is needed or that the
// budget is used up.
TlsSession::Status TlsSession::ReadPlaintext(frame::Reader& into, std::size_t budget, std::size_t& read) {
  read = 0;
  constexpr std::size_t kChunk = 16384;
  while (read < budget) {
    ERR_clear_error();
    const std::span<std::uint8_t> space = into.Prepare(kChunk);
    const int got = SSL_read(ssl_, space.data(), static_cast<int>(space.size()));
    if (got > 0) {
      into.Commit(static_cast<std::size_t>(got));
      read += static_cast<std::size_t>(got);
      continue;
    }
    const int error = SSL_get_error(ssl_, got);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return Status::Pending;
    // The peer ended the TLS stream in order with a close_notify alert.
    if (error == SSL_ERROR_ZERO_RETURN) return Status::Closed;
    return Fail();
  }
  return Status::Pending;
}

// Encrypts all bytes or fails. The output goes to a memory BIO that grows as needed, so a slow
// socket does not hold it up; the ciphertext waits there for TakeCiphertext.
bool TlsSession::WritePlaintext(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    ERR_clear_error();
    const int put = SSL_write(ssl_, bytes.data(), ClampedLength(bytes.size()));
    if (put <= 0) {
      Fail();
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(put));
  }
  return true;
}

}  // namespace platform::net
