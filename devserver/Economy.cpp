/*
 * Changes account balances for dia purchases, free coins and cash purchases from the store. Dia,
 * gold and mileage are touched only after the checks have passed, so an error leaves them as they
 * were. IssuePayload and Transact work as a pair: the first records a payload in the account, the
 * second uses it up when the purchase that carries it is credited.
 */
#include "devserver/Economy.h"

#include <fmt/format.h>

#include "platform/services/PendingPurchases.h"
#include "platform/text/Random.h"

namespace {
constexpr double kSecondsPerDay = 86400.0;
}

ErrorCode BuyProduct(const GameTables& tables, Account& account, int32_t productNo) {
  const ShopProperty* row = tables.ShopRow(productNo);
  // Cash rows are refused here because their dia price can be 0, as in the default tables, and the
  // purchase would then cost nothing.
  if (row == nullptr || row->PriceInCash() > 0.0f) return ErrorCode::PRODUCT_NOT_FOUND;
  if (account.dia < row->PayingDiaAmount()) return ErrorCode::NOT_ENOUGH_DIA;
  account.dia -= row->PayingDiaAmount();
  account.gold += row->CoinAmount();
  account.mileage += row->Mileage();
  return ErrorCode::OK;
}

ErrorCode RechargeCoin(const RechargeRules& rules, Account& account, double now) {
  if (now < account.rechargeAt) return ErrorCode::WAIT_MORE;
  account.gold += rules.gold;
  // Times are in days, so the default 3600 seconds add 3600 / 86400, about 0.0417. The wait counts
  // from now and not from the old recharge time, so missed intervals do not add up.
  account.rechargeAt = now + rules.intervalSeconds / kSecondsPerDay;
  return ErrorCode::OK;
}

std::string StoreLedger::IssuePayload(Account& account) {
  platform::Random& random = platform::Random::Shared();
  // The counter keeps payloads from one ledger distinct even if the random part repeats. User 7's
  // payload, as the ledger's first with random value 42, is "dev-7-1-0000002a".
  std::string payload = fmt::format("dev-{}-{}-{:08x}", account.userNo, ++payloadCounter_,
                                    static_cast<uint32_t>(random.RangeInt(0, INT32_MAX)));
  account.payloads.insert(payload);
  return payload;
}

std::optional<StoreLedger::Purchase> StoreLedger::Find(const std::string& token) const {
  // Purchases added through the API are searched first and win over an entry in the file with the
  // same token.
  for (const Purchase& p : purchases_) {
    if (p.token == token) return p;
  }
  if (!pendingFile_.empty()) {
    platform::PendingPurchases pending(pendingFile_, nullptr);
    for (const platform::StorePurchase& p : pending.All()) {
      if (p.purchaseToken == token) return Purchase{p.productId, p.purchaseToken, p.payload};
    }
  }
  return std::nullopt;
}

ErrorCode StoreLedger::Transact(const GameTables& tables, Account& account, const std::string& productId,
                                const std::string& token) {
  const ShopProperty* row = tables.CashProduct(productId);
  if (row == nullptr) return ErrorCode::PRODUCT_NOT_FOUND;
  // Checked before the lookup, so a repeated token is reported as already credited even while the
  // store still lists the purchase.
  if (transacted_.count(token) != 0) return ErrorCode::ARLEADY_TRANSACTED;
  std::optional<Purchase> purchase = token.empty() ? std::nullopt : Find(token);
  if (!purchase || purchase->productId != productId) return ErrorCode::TRANSACTION_NOT_FOUND;
  // Erasing both tests and consumes the payload, so it serves one purchase. The product is
  // compared earlier, so a mismatch there does not use it up.
  if (!purchase->payload.empty() && account.payloads.erase(purchase->payload) == 0) {
    return ErrorCode::TRANSACTION_NOT_FOUND;
  }
  transacted_.insert(token);
  account.dia += row->DiaAmount();
  account.mileage += row->Mileage();
  return ErrorCode::OK;
}
