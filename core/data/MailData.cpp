/*
 * Keeps the player's mails in memory and finds them by position or by mail number. Each server
 * mail becomes a shared MailData, and the getters hand out that same object, so marking it
 * received elsewhere also changes what the list reports. Changes made by number ignore a number
 * that is not found. Apart from SetReceiveTimeOver, which redraws its mail's line, the list
 * methods here send no refresh, so the caller has to do it.
 */
#include "core/data/MailData.h"

#include <algorithm>
#include <utility>

#include "core/data/OADate.h"

MailData::MailData(int64_t mailNumber, std::string title, std::string writer, int64_t gold, int32_t dia,
                   int32_t mileage, std::string contents, double createTime, double remainingTime,
                   bool isReceive)
    : mailNumber_(mailNumber),
      title_(std::move(title)),
      writer_(std::move(writer)),
      gold_(gold),
      dia_(dia),
      mileage_(mileage),
      contents_(std::move(contents)),
      createTime_(platform::DateTime::Now()),
      remainingTime_(createTime_),
      isReceive_(isReceive) {
  // Both dates already hold the current time from the initialiser list. remainingTime_ is
  // initialised from createTime_, so createTime_ must stay declared before it in the class.
  AssignOADate(createTime_, createTime);
  AssignOADate(remainingTime_, remainingTime);
}

MailData::MailData(const Mail& mail)
    : MailData(mail.mailNo_, mail.title_, mail.writer_, mail.reward_.gold_, mail.reward_.dia_,
               mail.reward_.mileage_, mail.contents_, mail.createdAt_, mail.remainingAt_, mail.received_) {}

// True while at least one mail is still unreceived; an empty list gives false.
bool MailDataList::IsMail() const {
  return std::any_of(_mailDataList.begin(), _mailDataList.end(),
                     [](const auto& mail) { return !mail->isReceive_; });
}

// Positions count from 0, and one outside the list gives null.
std::shared_ptr<MailData> MailDataList::GetMailData(int32_t index) const {
  if (index < 0 || index >= MailListCount()) return nullptr;
  return _mailDataList[static_cast<size_t>(index)];
}

std::shared_ptr<MailData> MailDataList::FindMailData(int64_t mailNumber) const {
  const auto found = std::find_if(_mailDataList.begin(), _mailDataList.end(),
                                  [mailNumber](const auto& mail) { return mail->mailNumber_ == mailNumber; });
  return found == _mailDataList.end() ? nullptr : *found;
}

// Objects handed out earlier stay alive for their holders but no longer belong to the list, and
// selections are not carried over.
void MailDataList::SetMailData(const std::vector<Mail>& mails) {
  _mailDataList.clear();
  _mailDataList.reserve(mails.size());
  for (const Mail& mail : mails) _mailDataList.push_back(std::make_shared<MailData>(mail));
}

void MailDataList::AddMailData(const Mail& mail) {
  // A new mail goes to the front, so the mail at position 0 moves to 1. Keep the mail number, not
  // the position, across this call.
  _mailDataList.insert(_mailDataList.begin(), std::make_shared<MailData>(mail));
}

void MailDataList::SetSelect(int64_t mailNumber, bool enable) {
  if (auto mail = FindMailData(mailNumber)) mail->IsSelect_ = enable;
}

void MailDataList::AllCheckMail(bool isCheck) {
  for (const auto& mail : _mailDataList) mail->IsSelect_ = isCheck;
}

void MailDataList::SetReceiveTimeOver(int64_t mailNumber) {
  auto mail = FindMailData(mailNumber);
  if (!mail) return;
  // Only the mark is set; the reward is not paid out here.
  mail->isReceive_ = true;
  mail->RefreshMailLineItemImage();
}

void MailDataList::RemoveMailData(int64_t mailNumber) {
  // Searches again instead of using FindMailData, because erase needs the position and not the
  // object.
  const auto found = std::find_if(_mailDataList.begin(), _mailDataList.end(),
                                  [mailNumber](const auto& mail) { return mail->mailNumber_ == mailNumber; });
  if (found != _mailDataList.end()) _mailDataList.erase(found);
}
