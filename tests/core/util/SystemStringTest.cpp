/*
 * Checks the English ordinal text for a table of integers: 11 to 13 and 111 to 113 take "th"
 * whatever their last digit, while zero and negative numbers come back as bare digits.
 */
#include <gtest/gtest.h>

#include "core/util/SystemString.h"

namespace {

TEST(SystemStringTest, EnglishOrdinals) {
  const std::pair<int32_t, const char*> cases[] = {
      {1, "1st"},       {2, "2nd"},     {3, "3rd"},     {4, "4th"},     {10, "10th"},
      {11, "11th"},     {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},
      {23, "23rd"},     {101, "101st"}, {111, "111th"}, {112, "112th"}, {113, "113th"},
      {1002, "1002nd"}, {0, "0"},       {-1, "-1"},     {-3, "-3"},     {2147483647, "2147483647th"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(SystemString::GetOrdinal(number), text) << number;
}

}  // namespace
