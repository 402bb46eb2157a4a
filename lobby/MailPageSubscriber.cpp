/*
 * Joins the mail list, the pooled lines and the lobby requests. Initialize, and OnEnable on later
 * showings, register the page as the list's observer and ask for the mails; RefreshMailPage and
 * RefreshList redraw from GameDataManager. The lines call back with the selected mail's contents
 * and with ticked numbers, which the receive and delete buttons then send. Awake must come before
 * Initialize, which uses the list pointer without a check.
 */
#include "lobby/MailPageSubscriber.h"

#include "core/data/GameDataManager.h"
#include "core/sound/SoundManager.h"
#include "core/tables/LocalizationManager.h"
#include "core/ui/AScrollController.h"
#include "lobby/LobbyLists.h"
#include "lobby/MailLineSubscriber.h"
#include "online/client/ILobbyNetworkManager.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

void MailPageSubscriber::Awake() {
  ClearRewards();
  _mailDataList = &GameDataManager::Instance()->IMailDataList_();
}

void MailPageSubscriber::SetUpList() {
  // Both Initialize and RefreshList come through here, so the flag keeps the pool from being
  // gathered and set up twice.
  if (_listSetUp) return;
  _listSetUp = true;
  _mailLineSubs = PoolLines<MailLineSubscriber>(_scrollCtrl.Get());
  SetUpScroll(_scrollCtrl.Get(), _mailLineSubs, GameDataManager::Instance()->MailListCount());
}

void MailPageSubscriber::Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager) {
  SetUpList();
  _lobbyManager = lobbyManager;
  _lobbyNetworkManager = lobbyNetworkManager;
  // The observer is set before the request goes out, so the page is already registered when the
  // answer arrives.
  _mailDataList->SetMailPageObserver(this);
  if (_lobbyNetworkManager != nullptr) _lobbyNetworkManager->OnLobbyRequestGetMails();
  _isInit = true;
}

void MailPageSubscriber::OnEnable() {
  // Before Initialize there is no network manager to ask, and Initialize does both steps itself;
  // from then on each showing repeats them here.
  if (_isInit) {
    _mailDataList->SetMailPageObserver(this);
    if (_lobbyNetworkManager != nullptr) _lobbyNetworkManager->OnLobbyRequestGetMails();
  }
  if (platform::ui::Toggle* all = _allToggle.Get()) all->SetIsOn(false);
}

void MailPageSubscriber::OnDisable() {
  // The list belongs to the game data, so the stored pointer is used only while Existing still
  // returns an instance.
  if (GameDataManager::Existing() != nullptr) _mailDataList->ClearMailObserver();
  _mailNumberList.clear();
}

void MailPageSubscriber::ClearRewards() {
  // A null pointer means there is no amount at all, which differs from the pointer to a zero
  // amount that SetContents can pass.
  ShowAmount(_goldImage, _goldText, nullptr);
  ShowAmount(_diaImage, _diaText, nullptr);
  ShowAmount(_mileageImage, _mileageText, nullptr);
}

void MailPageSubscriber::SetContents(int64_t mailNumber, bool isReceive, const std::string& text,
                                     int64_t gold, int64_t dia, int64_t mileage) {
  // Kept for OnReceiveMail, which sends this number and not one taken from a line.
  _mailNumber = mailNumber;
  if (platform::ui::Text* contents = _contentsText.Get()) {
    LocalizationManager::Instance()->ChangeFont(*contents);
    contents->SetText(text);
  }
  ShowAmount(_goldImage, _goldText, &gold);
  ShowAmount(_diaImage, _diaText, &dia);
  ShowAmount(_mileageImage, _mileageText, &mileage);
  SetUsable(_receiveButton, !isReceive);
}

// Empties the contents panel and sets the three buttons from the current data. The selected number
// is kept, but the receive button goes off until SetContents picks a mail again.
void MailPageSubscriber::RefreshMailPage() {
  if (platform::ui::Text* contents = _contentsText.Get()) contents->SetText({});
  ClearRewards();
  SetUsable(_receiveButton, false);
  const GameDataManager& data = *GameDataManager::Instance();
  SetUsable(_receiveAllButton,
            AnyUnreceived(data.MailListCount(), [&data](int32_t i) { return data.GetMailData(i); }));
  SetDeleteUsable(!_mailNumberList.empty());
}

void MailPageSubscriber::RefreshList() {
  SetUpList();
  const int32_t count = GameDataManager::Instance()->MailListCount();
  if (AScrollController* scroll = _scrollCtrl.Get()) scroll->RefreshScroll(count);
  const std::size_t shown = LinesInUse(_mailLineSubs.size(), count);
  for (std::size_t i = 0; i < shown; ++i) _mailLineSubs[i]->Initialize(static_cast<int32_t>(i), this);
}

void MailPageSubscriber::SetDeleteUsable(bool usable) {
  SetUsable(_deleteButton, usable);
}

void MailPageSubscriber::AddRemoveMailNumber(int64_t mailNumber) {
  // The click and the button change follow only when TickNumber reports true, so a call it turns
  // down has no effect here.
  if (!TickNumber(_mailNumberList, mailNumber)) return;
  PlayLobbyEffect(EffectEnum::Click);
  SetDeleteUsable(true);
}

void MailPageSubscriber::RemoveRemoveMailNumber(int64_t mailNumber) {
  if (!UntickNumber(_mailNumberList, mailNumber)) return;
  PlayLobbyEffect(EffectEnum::Click);
  // Delete stays usable while another tick remains: with two mails ticked, removing the first tick
  // leaves the button on and removing the second turns it off.
  if (_mailNumberList.empty()) SetDeleteUsable(false);
}

void MailPageSubscriber::OnReceiveMail() {
  PlayLobbyEffect(EffectEnum::Reward);
  if (_lobbyNetworkManager != nullptr) _lobbyNetworkManager->OnLobbyRequestReceiveMail(_mailNumber);
}

void MailPageSubscriber::OnReceiveAllMail() {
  PlayLobbyEffect(EffectEnum::Reward);
  if (_lobbyNetworkManager != nullptr) _lobbyNetworkManager->OnLobbyRequestReceiveAllMails();
}

void MailPageSubscriber::OnRemoveMail() {
  PlayLobbyEffect(EffectEnum::Click);
  // The request has to take the numbers before the list is cleared, or it would carry none.
  if (_lobbyNetworkManager != nullptr) _lobbyNetworkManager->OnLobbyRequestRemoveMail(_mailNumberList);
  _mailNumberList.clear();
  SetDeleteUsable(false);
}

void MailPageSubscriber::OnAllSelect(bool isCheck) {
  PlayLobbyEffect(EffectEnum::Click);
  GameDataManager& data = *GameDataManager::Instance();
  data.AllCheckMail(isCheck);
  // Rebuilt from nothing to avoid duplicates: with 2 of 5 mails ticked, selecting all gives 5
  // numbers and not 7.
  _mailNumberList.clear();
  if (isCheck) {
    for (int32_t i = 0; i < data.MailListCount(); ++i) {
      if (const std::shared_ptr<IMailData> mail = data.GetMailData(i))
        _mailNumberList.push_back(mail->MailNumber());
    }
    SetDeleteUsable(true);
  } else {
    SetDeleteUsable(false);
  }
  const std::size_t shown = LinesInUse(_mailLineSubs.size(), data.MailListCount());
  // Only pooled lines can be repainted here; a mail scrolled into view later gets its tick from
  // IsSelect in RefreshScroll.
  for (std::size_t i = 0; i < shown; ++i) _mailLineSubs[i]->OnCheckRefresh(isCheck);
}
