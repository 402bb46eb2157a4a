// Reading bundles with libzip. Archives are opened with consistency checks, entries are read whole
// with their size capped, and the CRC that libzip checks at the end of each entry is honoured.

#include <zip.h>

#include <fstream>
#include <utility>

#include "platform/content/Archive.h"

namespace platform {
namespace {

// The message belongs to the error object, so it is copied into a string before zip_error_fini
// releases it.
std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

class ZipArchive final : public Archive {
 public:
  ZipArchive(zip_t* zip, std::string label, Bytes backing)
      : zip_(zip), label_(std::move(label)), backing_(std::move(backing)) {}
  // Discarding closes the archive without writing anything. It runs in the destructor body, before
  // the members go, so backing_ is still there while libzip lets go of its source.
  ~ZipArchive() override { zip_discard(zip_); }
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  const std::string& Label() const override { return label_; }

  bool Contains(std::string_view entry) const override { return Locate(entry) >= 0; }

  // Reads one entry whole or fails with a message naming the archive and the entry. A partly
  // filled buffer is never returned.
  Loaded<Bytes> Read(std::string_view entry) const override {
    const zip_int64_t index = Locate(entry);
    if (index < 0) return Fail(entry, "no such entry");
    const auto unsignedIndex = static_cast<zip_uint64_t>(index);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip_, unsignedIndex, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
      return Fail(entry, zip_strerror(zip_));
    }
    // The recorded size is checked before the buffer is allocated, so an oversized entry costs no
    // memory.
    if (stat.size > kMaxEntrySize) return Fail(entry, "entry larger than 64 MiB");
    zip_file_t* file = zip_fopen_index(zip_, unsignedIndex, 0);
    if (file == nullptr) return Fail(entry, zip_strerror(zip_));
    Bytes bytes(stat.size);
    std::size_t filled = 0;
    std::string error;
    // zip_fread may deliver less than was asked for, so the loop goes on until the buffer is full.
    // For an empty entry it is skipped and only the tail read below runs.
    while (filled < bytes.size()) {
      const zip_int64_t got = zip_fread(file, bytes.data() + filled, bytes.size() - filled);
      if (got <= 0) {
        error = got < 0 ? zip_file_strerror(file) : "entry is shorter than its recorded size";
        break;
      }
      filled += static_cast<std::size_t>(got);
    }
    // A final read reaches the end of the data, where the CRC is compared.
    if (error.empty()) {
      std::uint8_t extra = 0;
      const zip_int64_t tail = zip_fread(file, &extra, 1);
      if (tail < 0) error = zip_file_strerror(file);
      if (tail > 0) error = "entry is longer than its recorded size";
    }
    // The file is closed before any error is returned, so the failing paths release it too; error
    // already holds its own copy of the text.
    zip_fclose(file);
    if (!error.empty()) return Fail(entry, error);
    return Loaded<Bytes>::Ok(std::move(bytes));
  }

 private:
  zip_int64_t Locate(std::string_view entry) const {
    // The view need not end in a null character, so it is copied into a string for the C call. A
    // missing entry gives a negative index.
    return zip_name_locate(zip_, std::string(entry).c_str(), 0);
  }
  Loaded<Bytes> Fail(std::string_view entry, std::string_view why) const {
    return Loaded<Bytes>::Error("'" + label_ + "': cannot read '" + std::string(entry) +
                                "': " + std::string(why));
  }

  zip_t* zip_;
  std::string label_;
  Bytes backing_;  // the bytes a memory archive reads from
};

}  // namespace

Loaded<std::unique_ptr<Archive>> OpenZipFile(const std::filesystem::path& file) {
  using Result = Loaded<std::unique_ptr<Archive>>;
  const std::string label = file.string();
  std::error_code code;
  // With the error_code overload a failing file query returns false instead of throwing, and so
  // ends up as the same "not found" error.
  if (!std::filesystem::is_regular_file(file, code))
    return Result::Error("bundle file '" + label + "' not found");
  int error = 0;
  zip_t* zip = zip_open(label.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (zip == nullptr)
    return Result::Error("'" + label + "' is not a readable bundle: " + ZipErrorText(error));
  return Result::Ok(std::make_unique<ZipArchive>(zip, label, Bytes()));
}

Loaded<std::unique_ptr<Archive>> OpenZipBytes(Bytes bytes, std::string label) {
  using Result = Loaded<std::unique_ptr<Archive>>;
  zip_error_t error;
  zip_error_init(&error);
  // The source points into bytes without copying, and the 0 tells libzip not to free them. The
  // buffer must therefore stay in place for as long as the archive is open.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return Result::Error("'" + label + "' is not a readable bundle: " + text);
  }
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (zip == nullptr) {
    // libzip takes over the source only when the open succeeds, so here it is still ours to free.
    zip_source_free(source);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return Result::Error("'" + label + "' is not a readable bundle: " + text);
  }
  zip_error_fini(&error);
  // Moving the bytes into the archive hands over the buffer that the source already points to,
  // which keeps it alive until the archive is discarded.
  return Result::Ok(std::make_unique<ZipArchive>(zip, std::move(label), std::move(bytes)));
}

}  // namespace platform
