#include "devserver/HttpHost.h"

#include <httplib.h>
#include <sys/socket.h>

namespace {

// The library listens with a backlog of 5: a burst of clients (every player fetching bundles after a
// release) overflows it and waits for SYN retries. Listening again on the bound socket raises it.
constexpr int kListenBacklog = 512;

}  // namespace

HttpHost::HttpHost(std::filesystem::path bundleFolder, WebAccountSettings web)
    : bundles_(std::move(bundleFolder)), web_(std::move(web)), server_(std::make_unique<httplib::Server>()) {}

HttpHost::~HttpHost() {
  Stop();
}

bool HttpHost::Start(const std::string& address, uint16_t port, std::string& error) {
  // The mount point serves files inside the folder only; names with ".." are refused by the library.
  if (!bundles_.empty() && !server_->set_mount_point("/bundles", bundles_.string())) {
    error = "the bundle folder " + bundles_.string() + " does not exist";
    return false;
  }
  auto call = [this](std::string (WebAccounts::*handler)(const WebAccounts::Query&)) {
    return [this, handler](const httplib::Request& request, httplib::Response& response) {
      WebAccounts::Query query = [&request](const std::string& key) {
        return request.has_param(key) ? request.get_param_value(key) : std::string();
      };
      response.set_content((web_.*handler)(query), "application/json");
    };
  };
  server_->Get("/web/register/", call(&WebAccounts::Register));
  server_->Get("/web/login/", call(&WebAccounts::Login));
  server_->Get("/web/login_fb/", call(&WebAccounts::LoginFacebook));
  server_->Get("/web/get_info", call(&WebAccounts::UserInfo));
  server_->Get("/web/user_play_now", call(&WebAccounts::PlayNow));
  int listening = -1;
  server_->set_socket_options([&listening](socket_t socket) {
    httplib::default_socket_options(socket);
    listening = socket;
  });
  int bound =
      port == 0 ? server_->bind_to_any_port(address) : (server_->bind_to_port(address, port) ? port : -1);
  server_->set_socket_options(httplib::default_socket_options);  // `listening` goes out of scope
  if (bound <= 0 || listening < 0 || ::listen(listening, kListenBacklog) != 0) {
    error = "cannot listen on " + address + ":" + std::to_string(port);
    return false;
  }
  port_ = static_cast<uint16_t>(bound);
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return true;
}

void HttpHost::Stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}
