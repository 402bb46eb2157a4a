/*
 * Places a burst of two coins and steps the engine frame by frame to check its course: out from
 * the origin, at rest size on their places at the end of the flight, then falling and fading to
 * nothing. Times are read from the burst's own clock. Switching the object off and on must start
 * it over.
 */
#include <memory>

#include "core/ui/CoinBurst.h"
#include "tests/core/ui/CoreUiFixture.h"

namespace core_ui_test {
namespace {

// A burst of two coins from (0, -300), one placed up and right of it, one up and left.
class CoinBurstTest : public CoreUiTest {
 protected:
  void SetUp() override {
    auto root = std::make_unique<GameObject>("Burst");
    auto* burst = root->AddComponent<CoinBurst>();
    // Set on the template, because the copy is expected to have its coins at the origin as soon as
    // it is placed, before a frame has run.
    Wire(*burst, "_origin", FieldValue(glm::vec2(0, -300)));
    for (const glm::vec2& place : {glm::vec2(300, -100), glm::vec2(-200, -50)})
      Box(*root, "Coin", place, {40, 40})->AddComponent<Image>();
    made = Place(*root);
    burst_ = made->GetComponent<CoinBurst>();
  }
  RectTransform& Coin(std::size_t k) const {
    return RectTransform::Of(made->GetTransform().GetChild(k)->GetGameObject());
  }
  float Alpha(std::size_t k) const {
    return made->GetTransform().GetChild(k)->GetGameObject().GetComponent<Image>()->GetColor().a;
  }
  // Steps whole frames of 1/60 s. The small margin absorbs rounding: 0.2 s is 12 frames, and a
  // clock at 0.1999999 must not cause a thirteenth.
  void Until(double seconds) {
    while (burst_->Elapsed() + 1e-6 < seconds) Frame();
  }

  GameObject* made = nullptr;
  CoinBurst* burst_ = nullptr;
};

TEST_F(CoinBurstTest, CoinsFlyFromTheOriginToTheirPlacesThenFallAndFadeAway) {
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(Coin(k).AnchoredPosition(), glm::vec2(0, -300));
    EXPECT_LT(Coin(k).SizeDelta().x, 40.0f) << "small as it leaves";
    EXPECT_EQ(Alpha(k), 1.0f);
  }
  Until(0.2);
  EXPECT_GT(Coin(0).AnchoredPosition().x, 0.0f);
  EXPECT_LT(Coin(1).AnchoredPosition().x, 0.0f);

  Until(static_cast<double>(burst_->_flightTime));
  EXPECT_NEAR(Coin(0).AnchoredPosition().x, 300.0f, 1.0f);
  EXPECT_NEAR(Coin(0).AnchoredPosition().y, -100.0f, 1.0f);
  EXPECT_EQ(Coin(0).SizeDelta(), glm::vec2(40, 40));
  EXPECT_EQ(Alpha(0), 1.0f);

  Until(0.8);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_LT(Coin(k).AnchoredPosition().y, k == 0 ? -100.0f : -50.0f) << "falls past its place";
    EXPECT_GT(Alpha(k), 0.0f);
    EXPECT_LT(Alpha(k), 1.0f);
  }

  Until(1.5);
  // One frame beyond 1.5 s, so the check does not hang on rounding at the very end.
  Frame();
  EXPECT_TRUE(burst_->IsFinished());
  EXPECT_EQ(Alpha(0), 0.0f);
  EXPECT_EQ(Alpha(1), 0.0f);
}

TEST_F(CoinBurstTest, ShowingItAgainBurstsAgain) {
  Until(1.5);
  Frame();
  ASSERT_TRUE(burst_->IsFinished());
  made->SetActive(false);
  made->SetActive(true);
  EXPECT_FALSE(burst_->IsFinished());
  EXPECT_EQ(Coin(0).AnchoredPosition(), glm::vec2(0, -300));
  EXPECT_EQ(Alpha(0), 1.0f);
  Until(static_cast<double>(burst_->_flightTime));
  EXPECT_NEAR(Coin(0).AnchoredPosition().x, 300.0f, 1.0f);
}

}  // namespace
}  // namespace core_ui_test
