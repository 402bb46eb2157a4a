#pragma once

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/net/NetTypes.h"

namespace platform::net {

// An owned, non-blocking TCP socket.
class Socket {
 public:
  Socket() = default;
  explicit Socket(int fd) : fd_(fd) {}
  Socket(Socket&& other) noexcept : fd_(other.Release()) {}
  Socket& operator=(Socket&& other) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() { Close(); }

  int Fd() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  int Release();
  void Close();
  // Closes with a reset instead of an orderly end, as a cable cut would look to the peer.
  void CloseAbruptly();

 private:
  int fd_ = -1;
};

struct Address {
  sockaddr_storage storage{};
  socklen_t length = 0;
};

// 127.0.0.0/8, ::1 or an IPv4-mapped 127.x address: this machine.
bool IsLoopback(const Address& address);
// Whether the connected socket's peer is on this machine (false when that cannot be told).
bool PeerIsLoopback(int fd);

// Numeric addresses resolve at once; names go through the system resolver (blocking).
ErrorInfo Resolve(const std::string& host, std::uint16_t port, std::vector<Address>& addresses);
// Starts a non-blocking connect; the socket reports completion as writable.
ErrorInfo StartConnect(const Address& address, Socket& socket);
// The error of a finished non-blocking connect.
ErrorInfo ConnectResult(const Socket& socket);
ErrorInfo Listen(const std::string& host, std::uint16_t port, Socket& socket);
std::uint16_t LocalPort(const Socket& socket);
// A connection waiting on a listening socket, or a closed Socket when none is.
Socket Accept(const Socket& listener);

enum class IoStatus { Done, WouldBlock, Closed, Failed };
struct IoResult {
  IoStatus status;
  std::size_t bytes;
  int error;  // errno when Failed
};
IoResult Receive(const Socket& socket, std::span<std::uint8_t> into);
IoResult SendSome(const Socket& socket, std::span<const std::uint8_t> bytes);

}  // namespace platform::net
