#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A scripted web account service on 127.0.0.1: each path answers a set status and body, and every
// request's target (path and query as sent) is recorded.
class WebAccountServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };

  WebAccountServer() {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      targets_.push_back(request.target);
      auto found = answers_.find(request.path);
      const Answer answer = found != answers_.end() ? found->second : Answer{404, "not here"};
      response.status = answer.status;
      response.set_content(answer.body, "application/json");
    });
    server_.set_keep_alive_timeout(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop that comes before the loop runs would be missed.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~WebAccountServer() {
    server_.stop();
    thread_.join();
  }
  WebAccountServer(const WebAccountServer&) = delete;
  WebAccountServer& operator=(const WebAccountServer&) = delete;

  int Port() const { return port_; }
  void SetAnswer(const std::string& path, int status, std::string body) {
    std::lock_guard lock(mutex_);
    answers_[path] = {status, std::move(body)};
  }
  std::vector<std::string> Targets() {
    std::lock_guard lock(mutex_);
    return targets_;
  }

 private:
  httplib::Server server_;
  std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::vector<std::string> targets_;
  int port_ = 0;
  std::thread thread_;
};
