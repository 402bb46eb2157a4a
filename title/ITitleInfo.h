#pragma once

#include <string>

#include "title/TitleEnums.h"

// The player's choices on the title, as the states read them.
class ITitleInfo {
 public:
  virtual ~ITitleInfo() = default;
  virtual eLoginPlatform LoginPlatform() const = 0;
  virtual bool IsAgreeTerms() const = 0;
  virtual bool IsNickName() const = 0;
  virtual const std::string& NickName() const = 0;
};

// Written only by the title manager (its buttons and panels); the states read it through ITitleInfo.
class TitleInfo : public ITitleInfo {
 public:
  eLoginPlatform LoginPlatform() const override { return loginPlatform_; }
  bool IsAgreeTerms() const override { return isAgreeTerms_; }
  bool IsNickName() const override { return isNickName_; }
  const std::string& NickName() const override { return nickName_; }

 private:
  friend class TitleManager;

  eLoginPlatform loginPlatform_ = eLoginPlatform::None;
  bool isAgreeTerms_ = false;
  bool isNickName_ = false;
  std::string nickName_;
};
