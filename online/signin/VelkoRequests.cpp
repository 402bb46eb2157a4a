/*
 * Builds the service's request URLs and holds the hashing, timestamp, encoding and form check that
 * go with them. A signed builder joins the raw values in a fixed order, has Token append the key
 * and hash the text, then writes the same values percent-encoded into the query. The timestamp is
 * passed in rather than taken here, so the signed text and the query hold the same one.
 */
#include "online/signin/VelkoRequests.h"

#include <fmt/format.h>

#include "online/signin/SecretText.h"
#include "platform/text/DateTime.h"
#include "platform/text/Md5.h"
#include "platform/text/Utf.h"

namespace {

// These codes are above 0 because the flows take 0 or below as success.
constexpr int32_t kNameTooShort = 10;
constexpr int32_t kNameTooLong = 11;
constexpr int32_t kNameNotLetters = 12;
constexpr int32_t kPasswordsDiffer = 22;

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// The token over the values, which are wiped once hashed: they may hold a password's digest.
std::string Token(std::string values, const VelkoSettings& settings) {
  // The key goes last, after the call's own values. The parameter is a copy, so wiping it leaves
  // the caller's strings alone.
  values += settings.tokenKey;
  std::string token = VelkoMD5(values);
  WipeText(values);
  return token;
}

}  // namespace

std::string VelkoMD5(std::string_view input) {
  return platform::Md5Hex(input);
}

std::string VelkoTimestamp() {
  // Integer division drops whatever is below a whole millisecond.
  return std::to_string(platform::DateTime::Now().Ticks() / platform::TimeSpan::TicksPerMillisecond);
}

std::string PercentEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(value.size());
  for (char c : value) {
    if (IsUnreserved(c)) {
      encoded += c;
    } else {
      // char may be signed: without the cast a byte such as 0xC3 could be negative and index
      // outside kHex. With it, 0xC3 gives C from the upper four bits and 3 from the lower, hence
      // %C3.
      const auto byte = static_cast<unsigned char>(c);
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

int32_t CheckRegisterForm(std::string_view id, std::string_view password, std::string_view confirm) {
  // The length is counted in UTF-16 units and judged before the letters: ab1 gives 10 for being
  // short, while abcd1 passes both length rules and gives 12.
  const std::size_t length = platform::Utf16Length(id);
  if (length < 4) return kNameTooShort;
  if (length > 15) return kNameTooLong;
  if (!platform::IsAsciiLetters(id)) return kNameNotLetters;
  if (password != confirm) return kPasswordsDiffer;
  return 0;
}

std::string RegisterUrl(const VelkoSettings& settings, std::string_view id, std::string_view passwordMd5,
                        std::string_view confirmMd5, std::string_view timestamp) {
  const std::string partner = std::to_string(settings.partner);
  // The order id, password digest, confirmation digest, partner, timestamp is part of the
  // signature; any other order hashes to a different token.
  const std::string token =
      Token(fmt::format("{}{}{}{}{}", id, passwordMd5, confirmMd5, partner, timestamp), settings);
  // The token goes in unencoded, as hexadecimal digits are all unreserved characters.
  return fmt::format(
      "{}register/?username={}&password={}&confirm_password={}&partner={}&timestamp={}&token={}",
      settings.url, PercentEncode(id), PercentEncode(passwordMd5), PercentEncode(confirmMd5), partner,
      PercentEncode(timestamp), token);
}

std::string LoginUrl(const VelkoSettings& settings, std::string_view id, std::string_view passwordMd5,
                     std::string_view timestamp) {
  const std::string partner = std::to_string(settings.partner);
  const std::string token = Token(fmt::format("{}{}{}{}", id, passwordMd5, partner, timestamp), settings);
  return fmt::format("{}login/?username={}&password={}&partner={}&timestamp={}&token={}", settings.url,
                     PercentEncode(id), PercentEncode(passwordMd5), partner, PercentEncode(timestamp), token);
}

std::string FacebookLoginUrl(const VelkoSettings& settings, std::string_view accessToken,
                             std::string_view timestamp) {
  const std::string partner = std::to_string(settings.partner);
  // The access token is signed raw and encoded only for the query; encoding it first would change
  // the hash whenever it holds a reserved character.
  const std::string token = Token(fmt::format("{}{}{}", accessToken, partner, timestamp), settings);
  return fmt::format("{}login_fb/?access_token={}&partner={}&timestamp={}&token={}", settings.url,
                     PercentEncode(accessToken), partner, PercentEncode(timestamp), token);
}

std::string UserInfoUrl(const VelkoSettings& settings, std::string_view userHash,
                        std::string_view timestamp) {
  // The partner is neither signed nor sent here, unlike in the register and login calls.
  const std::string token = Token(fmt::format("{}{}", userHash, timestamp), settings);
  return fmt::format("{}get_info?user_hash={}&timestamp={}&token={}", settings.url, PercentEncode(userHash),
                     PercentEncode(timestamp), token);
}

// This call is unsigned: it has no timestamp or token, and the key plays no part in it.
std::string PlayNowUrl(const VelkoSettings& settings, std::string_view deviceId) {
  return fmt::format("{}user_play_now?device_id={}&partner={}", settings.url, PercentEncode(deviceId),
                     settings.partner);
}
