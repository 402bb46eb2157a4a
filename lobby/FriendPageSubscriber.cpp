/*
 * Sets up the friend page's two panels with the same managers and switches them on or off from the
 * tabs. A panel that is not there is skipped.
 */
#include "lobby/FriendPageSubscriber.h"

#include "lobby/FriendAddSubscriber.h"
#include "lobby/FriendListSubscriber.h"
#include "lobby/FriendViews.h"
#include "platform/engine/GameObject.h"

void FriendPageSubscriber::Initialize(ILobbyManager* lobbyManager,
                                      ILobbyNetworkManager* lobbyNetworkManager) {
  if (FriendListSubscriber* list = _friendListSub.Get()) list->Initialize(lobbyManager, lobbyNetworkManager);
  // Both panels are set up while shown, so their lists are laid out; the page opens on the friend list.
  if (FriendAddSubscriber* add = _friendAddSub.Get()) {
    add->Initialize(lobbyManager, lobbyNetworkManager);
    // Hidden only after its Initialize, because the line pool and its height are taken from the
    // panel's objects there.
    add->GetGameObject().SetActive(false);
  }
}

void FriendPageSubscriber::OnFriendListTab(bool enable) {
  if (FriendListSubscriber* list = _friendListSub.Get()) {
    // Only switching on plays the sound, so a tab change that turns one panel on and the other off
    // is heard once.
    if (enable) friend_views::PlayEffect(EffectEnum::PageChange);
    list->GetGameObject().SetActive(enable);
  }
}

void FriendPageSubscriber::OnFriendAddTab(bool enable) {
  if (FriendAddSubscriber* add = _friendAddSub.Get()) {
    if (enable) friend_views::PlayEffect(EffectEnum::PageChange);
    add->GetGameObject().SetActive(enable);
  }
}
