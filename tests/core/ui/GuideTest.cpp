/*
 * Checks a paged guide by clicking its buttons and reading which page object is active afterwards.
 * Each test first calls Build, which assembles a template, wires it by name and keeps the
 * controller of the placed copy. Clicks then go from a button under Canvas/Guide to that
 * controller, and the checks compare the active page with the expected one.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/ui/GuideController.h"
#include "tests/core/ui/CoreUiFixture.h"

namespace core_ui_test {
namespace {

// A guide template with `pages` explanation pages and its Previous, Next and Close buttons wired to the
// pager, copied under the canvas.
class GuideTest : public CoreUiTest {
 protected:
  void Build(int pages) {
    auto root = std::make_unique<GameObject>("Guide");
    RectTransform::Of(*root).SetSizeDelta({900, 640});
    auto* controller = root->AddComponent<GuideController>();
    FieldValue::List explanations;
    for (int k = 0; k < pages; ++k) {
      GameObject* page = Box(*root, "Page" + std::to_string(k), {0, 80}, {800, 400});
      page->AddComponent<Image>();
      explanations.emplace_back(page);
    }
    Wire(*controller, "_explanations", FieldValue(std::move(explanations)));
    WireClick(*MakeButton(*root, "Previous", {-250, -250}), *root, "GuideController", "OnPrevious");
    WireClick(*MakeButton(*root, "Next", {250, -250}), *root, "GuideController", "OnNext");
    WireClick(*MakeButton(*root, "Close", {0, -250}), *root, "GuideController", "OnClose");
    // The template dies with root when Build returns, so the pointer kept is the copy's
    // controller, not the one wired above.
    guide = Place(*root)->GetComponent<GuideController>();
  }

  // The page shown, or -1 unless exactly one is.
  int ShownPage() const {
    int shown = -1;
    int count = 0;
    for (size_t k = 0; k < guide->_explanations.size(); ++k) {
      if (guide->_explanations[k]->ActiveSelf()) {
        shown = static_cast<int>(k);
        ++count;
      }
    }
    return count == 1 ? shown : -1;
  }

  GuideController* guide = nullptr;
};

TEST_F(GuideTest, PagesWrapAtBothEndsAndTheGuideReopensAtItsFirstPage) {
  Build(3);
  EXPECT_EQ(ShownPage(), 0);
  // Each click starts from the page the one before it left, so the order matters: the third Next
  // wraps 2 to 0 and the first Previous wraps 0 to 2.
  const struct {
    const char* button;
    int page;
  } steps[] = {{"Next", 1}, {"Next", 2}, {"Next", 0}, {"Previous", 2}, {"Previous", 1}};
  for (const auto& step : steps) {
    Click(std::string("Canvas/Guide/") + step.button);
    EXPECT_EQ(ShownPage(), step.page) << "after " << step.button;
    EXPECT_EQ(guide->Index(), step.page);
  }
  EXPECT_TRUE(sounds.empty()) << "paging is silent";

  Click("Canvas/Guide/Close");
  EXPECT_FALSE(guide->GetGameObject().ActiveSelf());
  EXPECT_EQ(sounds, std::vector<UiEffect>{UiEffect::Click});

  // The clicks ended on page 1, so finding page 0 shows that reopening resets the guide.
  guide->GetGameObject().SetActive(true);
  EXPECT_EQ(ShownPage(), 0);
  EXPECT_EQ(guide->Index(), 0);
}

TEST_F(GuideTest, AOnePageGuideStaysOnItsPage) {
  Build(1);
  Click("Canvas/Guide/Next");
  EXPECT_EQ(ShownPage(), 0);
  Click("Canvas/Guide/Previous");
  EXPECT_EQ(ShownPage(), 0);
}

}  // namespace
}  // namespace core_ui_test
