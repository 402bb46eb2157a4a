#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/HttpRequest.h"

namespace platform {

// GET requests over libcurl's multi interface, driven by Pump() once per frame on the main thread; no
// threads of its own. A request's state changes and its completion is called only inside a later
// Pump, never inside the call that started it. Certificates are always verified. Logs name a URL by
// its scheme, host and path only, never its query or credentials.
class HttpClient {
 public:
  using Completion = std::function<void(const HttpRequest&)>;
  using LogSink = std::function<void(std::string_view line)>;

  // Text replies larger than this end as a network error instead of filling memory.
  static constexpr size_t kMaxTextBytes = 16u << 20;

  HttpClient();
  ~HttpClient();  // stops what is still running; their completions are not called
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // A GET whose body is kept as text in the request.
  std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {},
                                   Completion onDone = {});
  // A GET whose body is streamed into a temporary file beside `destination` and renamed into place
  // only after a complete 2xx body; on any failure the destination is left as it was.
  std::shared_ptr<HttpRequest> Download(const std::string& url, const std::filesystem::path& destination,
                                        const HttpOptions& options = {}, Completion onDone = {});

  // Moves every request along without blocking, then reports the ones that ended.
  void Pump();

  size_t ActiveCount() const { return transfers_.size(); }
  // Requests in flight across every client of the process (main thread only): a host that steps
  // frames faster than real time paces itself while any is running.
  static size_t ActiveEverywhere() { return activeEverywhere_; }

  // Where the client's log lines go; standard error by default.
  void SetLogSink(LogSink sink) { log_ = std::move(sink); }

 private:
  struct Transfer;

  static inline size_t activeEverywhere_ = 0;

  std::shared_ptr<HttpRequest> Start(const std::string& url, const HttpOptions& options, Completion onDone,
                                     const std::filesystem::path* destination);
  void Complete(Transfer& transfer, int curlCode);
  void Finish(Transfer& transfer, HttpResult result, std::string error);
  void Log(const std::string& line) const;

  void* multi_;  // the CURLM handle (curl declares it as void), kept out of this header
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::unique_ptr<Transfer>> finished_;
  LogSink log_;
};

}  // namespace platform
