/*
 * Keeps the players' accounts with their sign-ins, nicknames, mails and payouts. accounts_ owns
 * each account under its number, while logins_ and nicknames_ hold only numbers, so a lookup by
 * either ends in Find. Signin must come before Abandon: it notes the sign-in of another account in
 * abandonTo, which Abandon requires. Mails and payouts are received through the same templates,
 * which credit an item once at most and only within its lifetime. Lifetimes are added to the time
 * in days.
 */
#include "devserver/Accounts.h"

#include <algorithm>
#include <cctype>

#include "platform/text/Utf.h"

User Account::ToUser() const {
  User user;
  user.nickname_ = nickname;
  user.termsAgreement_ = terms;
  user.recentDisconnection_ = lastLogout;
  user.recentRecharging_ = rechargeAt;
  user.gold_ = gold;
  user.dia_ = dia;
  user.mileage_ = mileage;
  user.accruedPrizeGold_ = accruedPrize;
  user.totalSpentGold_ = totalSpent;
  // Slots 0 to 3 of hits and bets are win, show, quinella and exacta, so whatever fills stats must
  // keep that order.
  user.winPredictionNumber_ = stats.hits[0];
  user.winBettingNumber_ = stats.bets[0];
  user.showPredictionNumber_ = stats.hits[1];
  user.showBettingNumber_ = stats.bets[1];
  user.quinellaPredictionNumber_ = stats.hits[2];
  user.quinellaBettingNumber_ = stats.bets[2];
  user.exactaPredictionNumber_ = stats.hits[3];
  user.exactaBettingNumber_ = stats.bets[3];
  return user;
}

bool IsValidNickname(const std::string& nickname) {
  // The limits count UTF-16 units, not bytes, so a letter that takes three bytes in UTF-8 still
  // counts as one.
  std::size_t length = platform::Utf16Length(nickname);
  if (length < 2 || length > 12) return false;
  // Ill-formed UTF-8 comes back changed from the round trip.
  if (platform::Utf16ToUtf8(platform::Utf8ToUtf16(nickname)) != nickname) return false;
  for (char c : nickname) {
    // isalnum is undefined for a negative char, hence the unsigned byte.
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) continue;  // letters of other scripts
    if (!std::isalnum(byte) && byte != '_') return false;
  }
  // U+FFFD itself survives the round trip unchanged, so a name that already carries it is refused
  // here.
  return nickname.find("\xEF\xBF\xBD") == std::string::npos;
}

// Folds case byte by byte: "Ada" and "ADA" both give "ada". Every read and write of nicknames_ has
// to use this key.
std::string AccountBook::NameKey(const std::string& nickname) {
  std::string key = nickname;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return key;
}

Account& AccountBook::Logon(const std::string& id, PlatformType platform, double now, bool& created) {
  created = false;
  if (Account* existing = FindByLogin(platform, id)) return *existing;
  auto account = std::make_unique<Account>();
  account->userNo = nextUserNo_++;
  account->gold = rules_.startGold;
  account->dia = rules_.startDia;
  account->rechargeAt = now;
  account->lastLogout = now;
  // The reference stays good after the move below, since the map takes over the pointer and the
  // account itself stays where it is.
  Account& made = *account;
  accounts_.emplace(made.userNo, std::move(account));
  logins_[{static_cast<int32_t>(platform), id}] = made.userNo;
  // The welcome gold is not in the balance yet: by the default rules the player starts with 10000
  // and reaches 11000 on receiving this mail.
  AddMail(made, "Welcome", "Welcome to the track. Here is some gold to start with.",
          Reward{rules_.welcomeGold, 0, 0}, now);
  created = true;
  return made;
}

Account* AccountBook::Find(int64_t userNo) {
  auto found = accounts_.find(userNo);
  return found == accounts_.end() ? nullptr : found->second.get();
}

Account* AccountBook::FindByLogin(PlatformType platform, const std::string& id) {
  auto found = logins_.find({static_cast<int32_t>(platform), id});
  return found == logins_.end() ? nullptr : Find(found->second);
}

Account* AccountBook::FindByNickname(const std::string& nickname) {
  auto found = nicknames_.find(NameKey(nickname));
  return found == nicknames_.end() ? nullptr : Find(found->second);
}

ErrorCode AccountBook::SetNickname(Account& account, const std::string& nickname) {
  if (!IsValidNickname(nickname)) return ErrorCode::INVALID_NAME;
  std::string key = NameKey(nickname);
  auto taken = nicknames_.find(key);
  // The account's own entry is no clash, so "ada" may become "Ada".
  if (taken != nicknames_.end() && taken->second != account.userNo) return ErrorCode::ARLEADY_EXISTS;
  // The old key goes before the new one is set: on a mere change of case both are equal, and
  // erasing last would drop the new entry.
  if (!account.nickname.empty()) nicknames_.erase(NameKey(account.nickname));
  nicknames_[key] = account.userNo;
  account.nickname = nickname;
  return ErrorCode::OK;
}

