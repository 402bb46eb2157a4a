// The account, mail, payout and friend records.
#include "online/protocol/MessageMarshaler.h"

// The reset comes first because a body that ends early is no error: the fields it does not reach
// must not keep what the storage held before. The chain reads in wire order and stops at the first
// field that leaves the message malformed. A body that ends after gold_, for example, still
// answers true, with dia_ and all later fields at their reset values.
bool MessageMarshaler::Read(Message& message, User& value) {
  value = User();
  return Read(message, value.nickname_) && Read(message, value.termsAgreement_) &&
         Read(message, value.recentDisconnection_) && Read(message, value.recentRecharging_) &&
         Read(message, value.gold_) && Read(message, value.dia_) && Read(message, value.silver_) &&
         Read(message, value.ruby_) && Read(message, value.mileage_) &&
         Read(message, value.accruedPrizeGold_) && Read(message, value.totalSpentGold_) &&
         Read(message, value.winPredictionNumber_) && Read(message, value.winBettingNumber_) &&
         Read(message, value.showPredictionNumber_) && Read(message, value.showBettingNumber_) &&
         Read(message, value.quinellaPredictionNumber_) && Read(message, value.quinellaBettingNumber_) &&
         Read(message, value.exactaPredictionNumber_) && Read(message, value.exactaBettingNumber_);
}

// Only the values are written, with nothing to name them, so this order must match Read field for
// field. A field moved here alone would make Read take the bytes of one field for another.
void MessageMarshaler::Write(Message& message, const User& value) {
  Write(message, value.nickname_);
  Write(message, value.termsAgreement_);
  Write(message, value.recentDisconnection_);
  Write(message, value.recentRecharging_);
  Write(message, value.gold_);
  Write(message, value.dia_);
  Write(message, value.silver_);
  Write(message, value.ruby_);
  Write(message, value.mileage_);
  Write(message, value.accruedPrizeGold_);
  Write(message, value.totalSpentGold_);
  Write(message, value.winPredictionNumber_);
  Write(message, value.winBettingNumber_);
  Write(message, value.showPredictionNumber_);
  Write(message, value.showBettingNumber_);
  Write(message, value.quinellaPredictionNumber_);
  Write(message, value.quinellaBettingNumber_);
  Write(message, value.exactaPredictionNumber_);
  Write(message, value.exactaBettingNumber_);
}

// Also runs in the middle of a Mail, between writer_ and contents_, where the three amounts have
// no length or marker of their own.
bool MessageMarshaler::Read(Message& message, Reward& value) {
  value = Reward();
  return Read(message, value.gold_) && Read(message, value.dia_) && Read(message, value.mileage_);
}

// A field added here lengthens every mail too, so Read has to change with it or contents_ would
// start at the wrong byte.
void MessageMarshaler::Write(Message& message, const Reward& value) {
  Write(message, value.gold_);
  Write(message, value.dia_);
  Write(message, value.mileage_);
}

// True means that the message is still well formed, not that the whole mail arrived: one cut off
// after title_ answers the same as a complete one.
bool MessageMarshaler::Read(Message& message, Mail& value) {
  value = Mail();
  return Read(message, value.mailNo_) && Read(message, value.title_) && Read(message, value.writer_) &&
         Read(message, value.reward_) && Read(message, value.contents_) && Read(message, value.createdAt_) &&
         Read(message, value.remainingAt_) && Read(message, value.received_);
}

// Nothing is returned, even for a text over the limit. The message then carries a write error, and
// the sender has to look for it before sending.
void MessageMarshaler::Write(Message& message, const Mail& value) {
  Write(message, value.mailNo_);
  Write(message, value.title_);
  Write(message, value.writer_);
  Write(message, value.reward_);
  Write(message, value.contents_);
  Write(message, value.createdAt_);
  Write(message, value.remainingAt_);
  Write(message, value.received_);
}

// stadiumNo_ is read last, so a body that ends right after received_ still answers true and leaves
// just that number at its reset value.
bool MessageMarshaler::Read(Message& message, PayOut& value) {
  value = PayOut();
  return Read(message, value.no_) && Read(message, value.type_) && Read(message, value.round_) &&
         Read(message, value.gold_) && Read(message, value.bet_gold_) && Read(message, value.payout_ratio_) &&
         Read(message, value.date_) && Read(message, value.remainingAt_) && Read(message, value.received_) &&
         Read(message, value.stadiumNo_);
}

void MessageMarshaler::Write(Message& message, const PayOut& value) {
  Write(message, value.no_);
  Write(message, value.type_);
  Write(message, value.round_);
  Write(message, value.gold_);
  Write(message, value.bet_gold_);
  Write(message, value.payout_ratio_);
  Write(message, value.date_);
  Write(message, value.remainingAt_);
  Write(message, value.received_);
  Write(message, value.stadiumNo_);
}

// A list read reuses the elements it already has. Without the reset, a body that ends early could
// leave the name of a friend from an earlier message in such an element.
bool MessageMarshaler::Read(Message& message, FriendInfomation& value) {
  value = FriendInfomation();
  return Read(message, value.userNo_) && Read(message, value.nickName_) && Read(message, value.zortaRank_) &&
         Read(message, value.online_);
}

void MessageMarshaler::Write(Message& message, const FriendInfomation& value) {
  Write(message, value.userNo_);
  Write(message, value.nickName_);
  Write(message, value.zortaRank_);
  Write(message, value.online_);
}

// Once a value does not fit in the bytes left, Checked moves the read offset to the end of the
// body. A shorter field further on, such as faceIndex, therefore cannot pick up the leftover
// bytes.
bool MessageMarshaler::Read(Message& message, FriendDetail& value) {
  value = FriendDetail();
  return Read(message, value.userNo) && Read(message, value.nickname) && Read(message, value.zortaRank) &&
         Read(message, value.zortaCoin) && Read(message, value.eariningRate) &&
         Read(message, value.accruedPrize) && Read(message, value.win) && Read(message, value.show) &&
         Read(message, value.quinella) && Read(message, value.exacta) && Read(message, value.lastLogout) &&
         Read(message, value.faceIndex);
}

// win, show, quinella and exacta follow one another with only their position to tell them apart,
// so their order must stay that of Read.
void MessageMarshaler::Write(Message& message, const FriendDetail& value) {
  Write(message, value.userNo);
  Write(message, value.nickname);
  Write(message, value.zortaRank);
  Write(message, value.zortaCoin);
  Write(message, value.eariningRate);
  Write(message, value.accruedPrize);
  Write(message, value.win);
  Write(message, value.show);
  Write(message, value.quinella);
  Write(message, value.exacta);
  Write(message, value.lastLogout);
  Write(message, value.faceIndex);
}
