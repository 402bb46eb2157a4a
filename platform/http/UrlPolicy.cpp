/*
 * Splits a URL with curl's parser into UrlParts, from which alone the log text and the decision to
 * refuse a request are made, so neither sees a user name, password or query.
 */
#include "platform/http/UrlPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

namespace platform {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
  void operator()(char* text) const { curl_free(text); }
};

// Gives an empty string for a part the URL lacks, such as a port that is not spelled out; curl
// allocated the text, so curl_free releases it.
std::string Part(CURLU* url, CURLUPart which) {
  char* raw = nullptr;
  if (curl_url_get(url, which, &raw, 0) != CURLUE_OK) return {};
  std::unique_ptr<char, CurlTextDeleter> text(raw);
  return text.get();
}

}  // namespace

bool ParseUrl(const std::string& url, UrlParts& parts) {
  std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
  // With no flags set, curl rejects a URL that has no scheme.
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  parts.scheme = Part(handle.get(), CURLUPART_SCHEME);
  parts.host = Part(handle.get(), CURLUPART_HOST);
  parts.port = Part(handle.get(), CURLUPART_PORT);
  parts.path = Part(handle.get(), CURLUPART_PATH);
  return !parts.scheme.empty();
}

std::string UrlForLog(const UrlParts& parts) {
  std::string text = parts.scheme + "://" + parts.host;
  if (!parts.port.empty()) text += ":" + parts.port;
  return text + parts.path;
}

bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  in_addr address{};
  std::string text(host);
  return inet_pton(AF_INET, text.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

std::string RefusalReason(const UrlParts& parts, bool requireTls) {
  if (parts.scheme != "http" && parts.scheme != "https" && parts.scheme != "file") {
    return "unsupported URL scheme";
  }
  if (requireTls && parts.scheme == "http" && !IsLoopbackHost(parts.host)) {
    return "TLS is required for this request";
  }
  return {};
}

}  // namespace platform
