/*
 * Answers the account calls with JSON text, refusals included. A call first checks its query
 * values against the settings, which takes no lock, and locks mutex_ only before it touches the
 * two maps. byName_ holds the accounts and byHash_ leads from a user hash back to the name; Make
 * fills both, so a hash handed out by a login or registration can be looked up later by UserInfo.
 */
#include "devserver/WebAccounts.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/text/Md5.h"
#include "platform/text/Random.h"
#include "platform/text/Utf.h"

std::string WebAccounts::Reply(WebError error, const std::string& hash) {
  nlohmann::json reply = {{"status", error == WebError::OK ? "success" : "error"},
                          {"error_code", static_cast<int32_t>(error)},
                          {"message", error == WebError::OK ? "" : "refused"},
                          {"user_hash", hash}};
  return reply.dump();
}

// The signature is the MD5 hex of the values in the caller's order, followed by the key. A change
// to that order in one call makes its clients' tokens fail.
bool WebAccounts::Signed(const std::string& token, const std::string& values) const {
  return !token.empty() && platform::Md5Hex(values + settings_.tokenKey) == token;
}

// The caller holds mutex_ and has found the name free: for a taken name this would overwrite the
// account and leave its old hash in byHash_. The returned reference stays valid when more accounts
// are added, since map nodes do not move.
WebAccounts::WebAccount& WebAccounts::Make(const std::string& username, const std::string& passwordMd5) {
  WebAccount& account = byName_[username];
  account.id = nextId_++;
  account.username = username;
  account.passwordMd5 = passwordMd5;
  platform::Random& random = platform::Random::Shared();
  // The id in the text makes it differ for each account, even if the random numbers repeat.
  account.hash = platform::Md5Hex(
      fmt::format("{}:{}:{}", account.id, random.RangeInt(0, INT32_MAX), random.RangeInt(0, INT32_MAX)));
  byHash_[account.hash] = username;
  return account;
}

std::string WebAccounts::Register(const Query& q) {
  std::string user = q("username"), password = q("password"), confirm = q("confirm_password");
  std::string partner = q("partner"), timestamp = q("timestamp");
  // An empty confirm_password is not reported as missing; it goes on to the comparison below and
  // gives PasswordsDiffer.
  if (user.empty() || password.empty() || partner.empty() || timestamp.empty())
    return Reply(WebError::MissingValue);
  if (!Signed(q("token"), user + password + confirm + partner + timestamp))
    return Reply(WebError::BadSignature);
  if (partner != std::to_string(settings_.partner)) return Reply(WebError::WrongPartner);
  // The length is tested before the letters, so "ab1" gives NameTooShort, not NameNotLetters; 4
  // and 15 units are both accepted.
  std::size_t length = platform::Utf16Length(user);
  if (length < 4) return Reply(WebError::NameTooShort);
  if (length > 15) return Reply(WebError::NameTooLong);
  // Letters only also keeps ':' out of registered names, so they cannot meet the "fb:" and
  // "device:" keys in the same map.
  if (!platform::IsAsciiLetters(user)) return Reply(WebError::NameNotLetters);
  if (password != confirm) return Reply(WebError::PasswordsDiffer);
  // One lock spans the test and Make, so two threads cannot both find the same name free.
  std::lock_guard lock(mutex_);
  if (byName_.count(user) != 0) return Reply(WebError::UserExists);
  return Reply(WebError::OK, Make(user, password).hash);
}

std::string WebAccounts::Login(const Query& q) {
  std::string user = q("username"), password = q("password"), partner = q("partner"),
              timestamp = q("timestamp");
  if (user.empty() || password.empty() || partner.empty() || timestamp.empty())
    return Reply(WebError::MissingValue);
  if (!Signed(q("token"), user + password + partner + timestamp)) return Reply(WebError::BadSignature);
  if (partner != std::to_string(settings_.partner)) return Reply(WebError::WrongPartner);
  std::lock_guard lock(mutex_);
  auto found = byName_.find(user);
  // An unknown name and a wrong password give the same code. The password is compared as sent,
  // just as Register stored it.
  if (found == byName_.end() || found->second.passwordMd5 != password) return Reply(WebError::WrongLogin);
  return Reply(WebError::OK, found->second.hash);
}

std::string WebAccounts::LoginFacebook(const Query& q) {
  std::string token = q("access_token"), partner = q("partner"), timestamp = q("timestamp");
  if (partner.empty() || timestamp.empty()) return Reply(WebError::MissingValue);
  if (!Signed(q("token"), token + partner + timestamp)) return Reply(WebError::BadSignature);
  if (partner != std::to_string(settings_.partner)) return Reply(WebError::WrongPartner);
  // Tested after the signature and partner, so that an empty access token gets its own code
  // instead of MissingValue.
  if (token.empty()) return Reply(WebError::BadAccessToken);
  std::lock_guard lock(mutex_);
  std::string key = "fb:" + token;
  auto found = byName_.find(key);
  // A known token finds its account again, a new one makes an account. Its empty password keeps it
  // out of Login, which refuses empty passwords.
  return Reply(WebError::OK, found != byName_.end() ? found->second.hash : Make(key, "").hash);
}

std::string WebAccounts::PlayNow(const Query& q) {
  std::string device = q("device_id"), partner = q("partner");
  if (device.empty() || partner.empty()) return Reply(WebError::MissingValue);
  if (partner != std::to_string(settings_.partner)) return Reply(WebError::WrongPartner);
  std::lock_guard lock(mutex_);
  std::string key = "device:" + device;
  auto found = byName_.find(key);
  return Reply(WebError::OK, found != byName_.end() ? found->second.hash : Make(key, "").hash);
}

std::string WebAccounts::UserInfo(const Query& q) {
  std::string hash = q("user_hash"), timestamp = q("timestamp");
  if (hash.empty() || timestamp.empty()) return Reply(WebError::MissingValue);
  if (!Signed(q("token"), hash + timestamp)) return Reply(WebError::BadSignature);
  std::lock_guard lock(mutex_);
  auto found = byHash_.find(hash);
  if (found == byHash_.end()) return Reply(WebError::UnknownUser);
  // This lookup never inserts: Make writes the name before the hash, and no entry is erased.
  const WebAccount& account = byName_[found->second];
  // A ':' marks a key made from a token or device id; "device:abc" is answered with an empty name.
  bool named = account.username.find(':') == std::string::npos;
  nlohmann::json reply = {{"status", "success"},
                          {"error_code", 0},
                          {"data",
                           {{"id", account.id},
                            {"name", named ? account.username : ""},
                            {"username", named ? account.username : ""},
                            {"gender", 0},
                            {"identification", 0},
                            {"address", 0},
                            {"money", "0"},
                            {"phone", ""},
                            {"email", ""},
                            {"platformVip", 0},
                            {"ip", "127.0.0.1"}}}};
  return reply.dump();
}
