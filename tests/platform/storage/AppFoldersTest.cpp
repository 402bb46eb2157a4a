/*
 * Checks how the persistent data folder and the data folder are chosen from environment variables,
 * explicit settings and defaults. Both the environment and the explicit settings belong to the
 * whole process, so the tests put them back for those that follow. Variables are restored by a
 * scope object, explicit folders by setting an empty path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/storage/AppFolders.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

// Sets an environment variable for the scope and puts the old value back afterwards.
class ScopedEnv {
 public:
  // The old value is copied before the change, because setenv may invalidate the pointer getenv
  // returned. A null value removes the variable for the scope.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AppFoldersTest, PersistentDataFolderFollowsItsPrecedenceAndIsCreated) {
  TempFolder folder;
  std::string home = (folder.Path() / "home").string();
  std::string xdg = (folder.Path() / "xdg").string();
  std::string own = (folder.Path() / "own").string();
  ScopedEnv homeEnv("HOME", home.c_str());

  struct Case {
    const char* xdgDataHome;
    const char* persistentDir;
    std::filesystem::path expected;
  };
  // A relative XDG path is ignored in favour of HOME. The persistent folder variable beats XDG and
  // is used as it stands, without gallop appended.
  const Case cases[] = {
      {nullptr, nullptr, folder.Path() / "home" / ".local" / "share" / "gallop"},
      {"relative/ignored", nullptr, folder.Path() / "home" / ".local" / "share" / "gallop"},
      {xdg.c_str(), nullptr, folder.Path() / "xdg" / "gallop"},
      {xdg.c_str(), own.c_str(), folder.Path() / "own"},
  };
  for (const Case& c : cases) {
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv ownEnv("GALLOP_PERSISTENT_DIR", c.persistentDir);
    // Clears the explicit folder after the variables are set, so the next query follows this row's
    // environment.
    SetPersistentDataFolder({});
    EXPECT_EQ(PersistentDataFolder(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }

  ScopedEnv ownEnv("GALLOP_PERSISTENT_DIR", own.c_str());
  // The variable is still set here, so this shows that an explicit folder wins over it.
  SetPersistentDataFolder(folder.Path() / "set" / "by" / "test");
  EXPECT_EQ(PersistentDataFolder(), folder.Path() / "set" / "by" / "test");
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "set" / "by" / "test"));
  SetPersistentDataFolder({});
}

TEST(AppFoldersTest, DataFolderIsBesideTheExecutableUnlessOverridden) {
  ScopedEnv dataEnv("GALLOP_DATA_DIR", nullptr);
  EXPECT_EQ(DataFolder(), ExecutableFolder() / "data");
  EXPECT_TRUE(std::filesystem::exists(ExecutableFolder() / "test_platform_storage"));
  {
    ScopedEnv overridden("GALLOP_DATA_DIR", "/opt/gallop-data");
    EXPECT_EQ(DataFolder(), "/opt/gallop-data");
    SetDataFolder("/elsewhere");
    EXPECT_EQ(DataFolder(), "/elsewhere");
    SetDataFolder({});
    // Dropping the explicit folder brings the variable back into force.
    EXPECT_EQ(DataFolder(), "/opt/gallop-data");
  }
}

}  // namespace
}  // namespace platform
