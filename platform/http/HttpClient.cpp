/*
 * Performs GET requests on a curl multi handle that advances only in Pump. Start checks the URL
 * and queues a Transfer, noting an early refusal in it instead of reporting it at once. In Pump,
 * curl's callbacks fill the request's text or the part file, Complete turns curl's outcome into an
 * HttpResult, and Finish records it and frees the handle. Finished transfers then leave the list
 * before their completions run.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>

#include "platform/http/PartFile.h"
#include "platform/http/UrlPolicy.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

void InitCurlOnce() {
  // curl's global setup must precede its other calls and is needed once per process, however many
  // clients are made.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// One request in flight. curl keeps raw pointers to it for its callbacks, so it is held by
// unique_ptr: its address stays put while the vectors grow or are compacted.
struct HttpClient::Transfer {
  std::shared_ptr<HttpRequest> request;
  Completion onDone;
  CURL* easy = nullptr;
  std::string logUrl;
  std::string scheme;
  std::chrono::milliseconds timeout{};
  // Set at the start and renewed by body data only, so time spent connecting or waiting for
  // headers counts towards the timeout.
  Clock::time_point lastActivity;
  std::unique_ptr<PartFile> file;
  int64_t maxBytes = 0;  // 0: no cap beyond the text cap
  int64_t bodyBytes = 0;
  bool textTooLarge = false;
  bool bodyTooLarge = false;
  bool fileWriteFailed = false;
  bool done = false;
  // Set when the request failed before it could start; reported at the next pump.
  HttpResult earlyResult = HttpResult::InProgress;
  std::string earlyError;

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& self = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    self.lastActivity = Clock::now();
    self.bodyBytes += static_cast<int64_t>(bytes);
    // Tested before the chunk is stored. With a cap of 100, a body of exactly 100 bytes passes and
    // the 101st byte ends it. Returning a count other than the one offered makes curl abort with a
    // write error; the flag tells Complete the reason.
    if (self.maxBytes > 0 && self.bodyBytes > self.maxBytes) {
      self.bodyTooLarge = true;
      return 0;
    }
    if (self.file) {
      if (!self.file->Write(data, bytes)) {
        self.fileWriteFailed = true;
        return 0;
      }
      // Downloads return here, so the text cap does not apply to them; only maxBytes limits their
      // size.
      return bytes;
    }
    std::string& text = self.request->text_;
    if (text.size() + bytes > kMaxTextBytes) {
      self.textTooLarge = true;
      return 0;
    }
    text.append(data, bytes);
    return bytes;
  }

  static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& self = *static_cast<Transfer*>(user);
    // curl reports a total of 0 while the length is unknown, which IsLengthKnown relies on. A
    // nonzero return would abort the transfer.
    self.request->totalBytes_ = total;
    self.request->bytesReceived_ = now;
    return 0;
  }
};

HttpClient::HttpClient() {
  InitCurlOnce();
  multi_ = curl_multi_init();
  log_ = [](std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  };
}

HttpClient::~HttpClient() {
  for (auto& transfer : transfers_) {
    if (transfer->easy != nullptr) {
      // Easy handles must leave the multi handle before they are cleaned up, and the multi handle
      // goes last.
      curl_multi_remove_handle(multi_, transfer->easy);
      curl_easy_cleanup(transfer->easy);
    }
  }
  activeEverywhere_ -= transfers_.size();
  transfers_.clear();  // part files remove themselves
  curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const HttpOptions& options,
                                             Completion onDone) {
  return Start(url, options, std::move(onDone), nullptr);
}

std::shared_ptr<HttpRequest> HttpClient::Download(const std::string& url,
                                                  const std::filesystem::path& destination,
                                                  const HttpOptions& options, Completion onDone) {
  return Start(url, options, std::move(onDone), &destination);
}

std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, const HttpOptions& options,
                                               Completion onDone, const std::filesystem::path* destination) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::make_shared<HttpRequest>();
  transfer->onDone = std::move(onDone);
  transfer->timeout = options.timeout;
  transfer->maxBytes = options.maxBytes;
  transfer->lastActivity = Clock::now();
  // Copied now because transfer is moved into the list before the return.
  std::shared_ptr<HttpRequest> request = transfer->request;

  UrlParts parts;
  if (!ParseUrl(url, parts)) {
    transfer->logUrl = "(malformed URL)";
    transfer->earlyResult = HttpResult::NetworkError;
    transfer->earlyError = "malformed URL";
  } else {
    transfer->logUrl = UrlForLog(parts);
    transfer->scheme = parts.scheme;
    // An empty reason means the URL is allowed.
    transfer->earlyError = RefusalReason(parts, options.requireTls);
    if (!transfer->earlyError.empty()) transfer->earlyResult = HttpResult::NetworkError;
  }
  // Opened only for a URL that passed the checks, so a refused request creates no part file.
  if (transfer->earlyResult == HttpResult::InProgress && destination != nullptr) {
    transfer->file = PartFile::Create(*destination, transfer->earlyError);
    if (!transfer->file) transfer->earlyResult = HttpResult::NetworkError;
  }

  if (transfer->earlyResult == HttpResult::InProgress) {
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    Transfer* self = transfer.get();
    // At least 1 ms, because curl takes 0 as a request for its own default connect timeout.
    long timeoutMs = static_cast<long>(std::max<std::chrono::milliseconds::rep>(1, options.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Lets Pump find the Transfer again from a finished easy handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, self);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Narrower than the list for the first URL: a redirect can never lead to a local file, and
    // with requireTls it must stay on https, even if the request began as plain http to a loopback
    // host.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, options.requireTls ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Gallop");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, self);
    // curl leaves progress reporting off by default, and OnProgress would then not be called.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, self);
    // On failure the easy handle stays in the transfer, and Finish frees it at the next pump.
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
      transfer->earlyResult = HttpResult::NetworkError;
      transfer->earlyError = "cannot start the request";
    }
  }
  transfers_.push_back(std::move(transfer));
  ++activeEverywhere_;
  return request;
}

void HttpClient::Pump() {
  if (transfers_.empty()) return;
  // A request cancelled before this pump never reaches the network.
  for (auto& transfer : transfers_) {
    if (!transfer->done && transfer->request->cancelRequested_)
      Finish(*transfer, HttpResult::Cancelled, "cancelled");
  }
  int running = 0;
  curl_multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* owner = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    // The result is passed by value, since Complete ends in Finish, which removes the easy handle
    // and thereby invalidates message.
    if (owner != nullptr) Complete(*static_cast<Transfer*>(static_cast<void*>(owner)), message->data.result);
  }

  // Timeouts are judged after curl has run, so data that arrived during a long gap between pumps
  // renews lastActivity first.
  Clock::time_point now = Clock::now();
  for (auto& transfer : transfers_) {
    if (transfer->done) continue;
    if (transfer->earlyResult != HttpResult::InProgress) {
      Finish(*transfer, transfer->earlyResult, transfer->earlyError);
    } else if (now - transfer->lastActivity > transfer->timeout) {
      Finish(*transfer, HttpResult::Timeout, "timed out");
    }
  }

  // Completions run after the list is settled, so they may start new requests. Compacting by hand
  // keeps the pump free of allocations once the vectors have grown.
  size_t kept = 0;
  // If only the middle one of three is done, the first stays, the second goes to finished_ and the
  // third moves to slot 1, leaving kept at 2. The comparison with i avoids moving an element onto
  // itself.
  for (size_t i = 0; i < transfers_.size(); ++i) {
    if (transfers_[i]->done) {
      finished_.push_back(std::move(transfers_[i]));
    } else if (kept++ != i) {
      transfers_[kept - 1] = std::move(transfers_[i]);
    }
  }
  // Needs the old size, so it comes before the resize.
  activeEverywhere_ -= transfers_.size() - kept;
  transfers_.resize(kept);
  // A completion may call Get or Download, which add only to transfers_, but must not call Pump,
  // which fills and clears finished_ itself.
  for (auto& transfer : finished_) {
    if (transfer->onDone) transfer->onDone(*transfer->request);
  }
  finished_.clear();
}

void HttpClient::Complete(Transfer& transfer, int curlCode) {
  auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  // Read while the easy handle still exists; Finish frees it.
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  transfer.request->responseCode_ = status;
  if (code == CURLE_OK) {
    // Local files have no HTTP status, so curl's success is enough for them.
    bool success = transfer.scheme == "file" || (status >= 200 && status < 300);
    if (!success) {
      Finish(transfer, HttpResult::HttpError, "HTTP status " + std::to_string(status));
    } else if (transfer.file && !transfer.file->Commit()) {
      Finish(transfer, HttpResult::NetworkError, "cannot store the downloaded file");
    } else {
      Finish(transfer, HttpResult::Success, {});
    }
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    Finish(transfer, HttpResult::Timeout, "timed out");
  } else if (transfer.bodyTooLarge) {
    Finish(transfer, HttpResult::NetworkError, "reply larger than allowed");
  } else if (transfer.textTooLarge) {
    Finish(transfer, HttpResult::NetworkError, "reply too large");
  } else if (transfer.fileWriteFailed) {
    Finish(transfer, HttpResult::NetworkError, "cannot write the downloaded file");
  } else {
    Finish(transfer, HttpResult::NetworkError, curl_easy_strerror(code));
  }
}

// Leaves the transfer in transfers_, so Pump can call it while looping over that list; done marks
// it for removal. Clearing easy keeps the destructor from freeing the handle twice.
void HttpClient::Finish(Transfer& transfer, HttpResult result, std::string error) {
  if (transfer.easy != nullptr) {
    curl_multi_remove_handle(multi_, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }
  transfer.file.reset();  // discards the part file unless it was committed
  transfer.done = true;
  HttpRequest& request = *transfer.request;
  request.result_ = result;
  request.error_ = std::move(error);
  // A cancellation was asked for by the caller, so it is not logged as a failure.
  if (result != HttpResult::Success && result != HttpResult::Cancelled) {
    Log("http: GET " + transfer.logUrl + " failed: " + request.error_);
  }
}

void HttpClient::Log(const std::string& line) const {
  // An empty sink silences the log.
  if (log_) log_(line);
}

}  // namespace platform
