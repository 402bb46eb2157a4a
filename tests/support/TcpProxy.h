#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A TCP relay on 127.0.0.1 (a free port) in front of a server on loopback, for tests of what a client
// does when the path misbehaves: it can refuse new connections, cut the open ones, flip the type byte of
// the next frame from the server (which breaks the stream without a word), or strip the parameters of
// one message for a count it cannot hold (which leaves it malformed). Frames as platform/net/PROTOCOL.md has
// them.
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
  // The next message from the server with this RMI ID arrives with its parameters replaced by a list
  // count that the rest of the message cannot hold.
  void MalformNextMessage(uint16_t rmiID) { emptyRmi_ = rmiID; }
  // The same for every message with this RMI ID from now on.
  void MalformEveryMessage(uint16_t rmiID) {
    emptyRmi_ = rmiID;
    keepEmptying_ = true;
  }
  bool MalformedOne() const { return malformedOne_; }

 private:
  struct Pair {
    int client = -1;
    int server = -1;
    std::string pending;  // server bytes short of a whole frame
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
    Pair pair;
    pair.client = client;
    pair.server = server;
    pairs_.push_back(std::move(pair));
  }

  // Cuts the server's bytes into frames (u32 length, then type) and alters the one asked for.
  std::string FromServer(Pair& pair, const uint8_t* data, size_t size) {
    pair.pending.append(reinterpret_cast<const char*>(data), size);
    std::string out;
    while (pair.pending.size() >= 5) {
      const auto byte = [&pair](size_t i) {
        return static_cast<uint32_t>(static_cast<uint8_t>(pair.pending[i]));
      };
      const uint32_t length = byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
      if (pair.pending.size() < 4 + uint64_t{length}) break;
      std::string frame = pair.pending.substr(0, 4 + size_t{length});
      pair.pending.erase(0, 4 + size_t{length});
      constexpr size_t kBodyStart = 4 + 1 + 8;  // length, type, sequence number
      const int emptied = emptyRmi_.load();
      if (corrupt_.exchange(false)) {
        frame[4] = static_cast<char>(frame[4] ^ 0xFF);
        corrupted_ = true;
      } else if (emptied >= 0 && frame[4] == kMessageType && frame.size() >= kBodyStart + 2 &&
                 RmiOf(frame, kBodyStart) == emptied) {
        // The message keeps its number and RMI ID; its parameters become one count of 63 with nothing
        // after it, which a reader of a list or dictionary finds malformed.
        frame.resize(kBodyStart + 2);
        frame.push_back(0x3F);
        const uint32_t cut = static_cast<uint32_t>(frame.size() - 4);
        for (int i = 0; i < 4; ++i)
          frame[static_cast<size_t>(i)] = static_cast<char>((cut >> (8 * i)) & 0xFF);
        if (!keepEmptying_) emptyRmi_ = -1;
        malformedOne_ = true;
      }
      out += frame;
    }
    return out;
  }

  static int RmiOf(const std::string& frame, size_t at) {
    return static_cast<uint8_t>(frame[at]) | (static_cast<uint8_t>(frame[at + 1]) << 8);
  }

  static bool SendAll(int to, const char* data, size_t size) {
    for (size_t sent = 0; sent < size;) {
      const ssize_t n = ::send(to, data + sent, size - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  bool Relay(int from, int to, Pair& pair, bool fromServer) {
    uint8_t buffer[16384];
    const ssize_t got = ::recv(from, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    if (!fromServer) return SendAll(to, reinterpret_cast<const char*>(buffer), static_cast<size_t>(got));
    const std::string out = FromServer(pair, buffer, static_cast<size_t>(got));
    return SendAll(to, out.data(), out.size());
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
          open = Relay(pair.client, pair.server, pair, false);
        if (open && (fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR)))
          open = Relay(pair.server, pair.client, pair, true);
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
  std::atomic<int> emptyRmi_{-1};
  std::atomic<bool> keepEmptying_{false};
  std::atomic<bool> malformedOne_{false};
  static constexpr char kMessageType = 0x10;
};
