#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ServiceLog.h"

namespace platform {

enum class SystemLanguage { Unknown, English, Vietnamese, Thai, Other };

// The language of a POSIX locale name such as "vi_VN.UTF-8"; "C", "POSIX" and "" are Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

struct AppServicesOptions {
  std::string packageIdentifier = "com.gallop.client";
  bool windowed = false;         // headless: URLs are recorded instead of opened
  std::filesystem::path folder;  // where the device identifier is kept; empty: the persistent-data folder
  LineLogSink log = LogToStderr;
};

// What the phone tells and does for the application.
class AppServices {
 public:
  static constexpr const char* kDeviceIdFile = "device-id";

  explicit AppServices(AppServicesOptions options = {});

  const std::string& PackageIdentifier() const { return options_.packageIdentifier; }
  // From the environment's locale: LC_ALL, then LC_MESSAGES, then LANG.
  platform::SystemLanguage SystemLanguage() const;
  // Random per install, made on first use and kept in a file only the user can read; never derived
  // from the hardware.
  const std::string& DeviceUniqueIdentifier();

  // Records an http or https URL and, when windowed, opens it in the browser (xdg-open, no shell).
  // Other URLs are refused, so nothing but a web page can be launched.
  bool OpenURL(const std::string& url);
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

  // How long the screen stays lit without a touch: a number of seconds, kNeverSleep or kSystemSetting
  // (as the application starts). The sleep handler (the window, when there is one) applies it.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  int SleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int timeout);
  void SetSleepHandler(std::function<void(int timeout)> handler);

  void Quit();
  bool IsQuitRequested() const { return quitRequested_; }
  // Called by Quit; the run loop sets it to end the application.
  void SetQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

 private:
  AppServicesOptions options_;
  std::string deviceId_;
  std::vector<std::string> openedUrls_;
  bool quitRequested_ = false;
  int sleepTimeout_ = kSystemSetting;
  std::function<void(int)> sleepHandler_;
  std::function<void()> quitHandler_;
};

}  // namespace platform
