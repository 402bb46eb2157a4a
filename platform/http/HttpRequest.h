#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

enum class HttpResult {
  InProgress,
  Success,       // a complete 2xx reply (or a local file read whole)
  HttpError,     // the server answered with a status other than 2xx
  NetworkError,  // no complete reply: refused, unreachable, cut short, refused by policy, not storable
  Timeout,       // nothing received for longer than the request's timeout
  Cancelled,
};

struct HttpOptions {
  // The longest the request may go without receiving body data, connecting included.
  std::chrono::milliseconds timeout{30'000};
  // Plain http is then allowed only to loopback hosts; https and local files are always allowed.
  bool requireTls = false;
  // The most body bytes accepted; a longer reply (also one without a length that never ends) fails as
  // a network error. 0: no cap beyond the text cap.
  int64_t maxBytes = 0;
};

class HttpClient;

// The state of one request. The client changes it only inside HttpClient::Pump, so a caller can poll it
// at any time on the main thread.
class HttpRequest {
 public:
  HttpResult Result() const { return result_; }
  bool IsDone() const { return result_ != HttpResult::InProgress; }
  bool Succeeded() const { return result_ == HttpResult::Success; }
  bool IsHttpError() const { return result_ == HttpResult::HttpError; }
  // Anything that is neither a success nor an HTTP error status: no usable reply arrived.
  bool IsNetworkError() const { return IsDone() && !Succeeded() && !IsHttpError(); }

  // The HTTP status once the request is done; 0 before, for local files and when no reply came.
  long ResponseCode() const { return responseCode_; }
  // The progress of the body from 0 to 1. While the length is unknown it stays 0 until the request
  // succeeds; IsLengthKnown tells which.
  float Progress() const;
  bool IsLengthKnown() const { return totalBytes_ > 0; }
  int64_t BytesReceived() const { return bytesReceived_; }

  // The reply body of a text request (also of an HTTP error); empty for downloads.
  const std::string& Text() const { return text_; }
  // A short description of a failure. It never contains the URL.
  const std::string& Error() const { return error_; }

  // Stops the request; it ends as Cancelled at the next pump. Does nothing once it is done.
  void Cancel() { cancelRequested_ = true; }

 private:
  friend class HttpClient;

  HttpResult result_ = HttpResult::InProgress;
  long responseCode_ = 0;
  int64_t bytesReceived_ = 0;
  int64_t totalBytes_ = 0;
  std::string text_;
  std::string error_;
  bool cancelRequested_ = false;
};

inline float HttpRequest::Progress() const {
  if (Succeeded()) return 1.0f;
  if (totalBytes_ <= 0 || bytesReceived_ <= 0) return 0.0f;
  if (bytesReceived_ >= totalBytes_) return 1.0f;
  return static_cast<float>(static_cast<double>(bytesReceived_) / static_cast<double>(totalBytes_));
}

}  // namespace platform
