/*
 * Binds one pooled row to a mail fetched from GameDataManager by list index. RefreshScroll takes
 * the record, makes the line its observer and fills the widgets; the update, selection and tick
 * handlers then work on that held record and leave it alone when it is null. A tick goes both to
 * the game data and to the page. Hiding the line drops the record, so it has to be bound again
 * before it can act.
 */
#include "lobby/MailLineSubscriber.h"

#include "core/data/GameDataManager.h"
#include "core/sound/SoundManager.h"
#include "core/tables/LocalizationManager.h"
#include "platform/text/DateFormat.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

void MailLineSubscriber::Initialize(int32_t index, IMailPageSubscriber* mailPageSub) {
  _mailPageSub = mailPageSub;
  RefreshScroll(index);
}

void MailLineSubscriber::RefreshScroll(int32_t index) {
  _mailData = GameDataManager::Instance()->GetMailData(index);
  // An index without a mail leaves the line unbound: the handlers then find null, and the widgets
  // keep what they last showed.
  if (_mailData == nullptr) return;
  _mailData->SetObserver(this);
  if (platform::ui::Toggle* remove = _removeToggle.Get()) remove->SetIsOn(_mailData->IsSelect());
  if (platform::ui::Text* title = _titleText.Get()) {
    LocalizationManager::Instance()->ChangeFont(*title);
    title->SetText(_mailData->Title());
  }
  if (platform::ui::Text* time = _timeText.Get())
    time->SetText(platform::FormatDateHourMinute(_mailData->CreateTime()));
  _mark.Refresh(_mailData->IsReceive(), _mailData->RemainingTime());
}

void MailLineSubscriber::Update() {
  // A received mail has no time left to watch, so the countdown check is skipped for it.
  if (_mailData == nullptr || _mailData->IsReceive()) return;
  if (_mark.RunsOut()) GameDataManager::Instance()->SetReceiveMailTimeOver(_mailData->MailNumber());
}

void MailLineSubscriber::OnEnable() {
  if (_mailData != nullptr) _mailData->SetObserver(this);
  if (platform::ui::Toggle* remove = _removeToggle.Get()) remove->SetIsOn(false);
}

void MailLineSubscriber::OnDisable() {
  _mailData.reset();
}

void MailLineSubscriber::OnSelect() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(EffectEnum::Click);
  if (_mailData == nullptr || _mailPageSub == nullptr) return;
  _mailPageSub->SetContents(_mailData->MailNumber(), _mailData->IsReceive(), _mailData->Contents(),
                            _mailData->Gold(), _mailData->Dia(), _mailData->Mileage());
}

void MailLineSubscriber::RefreshItemImage() {
  if (_mailData == nullptr) return;
  _mark.SetShown(!_mailData->IsReceive());
}

void MailLineSubscriber::OnCheckRemoveMail(bool isCheck) {
  if (_mailData == nullptr) return;
  const int64_t number = _mailData->MailNumber();
  // The game data is told even when no page is set; RefreshScroll reads IsSelect back when a line
  // is bound to this mail again.
  GameDataManager::Instance()->SetMailSelect(number, isCheck);
  if (_mailPageSub == nullptr) return;
  if (isCheck) {
    _mailPageSub->AddRemoveMailNumber(number);
  } else {
    _mailPageSub->RemoveRemoveMailNumber(number);
  }
}

void MailLineSubscriber::OnCheckRefresh(bool isCheck) {
  if (platform::ui::Toggle* remove = _removeToggle.Get()) remove->SetIsOn(isCheck);
}