ErrorCode AccountBook::Signin(Account& account, const std::string& id, PlatformType platform,
                              bool& abandonable) {
  abandonable = false;
  if (id.empty()) return ErrorCode::BAD_REQUEST;
  Account* owner = FindByLogin(platform, id);
  if (owner != nullptr && owner != &account) {
    // OK without a link: the sign-in keeps its owner, and the offer waits in abandonTo for
    // Abandon.
    abandonable = true;
    account.abandonTo = std::make_pair(platform, id);
    return ErrorCode::OK;
  }
  logins_[{static_cast<int32_t>(platform), id}] = account.userNo;
  // A successful link withdraws any offer left by an earlier sign-in.
  account.abandonTo.reset();
  return ErrorCode::OK;
}

ErrorCode AccountBook::Abandon(Account& account) {
  if (!account.abandonTo || FindByLogin(account.abandonTo->first, account.abandonTo->second) == nullptr) {
    return ErrorCode::BAD_REQUEST;
  }
  // Only the sign-ins go; the account stays in accounts_ and its nickname stays taken.
  std::erase_if(logins_, [&](const auto& entry) { return entry.second == account.userNo; });
  account.abandonTo.reset();
  return ErrorCode::OK;
}

Mail& AccountBook::AddMail(Account& account, std::string title, std::string contents, Reward reward,
                           double now) {
  Mail mail;
  mail.mailNo_ = nextMailNo_++;
  mail.title_ = std::move(title);
  mail.writer_ = "Gallop";
  mail.reward_ = reward;
  mail.contents_ = std::move(contents);
  mail.createdAt_ = now;
  mail.remainingAt_ = now + rules_.mailLifetimeDays;
  // The insertion shifts the box, so references to its mails from earlier calls no longer hold.
  account.mails.insert(account.mails.begin(), std::move(mail));
  return account.mails.front();
}

// Number, dates and received flag are set here over whatever the caller's copy held.
PayOut& AccountBook::AddPayout(Account& account, PayOut payout, double now) {
  payout.no_ = nextPayoutNo_++;
  payout.date_ = now;
  payout.remainingAt_ = now + rules_.payoutLifetimeDays;
  payout.received_ = false;
  account.payouts.insert(account.payouts.begin(), payout);
  return account.payouts.front();
}

namespace {

template <typename Item>
Item* FindItem(std::vector<Item>& items, int64_t number, int64_t Item::*field) {
  auto found = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.*field == number; });
  return found == items.end() ? nullptr : &*found;
}

// OK once the item of that number is gone from the box, BAD_REQUEST when there was none.
template <typename Item>
ErrorCode RemoveItem(std::vector<Item>& items, int64_t number, int64_t Item::*field) {
  return std::erase_if(items, [&](const Item& i) { return i.*field == number; }) > 0 ? ErrorCode::OK
                                                                                     : ErrorCode::BAD_REQUEST;
}

void Credit(Account& account, const Mail& mail) {
  account.gold += mail.reward_.gold_;
  account.dia += mail.reward_.dia_;
  account.mileage += mail.reward_.mileage_;
}

void Credit(Account& account, const PayOut& payout) {
  account.gold += payout.gold_;
}

// An item past its time counts as received and credits nothing.
template <typename Item>
ErrorCode ReceiveOne(Account& account, Item* item, double now) {
  if (item == nullptr || item->received_) return ErrorCode::BAD_REQUEST;
  // Marked before the time check, so a late item is used up too and a second try fails on the
  // flag.
  item->received_ = true;
  if (now > item->remainingAt_) return ErrorCode::BAD_REQUEST;
  Credit(account, *item);
  return ErrorCode::OK;
}

// Unlike ReceiveOne, this marks late items without reporting an error.
template <typename Item>
void ReceiveAll(Account& account, std::vector<Item>& items, double now) {
  for (Item& item : items) {
    if (item.received_) continue;
    item.received_ = true;
    if (now <= item.remainingAt_) Credit(account, item);
  }
}

}  // namespace

ErrorCode AccountBook::ReceiveMail(Account& account, int64_t mailNo, double now) {
  return ReceiveOne(account, FindItem(account.mails, mailNo, &Mail::mailNo_), now);
}

ErrorCode AccountBook::ReceiveAllMails(Account& account, double now) {
  ReceiveAll(account, account.mails, now);
  return ErrorCode::OK;
}

ErrorCode AccountBook::RemoveMail(Account& account, int64_t mailNo) {
  return RemoveItem(account.mails, mailNo, &Mail::mailNo_);
}

ErrorCode AccountBook::ReceivePayout(Account& account, int64_t payoutNo, double now) {
  return ReceiveOne(account, FindItem(account.payouts, payoutNo, &PayOut::no_), now);
}

ErrorCode AccountBook::ReceiveAllPayouts(Account& account, double now) {
  ReceiveAll(account, account.payouts, now);
  return ErrorCode::OK;
}

ErrorCode AccountBook::RemovePayout(Account& account, int64_t payoutNo) {
  return RemoveItem(account.payouts, payoutNo, &PayOut::no_);
}

void AccountBook::Expire(Account& account, double now) {
  for (Mail& mail : account.mails) {
    // The same strict comparison as on receiving: at exactly remainingAt_ an item can still be
    // collected.
    if (now > mail.remainingAt_) mail.received_ = true;
  }
  for (PayOut& payout : account.payouts) {
    if (now > payout.remainingAt_) payout.received_ = true;
  }
}
