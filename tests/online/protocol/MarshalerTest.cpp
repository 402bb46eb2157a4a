// The byte form of every record: field order shown by a hand-typed body, every field by a round trip.
#include <gtest/gtest.h>

#include <cstring>

#include "online/protocol/MessageMarshaler.h"
#include "tests/online/protocol/Bytes.h"
#include "tests/online/protocol/Describe.h"

namespace {

using platform::net::Message;
using protocol_test::Describe;
using protocol_test::Hex;

// A Stadium with two entrants, typed field by field in wire order.
const char* const kStadiumBody =
    "02 00"                                             // stadiumNo_ 2
    "4D 00 00 00 00 00 00 00"                           // raceNo_ 77
    "05 00"                                             // trackNo_ 5
    "01 00 00 00  00 00 00 00 00 00 F8 3F"              // state_: BETTING until 1.5
    "02"                                                // two entrants
    "01 00  0A 00 00 00  14 00 00 00  02 01 03  01 FF"  // lane 1, horse 10, jockey 20, ranks [1 3] [-1]
    "00 00 00 3F  00 00 80 3E  00 00 40 3F"             // jockey rates 0.5 0.25 0.75
    "00 00 80 3F  00 00 00 3F  00 00 80 3E"             // horse rates 1 0.5 0.25
    "02 00  2C 01 00 00  07 00 00 00  00  02 02 02"     // lane 2, horse 300, jockey 7, ranks [] [2 2]
    "00 00 80 3E  00 00 00 3F  00 00 80 3F"             // jockey rates 0.25 0.5 1
    "00 00 40 3F  00 00 40 3F  00 00 00 3F"             // horse rates 0.75 0.75 0.5
    "00 00 00 00 00 00 00 40"                           // date_ 2.0
    "09 00";                                            // round_ 9

// The same race as kStadiumBody, value for value, so an edit to one needs the same edit in the
// other. The second entrant's horseRanks_ stays unset because the body gives that list a count of
// 00.
Stadium ExpectedStadium() {
  Stadium stadium;
  stadium.stadiumNo_ = 2;
  stadium.raceNo_ = 77;
  stadium.trackNo_ = 5;
  stadium.state_ = {1, 1.5};
  Entrant first;
  first.laneNo_ = 1;
  first.horseNo_ = 10;
  first.jockeyNo_ = 20;
  first.horseRanks_ = {1, 3};
  first.jockeyRanks_ = {-1};
  first.jockeyWinningProb_ = {0.5f, 0.25f, 0.75f};
  first.horseWinningProb_ = {1.0f, 0.5f, 0.25f};
  Entrant second;
  second.laneNo_ = 2;
  second.horseNo_ = 300;
  second.jockeyNo_ = 7;
  second.jockeyRanks_ = {2, 2};
  second.jockeyWinningProb_ = {0.25f, 0.5f, 1.0f};
  second.horseWinningProb_ = {0.75f, 0.75f, 0.5f};
  stadium.entrants_ = {first, second};
  stadium.date_ = 2.0;
  stadium.round_ = 9;
  return stadium;
}

TEST(MarshalerGolden, StadiumWithTwoEntrantsReadsAndWritesInWireOrder) {
  Message body(Hex(kStadiumBody));
  Stadium read;
  ASSERT_TRUE(MessageMarshaler::Read(body, read));
  EXPECT_TRUE(body.AtEnd());
  EXPECT_EQ(Describe(read), Describe(ExpectedStadium()));

  // The write half starts from ExpectedStadium() and not from the value just read, so a mistake in
  // the reader cannot cancel out the same mistake in the writer.
  Message written;
  MessageMarshaler::Write(written, ExpectedStadium());
  EXPECT_EQ(protocol_test::ToVector(written.Bytes()), Hex(kStadiumBody));
}

// Writes a value, reads it back and expects the same value with every byte used.
template <typename T>
void ExpectRoundTrip(const T& original) {
  // One Message serves both directions: writes append at the end while reads start at the front. A
  // failed ASSERT leaves only this helper, so the calling test goes on to its next record.
  Message message;
  MessageMarshaler::Write(message, original);
  ASSERT_FALSE(message.HasWriteError());
  T read;
  ASSERT_TRUE(MessageMarshaler::Read(message, read));
  EXPECT_TRUE(message.AtEnd());
  EXPECT_EQ(Describe(read), Describe(original));
}

// Every field below holds a value that no other field of its record holds, so that two fields swapped
// between writer and reader show.
TEST(MarshalerRoundTrip, AccountRecords) {
  // Values such as 1'000'000'000'001 and 6'000'000'000 do not fit in 32 bits, so a field narrowed
  // on either side comes back changed.
  ExpectRoundTrip(User{"Nick", true, 44000.25, 44001.5, 1'000'000'000'001, 2, 3, 4, 5, 6'000'000'000, 7, 8, 9,
                       10, 11, 12, 13, 14, 15});
  ExpectRoundTrip(FriendInfomation{-9'000'000'000, "Frodo", 17, true});
  ExpectRoundTrip(FriendDetail{42, "Sam", 3, 4'000'000'000, 0.125f, 5'000'000'000'001, 0.25f, 0.375f, 0.5f,
                               0.625f, 45123.75, int8_t{-7}});
}

TEST(MarshalerRoundTrip, MailAndPayoutRecords) {
  // The contents mix one-byte and multi-byte characters: in UTF-8, 한글 is 2 characters but 6 bytes.
  // A length counted in characters would cut the text and shift the two dates after it.
  ExpectRoundTrip(Mail{31, "Title", "Writer", Reward{32, 33, 34}, "Body text, ünïcödé and 한글", 45000.5,
                       45007.25, true});
  ExpectRoundTrip(PayOut{41, 3, 42, 43'000'000'000, 44, 1.75f, 45010.125, 45017.5, true, 46});
  // The second mail has an empty writer and empty contents between filled fields, so an empty text
  // that took too many or too few bytes would spoil the reward or the dates behind it.
  ExpectRoundTrip(std::vector<Mail>{Mail{1, "a", "b", {}, "c", 1.0, 2.0, false},
                                    Mail{2, "d", "", {5, 6, 7}, "", 3.0, 4.0, true}});
}

TEST(MarshalerRoundTrip, StadiumAndBetRecords) {
  ExpectRoundTrip(ExpectedStadium());
  ExpectRoundTrip(Betting{2, {3, 11}, 9'000'000'000});
  platform::OrderedMap<int16_t, StadiumState> states;
  // Lane 3 goes in before lane 1 because the map keeps insertion order, and Describe prints
  // entries in that order. A reader that sorted its keys would fail here.
  states.Add(3, {2, 45000.75});
  states.Add(1, {0, 45001.25});
  ExpectRoundTrip(states);
}

TEST(MarshalerRoundTrip, AccountMaps) {
  WinAccountMap win;
  win.total_ = 100;
  win.accounts_.Add(4, {101, 1.5f});
  win.accounts_.Add(2, {102, 2.5f});
  ExpectRoundTrip(win);
  ShowAccountMap show;
  show.total_ = 200;
  show.accounts_.Add(12, {201, 3.5f});
  ExpectRoundTrip(show);
  QuinellaAccountMap quinella;
  quinella.total_ = 300;
  // Mirrored keys with different values: if one side swapped the two lanes, 301 and 302 would come
  // back under each other's pair.
  quinella.accounts_.Add({1, 2}, {301, 4.5f});
  quinella.accounts_.Add({2, 1}, {302, 5.5f});
  ExpectRoundTrip(quinella);
  ExactaAccountMap exacta;
  exacta.total_ = 400;
  exacta.accounts_.Add({7, 3}, {401, 6.5f});
  ExpectRoundTrip(exacta);
}

TEST(MarshalerRoundTrip, ReplayRecords) {
  Replay replay;
  replay.frames_.push_back(
      {0.5f, {Horse{3, {1.25f, -2.5f}, true, false}, Horse{1, {3.75f, 4.5f}, false, true}}});
  // A frame without horses, followed by the rest of the replay: its empty list must use up its
  // count and nothing more, or the fields behind it shift.
  replay.frames_.push_back({1.0f, {}});
  replay.records_ = {Record{3, 61.25f}, Record{1, 62.5f}};
  replay.payoutRatio_ = {1.5f, {2.25f, 3.75f}, 4.5f, 5.25f};
  ExpectRoundTrip(replay);

  RepalyBettingData betting;
  betting.winPayoutRatio_.Add(1, {11, 1.5f});
  betting.showsPayoutRatio_.Add(2, {12, 2.5f});
  betting.quinellaPayoutRatio_.Add({3, 4}, {13, 3.5f});
  betting.exactaPayoutRatio_.Add({5, 6}, {14, 4.5f});
  betting.goldWin_.Add(7, 15);
  betting.goldShow_.Add(8, 16);
  betting.goldQunella_.Add({9, 10}, 17);
  betting.goldExacta_.Add({11, 12}, 18);
  ExpectRoundTrip(betting);
}

TEST(MarshalerCollections, CountOfZeroOrBelowGivesAnEmptyListAndConsumesOnlyTheCount) {
  for (const char* body : {"00 07 00", "40 07 00", "E3 40 07 00"}) {  // 0, -1, -100, then a short 7
    Message message(Hex(body));
    // The list starts filled, so finding it empty afterwards shows that the read cleared it and
    // did not merely add nothing.
    std::vector<int16_t> lanes{1, 2};
    ASSERT_TRUE(MessageMarshaler::Read(message, lanes)) << body;
    EXPECT_TRUE(lanes.empty()) << body;
    // Reading 7 next proves where the list read stopped: after one byte for the counts 0 and -1,
    // after two bytes for -100. A negative count is therefore an empty list, not an error.
    int16_t next = 0;
    EXPECT_TRUE(MessageMarshaler::Read(message, next));
    EXPECT_EQ(next, 7) << body;
  }
}

TEST(MarshalerCollections, EmptyTextIsOneZeroByte) {
  Message message;
  MessageMarshaler::Write(message, std::string());
  EXPECT_EQ(protocol_test::ToVector(message.Bytes()), Hex("00"));
  // Starts with other text, so a read that returned early on an empty value without clearing its
  // target would be caught.
  std::string read = "stale";
  ASSERT_TRUE(MessageMarshaler::Read(message, read));
  EXPECT_EQ(read, "");
}

TEST(MarshalerCollections, DictionaryKeepsWireOrderAndRefusesARepeatedKey) {
  // Each entry is a two-byte key and an eight-byte stake, low byte first: 5 with 10, then 2 with
  // 20. The larger key comes first so that sorted output would differ from wire order.
  Message ordered(Hex("02  05 00 0A 00 00 00 00 00 00 00  02 00 14 00 00 00 00 00 00 00"));
  platform::OrderedMap<int16_t, int64_t> stakes;
  ASSERT_TRUE(MessageMarshaler::Read(ordered, stakes));
  EXPECT_EQ(Describe(stakes), "{5: 10 2: 20 }");

  // The second key is 5 again. This makes Read return false, unlike a body that merely ends early,
  // which still reads as true.
  Message repeated(Hex("02  05 00 0A 00 00 00 00 00 00 00  05 00 14 00 00 00 00 00 00 00"));
  EXPECT_FALSE(MessageMarshaler::Read(repeated, stakes));
}

TEST(MarshalerCollections, ReplayBettingWithARepeatedQuinellaPairIsRefused) {
  RepalyBettingData betting;
  betting.quinellaPayoutRatio_.Add({1, 2}, {5, 1.5f});
  betting.quinellaPayoutRatio_.Add({2, 3}, {6, 2.5f});
  Message message;
  MessageMarshaler::Write(message, betting);
  std::vector<uint8_t> bytes = protocol_test::ToVector(message.Bytes());
  // The second pair's lanes sit after two empty maps, the count, the first entry: make it (1, 2) too.
  const std::size_t secondKey = 2 + 1 + 16;
  // The offset is 19: one count byte for each of two empty maps, one for this map's count, and 16
  // for the first entry (4 of lanes, 12 of gold and odds). The check stops the test if the layout
  // moves, before the patch lands on some other field.
  ASSERT_EQ(bytes[secondKey], 2);
  // The pair (2, 3) lies here as 02 00 03 00. Changing the low byte of each lane gives 01 00 02
  // 00, the first entry's key, and leaves the rest of the body valid.
  bytes[secondKey] = 1;
  bytes[secondKey + 2] = 2;
  Message corrupted(bytes);
  RepalyBettingData read;
  EXPECT_FALSE(MessageMarshaler::Read(corrupted, read));
}

TEST(MarshalerCollections, CutBodyLeavesEveryLaterFieldAtItsResetValue) {
  Message message(Hex("02 00  4D 00 00 00"));  // a Stadium cut inside raceNo_
  Stadium stadium;
  // Leftover entrants from an earlier use. They come after the cut on the wire, so the read must
  // drop them even though it never reaches their count.
  stadium.entrants_.resize(3);
  ASSERT_TRUE(MessageMarshaler::Read(message, stadium));
  // Only four of raceNo_'s eight bytes are present. The field must be 0 and not a partial 77,
  // while stadiumNo_, read before the cut, keeps its 2.
  EXPECT_EQ(Describe(stadium), Describe(Stadium{2, 0, 0, {}, {}, 0.0, 0}));
}

}  // namespace

namespace {

// The fold runs one lambda per type in T, each with a Message of its own. EXPECT_EQ does not stop
// the run, so one wrong size does not hide the others, and the type's name tells which one failed.
template <typename... T>
void ExpectEmptyValuesTakeTheirSmallestWireSize() {
  (
      [] {
        Message message;
        MessageMarshaler::Write(message, T{});
        EXPECT_EQ(message.Length(), WireSize<T>::kMinBytes) << typeid(T).name();
      }(),
      ...);
}

}  // namespace

// The smallest sizes bound what a list count may claim; each must be what the writer really appends.
TEST(MarshalerWireSize, EveryRecordsSmallestSizeIsItsEmptyValue) {
  ExpectEmptyValuesTakeTheirSmallestWireSize<
      User, Betting, StadiumState, Stadium, Entrant, WinningProb, Reward, Mail, Replay, Frame, Horse,
      glm::vec2, Record, PayoutRatio, RepalyBettingData, PayOut, FriendInfomation, FriendDetail,
      WinAccountMap, QuinellaAccountMap, LanePair, GoldOdds>();
  // HostileBodyTest divides its tail by this same 44 to find the largest mail count that fits, so
  // the two change together.
  EXPECT_EQ(WireSize<Mail>::kMinBytes, 44u);
  // A horse takes 12 bytes whatever it holds: 2 for the lane, 8 for two floats, 2 for the flags. A
  // frame carries a list of horses, so its 5 bytes are only a minimum.
  EXPECT_TRUE(WireSize<Horse>::kFixed);
  EXPECT_FALSE(WireSize<Frame>::kFixed);
}

// Handlers read into storage kept from the message before; what they see must not depend on it.
TEST(MarshalerReuse, ReadingIntoUsedStorageEqualsAFreshRead) {
  // Larger than the small replay in every list: four frames of six horses against two frames of
  // one and none. Any frame, horse or record that outlives the read shows up in Describe.
  Replay large;
  for (int f = 0; f < 4; ++f) {
    large.frames_.push_back({1.0f * static_cast<float>(f), {}});
    for (int16_t h = 1; h <= 6; ++h)
      large.frames_.back().horses_.push_back(Horse{h, {1.0f, 2.0f}, true, true});
  }
  large.records_ = {Record{1, 9.0f}, Record{2, 9.5f}};
  large.payoutRatio_ = {1.0f, {2.0f, 3.0f, 4.0f}, 5.0f, 6.0f};
  Replay small;
  small.frames_.push_back({0.5f, {Horse{3, {1.25f, -2.5f}, false, true}}});
  small.frames_.push_back({1.0f, {}});

  Message smallBody;
  MessageMarshaler::Write(smallBody, small);
  const std::vector<uint8_t> bytes = protocol_test::ToVector(smallBody.Bytes());
  // Whole, short of its last 3 bytes, cut at 20, and empty. The count and the first frame take 18
  // bytes (1 + 4 + 1 + 12), so a cut at 20 falls inside the second frame, where stale storage is
  // easiest to leave behind.
  for (std::size_t cut : {bytes.size(), bytes.size() - 3, std::size_t{20}, std::size_t{0}}) {
    const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    Replay fresh;
    Message first{std::span<const uint8_t>(part)};
    ASSERT_TRUE(MessageMarshaler::Read(first, fresh));
    Replay used = large;
    Message second{std::span<const uint8_t>(part)};
    ASSERT_TRUE(MessageMarshaler::Read(second, used));
    EXPECT_EQ(Describe(used), Describe(fresh)) << cut;
    // Old contents must not change how far the reader gets either, so both reads have to stop at
    // the same byte.
    EXPECT_EQ(second.ReadOffset(), first.ReadOffset()) << cut;
  }

  Mail mail{1, "a much longer title than the next", "w", {}, "long contents", 1.0, 2.0, true};
  Message mailBody;
  MessageMarshaler::Write(mailBody, Mail{2, "t", "", {3, 4, 5}, "c", 6.0, 7.0, false});
  ASSERT_TRUE(MessageMarshaler::Read(mailBody, mail));
  EXPECT_EQ(Describe(mail), Describe(Mail{2, "t", "", {3, 4, 5}, "c", 6.0, 7.0, false}));
}

// Lists of every length that the short-list copies treat apart (none, a few bytes, one or two words,
// one or two blocks, longer) keep each byte in place, written and read, into fresh and used storage.
TEST(MarshalerReuse, ByteListsOfEveryLengthRoundTrip) {
  for (std::size_t length : {0u, 1u, 3u, 4u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 32u, 33u, 70u}) {
    std::vector<int8_t> ranks;
    // The step of 7 gives up to 70 values with no repeat, since 7 and 256 share no factor; they
    // wrap past 127, so index 19 gives 134, stored as -122. A byte copied to the wrong place
    // therefore always differs from the one expected there.
    for (std::size_t i = 0; i < length; ++i) ranks.push_back(static_cast<int8_t>(i * 7 + 1));
    Message body;
    MessageMarshaler::Write(body, ranks);
    std::vector<uint8_t> expected;
    Message count;
    // The count's bytes come from WriteScalar, so the test does not depend on how many bytes a
    // given length takes. The ranks follow it unchanged, one byte each.
    count.WriteScalar(static_cast<int64_t>(length));
    expected = protocol_test::ToVector(count.Bytes());
    for (int8_t rank : ranks) expected.push_back(static_cast<uint8_t>(rank));
    EXPECT_EQ(protocol_test::ToVector(body.Bytes()), expected) << length;

    std::vector<int8_t> fresh;
    // 80 elements is more than the longest list, so each read into it has to shrink it. The filler
    // -5 is not among the ranks generated above, so a leftover cannot pass for one.
    std::vector<int8_t> used(80, -5);
    for (std::vector<int8_t>* into : {&fresh, &used}) {
      Message read{body.Bytes()};
      ASSERT_TRUE(MessageMarshaler::Read(read, *into));
      EXPECT_EQ(*into, ranks) << length;
      EXPECT_TRUE(read.AtEnd()) << length;
    }
  }
}

// Any non-zero flag byte reads as true, and as the one value true has, in fresh and in used storage.
TEST(MarshalerReuse, AnyNonZeroFlagByteOfAHorseReadsAsTrue) {
  Message body;
  body.WriteScalar(3);
  const std::vector<uint8_t> flags = {0x02, 0x00, 0x00, 0x80, 0xFF, 0x01};
  for (int16_t lane = 1; lane <= 3; ++lane) {
    body.Write(lane);
    body.Write(1.5f);
    body.Write(-2.0f);
    // Each lane takes its own pair from flags: lane 1 gets 02 00, lane 2 gets 00 80 and lane 3
    // gets FF 01.
    body.WriteBytes(std::span<const uint8_t>(flags).subspan(2 * static_cast<std::size_t>(lane - 1), 2));
  }
  std::vector<Horse> fresh;
  std::vector<Horse> used(4, Horse{9, {9.0f, 9.0f}, false, false});
  for (std::vector<Horse>* into : {&fresh, &used}) {
    Message read{body.Bytes()};
    ASSERT_TRUE(MessageMarshaler::Read(read, *into));
    ASSERT_EQ(into->size(), 3u);
    const bool expected[3][2] = {{true, false}, {false, true}, {true, true}};
    for (std::size_t h = 0; h < 3; ++h) {
      const Horse& horse = (*into)[h];
      unsigned char game = 0;
      unsigned char course = 0;
      // Copies the stored byte out instead of testing the bool. A bool whose byte is 2 or 0x80
      // could still test as true, and reading one is undefined behaviour; the byte itself must be
      // 0 or 1.
      std::memcpy(&game, &horse.gameLuckInvoked_, 1);
      std::memcpy(&course, &horse.courseLuckInvoked_, 1);
      EXPECT_EQ(game, expected[h][0] ? 1 : 0) << h;
      EXPECT_EQ(course, expected[h][1] ? 1 : 0) << h;
      EXPECT_EQ(horse.laneNumber_, static_cast<int16_t>(h + 1));
    }
  }
}

// A sender reserves the estimate, so it must cover what is written.
TEST(MarshalerWireSize, EstimateCoversTheBytesWritten) {
  Stadium stadium = ExpectedStadium();
  Mail mail{31, "Title", "Writer", Reward{32, 33, 34}, "Body text, ünïcödé and 한글", 45000.5, 45007.5, true};
  Message stadiumBody;
  MessageMarshaler::Write(stadiumBody, stadium);
  // The estimate may be too high but never too low, hence GE and not EQ.
  EXPECT_GE(MessageMarshaler::EstimateBytes(stadium), stadiumBody.Length());
  Message mailBody;
  // Two mails in a list, so the estimate has to cover the list's count and every element,
  // multi-byte text included.
  MessageMarshaler::Write(mailBody, std::vector<Mail>{mail, mail});
  EXPECT_GE(MessageMarshaler::EstimateBytes(std::vector<Mail>{mail, mail}), mailBody.Length());
}
