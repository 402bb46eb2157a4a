/*
 * Checks the small services an app asks of its system: language, a per-install identifier, opening
 * web pages, package name and quitting. Most tests build a service, call it and compare what it
 * returns or records. The identifier lives in a file in the folder given by the options, so
 * services on one folder agree and a new folder means a new install. The language test changes
 * process-wide environment variables and restores them at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/services/AppServices.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

AppServicesOptions InFolder(const std::filesystem::path& folder) {
  AppServicesOptions options;
  options.folder = folder;
  return options;
}

TEST(AppServicesTest, LanguageComesFromTheLocaleName) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  // Country, encoding and letter case do not matter. A named language that is not supported gives
  // Other, while C, POSIX and an empty name state no language and give Unknown.
  const Case cases[] = {
      {"vi_VN.UTF-8", SystemLanguage::Vietnamese},
      {"th_TH", SystemLanguage::Thai},
      {"en_US.UTF-8", SystemLanguage::English},
      {"EN", SystemLanguage::English},
      {"de_DE@euro", SystemLanguage::Other},
      {"C", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(AppServicesTest, SystemLanguageFollowsTheLocaleVariablesInOrder) {
  // LC_ALL overrides LC_MESSAGES, which overrides LANG. The test sets them from weakest to
  // strongest, so each new one has to win.
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    // The text is copied because later setenv calls may invalidate the pointer from getenv. An
    // empty optional keeps "not set" apart from "set to nothing".
    saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
  }
  AppServices services;
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::setenv("LANG", "th_TH.UTF-8", 1);
  // One service object is asked throughout, so it has to read the variables on each call and not
  // remember its first answer.
  EXPECT_EQ(services.SystemLanguage(), SystemLanguage::Thai);
  ::setenv("LC_MESSAGES", "vi_VN", 1);
  EXPECT_EQ(services.SystemLanguage(), SystemLanguage::Vietnamese);
  ::setenv("LC_ALL", "en_GB", 1);
  EXPECT_EQ(services.SystemLanguage(), SystemLanguage::English);
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("LANG");
  EXPECT_EQ(services.SystemLanguage(), SystemLanguage::Unknown);
  for (size_t i = 0; i < saved.size(); ++i) {
    // All three variables are unset by now, so those that were missing before need no action.
    if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
  }
}

TEST(AppServicesTest, TheDeviceIdentifierIsRandomPrivateAndKeptPerInstall) {
  TempFolder install;
  std::string id = AppServices(InFolder(install.Path())).DeviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // A second service on the same folder has only the file to go by, so equality proves the
  // identifier was stored.
  EXPECT_EQ(AppServices(InFolder(install.Path())).DeviceUniqueIdentifier(), id);

  std::filesystem::path file = install.Path() / AppServices::kDeviceIdFile;
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask drops the file type bits from the mode. 0600 lets only the owner read and write.
  EXPECT_EQ(info.st_mode & 0777u, 0600u);

  TempFolder other;
  EXPECT_NE(AppServices(InFolder(other.Path())).DeviceUniqueIdentifier(), id);

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // next service reads it. Content of the wrong form is replaced, not returned.
  std::ofstream(file) << "not an identifier";
  std::string replaced = AppServices(InFolder(install.Path())).DeviceUniqueIdentifier();
  EXPECT_EQ(replaced.size(), 32u);
  EXPECT_NE(replaced, id);
}

TEST(AppServicesTest, OnlyWebPagesAreOpenedAndHeadlessRecordsThem) {
  std::vector<std::string> log;
  AppServicesOptions options;
  options.log = [&](std::string_view line) { log.emplace_back(line); };
  AppServices services(options);
  EXPECT_TRUE(services.OpenURL("https://play.example.com/store/apps/details?id=com.gallop.client"));
  EXPECT_TRUE(services.OpenURL("HTTP://help.example.com/"));
  // Besides other schemes, the list holds a text that a command line would take for an option,
  // addresses with a space or line break, and an empty one.
  const char* refused[] = {"file:///etc/passwd",        "javascript:alert(1)",      "--help",
                           "https://x.example.com/a b", "https://x.example.com/\n", "",
                           "ftp://x.example.com/"};
  for (const char* url : refused) EXPECT_FALSE(services.OpenURL(url)) << url;
  EXPECT_EQ(services.OpenedUrls(),
            (std::vector<std::string>{"https://play.example.com/store/apps/details?id=com.gallop.client",
                                      "HTTP://help.example.com/"}));
  // One line per refusal also means that opened pages log nothing. The lines must not repeat the
  // refused address, which the loop checks for the first one.
  EXPECT_EQ(log.size(), std::size(refused));
  for (const std::string& line : log) EXPECT_EQ(line.find("passwd"), std::string::npos);
}

TEST(AppServicesTest, QuitCallsTheRunLoopsHandler) {
  AppServicesOptions options;
  options.packageIdentifier = "com.example.test";
  AppServices services(options);
  EXPECT_EQ(services.PackageIdentifier(), "com.example.test");
  EXPECT_EQ(AppServices().PackageIdentifier(), "com.gallop.client");
  int quits = 0;
  services.SetQuitHandler([&] { ++quits; });
  EXPECT_FALSE(services.IsQuitRequested());
  services.Quit();
  EXPECT_TRUE(services.IsQuitRequested());
  // The handler runs inside Quit itself, so the count is right without pumping any loop.
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace platform
