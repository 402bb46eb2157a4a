#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// 128 bits from the system's secure random source as 32 lower-case hexadecimal digits.
std::string RandomHex128();

// The ID kept in `file`, made and kept there (readable by the user only) when the file is missing or
// does not hold one. Random, never derived from the hardware. nullopt when a new ID cannot be stored.
std::optional<std::string> LoadOrCreateInstallId(const std::filesystem::path& file);

// SHA-256 of `text` as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view text);

}  // namespace platform
