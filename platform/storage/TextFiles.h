#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

bool FileExists(const std::filesystem::path& file);

// The whole file as bytes; nullopt when it is missing or cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

// Writes a temporary file in the same folder, flushes it to disk and renames it over `file`, so a
// reader sees either the old contents or the new ones, never a mix. On failure the old file is left
// as it was and the temporary file is removed. The written file is private to the user (mode 0600).
bool WriteTextFileAtomically(const std::filesystem::path& file, std::string_view text);
bool WriteTextFileAtomically(const std::filesystem::path& file, std::string_view text,
                             std::error_code& error);

// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateDirectories(const std::filesystem::path& folder);

}  // namespace platform
