/*
 * Keeps the bundles' version numbers from one run to the next. Read fills the versions and content
 * hashes from the two files, NextVersion compares a new content hash with them to choose a number,
 * and Write stores a filled list. The hashes of the written files are not read back, so whoever
 * builds a list to write must set them afresh.
 */
#include "tools/bundler/VersionList.h"

#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

namespace bundler {
namespace {

namespace fs = std::filesystem;

// Each line after the header as (first field, second field); later fields are left out.
template <typename Visit>
void ReadPairs(const fs::path& file, Visit&& visit) {
  // A file that cannot be opened yields no lines, so the visitor is not called and the list stays
  // empty.
  std::ifstream in(file);
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (header) {
      header = false;
      continue;
    }
    // Without this a hash from a file with CRLF line ends would keep the '\r' and never equal a
    // computed one.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    // "a,3,ff" is visited as ("a", "3"); without a second comma the value runs to the end of the
    // line.
    const std::size_t next = line.find(',', comma + 1);
    visit(line.substr(0, comma),
          line.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1));
  }
}

platform::Status WriteAtomically(const fs::path& file, const std::string& text) {
  const fs::path temporary = file.string() + ".tmp";
  {
    // The inner block closes the stream before the rename, and the flush brings out write errors
    // while the old file is still untouched.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return platform::Status::Error("cannot write '" + temporary.string() + "'");
  }
  std::error_code code;
  fs::rename(temporary, file, code);
  if (code) return platform::Status::Error("cannot replace '" + file.string() + "': " + code.message());
  return platform::Status::Ok();
}

}  // namespace

VersionList VersionList::Read(const fs::path& folder) {
  VersionList list;
  ReadPairs(folder / kFileName, [&list](const std::string& name, const std::string& value) {
    std::int32_t version = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), version);
    // The whole field must be a positive number that fits: "3x", "0" and an overflowing value are
    // all dropped. If a name comes twice, the last valid line wins.
    if (error == std::errc() && end == value.data() + value.size() && version > 0)
      list.versions[name] = version;
  });
  ReadPairs(folder / kHashFileName,
            [&list](const std::string& name, const std::string& hash) { list.hashes[name] = hash; });
  return list;
}

platform::Status VersionList::Write(const fs::path& folder) const {
  std::ostringstream csv;
  csv << "name,version,sha256\n";
  for (const auto& [name, version] : versions) {
    csv << name << ',' << version << ',';
    // A bundle without a file hash keeps its row, with the last field empty.
    if (auto file = fileHashes.find(name); file != fileHashes.end()) csv << file->second;
    csv << '\n';
  }
  std::ostringstream hashList;
  hashList << "name,sha256\n";
  for (const auto& [name, hash] : hashes) hashList << name << ',' << hash << '\n';
  platform::Status status = WriteAtomically(folder / kHashFileName, hashList.str());
  if (!status) return status;
  return WriteAtomically(folder / kFileName, csv.str());
}

std::int32_t VersionList::NextVersion(const std::string& name, const std::string& hash) const {
  auto version = versions.find(name);
  if (version == versions.end()) return 1;
  auto previous = hashes.find(name);
  // A version whose content hash is missing counts as changed, so 4 becomes 5 even if the content
  // is the same. At the largest value the number stays put instead of overflowing.
  if (previous != hashes.end() && previous->second == hash) return version->second;
  return version->second == std::numeric_limits<std::int32_t>::max() ? version->second : version->second + 1;
}

}  // namespace bundler
