#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class FriendAddSubscriber;
class FriendListSubscriber;
class ILobbyManager;
class ILobbyNetworkManager;

// The friend page: the friend-list panel and the add panel, one shown at a time by the page's tabs.
class FriendPageSubscriber : public platform::Component {
 public:
  void Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager);

  // The tabs' toggles: on shows the panel, off hides it.
  void OnFriendListTab(bool enable);
  void OnFriendAddTab(bool enable);

  platform::Weak<FriendListSubscriber> _friendListSub;
  platform::Weak<FriendAddSubscriber> _friendAddSub;
};
