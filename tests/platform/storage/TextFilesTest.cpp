/*
 * Tests the file helpers that the storage code builds on: reading, atomic writing and creating
 * folders. A write must either replace the whole file or leave the old one as it was, and must not
 * leave a temporary file behind. To prove that, the tests provoke failures with real system limits
 * and blocked paths, then count the entries in the folder.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "platform/storage/TextFiles.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

size_t FilesIn(const std::filesystem::path& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(TextFilesTest, WriteThenReadGivesTheBytesBack) {
  TempFolder folder;
  std::filesystem::path file = folder.Path() / "AssetBundleVersion.csv";
  EXPECT_FALSE(FileExists(file));
  EXPECT_FALSE(ReadTextFile(file).has_value());

  // The length is given so that the text goes on past the zero byte: 22 bytes come before it and 4
  // after, 27 in all.
  std::string text("name,version\r\nhorse,3\n\0tail", 27);
  ASSERT_TRUE(WriteTextFileAtomically(file, text));
  EXPECT_TRUE(FileExists(file));
  EXPECT_EQ(ReadTextFile(file), text);
  ASSERT_TRUE(WriteTextFileAtomically(file, ""));
  // An empty file reads as an empty text, which differs from the missing value that an absent file
  // gives.
  EXPECT_EQ(ReadTextFile(file), "");
  EXPECT_EQ(FilesIn(folder.Path()), 1u);  // no temporary file left behind

  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask drops the file type bits; what remains allows reading and writing for the owner
  // alone.
  EXPECT_EQ(info.st_mode & 0777u, 0600u);
}

TEST(TextFilesTest, AFolderIsNotAFile) {
  TempFolder folder;
  EXPECT_FALSE(FileExists(folder.Path()));
  EXPECT_FALSE(ReadTextFile(folder.Path()).has_value());
}

TEST(TextFilesTest, AWriteThatFailsMidwayLeavesTheOldFile) {
  TempFolder folder;
  std::filesystem::path file = folder.Path() / "list.csv";
  ASSERT_TRUE(WriteTextFileAtomically(file, "old contents"));

  // A file size limit makes the write itself fail part of the way through (EFBIG), as a full disk would.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
  // the write returns an error instead.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again afterwards. The text of 65536 bytes
  // is well over 4096.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::error_code error;
  bool written = WriteTextFileAtomically(file, std::string(size_t{64} * 1024, 'x'), error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  // Checked after the limit and the handler are restored, so the test's own output is not bound by
  // them.
  EXPECT_FALSE(written);
  EXPECT_TRUE(error);
  EXPECT_EQ(ReadTextFile(file), "old contents");
  EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

TEST(TextFilesTest, ARenameThatFailsLeavesWhatWasThere) {
  TempFolder folder;
  std::filesystem::path target = folder.Path() / "taken";
  // A file can't be renamed over a folder, so the write gets as far as its last step and fails
  // there.
  std::filesystem::create_directories(target / "inner");
  std::error_code error;
  EXPECT_FALSE(WriteTextFileAtomically(target, "text", error));
  EXPECT_TRUE(error);
  EXPECT_TRUE(std::filesystem::is_directory(target / "inner"));
  // The one entry is the folder itself, so the temporary file has been removed.
  EXPECT_EQ(FilesIn(folder.Path()), 1u);

  EXPECT_FALSE(WriteTextFileAtomically(folder.Path() / "no-such-folder" / "file", "text"));
}

TEST(TextFilesTest, CreateDirectoriesMakesTheParentsAndAcceptsAnExistingFolder) {
  TempFolder folder;
  std::filesystem::path nested = folder.Path() / "map" / "deep";
  EXPECT_TRUE(CreateDirectories(nested));
  EXPECT_TRUE(CreateDirectories(nested));
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  ASSERT_TRUE(WriteTextFileAtomically(folder.Path() / "file", "x"));
  // The path exists but is a plain file, which must not pass for an existing folder.
  EXPECT_FALSE(CreateDirectories(folder.Path() / "file"));
}

}  // namespace
}  // namespace platform
