#include <gtest/gtest.h>

#include "core/data/ReadyRaceFlag.h"
#include "core/data/StadiumInterfaces.h"
#include "tests/ready/ReadyFixture.h"

namespace {

class ReadySceneTest : public ReadyFixture {};

TEST_F(ReadySceneTest, EnteringAStadiumLoadsReadyWithTheStadiumSceneActive) {
  ASSERT_NO_FATAL_FAILURE(EnterReady(1));
  EXPECT_EQ(ActiveSceneName(), "Stadium_01");
  ASSERT_NE(Manager(), nullptr);
  EXPECT_TRUE(IsActive("Canvas/ReadyTopbar"));
  EXPECT_TRUE(IsActive("Canvas/PaddockPage"));
  EXPECT_TRUE(IsActive("Canvas/SlideButton"));
  EXPECT_EQ(TextAt("Canvas/ReadyTopbar/Gold"), "100,000");
}

}  // namespace
