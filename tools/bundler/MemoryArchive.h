#pragma once

#include <map>
#include <string>

#include "platform/content/Archive.h"

namespace bundler {

// A bundle's entries in memory, so that a bundle is checked through the same reader the game uses
// before anything is written.
class MemoryArchive final : public platform::Archive {
 public:
  explicit MemoryArchive(std::string label) : label_(std::move(label)) {}

  void Add(std::string entry, platform::Bytes bytes) { entries_[std::move(entry)] = std::move(bytes); }

  const std::string& Label() const override { return label_; }
  bool Contains(std::string_view entry) const override { return entries_.count(std::string(entry)) > 0; }
  platform::Loaded<platform::Bytes> Read(std::string_view entry) const override {
    auto it = entries_.find(std::string(entry));
    if (it == entries_.end())
      return platform::Loaded<platform::Bytes>::Error(label_ + ": no entry '" + std::string(entry) + "'");
    return platform::Loaded<platform::Bytes>::Ok(it->second);
  }

 private:
  std::string label_;
  std::map<std::string, platform::Bytes> entries_;
};

}  // namespace bundler
