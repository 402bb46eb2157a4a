// The hub's operations on the mail box and the payout box.
#include "core/data/Balance.h"
#include "core/data/GameDataManager.h"
#include "core/data/MailData.h"
#include "core/data/PayoutData.h"
#include "core/data/UserData.h"

namespace {
// Adds all three rewards of a mail to the balances. It neither marks the mail as received nor
// refreshes a view; both are left to the caller.
void Credit(UserData& user, const MailData& mail) {
  user.gold_ = AddToBalance(user.gold_, mail.gold_);
  user.dia_ = AddToBalance(user.dia_, mail.dia_);
  user.mileage_ = AddToBalance(user.mileage_, mail.mileage_);
}

// A payout credits the amount won, not the stake.
void Credit(UserData& user, const PayoutData& payout) {
  user.gold_ = AddToBalance(user.gold_, payout.gold_);
}
}  // namespace

int32_t GameDataManager::MailListCount() const {
  return _mailDataList->MailListCount();
}

std::shared_ptr<IMailData> GameDataManager::GetMailData(int32_t index) const {
  return _mailDataList->GetMailData(index);
}

void GameDataManager::SetMailData(const std::vector<Mail>& mails) {
  // The list is replaced before the three refreshes, so the list, the page and the top bar notice
  // all read the same new content.
  _mailDataList->SetMailData(mails);
  _mailDataList->RefreshList();
  _mailDataList->RefreshMailPage();
  _mailDataList->RefreshTopbarMailNotice();
}

// Only the top bar notice is refreshed; the mail list and page get no signal from here.
void GameDataManager::AddMailData(const Mail& mail) {
  _mailDataList->AddMailData(mail);
  _mailDataList->RefreshTopbarMailNotice();
}

void GameDataManager::SetMailSelect(int64_t mailNumber, bool enable) {
  _mailDataList->SetSelect(mailNumber, enable);
}

void GameDataManager::AllCheckMail(bool isCheck) {
  _mailDataList->AllCheckMail(isCheck);
}

// Marks the mail as received and redraws its line but credits nothing. ReceiveAllMail then passes
// over it.
void GameDataManager::SetReceiveMailTimeOver(int64_t mailNumber) {
  _mailDataList->SetReceiveTimeOver(mailNumber);
}

// An unknown number changes nothing. Otherwise the mail is marked and credited before the first
// refresh, so each view reads the final state: 500 gold and a mail with 200 give 700.
void GameDataManager::ReceiveMailData(int64_t mailNumber) {
  const auto mail = _mailDataList->FindMailData(mailNumber);
  if (!mail) return;
  // The server's confirmation is trusted: the reward is added whatever the mail's previous state.
  mail->isReceive_ = true;
  Credit(*_userData, *mail);
  _userData->RefreshMoney();
  mail->RefreshMailLineItemImage();
  _mailDataList->RefreshMailPage();
  _mailDataList->RefreshTopbarMailNotice();
}

void GameDataManager::ReceiveAllMail() {
  // The count can be taken once because the loop marks mails but removes none, so the positions
  // stay put.
  const int32_t count = _mailDataList->MailListCount();
  for (int32_t index = 0; index < count; ++index) {
    const auto mail = _mailDataList->GetMailData(index);
    // A mail already marked was either credited before or ran out of time, so it must not pay
    // here. Of three mails with one marked, two are credited.
    if (!mail || mail->isReceive_) continue;
    mail->isReceive_ = true;
    Credit(*_userData, *mail);
    mail->RefreshMailLineItemImage();
  }
  // The shared views are refreshed once after the loop instead of once per mail, and also when no
  // mail was credited. Only the lines are redrawn inside the loop.
  _userData->RefreshMoney();
  _mailDataList->RefreshMailPage();
  _mailDataList->RefreshTopbarMailNotice();
}

// Removes without a refresh, so several mails can be removed in a row; RemoveMailRefresh then
// updates the views once at the end.
void GameDataManager::Removemail(int64_t mailNumber) {
  _mailDataList->RemoveMailData(mailNumber);
}

void GameDataManager::RemoveMailRefresh() {
  _mailDataList->RefreshMailPage();
  _mailDataList->RefreshList();
  _mailDataList->RefreshTopbarMailNotice();
}

int32_t GameDataManager::PayoutListCount() const {
  return _payoutDataList->PayoutListCount();
}

std::shared_ptr<IPayoutData> GameDataManager::GetPayoutData(int32_t index) const {
  return _payoutDataList->GetPayoutData(index);
}

void GameDataManager::SetPayoutData(const std::vector<PayOut>& payouts) {
  _payoutDataList->SetPayoutData(payouts);
}

// The new payout is in the list before the top bar is told to update its notice.
void GameDataManager::AddPayoutData(const PayOut& payout) {
  _payoutDataList->AddPayoutData(payout);
  _payoutDataList->RefreshTopbarPayoutNotice();
}

void GameDataManager::SetPayoutSelect(int64_t payoutNumber, bool enable) {
  _payoutDataList->SetSelect(payoutNumber, enable);
}

void GameDataManager::AllCheckPayout(bool isCheck) {
  _payoutDataList->AllCheckPayout(isCheck);
}

void GameDataManager::SetReceivePayoutTimeOver(int64_t payoutNumber) {
  _payoutDataList->SetReceiveTimeOver(payoutNumber);
}

// Follows the steps of ReceiveMailData, but gold is the only balance that changes. It does not
// look at isReceive_ first, whereas ReceiveAllPayout does.
void GameDataManager::ReceivePayoutData(int64_t payoutNumber) {
  const auto payout = _payoutDataList->FindPayoutData(payoutNumber);
  if (!payout) return;
  payout->isReceive_ = true;
  Credit(*_userData, *payout);
  _userData->RefreshMoney();
  payout->RefreshPayoutLineGoldImage();
  _payoutDataList->RefreshPayoutPage();
  _payoutDataList->RefreshTopbarPayoutNotice();
}

void GameDataManager::ReceiveAllPayout() {
  const int32_t count = _payoutDataList->PayoutListCount();
  for (int32_t index = 0; index < count; ++index) {
    const auto payout = _payoutDataList->GetPayoutData(index);
    // Payouts already marked as received are passed over, so a run after single receipts credits
    // only the remaining ones.
    if (!payout || payout->isReceive_) continue;
    payout->isReceive_ = true;
    Credit(*_userData, *payout);
    payout->RefreshPayoutLineGoldImage();
  }
  _userData->RefreshMoney();
  _payoutDataList->RefreshPayoutPage();
  _payoutDataList->RefreshTopbarPayoutNotice();
}

// Meant to be followed by RemovePayoutRefresh, which updates page, list and notice once for a
// whole run of removals.
void GameDataManager::RemovePayout(int64_t payoutNumber) {
  _payoutDataList->RemovePayoutData(payoutNumber);
}

void GameDataManager::RemovePayoutRefresh() {
  _payoutDataList->RefreshPayoutPage();
  _payoutDataList->RefreshList();
  _payoutDataList->RefreshTopbarPayoutNotice();
}
