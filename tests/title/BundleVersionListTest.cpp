/*
 * Checks what BundleVersionList::Parse makes of a version list's text: which texts give entries,
 * in what order, and which give no list at all. Most cases are literal texts run in a loop with
 * the text as the scoped trace, so a failure names its input. Names and versions are compared as
 * flattened pairs, while the hash test looks at the entries directly.
 */
#include <gtest/gtest.h>

#include "title/BundleVersionList.h"

namespace {

using Entries = std::vector<std::pair<std::string, int32_t>>;

// Leaves out the hash, so that the result compares with a literal list of pairs.
Entries EntriesOf(const BundleVersionList& list) {
  Entries entries;
  for (const auto& entry : list.entries) entries.emplace_back(entry.name, entry.version);
  return entries;
}

TEST(BundleVersionList, ReadsLinesAfterTheHeaderInOrder) {
  struct Case {
    const char* text;
    Entries entries;
  };
  // An empty text is an empty list, not a failure. CRLF, blank lines, spaces around a number,
  // extra fields, a negative version and a missing last newline are accepted too.
  for (const Case& c : {
           Case{"name,version\n", {}},
           Case{"", {}},
           Case{"name,version\nlobbyui,3\ntrack/1,12\n", {{"lobbyui", 3}, {"track/1", 12}}},
           Case{"name,version\r\nlobbyui,3\r\n\r\nmap/oval, 4 \r\n", {{"lobbyui", 3}, {"map/oval", 4}}},
           Case{"h\nsound,2,ignored,fields\n", {{"sound", 2}}},
           Case{"h\ntable,-1", {{"table", -1}}},
       }) {
    SCOPED_TRACE(c.text);
    const auto list = BundleVersionList::Parse(c.text);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(EntriesOf(*list), c.entries);
  }
}

TEST(BundleVersionList, KeepsPublishedHashesAndIgnoresAThirdFieldOfAnotherKindInAListWithout) {
  const std::string hash(64, 'a');
  const auto list = BundleVersionList::Parse("name,version,sha256\r\nsound,2," + hash + "\r\nhorse,5," +
                                             std::string(64, 'b') + ",more\n");
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->entries.size(), 2u);
  EXPECT_EQ(list->entries[0].sha256, hash);
  EXPECT_EQ(list->entries[1].sha256, std::string(64, 'b'));
  EXPECT_EQ(list->entries[1].version, 5);

  // No row here carries a hash, so the odd third field is dropped. The same not-a-hash makes Parse
  // fail in the next test, where another row has a real one.
  const auto older = BundleVersionList::Parse("name,version\ntable,3,\nlobbyui,4,not-a-hash\n");
  ASSERT_TRUE(older.has_value());
  ASSERT_EQ(older->entries.size(), 2u);
  EXPECT_EQ(older->entries[0].sha256, "");
  EXPECT_EQ(older->entries[1].sha256, "");
}

TEST(BundleVersionList, OnceARowCarriesAHashEveryRowMust) {
  const std::string hash(64, 'a');
  for (const std::string& text : {
           "h\nsound,2," + hash + "\ntable,3\n",   // a row without a third field after a hashed one
           "h\ntable,3,\nsound,2," + hash + "\n",  // an empty one before it
           "h\nsound,2," + hash + "\nlobbyui,4,not-a-hash\n",  // a third field that is no hash
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(BundleVersionList::Parse(text).has_value());
  }
}

TEST(BundleVersionList, RefusesListsThatCannotBeTrusted) {
  for (const char* text : {
           "h\nlobbyui\n",                  // no comma
           "h\nlobbyui,three\n",            // not a number
           "h\nlobbyui,99999999999\n",      // beyond 32 bits
           "h\nlobbyui,1\nlobbyui,2\n",     // listed twice
           "h\n../secret,1\n",              // outside the folder
           "h\n/etc/passwd,1\n",            // absolute
           "h\nAssetBundleVersion.csv,1\n"  // would overwrite the list itself
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(BundleVersionList::Parse(text).has_value());
  }
}

}  // namespace
