#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A SHA-256 digest built piece by piece; Hex gives 64 lower-case hexadecimal digits.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Add(const void* data, std::size_t size);
  void Add(std::string_view bytes) { Add(bytes.data(), bytes.size()); }
  std::string Hex();

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

// The digest of a whole file; nothing when it cannot be read.
std::optional<std::string> Sha256OfFile(const std::filesystem::path& file);

// Whether the text is a digest as Hex writes it.
bool IsSha256Hex(std::string_view text);

}  // namespace platform
