#pragma once

#include <fmt/format.h>

#include <memory>
#include <string_view>

#include "online/signin/OnlineLog.h"
#include "platform/content/BuiltinResources.h"

// A built-in settings asset by name; null (logged, without any value) when it cannot be read.
template <typename T>
std::shared_ptr<T> LoadBuiltInSetting(std::string_view name) {
  auto loaded = platform::BuiltInResources::Load<T>(name);
  if (!loaded) {
    LogOnlineError(fmt::format("title: built-in setting {} unavailable: {}", name, loaded.Error()));
    return nullptr;
  }
  return *loaded;
}
