/*
 * Checks a bundle name character by character before it becomes a path. BundlePath joins the name
 * to the folder only after CheckBundleName accepts it, so dots, backslashes and leading slashes
 * never reach the join.
 */
#include "platform/content/BundleName.h"

#include <string>

namespace platform {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Bytes outside printable ASCII are written as hex, so a newline appears as \x0a in the message.
// The unsigned cast keeps bytes from 0x80 up from becoming negative.
std::string Quoted(std::string_view name) {
  std::string out = "'";
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace

Status CheckBundleName(std::string_view name) {
  constexpr std::size_t kMaxLength = 128;
  if (name.empty()) return Status::Error("empty bundle name");
  if (name.size() > kMaxLength) return Status::Error("bundle name longer than 128 characters");
  // For "track/3" the loop ends with two segments and a length of 1; "/abs" fails at its first
  // character, where the length is still 0.
  int segments = 1;
  std::size_t segmentLength = 0;
  for (char c : name) {
    if (c == '/') {
      if (segmentLength == 0)
        return Status::Error("bundle name " + Quoted(name) + " has an empty or absolute part");
      ++segments;
      segmentLength = 0;
      continue;
    }
    if (!IsNameCharacter(c)) {
      return Status::Error("bundle name " + Quoted(name) + " may only hold a-z, 0-9, '_', '-' and one '/'");
    }
    ++segmentLength;
  }
  // The loop checks a segment only when a '/' follows, so the last one is checked here: "track/"
  // leaves length 0.
  if (segmentLength == 0) return Status::Error("bundle name " + Quoted(name) + " ends with '/'");
  if (segments > 2) return Status::Error("bundle name " + Quoted(name) + " has more than one folder");
  return Status::Ok();
}

Loaded<std::filesystem::path> BundlePath(const std::filesystem::path& folder, std::string_view name) {
  Status status = CheckBundleName(name);
  if (!status) return Loaded<std::filesystem::path>::Error(status);
  return Loaded<std::filesystem::path>::Ok(folder / std::filesystem::path(std::string(name)));
}

}  // namespace platform
