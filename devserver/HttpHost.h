#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "devserver/WebAccounts.h"

namespace httplib {
class Server;
}

// The HTTP side on loopback: the bundle folder under /bundles/ and the web account service's calls
// under /web/. Runs on its own threads. Query strings are never logged: they carry tokens.
class HttpHost {
 public:
  HttpHost(std::filesystem::path bundleFolder, WebAccountSettings web);
  ~HttpHost();
  HttpHost(const HttpHost&) = delete;
  HttpHost& operator=(const HttpHost&) = delete;

  // port 0: any free port.
  bool Start(const std::string& address, uint16_t port, std::string& error);
  void Stop();
  uint16_t Port() const { return port_; }

 private:
  std::filesystem::path bundles_;
  WebAccounts web_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  uint16_t port_ = 0;
};
