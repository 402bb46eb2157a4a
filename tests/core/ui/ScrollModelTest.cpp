#include <random>

#include "tests/core/ui/ScrollListFixture.h"

namespace core_ui_test {
namespace {

struct ModelRun {
  Orientation orientation;
  unsigned seed;
};

class ScrollModelTest : public ScrollListTest, public ::testing::WithParamInterface<ModelRun> {
 protected:
  ScrollModelTest() : ScrollListTest(GetParam().orientation) {}
};

// Random sequences of what pages and players do, each checked against the model: right after the
// change (the pool) and once the pool has caught up with the content (the view too). Most changes are
// single appends and removals, as pages make them; a few append or remove several entries at once.
TEST_P(ScrollModelTest, EveryLineShowsTheRightEntryAtTheRightPlace) {
  std::mt19937 random(GetParam().seed);
  auto chance = [&random](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
  };
  auto below = [&random](int32_t bound) {
    return std::uniform_int_distribution<int32_t>(0, bound - 1)(random);
  };

  Open(below(25));
  ExpectAll("opened");
  for (int step = 0; step < 250 && !HasFailure(); ++step) {
    std::string what;
    const int kind = below(100);
    if (kind < 30 && Count() < 60) {
      const int32_t count = chance(15) ? 2 + below(10) : 1;
      what = "append " + std::to_string(count);
      Append(count);
    } else if (kind < 60 && Count() > 0) {
      const int32_t count = chance(10) ? 1 + below(std::min(Count(), 6)) : 1;
      const int32_t at = below(Count() - count + 1);
      what = "remove " + std::to_string(count) + " at " + std::to_string(at);
      RemoveAt(at, count);
    } else if (kind < 92) {
      const float amount = static_cast<float>(below(1201) - 600) / 100.0f * StepLength();
      const int frames = 1 + below(3);
      what = "drag " + std::to_string(amount) + " in " + std::to_string(frames);
      DragBy(amount, frames);
    } else {
      what = "redraw";
      Redraw();
    }
    const std::string context = "step " + std::to_string(step) + " (" + what + ", " +
                                std::to_string(Count()) + " entries, first " +
                                std::to_string(list_->ScrollIndex()) + ")";
    ExpectPoolMatchesModel(context);
    Settle();
    ExpectAll(context + " settled");
  }
}

std::vector<ModelRun> Runs() {
  std::vector<ModelRun> runs;
  for (Orientation orientation : {Orientation::Vertical, Orientation::Horizontal}) {
    for (unsigned seed : {1u, 7u, 42u, 2024u}) runs.push_back({orientation, seed});
  }
  return runs;
}

std::string RunName(const ::testing::TestParamInfo<ModelRun>& run) {
  return OrientationName(run.param.orientation) + "Seed" + std::to_string(run.param.seed);
}

INSTANTIATE_TEST_SUITE_P(ScrollList, ScrollModelTest, ::testing::ValuesIn(Runs()), RunName);

}  // namespace
}  // namespace core_ui_test
