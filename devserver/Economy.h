#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/data/GameEnums.h"
#include "devserver/Accounts.h"
#include "devserver/GameTables.h"

struct RechargeRules {
  int64_t gold = 1000;
  double intervalSeconds = 3600.0;
};

// A dia product: PRODUCT_NOT_FOUND for no such row or a cash product, NOT_ENOUGH_DIA.
ErrorCode BuyProduct(const GameTables& tables, Account& account, int32_t productNo);
// The free coins: WAIT_MORE before the account's recharge time; then gold and the next time.
ErrorCode RechargeCoin(const RechargeRules& rules, Account& account, double now);

// The store's side of cash purchases, as far as the server sees it: the purchases the store completed
// (each with its token and the payload the server handed out), added through the API or read from the
// store's file of pending purchases, and the tokens already credited.
class StoreLedger {
 public:
  struct Purchase {
    std::string productId;
    std::string token;
    std::string payload;
  };

  void AddPurchase(Purchase purchase) { purchases_.push_back(std::move(purchase)); }
  // The store keeps its pending purchases in this JSON file; it is read anew at every transaction.
  void SetPendingFile(std::filesystem::path file) { pendingFile_ = std::move(file); }

  std::string IssuePayload(Account& account);
  // PRODUCT_NOT_FOUND for a product that is not sold for cash, TRANSACTION_NOT_FOUND for a token the
  // store does not know (or for another product, or with a payload this account was not given),
  // ARLEADY_TRANSACTED for a token already credited. On success the dia and mileage are added.
  ErrorCode Transact(const GameTables& tables, Account& account, const std::string& productId,
                     const std::string& token);

 private:
  std::optional<Purchase> Find(const std::string& token) const;

  std::vector<Purchase> purchases_;
  std::filesystem::path pendingFile_;
  std::set<std::string> transacted_;
  uint64_t payloadCounter_ = 0;
};
