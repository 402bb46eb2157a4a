/*
 * Keeps a map in memory and mirrors it to a JSON file. Reads are answered from the map alone; a
 * change updates the map first and then rewrites the whole file through Save. Load replaces the
 * map and drops entries it cannot represent, so the next Save writes a file without them.
 */
#include "platform/storage/Preferences.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/storage/AppFolders.h"
#include "platform/storage/TextFiles.h"
#include "platform/storage/Utf8Check.h"

namespace platform {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

// The static is constructed once, but the folder is asked for on every call. A different path
// makes the object load again, which discards any values that had not reached the old file.
Preferences& Preferences::Shared() {
  static Preferences shared(PersistentDataFolder() / kFileName);
  std::filesystem::path file = PersistentDataFolder() / kFileName;
  if (file != shared.file_) {
    shared.file_ = std::move(file);
    shared.Load();
  }
  return shared;
}

void Preferences::Load() {
  values_.clear();
  std::optional<std::string> text = ReadTextFile(file_);
  if (!text) return;
  // With exceptions off, broken JSON comes back as a discarded value. That is not an object
  // either, so the next test catches both bad syntax and a top level such as an array.
  nlohmann::json root = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) {
    if (!text->empty())
      std::fprintf(stderr, "preferences: %s is unreadable, starting empty\n", file_.c_str());
    return;
  }
  for (const auto& [key, value] : root.items()) {
    if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
    } else if (value.is_number_integer()) {
      auto number = value.get<int64_t>();
      // Narrowing without this test would change the number: 2147483648 is skipped, not turned
      // into a negative value.
      if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
        values_.emplace(key, static_cast<int32_t>(number));
      }
    }
  }
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const int32_t* number = std::get_if<int32_t>(&found->second);
  return number != nullptr ? *number : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::string(defaultValue);
  const std::string* text = std::get_if<std::string>(&found->second);
  return text != nullptr ? *text : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

bool Preferences::SetInt(std::string_view key, int32_t value) {
  return Set(key, value);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
  if (!IsValidUtf8(value)) return false;
  return Set(key, std::string(value));
}

bool Preferences::Set(std::string_view key, Value value) {
  // Checked before the map is touched, because dump() in Save throws on invalid UTF-8 with its
  // default settings. SetString checks the value for the same reason.
  if (!IsValidUtf8(key)) return false;
  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    found->second = std::move(value);
  }
  return Save();
}

bool Preferences::DeleteKey(std::string_view key) {
  auto found = values_.find(key);
  // Deleting an absent key counts as success and does not rewrite the file.
  if (found == values_.end()) return true;
  values_.erase(found);
  return Save();
}

bool Preferences::DeleteAll() {
  values_.clear();
  return Save();
}

bool Preferences::Save() {
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&root, &key = key](const auto& held) { root[key] = held; }, value);
  }
  std::error_code error;
  // The result can be ignored: without the folder the write below fails and supplies the error
  // that is reported.
  CreateDirectories(file_.parent_path());
  if (WriteTextFileAtomically(file_, root.dump(2) + "\n", error)) return true;
  std::fprintf(stderr, "preferences: cannot save %s: %s\n", file_.c_str(), error.message().c_str());
  return false;
}

}  // namespace platform
