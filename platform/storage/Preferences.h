#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Integer and text values by key, kept in one small JSON file. Every change is saved at once and
// atomically, so a crash leaves either the old or the new file. A missing or unreadable file reads as
// empty. Keys share one name space: setting a key as text replaces its integer, and reading a key with
// the other type gives the default. Keys and values are UTF-8; a change with invalid UTF-8 is refused.
// Main thread only.
class Preferences {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  explicit Preferences(std::filesystem::path file);

  // The application's preferences in the persistent-data folder. When that folder changes (tests set
  // their own), the same object reloads from the new folder, so references to it stay valid.
  static Preferences& Shared();

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // Each returns true when the change is on disk. A change that cannot be saved stays in memory.
  bool SetInt(std::string_view key, int32_t value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  bool Save();

  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<int32_t, std::string>;

  void Load();
  bool Set(std::string_view key, Value value);

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
