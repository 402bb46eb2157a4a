#pragma once

// A page with a recycling list of 8 lines over a model of texts, built the way a page template is: a
// list object (the view, 6 steps long) holding the content with its layout group and the lines. The
// line draws the model's entry; the checks compare every line with the model.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/ui/ScrollControllers.h"
#include "tests/core/ui/CoreUiFixture.h"

namespace core_ui_test {

class ModelLine final : public AScrollObject {
 public:
  void RefreshScroll(int32_t index) override {
    ++draws;
    const bool inModel = model != nullptr && index >= 0 && static_cast<size_t>(index) < model->size();
    shown = inModel ? (*model)[static_cast<size_t>(index)] : "<no entry " + std::to_string(index) + ">";
  }

  const std::vector<std::string>* model = nullptr;
  std::string shown;
  int draws = 0;
};

enum class Orientation { Vertical, Horizontal };

inline std::string OrientationName(Orientation orientation) {
  return orientation == Orientation::Vertical ? "Vertical" : "Horizontal";
}
inline std::string OrientationTestName(const ::testing::TestParamInfo<Orientation>& param) {
  return OrientationName(param.param);
}

class ScrollListTest : public CoreUiTest {
 protected:
  static constexpr int32_t kPool = 8;
  static constexpr int32_t kShowCount = kPool - 2;

  explicit ScrollListTest(Orientation orientation) : vertical_(orientation == Orientation::Vertical) {
    size_ = vertical_ ? 40.0f : 120.0f;
    space_ = vertical_ ? 10.0f : 8.0f;
    view_ = StepLength() * static_cast<float>(kShowCount);
    const float across = vertical_ ? 400.0f : 200.0f;

    GameObject* list = Box(*canvas, "List", {0, 0}, Along(view_, across));
    list->AddComponent<Image>();
    if (vertical_) {
      list_ = list->AddComponent<VerticalScrollController>();
      list_->SetHorizontal(false);
    } else {
      list_ = list->AddComponent<HorizontalScrollController>();
      list_->SetVertical(false);
    }
    GameObject* contentObject = list->CreateChild("Content");
    content_ = &RectTransform::Of(*contentObject);
    if (vertical_) {
      content_->SetPlacement({0, 1}, {1, 1}, {0, 0}, {0, 0});
      content_->SetPivot({0.5f, 1});
      contentObject->AddComponent<VerticalLayoutGroup>()->SetSpacing(space_);
    } else {
      content_->SetPlacement({0, 0}, {0, 1}, {0, 0}, {0, 0});
      content_->SetPivot({0, 0.5f});
      contentObject->AddComponent<HorizontalLayoutGroup>()->SetSpacing(space_);
    }
    list_->SetContent(content_);
    for (int32_t k = 0; k < kPool; ++k) {
      // Sized only: the layout group places it.
      GameObject* line = contentObject->CreateChild("Line" + std::to_string(k));
      RectTransform::Of(*line).SetSizeDelta(Along(size_, across));
      line->AddComponent<Image>();
      lines_.push_back(line->AddComponent<ModelLine>());
      lines_.back()->model = &model_;
    }
  }

  // --- The page's side -----------------------------------------------------------------------------
  void Open(int32_t count) {
    for (int32_t k = 0; k < count; ++k) model_.push_back(NewEntry());
    list_->Initialize(Count(), size_, kShowCount);
    DrawPool();
  }
  void Append(int32_t count = 1) {
    for (int32_t k = 0; k < count; ++k) model_.push_back(NewEntry());
    list_->AddScrollItem(Count());
  }
  void RemoveAt(int32_t index, int32_t count = 1) {
    const auto first = model_.begin() + index;
    model_.erase(first, first + count);
    list_->RemoveScrollItem(Count());
  }
  void Redraw() {
    list_->RefreshScroll(Count());
    DrawPool();
  }
  // Scrolls by `amount` further into the list (negative: back) with a player's drag on the list.
  void DragBy(float amount, int frames = 1) {
    const glm::vec2 delta = vertical_ ? glm::vec2(0.0f, amount) : glm::vec2(-amount, 0.0f);
    ASSERT_TRUE(UiInput::Drag("Canvas/List", delta, frames));
    Frames(frames);
  }
  // Frames until the pool has caught up with the content (one line moves each way per frame).
  void Settle() {
    int quiet = 0;
    for (int frame = 0; frame < 500 && quiet < 3; ++frame) {
      const int32_t before = list_->ScrollIndex();
      Frame();
      quiet = list_->ScrollIndex() == before ? quiet + 1 : 0;
    }
  }

