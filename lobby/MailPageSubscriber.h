#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/MailSubscribers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class AScrollController;
class ILobbyManager;
class ILobbyNetworkManager;
class IMailDataList;
class MailLineSubscriber;
namespace platform::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace platform::ui

// The lobby's mail page (template "MailPage"): a recycling list of mails above the contents panel of
// the selected one, with receive, receive-all, select-all and delete of the ticked mails. The mail list
// is fetched again each time the page is shown.
class MailPageSubscriber : public platform::Component, public IMailPageSubscriber {
 public:
  void Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager);

  void SetContents(int64_t mailNumber, bool isReceive, const std::string& text, int64_t gold, int64_t dia,
                   int64_t mileage) override;
  void RefreshMailPage() override;
  void RefreshList() override;
  void AddRemoveMailNumber(int64_t mailNumber) override;
  void RemoveRemoveMailNumber(int64_t mailNumber) override;

  void OnReceiveMail();
  void OnReceiveAllMail();
  void OnRemoveMail();
  void OnAllSelect(bool isCheck);

  const std::vector<int64_t>& TickedMails() const { return _mailNumberList; }

  // Wired in the template.
  platform::Weak<platform::ui::Toggle> _allToggle;
  platform::Weak<platform::ui::Text> _contentsText;
  platform::Weak<platform::ui::Image> _goldImage;
  platform::Weak<platform::ui::Text> _goldText;
  platform::Weak<platform::ui::Image> _diaImage;
  platform::Weak<platform::ui::Text> _diaText;
  platform::Weak<platform::ui::Image> _mileageImage;
  platform::Weak<platform::ui::Text> _mileageText;
  platform::Weak<platform::ui::Button> _receiveButton;
  platform::Weak<platform::ui::Button> _receiveAllButton;
  platform::Weak<platform::ui::Button> _deleteButton;
  platform::Weak<AScrollController> _scrollCtrl;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The list's pool and the scroll list, once the template's layout has placed the lines.
  void SetUpList();
  void ClearRewards();
  void SetDeleteUsable(bool usable);

  ILobbyManager* _lobbyManager = nullptr;
  ILobbyNetworkManager* _lobbyNetworkManager = nullptr;
  int64_t _mailNumber = 0;
  IMailDataList* _mailDataList = nullptr;
  std::vector<int64_t> _mailNumberList;
  std::vector<MailLineSubscriber*> _mailLineSubs;
  bool _isInit = false;
  bool _listSetUp = false;
};
