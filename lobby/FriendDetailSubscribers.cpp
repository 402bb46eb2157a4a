/*
 * Fills and shows two detail panels, one for a friend and one for a received request, and sends
 * the accept or delete chosen there. RefreshFriendDetail stores the player's number through
 * FillCommon, and the buttons act on that number, so a panel has to be filled before its buttons
 * are used. Both deletes go through a message box, whose callback sends the request.
 */
#include "lobby/FriendDetailSubscribers.h"

#include <string>

#include "core/data/FriendInterfaces.h"
#include "core/data/GameDataManager.h"
#include "core/data/ILobbyManager.h"
#include "core/sound/PortraitManager.h"
#include "core/util/AssetBundleLoader.h"
#include "lobby/FriendLimits.h"
#include "online/client/ILobbyNetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Ui.h"

using friend_views::PlayEffect;
using friend_views::SetText;

void FriendListDetailSubscriber::Initialize(ILobbyManager* lobbyManager,
                                            ILobbyNetworkManager* lobbyNetworkManager) {
  _lobbyManager = lobbyManager;
  _lobbyNetworkManager = lobbyNetworkManager;
}

void FriendListDetailSubscriber::SetActive(bool enable) {
  GetGameObject().SetActive(enable);
}

void FriendListDetailSubscriber::RefreshFriendDetail(const IFriendDetailData& friendDetail) {
  if (platform::ui::RawImage* image = _portraitImage.Get()) {
    PortraitManager* portraits = PortraitManager::Instance();
    // Without a portrait manager the texture is set to null, so the previous player's face does
    // not stay on the panel.
    image->SetTexture(portraits != nullptr ? portraits->GetPortrait(friendDetail.FaceIndex()) : nullptr);
  }
  FillCommon(friendDetail);
  SetText(_winText, platform::FormatPercent(friendDetail.Win()));
  SetText(_showText, platform::FormatPercent(friendDetail.Show()));
  SetText(_quinellaText, platform::FormatPercent(friendDetail.Quinella()));
  SetText(_exactaText, platform::FormatPercent(friendDetail.Exacta()));
  // Switched on last, so the panel appears with its fields already filled.
  SetActive(true);
}

void FriendListDetailSubscriber::OnDelete() {
  PlayEffect(EffectEnum::Click);
  if (_lobbyManager == nullptr) return;
  // The number and the network pointer are copied into the callback, so the box still deletes the
  // player it was opened for if the panel is refilled meanwhile. The network manager has to
  // outlive the box.
  const int64_t userNo = _userNo;
  ILobbyNetworkManager* network = _lobbyNetworkManager;
  _lobbyManager->OnMessageBox(kDeleteFriendRow, [network, userNo] {
    if (network != nullptr) network->OnLobbyRequestFriendDelete(userNo);
  });
}

void FriendAddDetailSubscriber::Initialize(ILobbyManager* lobbyManager,
                                           ILobbyNetworkManager* lobbyNetworkManager) {
  _lobbyManager = lobbyManager;
  _lobbyNetworkManager = lobbyNetworkManager;
}

void FriendAddDetailSubscriber::SetActive(bool enable) {
  GetGameObject().SetActive(enable);
}

void FriendAddDetailSubscriber::RefreshFriendDetail(const IFriendDetailData& friendDetail) {
  if (platform::ui::RawImage* image = _portraitImage.Get()) {
    // The asset name is built from the face index: 7 loads "Portrait7" from the "portrait" bundle.
    // A failed load sets a null texture.
    auto texture = AssetBundleLoader::LoadAssetBundle<platform::ui::Texture>(
        "portrait", "Portrait" + std::to_string(friendDetail.FaceIndex()));
    image->SetTexture(texture ? *texture : nullptr);
  }
  FillCommon(friendDetail);
  SetActive(true);
}

void FriendAddDetailSubscriber::OnAccept() {
  PlayEffect(EffectEnum::Click);
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr || _lobbyManager == nullptr) return;
  // The limit is checked before the request list: at 50 friends the player gets a message, at 49
  // the accept can go on.
  if (data->FriendCount() >= kMaxFriends) {
    _lobbyManager->SetOKMessage(kAcceptWithFullListRow);
    return;
  }
  // The request may have been removed while the panel was open; then nothing is sent and no
  // message is shown.
  if (!HoldsUser(data->IFriendDataRequestList_(), _userNo)) return;
  if (_lobbyNetworkManager != nullptr) _lobbyNetworkManager->OnLobbyRequestFriendRequestAccept(_userNo);
}

void FriendAddDetailSubscriber::OnDelete() {
  PlayEffect(EffectEnum::Click);
  // Closed before the question is asked, unlike the friend panel, so it stays closed whatever the
  // player answers.
  SetActive(false);
  if (_lobbyManager == nullptr) return;
  const int64_t userNo = _userNo;
  ILobbyNetworkManager* network = _lobbyNetworkManager;
  _lobbyManager->OnMessageBox(kDeleteRequestRow, [network, userNo] {
    if (network != nullptr) network->OnLobbyRequestFriendRequestDelete(userNo);
  });
}
