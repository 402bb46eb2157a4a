#include <gtest/gtest.h>

#include "core/util/SystemTime.h"

namespace {

using platform::DateTime;

class SystemTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetNowSource([this] { return device; });
  }
  void TearDown() override {
    platform::SetNowSource({});
    SystemTime::ResetForTests();
  }

  DateTime device = *DateTime::FromParts(2024, 5, 1, 12, 0, 0);
};

TEST_F(SystemTimeTest, BeforeAnyServerTimeNowIsTheDevicesTime) {
  EXPECT_EQ(SystemTime::Now(), device);
}

TEST_F(SystemTimeTest, NowRunsOnTheServersClock) {
  // The server is 90 s ahead of the device.
  SystemTime::SetServerTime(device.AddSeconds(90));
  EXPECT_EQ(SystemTime::ServerTimeSpan(), platform::TimeSpan::FromSeconds(90));
  device = device.AddMinutes(10);
  EXPECT_EQ(SystemTime::Now(), device.AddSeconds(90));

  // A second server time replaces the offset rather than adding to it.
  SystemTime::SetServerTime(device.AddHours(-7));
  EXPECT_EQ(SystemTime::Now(), device.AddHours(-7));
}

TEST_F(SystemTimeTest, TheServersOleDateSetsTheOffset) {
  const DateTime server = *DateTime::FromParts(2024, 5, 1, 13, 30, 0);
  ASSERT_TRUE(SystemTime::SetServerOADate(server.ToOADate()));
  EXPECT_EQ(SystemTime::Now(), server);

  // A date the OLE range cannot hold is ignored and the offset stays.
  for (double bad : {1e12, -1e7, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(SystemTime::SetServerOADate(bad));
    EXPECT_EQ(SystemTime::Now(), server);
  }
}

}  // namespace
