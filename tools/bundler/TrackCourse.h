#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/util/TrackLine.h"
#include "tools/bundler/MeshBuilder.h"

namespace bundler {

// How wide a course is: the turf runs from the key line (the inner rail) outwards to `turfWidth`;
// faint lane lines lie at `laneLines` (offsets from the key line, along the side vector).
struct CourseWidths {
  float turfWidth = 0.0f;
  std::vector<float> laneLines;
};

// The widths for lanes at startPosSpace + horseSpace * (k - 1), k = 1..lanes, of every stadium that may
// race on the course (the widest wins); the lines are drawn between the lanes of `lineStadium`.
struct LaneSpacing {
  float startPosSpace = 0.0f;
  float horseSpace = 0.0f;
};
CourseWidths WidthsFor(const std::vector<LaneSpacing>& stadiums, const LaneSpacing& lineStadium, int lanes);

// One coloured part of a racecourse: a mesh and its material's colour.
struct CoursePart {
  std::string name;      // "Turf", "Rails", ...
  std::string material;  // the shared material's asset name
  MeshBuilder mesh;
};

// A solid block of the course: a box standing on `base` (the centre of its foot), `along` and `across`
// unit directions on the ground, the sizes full lengths. The scene's stand and finish posts are built
// from these, and the camera check reads the same list, so no camera can be placed inside them.
struct CourseSolid {
  std::string part;  // the CoursePart it belongs to
  glm::vec3 base{0.0f};
  glm::vec3 along{1.0f, 0.0f, 0.0f};
  glm::vec3 across{0.0f, 0.0f, 1.0f};
  float length = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  // Whether `point` lies inside the box grown by `margin` on every side.
  bool Contains(const glm::vec3& point, float margin) const;
};

// The grandstand (crowd tiers, back wall, pillars, roof) outside the last straight and the finish
// posts on either rail.
std::vector<CourseSolid> CourseSolids(const TrackLine& line, const CourseWidths& widths);

// Ground (grass around, a darker infield), the turf ribbon with its lane lines, white inner and outer
// rails on posts, a red and white finish post with a line across the turf at the game-end point, and a
// ring of stands and hills around, all generated from the key line so that they cannot disagree with it.
std::vector<CoursePart> BuildCourse(const TrackLine& line, const CourseWidths& widths);

// How far the turf reaches beyond the key line: behind the start (where the gate and the fly-in stand)
// and past the post (where the runners pull up, on to the start when it lies ahead on the run-in).
struct CourseReach {
  float runUp = 0.0f;
  float runOut = 0.0f;
};
CourseReach ReachOf(const TrackLine& line);

// The shared materials the parts name, with their colours ("#rrggbb").
const std::map<std::string, std::string>& CourseMaterials();

// The loop the inner rail encloses: the key line from its start until it comes back to it.
std::vector<glm::vec3> InfieldLoop(const TrackLine& line, float offset);

}  // namespace bundler
