/*
 * Answers what the application asks about its host and carries out its requests to open links,
 * stay lit or quit. Language is read from the environment on each call, while the device
 * identifier is settled once and cached. The sleep setting and its handler may arrive in either
 * order, since both setters call the handler with the current value. A quit handler set after Quit
 * is not called for it, so the flag has to be checked as well.
 */
#include "platform/services/AppServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <thread>

#include "platform/services/InstallId.h"
#include "platform/storage/AppFolders.h"

extern char** environ;

namespace platform {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size test comes first because equal reads as many characters from text as prefix has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // tolower is undefined for negative values other than EOF, hence the casts.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool IsWebUrl(std::string_view url) {
  bool web = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
  // Spaces, control characters and DEL are refused anywhere in the URL. Bytes above 0x7F pass, as
  // the cast keeps them from comparing as negative where char is signed.
  return web && std::none_of(url.begin(), url.end(),
                             [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
}

void OpenInBrowser(const std::string& url) {
  // The argument array needs writable strings, so both are local copies that live until the spawn
  // call returns.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return;
  // xdg-open hands the URL to the browser and exits; reap it without holding up the frame.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
  // "vi_VN.UTF-8" is cut at the underscore to "vi"; without a separator the whole text is kept.
  std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  std::string lower;
  for (char c : language) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.empty() || lower == "c" || lower == "posix") return SystemLanguage::Unknown;
  if (lower == "en") return SystemLanguage::English;
  if (lower == "vi") return SystemLanguage::Vietnamese;
  if (lower == "th") return SystemLanguage::Thai;
  return SystemLanguage::Other;
}

AppServices::AppServices(AppServicesOptions options) : options_(std::move(options)) {}

platform::SystemLanguage AppServices::SystemLanguage() const {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset and the next is tried; the first non-empty one decides,
    // even when it maps to Unknown.
    if (value != nullptr && *value != '\0') return LanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

const std::string& AppServices::DeviceUniqueIdentifier() {
  // A random identifier made after a failed load is cached too, so it stays the same for the run.
  if (!deviceId_.empty()) return deviceId_;
  std::filesystem::path folder = options_.folder.empty() ? PersistentDataFolder() : options_.folder;
  if (std::optional<std::string> id = LoadOrCreateInstallId(folder / kDeviceIdFile)) {
    deviceId_ = *id;
  } else {
    // Still random, but new at the next start: better than no identifier at all.
    deviceId_ = RandomHex128();
    if (options_.log) options_.log("app services: cannot keep the device identifier; using one for this run");
  }
  return deviceId_;
}

bool AppServices::OpenURL(const std::string& url) {
  if (!IsWebUrl(url)) {
    if (options_.log) options_.log("app services: refused to open a URL that is not a web page");
    return false;
  }
  // Recorded whether windowed or not; true means the URL was accepted, not that a browser started.
  openedUrls_.push_back(url);
  if (options_.windowed) OpenInBrowser(url);
  return true;
}

void AppServices::SetSleepTimeout(int timeout) {
  sleepTimeout_ = timeout;
  if (sleepHandler_) sleepHandler_(timeout);
}

// The handler gets the current setting at once, so a window opened after the setting still keeps it.
void AppServices::SetSleepHandler(std::function<void(int timeout)> handler) {
  sleepHandler_ = std::move(handler);
  if (sleepHandler_) sleepHandler_(sleepTimeout_);
}

void AppServices::Quit() {
  // Set before the call so that a handler asking IsQuitRequested already sees true.
  quitRequested_ = true;
  if (quitHandler_) quitHandler_();
}

}  // namespace platform
