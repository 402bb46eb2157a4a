/*
 * Keeps the purchases in memory and mirrors them to the file. The constructor loads the list once;
 * after that Add and Remove change the memory first and then have Save write the whole list. A
 * failed save is logged, and the list in memory keeps the change.
 */
#include "platform/services/PendingPurchases.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/storage/TextFiles.h"

namespace platform {

PendingPurchases::PendingPurchases(std::filesystem::path file, LineLogSink log)
    : file_(std::move(file)), log_(std::move(log)) {
  std::optional<std::string> text = ReadTextFile(file_);
  if (!text) return;
  // Without exceptions, malformed text parses to a discarded value, which is not an object and so
  // ends in the log branch below.
  nlohmann::json root = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  const nlohmann::json* list = root.is_object() && root.contains("purchases") ? &root["purchases"] : nullptr;
  if (list == nullptr || !list->is_array()) {
    if (log_) log_("store: the pending purchases file is unreadable; no purchases restored");
    return;
  }
  for (const nlohmann::json& entry : *list) {
    if (!entry.is_object()) continue;
    auto productId = entry.find("productId");
    auto token = entry.find("purchaseToken");
    auto payload = entry.find("payload");
    // An entry needs both strings to count. One without them is skipped alone and the rest still
    // load, while a missing payload just becomes empty.
    if (productId == entry.end() || !productId->is_string() || token == entry.end() || !token->is_string())
      continue;
    purchases_.push_back({productId->get<std::string>(), token->get<std::string>(),
                          payload != entry.end() && payload->is_string() ? payload->get<std::string>() : ""});
  }
}

const StorePurchase* PendingPurchases::Find(std::string_view productId) const {
  auto found = std::find_if(purchases_.begin(), purchases_.end(),
                            [&](const StorePurchase& p) { return p.productId == productId; });
  // The pointer goes into the vector, so it holds only until the next Add or Remove.
  return found == purchases_.end() ? nullptr : &*found;
}

void PendingPurchases::Add(StorePurchase purchase) {
  // Duplicates are not looked for here; Find and Remove act on the first match.
  purchases_.push_back(std::move(purchase));
  Save();
}

bool PendingPurchases::Remove(std::string_view productId) {
  auto found = std::find_if(purchases_.begin(), purchases_.end(),
                            [&](const StorePurchase& p) { return p.productId == productId; });
  // With nothing removed the file is not rewritten.
  if (found == purchases_.end()) return false;
  purchases_.erase(found);
  Save();
  return true;
}

void PendingPurchases::Save() const {
  nlohmann::json list = nlohmann::json::array();
  for (const StorePurchase& p : purchases_) {
    list.push_back({{"productId", p.productId}, {"purchaseToken", p.purchaseToken}, {"payload", p.payload}});
  }
  nlohmann::json root = {{"purchases", std::move(list)}};
  // The payload comes from the game server; bytes that are not UTF-8 are replaced rather than throw.
  std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  CreateDirectories(file_.parent_path());
  if (!WriteTextFileAtomically(file_, text) && log_) log_("store: cannot save the pending purchases");
}

}  // namespace platform
