/*
 * Declares a page component that takes its content and list changes through the
 * IPayoutPageSubscriber overrides and its two managers through Initialize. One payout number is
 * held on its own, apart from the vector of numbers that TickedPayouts exposes for reading. The
 * widgets are held weakly, while the managers, the payout data and the line components are plain
 * pointers that start out null or empty.
 */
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
class IPayoutDataList;
class PayoutLineSubscriber;
namespace platform::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace platform::ui

// The lobby's payout page (template "PayoutPage"): the mail page's twin for race payouts, which carry
// gold only. It draws what the payout box holds and never asks the server for the list.
class PayoutPageSubscriber : public platform::Component, public IPayoutPageSubscriber {
 public:
  void Initialize(ILobbyManager* iLobbyManager, ILobbyNetworkManager* iLobbyNetworkManager);

  void SetContents(int64_t payoutNumber, bool isReceive, const std::string& text, int64_t gold) override;
  void RefreshPayoutPage() override;
  void RefreshList() override;
  void AddRemovePayoutNumber(int64_t payoutNumber) override;
  void RemoveRemovePayoutNumber(int64_t payoutNumber) override;

  void OnReceivePayout();
  void OnReceiveAllPayout();
  void OnRemovePayout();
  void OnAllSelect(bool isCheck);

  // Returns a reference to the live member, not a snapshot: a caller that changes the ticks while
  // looping over it must copy it first.
  const std::vector<int64_t>& TickedPayouts() const { return _payoutNumberList; }

  // Wired in the template.
  platform::Weak<platform::ui::Toggle> _allToggle;
  platform::Weak<platform::ui::Text> _contentsText;
  platform::Weak<platform::ui::Image> _goldImage;
  platform::Weak<platform::ui::Text> _goldText;
  platform::Weak<platform::ui::Button> _receiveButton;
  platform::Weak<AScrollController> _scrollCtrl;
  platform::Weak<platform::ui::Button> _deleteButton;
  platform::Weak<platform::ui::Button> _receiveAllButton;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetUpList();

  ILobbyManager* _iLobbyManager = nullptr;
  ILobbyNetworkManager* _iLobbyNetworkManager = nullptr;
  int64_t _payoutNumber = 0;
  IPayoutDataList* _iPayoutDataList = nullptr;
  std::vector<int64_t> _payoutNumberList;
  // Plain pointers, unlike the weak widget fields, so an entry does not turn null when its line is
  // destroyed.
  std::vector<PayoutLineSubscriber*> _payLineSubs;
  bool _isInit = false;
  bool _listSetUp = false;
};
