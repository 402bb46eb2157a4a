#pragma once

#include <string>
#include <string_view>

namespace platform {

// The parts of a URL that decide where a request goes and what may be logged.
struct UrlParts {
  std::string scheme;  // lower case
  std::string host;    // as curl parsed it; IPv6 in brackets
  std::string port;    // empty when not given
  std::string path;
};

// Parses an absolute URL; false when it is malformed.
bool ParseUrl(const std::string& url, UrlParts& parts);

// scheme://host[:port]/path: no user name, password, query or fragment, so it is safe to log.
std::string UrlForLog(const UrlParts& parts);

bool IsLoopbackHost(std::string_view host);

// Why a request to this URL is refused, or empty when it may go ahead.
std::string RefusalReason(const UrlParts& parts, bool requireTls);

}  // namespace platform
