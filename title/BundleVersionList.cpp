/*
 * Reads the bundle version list into entries and finds them by name. Parse cuts the text into
 * lines and each line at its commas, with Trim and ParseVersion cleaning the fields. The result is
 * all or nothing: one bad row rejects the whole list, so a caller never works from part of it.
 */
#include "title/BundleVersionList.h"

#include <charconv>
#include <set>

#include "platform/content/BundleName.h"
#include "platform/text/Sha256.h"

namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const size_t begin = text.find_first_not_of(kSpace);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(kSpace) - begin + 1);
}

// from_chars takes neither blanks nor a leading plus, so both go first: " +12 " gives 12. "12x"
// fails because characters are left over, and 2147483648 because it overflows.
std::optional<int32_t> ParseVersion(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<BundleVersionList> BundleVersionList::Parse(std::string_view text) {
  BundleVersionList list;
  std::set<std::string, std::less<>> seen;
  bool header = true;
  bool hashed = false;
  bool unhashed = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line may lack a line feed. Without this case npos + 1 would wrap to 0 and the loop
    // would never end.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (header) {
      header = false;
      continue;
    }
    if (Trim(line).empty()) continue;
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view name = line.substr(0, comma);
    std::string_view rest = line.substr(comma + 1);
    const size_t hashComma = rest.find(',');
    std::string_view hash =
        hashComma == std::string_view::npos ? std::string_view() : rest.substr(hashComma + 1);
    rest = rest.substr(0, hashComma);
    hash = Trim(hash.substr(0, hash.find(',')));
    const std::optional<int32_t> version = ParseVersion(rest);
    // emplace also records the name, so a second row with it is refused.
    if (!version || !platform::CheckBundleName(name) || !seen.emplace(name).second) return std::nullopt;
    // A third field of another kind (from a list older than the hashes) checks nothing.
    if (!platform::IsSha256Hex(hash)) hash = {};
    (hash.empty() ? unhashed : hashed) = true;
    list.entries.push_back({std::string(name), *version, std::string(hash)});
  }
  // A list that publishes hashes publishes one for every bundle; a row without one would go unchecked.
  if (hashed && unhashed) return std::nullopt;
  return list;
}

// The pointer leads into `entries` and holds only while that vector is unchanged.
const BundleVersionList::Entry* BundleVersionList::Find(std::string_view name) const {
  for (const Entry& entry : entries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}
