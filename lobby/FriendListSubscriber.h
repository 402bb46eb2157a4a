#pragma once

#include <cstdint>
#include <vector>

#include "core/data/FriendSubscribers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class AScrollController;
class FriendLineSubscriber;
class FriendListDetailSubscriber;
class IFriendDataList;
class IFriendDetailData;
class ILobbyManager;
class ILobbyNetworkManager;
namespace platform::ui {
class Text;
}

// The friend page's friend-list panel: the friends in a recycling list and one friend's detail.
class FriendListSubscriber final : public platform::Component, public IFriendListSubscriber {
 public:
  void Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager);
  void RefreshList();
  // A line of this panel asked for this player's detail; only that detail fills the panel.
  void ExpectDetail(int64_t userNo) { _askedUserNo = userNo; }

  void RefreshDetail() override;
  void RefreshAddFriend() override;
  void RefreshDeleteFriend() override;

  platform::Weak<platform::ui::Text> _friendNumberText;
  platform::Weak<AScrollController> _scrollCtrl;
  platform::Weak<FriendListDetailSubscriber> _friendDetailSub;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowCount();
  void HideDetail();

  ILobbyManager* _lobbyManager = nullptr;
  ILobbyNetworkManager* _lobbyNetworkManager = nullptr;
  IFriendDataList* _friendList = nullptr;
  IFriendDetailData* _friendDetailData = nullptr;
  std::vector<platform::Weak<FriendLineSubscriber>> _friendLineSubs;
  int64_t _askedUserNo = 0;
  bool _init = false;
};
