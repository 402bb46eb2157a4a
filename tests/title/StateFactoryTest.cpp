#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "title/TitleEnums.h"
#include "title/TitleStateFactory.h"

namespace {

// The class name of the object behind a state pointer.
std::string ClassOf(const ATitleState& state) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(typeid(state).name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string();
}

// Every value from 0 to 26 names a state class, and that name makes an object of that very class
// (the Velko guest and Facebook states, never entered, included); anything else makes nothing.
TEST(TitleStateFactory, EachNameMakesTheStateOfThatName) {
  for (std::string_view name : kTitleStateNames) {
    SCOPED_TRACE(name);
    const std::unique_ptr<ATitleState> state = CreateTitleState(name);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(ClassOf(*state), name);
  }
  EXPECT_EQ(kTitleStateNames[static_cast<std::size_t>(TitleStateEnum::VelkoGuestLoginState)],
            "VelkoGuestLoginState");
  EXPECT_EQ(kTitleStateNames[static_cast<std::size_t>(TitleStateEnum::VelkoFacebookLoginState)],
            "VelkoFacebookLoginState");
  EXPECT_EQ(CreateTitleState("EndTitleState"), nullptr);
  EXPECT_EQ(CreateTitleState(""), nullptr);
}

}  // namespace