  int32_t Count() const { return static_cast<int32_t>(model_.size()); }
  float StepLength() const { return size_ + space_; }
  float LineLength() const { return size_; }
  float Scrolled() const { return list_->GetDimension(); }
  float EndDistance() const {
    return std::max(0.0f, size_ + StepLength() * static_cast<float>(Count() - 1) - view_);
  }
  float ContentLength() const { return vertical_ ? content_->Height() : content_->Width(); }
  bool ScrollOn() const { return vertical_ ? list_->Vertical() : list_->Horizontal(); }

  // --- Checks --------------------------------------------------------------------------------------
  // Every shown line is in its slot, shows the model's entry for its index and stands where that entry
  // belongs; lines are hidden exactly when the list is shorter than the pool.
  void ExpectPoolMatchesModel(const std::string& context) const {
    int32_t shownLines = 0;
    for (int32_t slot = 0; slot < kPool; ++slot) {
      const ModelLine& line = *lines_[static_cast<size_t>(slot)];
      if (!line.GetGameObject().ActiveSelf()) {
        EXPECT_GE(slot, Count()) << context << ": line " << slot << " hidden";
        continue;
      }
      ++shownLines;
      const int32_t entry = line.DataIndex();
      EXPECT_EQ(entry % kPool, slot) << context << ": line " << slot << " out of its slot";
      ASSERT_TRUE(entry >= 0 && entry < Count()) << context << ": line " << slot << " shows " << entry;
      EXPECT_EQ(line.shown, model_[static_cast<size_t>(entry)]) << context << ": line " << slot;
      EXPECT_NEAR(Position(line), ExpectedPosition(entry), 0.01f) << context << ": line " << slot;
    }
    EXPECT_EQ(shownLines, std::min(Count(), kPool)) << context;
    EXPECT_NEAR(ContentLength(), Count() == 0 ? 0.0f : size_ + StepLength() * static_cast<float>(Count() - 1),
                0.01f)
        << context;
    EXPECT_EQ(ScrollOn(), Count() >= kShowCount) << context;
  }

  // With the pool caught up: the content rests within its ends and every entry that shows in the view
  // is drawn by a line.
  void ExpectViewCovered(const std::string& context) const {
    const float scrolled = Scrolled();
    EXPECT_GE(scrolled, -0.01f) << context;
    EXPECT_LE(scrolled, EndDistance() + 0.01f) << context;
    for (int32_t entry = 0; entry < Count(); ++entry) {
      const float start = StepLength() * static_cast<float>(entry);
      if (start >= scrolled + view_ - 0.01f || start + size_ <= scrolled + 0.01f) continue;
      const bool drawn = std::any_of(lines_.begin(), lines_.end(), [entry](const ModelLine* line) {
        return line->GetGameObject().ActiveSelf() && line->DataIndex() == entry;
      });
      EXPECT_TRUE(drawn) << context << ": entry " << entry << " is in view with no line";
    }
  }

  void ExpectAll(const std::string& context) const {
    ExpectPoolMatchesModel(context);
    ExpectViewCovered(context);
  }

  const ModelLine& LineShowing(int32_t entry) const { return *lines_[static_cast<size_t>(entry % kPool)]; }
  float Position(const AScrollObject& line) const {
    const glm::vec2 at = RectTransform::Of(line.GetGameObject()).AnchoredPosition();
    return vertical_ ? at.y : at.x;
  }
  float ExpectedPosition(int32_t entry) const {
    const float centre = size_ * 0.5f + StepLength() * static_cast<float>(entry);
    return vertical_ ? -centre : centre;
  }

  AScrollController* list_ = nullptr;
  RectTransform* content_ = nullptr;
  std::vector<ModelLine*> lines_;
  std::vector<std::string> model_;

 private:
  glm::vec2 Along(float along, float across) const {
    return vertical_ ? glm::vec2(across, along) : glm::vec2(along, across);
  }
  std::string NewEntry() { return "entry #" + std::to_string(nextEntry_++); }
  void DrawPool() {
    for (int32_t k = 0; k < std::min(Count(), kPool); ++k) lines_[static_cast<size_t>(k)]->RefreshScroll(k);
  }

  bool vertical_;
  float size_ = 0.0f;
  float space_ = 0.0f;
  float view_ = 0.0f;
  int nextEntry_ = 0;
};

// The same checks for both orientations.
class EachOrientation : public ScrollListTest, public ::testing::WithParamInterface<Orientation> {
 protected:
  EachOrientation() : ScrollListTest(GetParam()) {}
};

}  // namespace core_ui_test
