#include <gtest/gtest.h>

#include "core/tables/LocalizationManager.h"
#include "lobby/RemainDays.h"
#include "tests/content/ContentFixture.h"

namespace content_test {
namespace {

// The days left on mail and payout lines read in the player's language from the shipped UI texts.
TEST_F(ContentTest, TheDaysLeftReadInEachLanguage) {
  struct Case {
    eLanguage language;
    int32_t days;
    const char* shown;
  };
  const Case cases[] = {
      {eLanguage::English, 0, "0 day"},     {eLanguage::English, 1, "1 day"},
      {eLanguage::English, 2, "2 days"},    {eLanguage::English, 1234, "1234 days"},
      {eLanguage::Vietnamese, 1, "1 ngày"}, {eLanguage::Vietnamese, 7, "7 ngày"},
      {eLanguage::Thai, 0, "0 วัน"},         {eLanguage::Thai, 7, "7 วัน"},
  };
  for (const Case& c : cases) {
    texts->SetLanguage(c.language);
    EXPECT_EQ(RemainDaysText(c.days), c.shown) << static_cast<int>(c.language) << " " << c.days;
  }
  texts->SetLanguage(eLanguage::English);
}

}  // namespace
}  // namespace content_test
