#pragma once

#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

#include "core/util/TrackPointInfo.h"
#include "tools/bundler/TrackCourse.h"

namespace bundler {

// The sand ring the horse walks on (from `inside` within the loop to `outside` beyond it: wider
// outside, where the paddock camera rides 3.4 m to the horse's right), the white rails just beyond
// both edges, and how far outside the outer rail the scenery starts: the band that nothing may stand in.
struct PaddockWidths {
  float inside = 2.0f;
  float outside = 4.6f;
  float railGap = 0.3f;
  float clearance = 3.0f;
  float InnerRail() const { return -(inside + railGap); }
  float OuterRail() const { return outside + railGap; }
};

// A stadium's paddock, generated from its walking loop (ten key points: straight, curve, straight,
// curve, straight) so that the ring, the rails and the scenery follow the loop the horse walks: grass
// out to a hedge, a mown lawn inside the ring, the sand ring, white rails on posts, a small stand
// beside the middle straight, and a few trees and bushes around.
std::vector<CoursePart> BuildPaddock(const std::vector<TrackPointInfo>& loop,
                                     const PaddockWidths& widths = {});

// Points along the loop as the horse walks it (one segment after another), a little apart.
std::vector<glm::vec3> PaddockWalk(const std::vector<TrackPointInfo>& loop);

// The shared materials the paddock's parts name, with their colours ("#rrggbb").
const std::map<std::string, std::string>& PaddockMaterials();

}  // namespace bundler
