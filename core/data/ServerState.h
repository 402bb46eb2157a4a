/*
 * Holds sign-in, version, download and server state, which other code reads through interfaces.
 * Setting a field tells nobody; the writer sets the fields first and then calls a Refresh method,
 * so that the registered subscriber reads the new values when it is called. The Refresh methods
 * are absent from the overrides, which keeps sending signals with code that holds the concrete
 * class.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/data/AccountInterfaces.h"
#include "core/data/ILobbyManager.h"
#include "core/data/IReadyManager.h"
#include "core/data/LobbySubscribers.h"
#include "core/data/ObserverRef.h"
#include "core/data/TitleSubscribers.h"

// The small account and server topics. Only the game state hub writes the fields.

class SigninData final : public ISigninData {
 public:
  bool Abandonable() const override { return abandonable_; }
  void SetObserver(ISetupPopupSubscriber* setupPopupSub) override { _setupPopupSub.Set(setupPopupSub); }
  void ClearObserver() override { _setupPopupSub.Clear(); }

  void RefreshAbandonable() const { _setupPopupSub.Call(&ISetupPopupSubscriber::RefreshAbandonable); }

  bool abandonable_ = false;
  ObserverRef<ISetupPopupSubscriber> _setupPopupSub;
};

// Has no observer, so a reader must ask for the value when it needs it. It reads false until the
// writer sets it.
class VersionData final : public IVersionData {
 public:
  bool IsCurrentVersion() const override { return _isCurrentVersion; }

  bool _isCurrentVersion = false;
};

class AssetBundleData final : public IAssetBundleData {
 public:
  // A reference to the stored name: it changes when the next file is set, so copy it to keep the
  // old one.
  const std::string& CurrentFileName() const override { return currentFileName_; }
  float CurrentValue() const override { return currentValue_; }
  int32_t CurrentFileCount() const override { return currentFileCount_; }
  int32_t WholeFileCount() const override { return wholeFileCount_; }
  void SetObserver(IAssetBundleSubscriber* assetBundleSub) override { _assetBundleSub.Set(assetBundleSub); }
  void ClearObserver() override { _assetBundleSub.Clear(); }

  void RefreshCurrentFile() const { _assetBundleSub.Call(&IAssetBundleSubscriber::RefreshCurrentFile); }
  // Separate from RefreshCurrentFile so that progress within a file can be reported without
  // announcing a new file. Set currentValue_ before calling.
  void RefreshCurrentValue() const { _assetBundleSub.Call(&IAssetBundleSubscriber::RefreshCurrentValue); }

  std::string currentFileName_;
  float currentValue_ = 0.0f;
  int32_t currentFileCount_ = 0;
  int32_t wholeFileCount_ = 0;
  ObserverRef<IAssetBundleSubscriber> _assetBundleSub;
};

class ServerData final : public IServerData {
 public:
  bool IsLeaveServer() const override { return isLeaveServer_; }
  void SetLobbyObserver(ILobbyManager* lobbyManager) override { _lobbyManager.Set(lobbyManager); }
  void ClearLobbyObserver() override { _lobbyManager.Clear(); }
  void SetReadyObserver(IReadyManager* readyManager) override { _readyManager.Set(readyManager); }
  void ClearReadyObserver() override { _readyManager.Clear(); }

  // The lobby's manager first, then the paddock's.
  void RefreshServer() const {
    _lobbyManager.Call(&ILobbyManager::RefreshServer);
    _readyManager.Call(&IReadyManager::RefreshServer);
  }

  // Must be set before RefreshServer, because both managers are called within it and neither is
  // passed the value.
  bool isLeaveServer_ = false;
  ObserverRef<ILobbyManager> _lobbyManager;
  ObserverRef<IReadyManager> _readyManager;
};
