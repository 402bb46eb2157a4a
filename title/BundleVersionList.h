#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bundle version list "AssetBundleVersion.csv": a header line, then "name,version" per bundle in
// the server's order, optionally followed by ",sha256" (the SHA-256 of the bundle file, which a download
// must match; a third field that is not 64 lower-case hexadecimal digits means no check). Fields after
// the third are ignored, empty lines skipped, a carriage return before the line feed allowed.
struct BundleVersionList {
  struct Entry {
    std::string name;
    int32_t version = 0;
    std::string sha256;  // empty: not published
  };
  std::vector<Entry> entries;

  static constexpr std::string_view kFileName = "AssetBundleVersion.csv";

  // Nothing when a line lacks a comma, has a version that is not a 32-bit integer, names a bundle twice or
  // names one that could reach outside the bundle folder.
  static std::optional<BundleVersionList> Parse(std::string_view text);

  const Entry* Find(std::string_view name) const;
};
