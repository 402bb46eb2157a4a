#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/data/GameEnums.h"
#include "core/data/MailRecords.h"
#include "core/data/UserRecord.h"

struct AccountRules {
  int64_t startGold = 10000;
  int32_t startDia = 100;
  double mailLifetimeDays = 7.0;
  double payoutLifetimeDays = 7.0;
  int64_t welcomeGold = 1000;
  int8_t faceCount = 12;  // portraits 1..faceCount
};

// Hits and bets per type, for the detail's rates.
struct BetStats {
  int32_t bets[4]{};
  int32_t hits[4]{};
};

struct Account {
  int64_t userNo = 0;
  std::string nickname;
  bool terms = false;
  int64_t gold = 0;
  int32_t dia = 0;
  int32_t mileage = 0;
  int8_t faceIndex = 1;
  double rechargeAt = 0.0;  // OLE date from which the next free coins may be taken
  double lastLogout = 0.0;
  int64_t accruedPrize = 0;
  int64_t totalSpent = 0;
  BetStats stats;
  std::vector<Mail> mails;      // newest first
  std::vector<PayOut> payouts;  // newest first
  std::vector<int64_t> friends;
  std::vector<int64_t> requestsFrom;  // received friend requests, oldest first
  std::set<std::string> payloads;     // store payloads handed out and not yet used
  std::optional<std::pair<PlatformType, std::string>> abandonTo;  // a sign-in that names another account

  User ToUser() const;
};

// Every account, kept in memory. An account is made on the first logon of a (platform, id) and can be
// reached afterwards by any sign-in linked to it.
class AccountBook {
 public:
  explicit AccountBook(AccountRules rules = {}) : rules_(rules) {}

  const AccountRules& Rules() const { return rules_; }
  // The account of a sign-in, made on first sight (no terms, no nickname, the starting gold and dia,
  // a welcome mail). `created` tells which.
  Account& Logon(const std::string& id, PlatformType platform, double now, bool& created);
  Account* Find(int64_t userNo);
  Account* FindByLogin(PlatformType platform, const std::string& id);
  Account* FindByNickname(const std::string& nickname);
  std::size_t Count() const { return accounts_.size(); }

  // INVALID_NAME for a name of fewer than 2 or more than 12 characters, or with white space, control
  // characters or punctuation other than '_'; ARLEADY_EXISTS when another account has it (any case).
  ErrorCode SetNickname(Account& account, const std::string& nickname);
  // Links the sign-in to the account. abandonable: the sign-in already has an account of its own,
  // which the player may take over by abandoning this one.
  ErrorCode Signin(Account& account, const std::string& id, PlatformType platform, bool& abandonable);
  // Gives up the account for the one the last sign-in named: its own sign-ins are forgotten.
  ErrorCode Abandon(Account& account);

  Mail& AddMail(Account& account, std::string title, std::string contents, Reward reward, double now);
  PayOut& AddPayout(Account& account, PayOut payout, double now);

  ErrorCode ReceiveMail(Account& account, int64_t mailNo, double now);
  ErrorCode ReceiveAllMails(Account& account, double now);
  ErrorCode RemoveMail(Account& account, int64_t mailNo);
  ErrorCode ReceivePayout(Account& account, int64_t payoutNo, double now);
  ErrorCode ReceiveAllPayouts(Account& account, double now);
  ErrorCode RemovePayout(Account& account, int64_t payoutNo);
  // Marks every mail and payout past its time as received, crediting nothing, so that the lists the
  // player sees agree with what a receive would do.
  static void Expire(Account& account, double now);

 private:
  using LoginKey = std::pair<int32_t, std::string>;
  static std::string NameKey(const std::string& nickname);

  AccountRules rules_;
  std::map<int64_t, std::unique_ptr<Account>> accounts_;
  std::map<LoginKey, int64_t> logins_;
  std::map<std::string, int64_t> nicknames_;
  int64_t nextUserNo_ = 1001;
  int64_t nextMailNo_ = 1;
  int64_t nextPayoutNo_ = 1;
};

bool IsValidNickname(const std::string& nickname);
