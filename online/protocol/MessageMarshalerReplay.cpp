// The replay records and the raced bets.
#include "online/protocol/MessageMarshaler.h"

// Turns replay and betting-result records into message fields and back, one Read and Write pair
// per type. Each Read first resets its target, then chains the fields with &&, so the first
// failure stops the chain, returns false and leaves the later fields at their defaults. Records
// nest through overloads: reading a Horse reads its position_ through the glm::vec2 pair. No names
// or tags are written here, so a Read must take its fields in exactly the order its Write puts
// them, which is also the order in WireFields.h.
bool MessageMarshaler::Read(Message& message, glm::vec2& value) {
  value = glm::vec2(0.0f, 0.0f);
  return Read(message, value.x) && Read(message, value.y);
}

void MessageMarshaler::Write(Message& message, const glm::vec2& value) {
  Write(message, value.x);
  Write(message, value.y);
}

bool MessageMarshaler::Read(Message& message, Horse& value) {
  value = Horse();
  return Read(message, value.laneNumber_) && Read(message, value.position_) &&
         Read(message, value.gameLuckInvoked_) && Read(message, value.courseLuckInvoked_);
}

// A field added here must also go into the Read above and the Horse list in WireFields.h, or the
// two sides drift apart and WireSize counts too little.
void MessageMarshaler::Write(Message& message, const Horse& value) {
  Write(message, value.laneNumber_);
  Write(message, value.position_);
  Write(message, value.gameLuckInvoked_);
  Write(message, value.courseLuckInvoked_);
}

bool MessageMarshaler::Read(Message& message, Frame& value) {
  value = Frame();
  return Read(message, value.timestamp_) && Read(message, value.horses_);
}

void MessageMarshaler::Write(Message& message, const Frame& value) {
  Write(message, value.timestamp_);
  Write(message, value.horses_);
}

bool MessageMarshaler::Read(Message& message, Record& value) {
  value = Record();
  return Read(message, value.laneNumber_) && Read(message, value.record_);
}

void MessageMarshaler::Write(Message& message, const Record& value) {
  Write(message, value.laneNumber_);
  Write(message, value.record_);
}

// If shows_ fails to read, win_ already holds the value from the message while quinella_ and
// exacta_ keep their defaults, so a caller must not use the record after false.
bool MessageMarshaler::Read(Message& message, PayoutRatio& value) {
  value = PayoutRatio();
  return Read(message, value.win_) && Read(message, value.shows_) && Read(message, value.quinella_) &&
         Read(message, value.exacta_);
}

void MessageMarshaler::Write(Message& message, const PayoutRatio& value) {
  Write(message, value.win_);
  Write(message, value.shows_);
  Write(message, value.quinella_);
  Write(message, value.exacta_);
}

bool MessageMarshaler::Read(Message& message, Replay& value) {
  value = Replay();
  return Read(message, value.frames_) && Read(message, value.records_) && Read(message, value.payoutRatio_);
}

void MessageMarshaler::Write(Message& message, const Replay& value) {
  Write(message, value.frames_);
  Write(message, value.records_);
  Write(message, value.payoutRatio_);
}

// The four ratios come first, then the four gold fields, both in the order win, show, quinella,
// exacta. Swapping two fields of one type on one side only would still read without failure, but
// with the values exchanged.
bool MessageMarshaler::Read(Message& message, RepalyBettingData& value) {
  value = RepalyBettingData();
  return Read(message, value.winPayoutRatio_) && Read(message, value.showsPayoutRatio_) &&
         Read(message, value.quinellaPayoutRatio_) && Read(message, value.exactaPayoutRatio_) &&
         Read(message, value.goldWin_) && Read(message, value.goldShow_) &&
         Read(message, value.goldQunella_) && Read(message, value.goldExacta_);
}

void MessageMarshaler::Write(Message& message, const RepalyBettingData& value) {
  Write(message, value.winPayoutRatio_);
  Write(message, value.showsPayoutRatio_);
  Write(message, value.quinellaPayoutRatio_);
  Write(message, value.exactaPayoutRatio_);
  Write(message, value.goldWin_);
  Write(message, value.goldShow_);
  Write(message, value.goldQunella_);
  Write(message, value.goldExacta_);
}
