/*
 * Declares the component that joins the player search, the sending of a friend request and the
 * list of received ones. The public weak fields point at parts of the page and are looked up at
 * each use, so a missing part is skipped. The private raw pointers are borrowed: the managers come
 * from Initialize, the data objects from Awake.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "core/data/FriendSubscribers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class AScrollController;
class FriendAddDetailSubscriber;
class FriendRequestLineSubscriber;
class IFriendData;
class IFriendDataList;
class IFriendDataRequestList;
class IFriendDetailData;
class ILobbyManager;
class ILobbyNetworkManager;
class IUserData;
namespace platform {
class GameObject;
namespace ui {
class InputField;
class Text;
}  // namespace ui
}  // namespace platform

// The friend page's add panel: search a player by nickname and send a request; the received requests
// in a recycling list, with a detail panel to accept or delete one.
class FriendAddSubscriber final : public platform::Component, public IFriendAddSubscriber {
 public:
  // Until this has run the manager pointers are null, and neither a search nor a request sends
  // anything.
  void Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager);
  void RefreshList();
  // Called by a request line just before it asks for a detail. A later call replaces the earlier
  // number, so only the player asked for last can fill the detail panel.
  void ExpectDetail(int64_t userNo) { _askedUserNo = userNo; }

  void OnSearch();
  void OnRequest();

  void RefreshSearchFriend() override;
  void RefreshRequestFriend() override;
  void RefreshRequestAddFriend() override;
  void RefreshRequestDeleteFriend() override;
  void RefreshDetail() override;

  platform::Weak<platform::ui::InputField> _searchField;
  platform::Weak<platform::GameObject> _searchObject;
  platform::Weak<platform::ui::Text> _searchNickNameText;
  platform::Weak<platform::ui::Text> _searchRankText;
  platform::Weak<platform::GameObject> _unknownObject;
  platform::Weak<platform::GameObject> _onlineObject;
  platform::Weak<platform::GameObject> _offlineObject;
  platform::Weak<platform::ui::Text> _friendNumberText;
  platform::Weak<AScrollController> _scrollCtrl;
  platform::Weak<FriendAddDetailSubscriber> _friendAddDetailSub;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowCount();
  void HideDetail();
  void ClearSearchField();

  ILobbyManager* _lobbyManager = nullptr;
  ILobbyNetworkManager* _lobbyNetworkManager = nullptr;
  IUserData* _userData = nullptr;
  IFriendData* _searchData = nullptr;
  IFriendDataList* _friendList = nullptr;
  IFriendDataRequestList* _friendRequestList = nullptr;
  IFriendDetailData* _friendDetailData = nullptr;
  // On a full refresh, the line at position i draws request i.
  std::vector<platform::Weak<FriendRequestLineSubscriber>> _friendRequestLineSubs;
  // User number of the awaited detail; 0 means none is awaited.
  int64_t _askedUserNo = 0;
};
