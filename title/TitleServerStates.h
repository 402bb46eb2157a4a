/*
 * Declares the title states from the stored sign-in to the lobby's doorstep. They come in two
 * shapes: those built on ATitleState supply StartState and CheckEndState themselves, while those
 * built on ARequestState supply a Send and an OnReply that takes the server's code. States that
 * need built-in settings read them in their constructor and keep them as members, so a state that
 * is entered again works with the same values.
 */
#pragma once

#include <string>
#include <vector>

#include "core/data/GameEnums.h"
#include "platform/net/Client.h"
#include "title/ATitleState.h"
#include "title/RequestState.h"

// The title's states that talk to the game server and the store (the bundle download and the sign-in
// states have files of their own).

class StartTitleState : public ATitleState {
 public:
  void StartState() override;
  void CheckEndState() override;

 private:
  // Empty when no sign-in is stored; CheckEndState then leads to the choice of sign-in.
  std::string _id;
  PlatformType _platform = PlatformType::Guest;
  // Filled by StartState and judged by CheckEndState. It must be cleared at each start, since the
  // same state object is entered again after a retry.
  std::vector<std::string> _brokenBundles;  // whose tables did not load
};

class CheckVersionState : public ARequestState {
 public:
  CheckVersionState();  // reads VersionCodeDataAsset

 protected:
  void Send() override;
  void OnReply(ErrorCode code) override;

 private:
  // Stays 0, and both store addresses stay empty, when the settings asset cannot be loaded.
  int32_t _versionCode = 0;
  std::string _googlePlayStoreURL;
  std::string _appStoreURL;
};

class GameServerTimeState : public ARequestState {
 protected:
  void Send() override;
  void OnReply(ErrorCode code) override;
};

class GameServerConnectState : public ATitleState {
 public:
  GameServerConnectState();  // reads ServerDataAsset
  void StartState() override;
  void CheckEndState() override;

 private:
  std::string _version;
  std::string _ip;
  int32_t _port = 0;
  // Left at its defaults without the settings asset; passed to the NetworkManager ahead of each
  // connection attempt.
  platform::net::TlsClientSettings _tls;
};

class GameServerLoginState : public ARequestState {
 protected:
  void Send() override;
  void OnReply(ErrorCode code) override;
};

class TermsAgreeState : public ATitleState {
 public:
  void StartState() override;
  void CheckEndState() override;
};

class GameServerTermsAgreeState : public ARequestState {
 protected:
  void Send() override;
  void OnReply(ErrorCode code) override;
};

class NickNameState : public ATitleState {
 public:
  void StartState() override;
  void CheckEndState() override;
};

class GameServerNickNameState : public ARequestState {
 protected:
  void Send() override;
  void OnReply(ErrorCode code) override;
};

class GameServerStadiumState : public ARequestState {
 protected:
  void Send() override;
  void OnReply(ErrorCode code) override;
};

class GameServerPayoutState : public ARequestState {
 protected:
  void Send() override;
  void OnReply(ErrorCode code) override;
};

class GameServerMailState : public ARequestState {
 protected:
  void Send() override;
  void OnReply(ErrorCode code) override;
};

class GameServerFriendState : public ARequestState {
 protected:
  void Send() override;
  void OnReply(ErrorCode code) override;
};

class GameServerFriendRequestState : public ARequestState {
 protected:
  void Send() override;
  void OnReply(ErrorCode code) override;
};

class TouchScreenState : public ATitleState {
 public:
  void StartState() override;
  void CheckEndState() override {}  // the tap loads the lobby
};

class PurchaserState : public ATitleState {
 public:
  void StartState() override;
  void CheckEndState() override;
};
