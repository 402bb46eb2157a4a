/*
 * Makes random IDs, keeps one per file and hashes text, with one hexadecimal encoder behind both
 * kinds of output. A stored ID is used only if it passes the same shape that a new one has.
 */
#include "platform/services/InstallId.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <random>

#include "platform/storage/TextFiles.h"

namespace platform {
namespace {

// Encodes the first `count` bytes only, as a digest can be shorter than its buffer; `count` must
// not exceed N. The high half comes first: 0x3A becomes "3a".
template <size_t N>
std::string Hex(const std::array<unsigned char, N>& bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

bool IsInstallId(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

std::string RandomHex128() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    // The kernel's generator, through the standard library, when OpenSSL's cannot be seeded.
    std::random_device device;
    for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
  }
  return Hex(bytes, bytes.size());
}

std::optional<std::string> LoadOrCreateInstallId(const std::filesystem::path& file) {
  if (std::optional<std::string> text = ReadTextFile(file)) {
    // The file is written with a line end, so its 33 characters are trimmed to 32 before the
    // check.
    std::string_view id = *text;
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.remove_suffix(1);
    if (IsInstallId(id)) return std::string(id);
  }
  std::string id = RandomHex128();
  CreateDirectories(file.parent_path());
  // An ID that was not stored would differ on the next run, so none is returned.
  if (!WriteTextFileAtomically(file, id + "\n")) return std::nullopt;
  return id;
}

std::string Sha256Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
  return Hex(digest, length);
}

}  // namespace platform
