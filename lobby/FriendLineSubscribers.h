#pragma once

#include <memory>

#include "core/data/FriendSubscribers.h"
#include "core/ui/AScrollObject.h"
#include "platform/engine/Weak.h"

class IFriendData;
class ILobbyNetworkManager;
namespace platform {
class GameObject;
namespace ui {
class Text;
}
}  // namespace platform

// The fields and drawing both friend lines share.
class AFriendLine : public AScrollObject {
 public:
  void Initialize(ILobbyNetworkManager* lobbyNetworkManager) { _lobbyNetworkManager = lobbyNetworkManager; }
  // The line's detail button: asks for the detail of the player on the line.
  void OnFriendDetail();

  platform::Weak<platform::ui::Text> _nickNameText;
  platform::Weak<platform::ui::Text> _rankText;
  platform::Weak<platform::GameObject> _unkownObject;
  platform::Weak<platform::GameObject> _onlineObject;
  platform::Weak<platform::GameObject> _offlineObject;

 protected:
  void Bind(std::shared_ptr<IFriendData> friendData);
  void DrawOnline();
  void OnDisable() override { _friendData.reset(); }
  // Tells the panel that holds the line whose detail it asked for.
  virtual void NoteAskedDetail(int64_t userNo) = 0;

  std::shared_ptr<IFriendData> _friendData;
  ILobbyNetworkManager* _lobbyNetworkManager = nullptr;
};

// A line of the friend list.
class FriendLineSubscriber final : public AFriendLine, public IFriendLineSubscriber {
 public:
  void RefreshScroll(int32_t index) override;
  void RefreshFriendOnLine() override { DrawOnline(); }

 protected:
  void NoteAskedDetail(int64_t userNo) override;
};

// A line of the received friend requests.
class FriendRequestLineSubscriber final : public AFriendLine, public IFriendRequestLineSubscriber {
 public:
  void RefreshScroll(int32_t index) override;
  void RefreshFriendRequestOnLine() override { DrawOnline(); }

 protected:
  void NoteAskedDetail(int64_t userNo) override;
};
