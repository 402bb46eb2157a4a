/*
 * Instantiates the announcer template from the sound bundle and checks the audio data behind its
 * clips without playing any of them. The named clips are gathered into one vector, the six clip
 * arrays are checked for size and appended to it, and a final loop judges the whole list by length
 * and measured peak.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/util/AssetBundleLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/scene3d/AudioClip.h"
#include "race/AnnouncerManager.h"
#include "tests/support/ClipLevel.h"
#include "tests/support/SceneFixture.h"

namespace {

class AnnouncerClipsTest : public SceneFixture {};

// Every clip the announcer's template names is in the sound bundle and says something.
TEST_F(AnnouncerClipsTest, EveryCallHasItsClipsAndNoneIsSilent) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  auto made = AssetBundleLoader::InstantiateAssetBundle("sound", "AnnouncerManager");
  ASSERT_TRUE(made) << made.Error();
  const AnnouncerManager& a = *(*made)->GetComponent<AnnouncerManager>();
  // Written out by hand, so a clip field that is neither here nor in the arrays below goes
  // unchecked. These 31 and the 38 array entries make 69 clips.
  std::vector<AnnouncerManager::Clip> singles = {a._readyRace1,
                                                 a._readyRace2,
                                                 a._readyRace3,
                                                 a._startRace,
                                                 a._startAfter1,
                                                 a._startAfter2,
                                                 a._startAfter3,
                                                 a._curve1,
                                                 a._curve2,
                                                 a._curve3,
                                                 a._curve4,
                                                 a._straight1,
                                                 a._straight2,
                                                 a._straight3,
                                                 a._straight4,
                                                 a._lastRing,
                                                 a._lastStraight1,
                                                 a._lastStraight2,
                                                 a._lastStraight3,
                                                 a._overTake1,
                                                 a._overTake2,
                                                 a._beforegoalLine_random1,
                                                 a._beforegoalLine_random2,
                                                 a._beforegoalLine3,
                                                 a._beforegoalLine4,
                                                 a._goalLineOverTake1,
                                                 a._goalLineOverTake2,
                                                 a._endRace_random1,
                                                 a._endRace_random2,
                                                 a._endRace3,
                                                 a._endRace4};
  // Refers to the component's own array instead of copying it; the component outlives the loop
  // that uses these.
  struct Array {
    const AnnouncerManager::Clips& clips;
    std::size_t count;
  };
  for (const Array& array : {Array{a._stadiumNames, 3}, Array{a._endStadiumNames, 3}, Array{a._distances, 4},
                             Array{a._lastDistances, 4}, Array{a._horseNumbers, 12}, Array{a._numbers, 12}}) {
    // A wrong size is reported without stopping, so the remaining arrays are still compared and
    // whatever this one holds is still measured.
    EXPECT_EQ(array.clips.size(), array.count);
    singles.insert(singles.end(), array.clips.begin(), array.clips.end());
  }
  for (const AnnouncerManager::Clip& clip : singles) {
    // Fatal, because the checks below dereference the clip; the first null ends the test with the
    // later clips unmeasured.
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->Length(), 0.2f) << clip->Name();
    EXPECT_LT(clip->Length(), 4.0f) << clip->Name();
    // A clip of plausible length can still hold silence, which only the decoded level shows.
    EXPECT_GT(MeasureClip(clip->EncodedData()).peak, 0.3f) << clip->Name();
  }
}

}  // namespace
