#pragma once

#include "lobby/FriendViews.h"
#include "platform/engine/Component.h"

class IFriendDetailData;
class ILobbyManager;
class ILobbyNetworkManager;

// The friend list's detail panel: the friend's statistics and a delete button.
class FriendListDetailSubscriber final : public platform::Component, public FriendDetailPanel {
 public:
  void Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager);
  void SetActive(bool enable);
  void RefreshFriendDetail(const IFriendDetailData& friendDetail);
  // Asks first; the panel stays open until the friend is removed.
  void OnDelete();

  platform::Weak<platform::ui::Text> _winText;
  platform::Weak<platform::ui::Text> _showText;
  platform::Weak<platform::ui::Text> _quinellaText;
  platform::Weak<platform::ui::Text> _exactaText;

 private:
  ILobbyManager* _lobbyManager = nullptr;
  ILobbyNetworkManager* _lobbyNetworkManager = nullptr;
};

// The received request's detail panel: the requester's statistics, accept and delete.
class FriendAddDetailSubscriber final : public platform::Component, public FriendDetailPanel {
 public:
  void Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager);
  void SetActive(bool enable);
  void RefreshFriendDetail(const IFriendDetailData& friendDetail);
  // Sent only for a player whose request is still held, and never with 50 friends.
  void OnAccept();
  void OnDelete();

 private:
  ILobbyManager* _lobbyManager = nullptr;
  ILobbyNetworkManager* _lobbyNetworkManager = nullptr;
};
