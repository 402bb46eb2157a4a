#pragma once

#include <string>

#include "core/data/GameEnums.h"

// The account of the last platform or web-account sign-in. An empty ID means no sign-in has succeeded
// since the last road began.
// "Infomation" is kept on purpose: the game's interfaces name the record so.
class PlatformInfomation {
 public:
  const std::string& ID() const { return id_; }
  PlatformType Platform() const { return platform_; }

  void Intialize() {
    id_.clear();
    platform_ = PlatformType::Guest;
  }
  void SetData(std::string id, PlatformType platform) {
    id_ = std::move(id);
    platform_ = platform;
  }

 private:
  std::string id_;
  PlatformType platform_ = PlatformType::Guest;
};
