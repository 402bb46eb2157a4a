#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// A dictionary that enumerates in insertion order, as the wire records need: entries are written in
// the order they were added and read back in the order received. Keys are compared by value (Hash and
// KeyEqual). Iteration is read-only so that a key cannot change under the index; values are changed
// through Find, operator[] or ValueAt.
template <typename K, typename V, typename Hash = std::hash<K>, typename KeyEqual = std::equal_to<K>>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = const_iterator;

  OrderedMap() = default;
  // Later duplicates of a key are ignored, as Add would refuse them.
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& entry : entries) Add(entry.first, entry.second);
  }

  // False (and nothing changes) when the key is already present.
  bool Add(K key, V value) {
    if (PositionOf(key) != kAbsent) return false;
    if (!index_.empty()) {
      index_.emplace(key, entries_.size());
    } else if (entries_.size() + 1 >= kIndexedFrom) {
      for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
      index_.emplace(key, entries_.size());
    }
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
  }

  // Replaces the value of a present key in place (keeping its position), else adds at the end.
  void Set(K key, V value) {
    if (V* existing = Find(key)) {
      *existing = std::move(value);
      return;
    }
    Add(std::move(key), std::move(value));
  }

  // Removes the key, keeping the order of the others. False when it was absent.
  bool Remove(const K& key) {
    const std::size_t position = PositionOf(key);
    if (position == kAbsent) return false;
    index_.erase(key);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& slot : index_) {
      if (slot.second > position) --slot.second;
    }
    return true;
  }

  V* Find(const K& key) {
    const std::size_t position = PositionOf(key);
    return position == kAbsent ? nullptr : &entries_[position].second;
  }
  const V* Find(const K& key) const {
    const std::size_t position = PositionOf(key);
    return position == kAbsent ? nullptr : &entries_[position].second;
  }

  bool TryGet(const K& key, V& value) const {
    const V* found = Find(key);
    if (found == nullptr) return false;
    value = *found;
    return true;
  }

  bool Contains(const K& key) const { return PositionOf(key) != kAbsent; }

  // For keys known to be present; a missing key throws std::out_of_range.
  V& operator[](const K& key) { return At(key); }
  const V& operator[](const K& key) const { return At(key); }
  V& At(const K& key) {
    V* found = Find(key);
    if (found == nullptr) throw std::out_of_range("OrderedMap: key not found");
    return *found;
  }
  const V& At(const K& key) const {
    const V* found = Find(key);
    if (found == nullptr) throw std::out_of_range("OrderedMap: key not found");
    return *found;
  }

  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  void Reserve(std::size_t count) {
    entries_.reserve(count);
    if (count >= kIndexedFrom) index_.reserve(count);
  }

  // Entry by position in insertion order (position < Count()).
  const K& KeyAt(std::size_t position) const { return entries_.at(position).first; }
  V& ValueAt(std::size_t position) { return entries_.at(position).second; }
  const V& ValueAt(std::size_t position) const { return entries_.at(position).second; }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  // Same entries in the same order.
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

 private:
  // Small maps (most on the wire hold a few lanes) are searched in order and keep no index, so that
  // filling one costs no allocation per entry. Once a map reaches kIndexedFrom entries, index_ holds
  // every key until the map is cleared; before that it is empty.
  static constexpr std::size_t kIndexedFrom = 16;
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

  std::size_t PositionOf(const K& key) const {
    if (index_.empty()) {
      for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (KeyEqual{}(entries_[i].first, key)) return i;
      }
      return kAbsent;
    }
    const auto found = index_.find(key);
    return found == index_.end() ? kAbsent : found->second;
  }

  std::vector<value_type> entries_;
  std::unordered_map<K, std::size_t, Hash, KeyEqual> index_;
};

}  // namespace platform
