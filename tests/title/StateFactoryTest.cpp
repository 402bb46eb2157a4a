#include <gtest/gtest.h>

#include "title/TitleStateFactory.h"

namespace {

// Every value from 0 to 26 names a state class that the factory makes; anything else makes nothing.
TEST(TitleStateFactory, MakesOneStatePerEnumerationName) {
  for (std::string_view name : kTitleStateNames) {
    SCOPED_TRACE(name);
    EXPECT_NE(CreateTitleState(name), nullptr);
  }
  EXPECT_EQ(CreateTitleState("EndTitleState"), nullptr);
  EXPECT_EQ(CreateTitleState(""), nullptr);
}

}  // namespace
