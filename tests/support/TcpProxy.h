#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

// A TCP relay on 127.0.0.1 (a free port) in front of a server on loopback, for tests of what a client
// does when the path misbehaves: it can refuse new connections, cut the open ones, or flip the type byte
// of the next frame (u32 length, then type) from the server, which breaks the stream without a word.
class TcpProxy {
 public:
  explicit TcpProxy(uint16_t target) : target_(target) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listen_, 16) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("cannot open the proxy's port");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~TcpProxy() {
    stop_ = true;
    thread_.join();
    for (Pair& pair : pairs_) pair.Close();
    ::close(listen_);
  }
  TcpProxy(const TcpProxy&) = delete;
  TcpProxy& operator=(const TcpProxy&) = delete;

  uint16_t Port() const { return port_; }
  void CorruptNextServerFrame() { corrupt_ = true; }
  bool Corrupted() const { return corrupted_; }
  // While refusing, new connections are closed at once.
  void SetRefusing(bool refusing) { refusing_ = refusing; }
  void CutAll() { cut_ = true; }

 private:
  struct Pair {
    int client = -1;
    int server = -1;
    // Where the next server frame starts, counted from the bytes relayed so far.
    uint64_t relayed = 0;
    uint64_t nextFrame = 0;
    uint8_t header[4] = {};
    void Close() {
      if (client >= 0) ::close(client);
      if (server >= 0) ::close(server);
      client = server = -1;
    }
  };

  static sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
  }

  void Accept() {
    const int client = ::accept(listen_, nullptr, nullptr);
    if (client < 0) return;
    if (refusing_) {
      ::close(client);
      return;
    }
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(target_);
    if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      ::close(client);
      if (server >= 0) ::close(server);
      return;
    }
    pairs_.push_back(Pair{client, server});
  }

  // Tracks frame boundaries in the server's bytes and flips the type byte of one frame on request.
  void FromServer(Pair& pair, uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i, ++pair.relayed) {
      const uint64_t offset = pair.relayed - pair.nextFrame;
      if (offset < 4) {
        pair.header[offset] = data[i];
      } else if (offset == 4) {
        if (corrupt_.exchange(false)) {
          data[i] ^= 0xFF;
          corrupted_ = true;
        }
        const uint32_t length = static_cast<uint32_t>(pair.header[0]) | (uint32_t{pair.header[1]} << 8) |
                                (uint32_t{pair.header[2]} << 16) | (uint32_t{pair.header[3]} << 24);
        pair.nextFrame += 4 + uint64_t{length};
      }
    }
  }

  static bool Relay(int from, int to, Pair& pair, TcpProxy* corruptor) {
    uint8_t buffer[16384];
    const ssize_t got = ::recv(from, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    if (corruptor != nullptr) corruptor->FromServer(pair, buffer, static_cast<size_t>(got));
    for (ssize_t sent = 0; sent < got;) {
      const ssize_t n = ::send(to, buffer + sent, static_cast<size_t>(got - sent), MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += n;
    }
    return true;
  }

  void Run() {
    while (!stop_) {
      if (cut_.exchange(false)) {
        for (Pair& pair : pairs_) pair.Close();
        pairs_.clear();
      }
      std::vector<pollfd> fds{{listen_, POLLIN, 0}};
      for (const Pair& pair : pairs_) {
        fds.push_back({pair.client, POLLIN, 0});
        fds.push_back({pair.server, POLLIN, 0});
      }
      if (::poll(fds.data(), fds.size(), 10) <= 0) continue;
      if (fds[0].revents & POLLIN) Accept();
      for (size_t i = 0; i + 1 < fds.size() && i / 2 < pairs_.size(); i += 2) {
        Pair& pair = pairs_[i / 2];
        bool open = true;
        if (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR))
          open = Relay(pair.client, pair.server, pair, nullptr);
        if (open && (fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR)))
          open = Relay(pair.server, pair.client, pair, this);
        if (!open) pair.Close();
      }
      std::erase_if(pairs_, [](const Pair& pair) { return pair.client < 0; });
    }
  }

  uint16_t target_;
  uint16_t port_ = 0;
  int listen_ = -1;
  std::vector<Pair> pairs_;  // touched by the relay thread only
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> corrupt_{false};
  std::atomic<bool> corrupted_{false};
  std::atomic<bool> refusing_{false};
  std::atomic<bool> cut_{false};
};
