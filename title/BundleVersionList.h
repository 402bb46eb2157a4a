#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bundle version list "AssetBundleVersion.csv": a header line, then "name,version" per bundle in
// the server's order (fields after the second ignored, empty lines skipped, a carriage return before
// the line feed allowed).
struct BundleVersionList {
  struct Entry {
    std::string name;
    int32_t version = 0;
  };
  std::vector<Entry> entries;

  static constexpr std::string_view kFileName = "AssetBundleVersion.csv";

  // Nothing when a line lacks a comma, has a version that is not a 32-bit integer, names a bundle
  // twice or names one that could reach outside the bundle folder.
  static std::optional<BundleVersionList> Parse(std::string_view text);

  const Entry* Find(std::string_view name) const;
};
