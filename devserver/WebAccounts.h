#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

// The web account service's settings: the partner number the game sends and the key that ends every
// signed text. Both come from the command line or a file, never from code.
struct WebAccountSettings {
  int32_t partner = 0;
  std::string tokenKey;
};

// Error codes of the service (the register form's own 10, 11, 12 and 22 are kept for the same faults).
enum class WebError : int32_t {
  OK = 0,
  BadSignature = 1,
  MissingValue = 2,
  WrongPartner = 3,
  NameTooShort = 10,
  NameTooLong = 11,
  NameNotLetters = 12,
  UserExists = 20,
  WrongLogin = 21,
  PasswordsDiffer = 22,
  UnknownUser = 30,
  BadAccessToken = 31,
};

// The service's five calls on accounts kept in memory. Each takes the query values by name and answers
// the JSON text of the reply. Safe to call from several threads.
class WebAccounts {
 public:
  using Query = std::function<std::string(const std::string& key)>;  // "" when absent
  explicit WebAccounts(WebAccountSettings settings) : settings_(std::move(settings)) {}

  std::string Register(const Query& q);
  std::string Login(const Query& q);
  std::string LoginFacebook(const Query& q);
  std::string UserInfo(const Query& q);
  std::string PlayNow(const Query& q);

 private:
  struct WebAccount {
    uint64_t id = 0;
    std::string username;
    std::string passwordMd5;
    std::string hash;
  };
  bool Signed(const std::string& token, const std::string& values) const;
  WebAccount& Make(const std::string& username, const std::string& passwordMd5);
  static std::string Reply(WebError error, const std::string& hash = "");

  WebAccountSettings settings_;
  std::mutex mutex_;
  std::map<std::string, WebAccount> byName_;  // user names, "fb:" tokens and "device:" ids
  std::map<std::string, std::string> byHash_;
  uint64_t nextId_ = 500001;
};
