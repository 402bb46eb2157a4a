/*
 * Exercises a map that keeps its entries in insertion order and also finds them by key. The tests
 * add, overwrite, remove and clear entries, then compare both the enumeration order and the key
 * lookups, since the two must stay in agreement after each change. Adding an existing key is
 * refused and leaves the stored value alone, while Set overwrites it. Key comparison and hashing
 * are also tried with a custom struct.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/OrderedMap.h"

namespace platform {
namespace {

// Collects the keys by iterating, so a comparison with the result checks order as well as content.
template <typename K, typename V>
std::vector<K> KeysOf(const OrderedMap<K, V>& map) {
  std::vector<K> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

TEST(OrderedMapTest, EnumeratesInInsertionOrder) {
  OrderedMap<int16_t, std::string> map;
  EXPECT_TRUE(map.Add(5, "five"));
  EXPECT_TRUE(map.Add(1, "one"));
  EXPECT_TRUE(map.Add(3, "three"));
  // The extra parentheses keep the commas of the braced list from splitting the macro's arguments.
  EXPECT_EQ(KeysOf(map), (std::vector<int16_t>{5, 1, 3}));
  EXPECT_EQ(map.Count(), 3u);
  EXPECT_EQ(map.KeyAt(0), 5);
  EXPECT_EQ(map.ValueAt(2), "three");
}

TEST(OrderedMapTest, RefusesDuplicateKeysAndKeepsTheFirstValue) {
  OrderedMap<int16_t, std::string> map;
  EXPECT_TRUE(map.Add(1, "first"));
  EXPECT_FALSE(map.Add(1, "second"));
  EXPECT_EQ(map[1], "first");
  EXPECT_EQ(map.Count(), 1u);

  // An initializer list follows the same rule as Add: the second entry for key 1 is dropped, so 10
  // stays and 30 is lost.
  const OrderedMap<int, int> listed{{1, 10}, {2, 20}, {1, 30}};
  EXPECT_EQ(listed.Count(), 2u);
  EXPECT_EQ(listed[1], 10);
}

TEST(OrderedMapTest, LooksUpByKey) {
  OrderedMap<std::string, int64_t> map;
  map.Add("gold", 100);
  // Find returns a pointer to the stored value, and the write through it must be visible to the
  // next lookup.
  ASSERT_NE(map.Find("gold"), nullptr);
  *map.Find("gold") += 5;
  EXPECT_EQ(map["gold"], 105);
  EXPECT_EQ(map.Find("dia"), nullptr);
  EXPECT_TRUE(map.Contains("gold"));
  EXPECT_FALSE(map.Contains("dia"));
  int64_t value = -1;
  EXPECT_TRUE(map.TryGet("gold", value));
  EXPECT_EQ(value, 105);
  EXPECT_FALSE(map.TryGet("dia", value));
  EXPECT_EQ(value, 105);  // left alone on a miss
  // Unlike std::map, the subscript throws for an absent key and doesn't insert one.
  EXPECT_THROW(map["dia"], std::out_of_range);
}

TEST(OrderedMapTest, SetRemoveAndClearKeepTheIndexInStep) {
  OrderedMap<int, std::string> map{{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}};
  map.Set(2, "B");  // in place
  map.Set(5, "e");  // at the end
  EXPECT_EQ(KeysOf(map), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(map.Remove(2));
  EXPECT_FALSE(map.Remove(2));
  EXPECT_EQ(KeysOf(map), (std::vector<int>{1, 3, 4, 5}));
  // Removing key 2 moves the later entries down one place. With a stale position, key 4 would read
  // "e", and key 5 would point past the end.
  EXPECT_EQ(map[4], "d");  // positions after the removed one still resolve
  EXPECT_EQ(map[5], "e");
  EXPECT_TRUE(map.Add(2, "again"));
  // A key that is added again after removal goes to the end, not back to its old place.
  EXPECT_EQ(KeysOf(map), (std::vector<int>{1, 3, 4, 5, 2}));
  map.Clear();
  EXPECT_TRUE(map.Empty());
  EXPECT_FALSE(map.Contains(1));
  // Key 1 was present before Clear, so this Add would be refused if any trace of it remained.
  EXPECT_TRUE(map.Add(1, "fresh"));
}

// A key compared by value with its own hasher, like the lane pairs of the odds tables.
struct LanePair {
  int16_t first;
  int16_t second;
  friend bool operator==(const LanePair&, const LanePair&) = default;
};
struct LanePairHash {
  // Equal pairs must hash alike, and the factor makes the order count: {3, 7} gives 100 and {7, 3}
  // gives 224. Negative members wrap around in the unsigned conversion, which is well defined.
  std::size_t operator()(const LanePair& pair) const {
    return static_cast<std::size_t>(pair.first) * 31u + static_cast<std::size_t>(pair.second);
  }
};

// Small maps search in order and large ones through an index; lookups, refusals and removals must
// agree on both sides of the switch.
TEST(OrderedMapTest, GrowingPastTheIndexedSizeAndShrinkingBackKeepsEveryKey) {
  OrderedMap<int32_t, int32_t> map;
  for (int32_t key = 0; key < 40; ++key) {
    // Keys are multiples of 7, so key * 7 + 1 is never present and serves as the miss. All earlier
    // keys are looked up again at each size, which catches an entry lost at whatever size the
    // search method changes.
    ASSERT_TRUE(map.Add(key * 7, key)) << key;
    ASSERT_FALSE(map.Add(key * 7, -1)) << key;
    for (int32_t seen = 0; seen <= key; ++seen) ASSERT_EQ(map.At(seen * 7), seen) << key;
    EXPECT_FALSE(map.Contains(key * 7 + 1));
  }
  // Removing from the front shifts every remaining entry each time, the hardest case for stored
  // positions.
  for (int32_t key = 0; key < 38; ++key) ASSERT_TRUE(map.Remove(key * 7)) << key;
  EXPECT_EQ(KeysOf(map), (std::vector<int32_t>{38 * 7, 39 * 7}));
  EXPECT_EQ(map.At(39 * 7), 39);
  // Key 0 was removed above, so it is accepted again and lands at position 2, behind the two
  // survivors.
  EXPECT_TRUE(map.Add(0, 100));
  EXPECT_EQ(map.ValueAt(2), 100);
  map.Clear();
  EXPECT_FALSE(map.Contains(39 * 7));
  EXPECT_TRUE(map.Add(39 * 7, 1));
}

TEST(OrderedMapTest, KeysAreComparedByValue) {
  OrderedMap<LanePair, float, LanePairHash> odds;
  EXPECT_TRUE(odds.Add({3, 7}, 12.5f));
  EXPECT_TRUE(odds.Add({7, 3}, 8.0f));  // another order is another key
  EXPECT_FALSE(odds.Add(LanePair{3, 7}, 1.0f));
  EXPECT_EQ(odds[(LanePair{3, 7})], 12.5f);
  EXPECT_EQ(odds[(LanePair{7, 3})], 8.0f);

  OrderedMap<LanePair, float, LanePairHash> same;
  same.Add({3, 7}, 12.5f);
  same.Add({7, 3}, 8.0f);
  EXPECT_TRUE(odds == same);
  OrderedMap<LanePair, float, LanePairHash> reordered;
  reordered.Add({7, 3}, 8.0f);
  reordered.Add({3, 7}, 12.5f);
  EXPECT_FALSE(odds == reordered);  // the order is part of the value
}

}  // namespace
}  // namespace platform
