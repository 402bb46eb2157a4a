/*
 * Builds a zip in a temporary file beside the target and renames it into place once it is
 * complete. Adding an entry only registers its bytes; libzip reads them in zip_close, so the
 * manifest text and the caller's files must stay alive and unchanged until then. A failure while
 * adding or closing discards the archive and removes the temporary file, which leaves an existing
 * target as it was.
 */
#include "platform/content/BundleWriter.h"

#include <zip.h>

#include <ctime>
#include <system_error>

namespace platform {
namespace {

constexpr std::time_t kFixedTime = 946684800;  // 2000-01-01: any constant will do

// zip_open reports failure as a bare code with no archive to ask, so a local zip_error_t supplies
// the text, copied before fini releases it.
std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

Status AddEntry(zip_t* zip, const std::string& name, const void* data, std::size_t size) {
  // The final 0 keeps ownership of the buffer with the caller.
  zip_source_t* source = zip_source_buffer(zip, data, size, 0);
  if (source == nullptr) return Status::Error(zip_strerror(zip));
  const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // Only a successful add hands the source to the archive.
    zip_source_free(source);
    return Status::Error("'" + name + "': " + zip_strerror(zip));
  }
  const auto at = static_cast<zip_uint64_t>(index);
  if (zip_file_set_mtime(zip, at, kFixedTime, 0) != 0 ||
      zip_set_file_compression(zip, at, ZIP_CM_DEFLATE, 9) != 0) {
    return Status::Error("'" + name + "': " + zip_strerror(zip));
  }
  return Status::Ok();
}

}  // namespace

Status WriteBundleFile(const std::filesystem::path& file, const Manifest& manifest,
                       const std::vector<BundleFile>& files) {
  std::error_code code;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), code);
  if (code) return Status::Error("cannot make the folder of '" + file.string() + "': " + code.message());
  const std::filesystem::path temporary = file.string() + ".tmp";
  int error = 0;
  zip_t* zip = zip_open(temporary.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (zip == nullptr)
    return Status::Error("cannot write '" + temporary.string() + "': " + ZipErrorText(error));

  const std::string manifestText = manifest.ToJson();
  Status status = AddEntry(zip, std::string(Manifest::kEntryName), manifestText.data(), manifestText.size());
  for (std::size_t i = 0; i < files.size() && status; ++i) {
    status = AddEntry(zip, files[i].entry, files[i].bytes.data(), files[i].bytes.size());
  }
  if (!status) {
    zip_discard(zip);
    std::filesystem::remove(temporary, code);
    return Status::Error("cannot write '" + file.string() + "': " + status.Error());
  }
  if (zip_close(zip) != 0) {
    // Copied first, because zip_discard frees the archive that holds the message.
    std::string text = zip_strerror(zip);
    zip_discard(zip);
    std::filesystem::remove(temporary, code);
    return Status::Error("cannot write '" + file.string() + "': " + text);
  }
  std::filesystem::rename(temporary, file, code);
  if (code) {
    std::filesystem::remove(temporary, code);
    return Status::Error("cannot replace '" + file.string() + "'");
  }
  return Status::Ok();
}

}  // namespace platform
