/*
 * Checks that a message box raised after other lobby pop-ups still gets its OK tap. A test enters
 * the lobby, opens pop-ups from the top bar, brings up a box and taps OK; a box lying under a
 * pop-up would miss the tap and stay active. The parameterized suite runs one body per opener, so
 * a new pop-up needs only a new table entry.
 */
#include <ostream>
#include <string>

#include "core/tables/LocalizationManager.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby_test {
namespace {

const std::string kPortraits = "Canvas/PortraitSelect";
const std::string kMyDetail = "Canvas/MyDetailPopup";
const std::string kSetup = "Canvas/SetupPopup";

// The pop-ups opened from the top bar as a player opens them; a box opened later must take the taps.
class BoxesAbovePopupsTest : public LobbyTest {
 public:
  void OpenPortraits() {
    Tap(kTopbar + "/Portrait");
    ASSERT_TRUE(IsActive(kPortraits));
  }
  void OpenMyDetail() {
    Tap(kTopbar + "/Profile");
    // This pop-up may need several frames after the tap, so its opening is polled, while the
    // portraits must be active right after theirs.
    ASSERT_TRUE(RunUntil([&] { return IsActive(kMyDetail); }));
    ASSERT_TRUE(Settle());
  }

 protected:
  // The text is compared with the table row, so the row number tells which box is up, not just
  // that one is.
  void ExpectBoxShows(int32_t row) {
    ASSERT_TRUE(IsActive(kMessageBox));
    EXPECT_EQ(TextAt(kMessageBox + "/Panel/Message"),
              LocalizationManager::Instance()->GetMessageLocalization(row));
  }
};

TEST_F(BoxesAbovePopupsTest, TheSetupBoxesTakeTheirOkAfterOtherPopupsWereOpenedFirst) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(OpenPortraits());
  Tap(kPortraits + "/Panel/Close");
  ASSERT_NO_FATAL_FAILURE(OpenMyDetail());
  Tap(kMyDetail + "/Panel/Close");
  Tap(kTopbar + "/Settings");
  ASSERT_TRUE(IsActive(kSetup));

  Tap(kSetup + "/Panel/Link/Guest/Google");
  ASSERT_NO_FATAL_FAILURE(ExpectBoxShows(9));
  Tap(kMessageBox + "/Panel/Ok");  // links: the desktop's Google sign-in ends as cancelled
  EXPECT_FALSE(IsActive(kMessageBox));
  ASSERT_TRUE(Settle());

  // Set straight into the client data, so the second box comes up without a sign-in.
  Data().SetSigninData(true);  // a linking reply that may take over another account
  ASSERT_NO_FATAL_FAILURE(ExpectBoxShows(10));
  Tap(kMessageBox + "/Panel/Ok");
  EXPECT_FALSE(IsActive(kMessageBox));
  EXPECT_TRUE(IsActive(kSetup));
}

struct OpenPopup {
  const char* name;
  // Points to a base-class member, so the derived fixture can call it through this; the openers
  // are public because their addresses are taken outside the class.
  void (BoxesAbovePopupsTest::*open)();
};
void PrintTo(const OpenPopup& popup, std::ostream* out) {
  *out << popup.name;
}

class ConnectionLostOverPopupTest : public BoxesAbovePopupsTest,
                                    public ::testing::WithParamInterface<OpenPopup> {};

TEST_P(ConnectionLostOverPopupTest, TheReconnectTapReachesTheBox) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE((this->*GetParam().open)());
  ASSERT_TRUE(Server().DropConnection(UserNo()));
  ASSERT_TRUE(RunUntil([&] { return IsActive(kMessageBox); }));
  ASSERT_NO_FATAL_FAILURE(ExpectBoxShows(15));
  Server().Script().ClearAll();
  Tap(kMessageBox + "/Panel/Ok");
  ASSERT_FALSE(IsActive(kMessageBox));
  EXPECT_TRUE(RunUntil([&] { return ActiveSceneName() == "Title"; }));
}

INSTANTIATE_TEST_SUITE_P(Popups, ConnectionLostOverPopupTest,
                         ::testing::Values(OpenPopup{"Portraits", &BoxesAbovePopupsTest::OpenPortraits},
                                           OpenPopup{"MyDetail", &BoxesAbovePopupsTest::OpenMyDetail}),
                         [](const ::testing::TestParamInfo<OpenPopup>& param) {
                           // GoogleTest builds the test name from this, so a name must be unique
                           // and hold only letters, digits and underscores.
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace lobby_test
