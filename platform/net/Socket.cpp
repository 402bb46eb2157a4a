/*
 * Wraps the POSIX socket calls that the networking code runs on, turning errno and resolver codes
 * into ErrorInfo or IoResult. A client calls Resolve, tries an address with StartConnect, waits
 * until the socket is writable and then asks ConnectResult how it went. A server calls Listen,
 * reads the bound port with LocalPort and takes clients with Accept. Connected sockets from either
 * side go through Receive and SendSome, which report WouldBlock instead of waiting.
 */
#include "platform/net/Socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::net {
namespace {

ErrorInfo Failure(ErrorType type, const std::string& what, int error) {
  return {type, kHostIDNone, what + ": " + std::strerror(error)};
}

ErrorType ConnectErrorType(int error) {
  switch (error) {
    case ECONNREFUSED:
      return ErrorType::ConnectRefused;
    case ETIMEDOUT:
      return ErrorType::ConnectTimeout;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case EADDRNOTAVAIL:
      return ErrorType::HostNotFound;
    default:
      return ErrorType::TransportLost;
  }
}

// Small writes leave at once instead of being held back to be merged. The result is ignored
// because a failure costs only latency.
void SetNoDelay(int fd) {
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

}  // namespace

Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    // The old descriptor is closed before the new one is taken; without the self check, a
    // self-move would close the socket it is meant to keep.
    Close();
    fd_ = other.Release();
  }
  return *this;
}

// Ownership passes to the caller. Moves go through here, so one descriptor is never closed by two
// Socket objects.
int Socket::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void Socket::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void Socket::CloseAbruptly() {
  if (fd_ < 0) return;
  // Lingering on with a time of zero makes close drop unsent data and send a reset.
  const linger reset{1, 0};
  setsockopt(fd_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  Close();
}

bool IsLoopback(const Address& address) {
  if (address.storage.ss_family == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(address.storage);
    return (ntohl(in.sin_addr.s_addr) >> 24) == 127;
  }
  if (address.storage.ss_family == AF_INET6) {
    const in6_addr& in6 = reinterpret_cast<const sockaddr_in6&>(address.storage).sin6_addr;
    return IN6_IS_ADDR_LOOPBACK(&in6) || (IN6_IS_ADDR_V4MAPPED(&in6) && in6.s6_addr[12] == 127);
  }
  return false;
}

bool PeerIsLoopback(int fd) {
  Address peer;
  peer.length = sizeof peer.storage;
  if (fd < 0 || ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer.storage), &peer.length) != 0)
    return false;
  return IsLoopback(peer);
}

ErrorInfo Resolve(const std::string& host, std::uint16_t port, std::vector<Address>& addresses) {
  addresses.clear();
  // Port 0 has a meaning only for Listen, where the system picks a free port; nothing can be
  // connected to it.
  if (host.empty() || port == 0) return {ErrorType::InvalidParameters, kHostIDNone, "no server host or port"};
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  const int status = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  if (status != 0) return {ErrorType::HostNotFound, kHostIDNone, host + ": " + gai_strerror(status)};
  for (const addrinfo* at = found; at != nullptr; at = at->ai_next) {
    Address address;
    std::memcpy(&address.storage, at->ai_addr, at->ai_addrlen);
    address.length = at->ai_addrlen;
    addresses.push_back(address);
  }
  freeaddrinfo(found);
  return {};
}

ErrorInfo StartConnect(const Address& address, Socket& socket) {
  socket = Socket(::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.IsOpen()) return Failure(ErrorType::Unexpected, "socket", errno);
  SetNoDelay(socket.Fd());
  if (::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0 ||
      errno == EINPROGRESS) {
    return {};
  }
  // Saved first, since closing the socket may overwrite errno.
  const int error = errno;
  socket.Close();
  return Failure(ConnectErrorType(error), "connect", error);
}

ErrorInfo ConnectResult(const Socket& socket) {
  int error = 0;
  socklen_t length = sizeof error;
  // Reading SO_ERROR also clears it, so the outcome should be asked for once per connect.
  if (getsockopt(socket.Fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  if (error == 0) return {};
  return Failure(ConnectErrorType(error), "connect", error);
}

ErrorInfo Listen(const std::string& host, std::uint16_t port, Socket& socket) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV | AI_PASSIVE;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  // A null host together with AI_PASSIVE yields the wildcard address, so an empty host listens on
  // every interface.
  const int status = getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found);
  if (status != 0) return {ErrorType::HostNotFound, kHostIDNone, host + ": " + gai_strerror(status)};
  const std::string where = "listen on " + host + ":" + service;
  ErrorInfo result{ErrorType::InvalidParameters, kHostIDNone, "no address to listen on"};
  for (const addrinfo* at = found; at != nullptr; at = at->ai_next) {
    Socket candidate(::socket(at->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!candidate.IsOpen()) {
      result = Failure(ErrorType::Unexpected, "socket", errno);
      continue;
    }
    const int on = 1;
    setsockopt(candidate.Fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(candidate.Fd(), at->ai_addr, at->ai_addrlen) != 0 ||
        ::listen(candidate.Fd(), SOMAXCONN) != 0) {
      result = Failure(ErrorType::InvalidParameters, where, errno);
      continue;
    }
    // The first address that binds and listens wins. Until then the caller's socket is untouched,
    // failed candidates close themselves, and the last failure is what gets returned.
    socket = std::move(candidate);
    result = {};
    break;
  }
  freeaddrinfo(found);
  return result;
}

std::uint16_t LocalPort(const Socket& socket) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getsockname(socket.Fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
  return 0;
}

Socket Accept(const Socket& listener) {
  // On Linux an accepted socket does not inherit the listener's non-blocking mode, so the flags
  // are given again.
  Socket accepted(::accept4(listener.Fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
  if (accepted.IsOpen()) SetNoDelay(accepted.Fd());
  return accepted;
}

IoResult Receive(const Socket& socket, std::span<std::uint8_t> into) {
  for (;;) {
    const ssize_t got = ::recv(socket.Fd(), into.data(), into.size(), 0);
    if (got > 0) return {IoStatus::Done, static_cast<std::size_t>(got), 0};
    if (got == 0) return {IoStatus::Closed, 0, 0};
    if (errno == EINTR) continue;
    if (errno == EAGAIN) return {IoStatus::WouldBlock, 0, 0};  // EWOULDBLOCK is the same on Linux
    return {IoStatus::Failed, 0, errno};
  }
}

IoResult SendSome(const Socket& socket, std::span<const std::uint8_t> bytes) {
  for (;;) {
    // MSG_NOSIGNAL: a peer that went away is an error to report, not a SIGPIPE.
    const ssize_t sent = ::send(socket.Fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // May be fewer bytes than offered; the caller keeps the rest for later.
    if (sent >= 0) return {IoStatus::Done, static_cast<std::size_t>(sent), 0};
    if (errno == EINTR) continue;
    if (errno == EAGAIN) return {IoStatus::WouldBlock, 0, 0};
    return {IoStatus::Failed, 0, errno};
  }
}

}  // namespace platform::net
