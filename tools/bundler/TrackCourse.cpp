/*
 * Turns a key line and a set of widths into the meshes of a racecourse. BuildCourse first samples
 * the line, lengthened by ReachOf at both ends, into cross-sections, then sweeps the turf, lane
 * lines and rails along them at fixed offsets to the side. The bounding box of the two rails sizes
 * the ground disc and the ring of hills. Stand and finish posts come from CourseSolids as plain
 * boxes, the same list that callers can test points against, so mesh and test share one source.
 * Everything is gathered in parts keyed by name, so pieces with the same name end up in one mesh.
 */
#include "tools/bundler/TrackCourse.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <numbers>

namespace bundler {
namespace {

constexpr float kSampleStep = 2.0f;  // metres between the cross-sections of ribbons and rails
constexpr float kRunUp = 30.0f;      // turf behind the start, where the gate and the fly-in stand
constexpr float kRunOut = 80.0f;     // turf past the post, where the runners pull up
// Offsets are metres along the side vector, positive towards the lanes, so the inner rail stands
// just off the key line on the side away from them.
constexpr float kInnerRail = -0.8f;
constexpr float kRailHeight = 1.0f;
constexpr float kRailHalf = 0.06f;
// The smallest gap between rail posts. Posts stand on cross-sections, so the real gap is rounded
// up to a whole number of sample steps.
constexpr float kPostStep = 6.0f;
constexpr float kTurfY = 0.0f;
constexpr float kLineY = 0.03f;
constexpr float kInfieldY = -0.15f;
constexpr float kGroundY = -0.3f;
constexpr float kSceneryMargin = 160.0f;  // from the course to the foot of the hills
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// A cross-section of the course at `distance` metres from the start of the key line; it is
// negative in the run-up and exceeds the line's length in the run-out.
struct Section {
  float distance;
  glm::vec3 point;
  glm::vec3 direction;
  glm::vec3 side;
};

// Samples evenly from -before to Length() + after, both ends included. The step is shrunk to fit:
// a 100 m line with 30 before and 80 after gives 210 m, 105 steps and 106 sections. At least one
// step is made, so there are at least two sections and no division by zero.
std::vector<Section> Sections(const TrackLine& line, float before = 0.0f, float after = 0.0f) {
  std::vector<Section> sections;
  const float length = line.Length() + before + after;
  const int steps = std::max(1, static_cast<int>(std::ceil(length / kSampleStep)));
  for (int i = 0; i <= steps; ++i) {
    const float d = length * static_cast<float>(i) / static_cast<float>(steps) - before;
    const glm::vec3 direction = line.DirectionAt(d);
    sections.push_back({d, line.PointAt(d), direction, TrackLine::Side(direction)});
  }
  return sections;
}

// Joins neighbouring sections with one flat quad each. `from` must be the smaller offset: swapping
// the two reverses the winding and turns the surface to face down instead of up, or the other way
// round.
void Ribbon(MeshBuilder& mesh, const std::vector<Section>& sections, float from, float to, float y) {
  const glm::vec3 lift(0.0f, y, 0.0f);
  for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
    const Section& a = sections[i];
    const Section& b = sections[i + 1];
    mesh.Quad(a.point + a.side * from + lift, b.point + b.side * from + lift, b.point + b.side * to + lift,
              a.point + a.side * to + lift);
  }
}

void Rail(MeshBuilder& bars, MeshBuilder& posts, const std::vector<Section>& sections, float offset) {
  // A square tube at rail height, and a post every few metres.
  const glm::vec3 corners[4] = {{0, -1, -1}, {0, -1, 1}, {0, 1, 1}, {0, 1, -1}};  // (unused, side, up)
  // Written as i + 1 < size() because size() - 1 would wrap round on an empty list.
  for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
    const Section& a = sections[i];
    const Section& b = sections[i + 1];
    // Places a corner of the tube on a section: its y shifts sideways and its z upwards, each by
    // half the tube's thickness, so the bar spans 0.94 to 1.06 m in height.
    auto at = [&](const Section& s, const glm::vec3& corner) {
      return s.point + s.side * (offset + corner.y * kRailHalf) + kUp * (kRailHeight + corner.z * kRailHalf);
    };
    // The modulo joins the last corner to the first, closing the tube's four faces; its two ends
    // stay open.
    for (int k = 0; k < 4; ++k) {
      const glm::vec3& c0 = corners[k];
      const glm::vec3& c1 = corners[(k + 1) % 4];
      bars.Quad(at(a, c0), at(b, c0), at(b, c1), at(a, c1));
    }
  }
  float next = 0.0f;
  for (const Section& s : sections) {
    // The tolerance keeps rounding from pushing a post one section further. With sections 1.98 m
    // apart the third lies at 5.94 m, short of 6, so the next post stands at 7.92 m.
    if (s.distance + 1e-3f < next) continue;
    posts.Box(s.point + s.side * offset, s.direction, s.side, 0.12f, 0.12f, kRailHeight);
    next = s.distance + kPostStep;
  }
}

void FinishPost(std::vector<CourseSolid>& solids, const Section& end, float offset) {
  const glm::vec3 foot = end.point + end.side * offset;
  auto box = [&](const char* part, const glm::vec3& base, float length, float width, float height) {
    solids.push_back({part, base, end.direction, end.side, length, width, height});
  };
  // Four 0.8 m blocks, white first, stack up to 3.2 m, which is where the board begins.
  for (int k = 0; k < 4; ++k)
    box(k % 2 == 0 ? "FinishWhite" : "FinishRed", foot + kUp * (0.8f * static_cast<float>(k)), 0.2f, 0.2f,
        0.8f);
  // The board faces the runners: red, with a white band that shows on both faces.
  box("FinishRed", foot + kUp * 3.2f, 0.12f, 1.4f, 1.0f);
  // The band is 4 cm thicker than the board and reaches 1 cm beyond it above and below, so no
  // faces of the two coincide.
  box("FinishWhite", foot + kUp * 3.19f, 0.16f, 0.35f, 1.02f);
}

// A grandstand outside the last straight, facing the run-in.
void Grandstand(std::vector<CourseSolid>& solids, const TrackLine& line, float turf) {
  // Needs a line with at least one segment, and a last segment whose ends differ, since the
  // direction between them is normalised below.
  const std::size_t last = line.SegmentCount() - 1;
  const SystemLine& run = line.Segment(last);
  const glm::vec3 start = run.GetPosition(0.0f);
  const float runLength = line.SegmentLength(last);
  const glm::vec3 along = glm::normalize(run.GetPosition(1.0f) - start);
  const glm::vec3 side = TrackLine::Side(along);
  auto box = [&](const char* part, const glm::vec3& base, float length, float width, float height) {
    solids.push_back({part, base, along, side, length, width, height});
  };
  // The stand runs from 30 % of the last segment to 30 m past its end. For a 300 m run-in that is
  // 90 to 330 m, so 240 m long and centred on 210 m.
  const float u0 = runLength * 0.3f, u1 = runLength + 30.0f;
  const glm::vec3 middle = start + along * ((u0 + u1) * 0.5f);
  const float length = u1 - u0;
  const float front = turf + 14.0f, back = turf + 32.0f;
  // Each tier starts 4.5 m further back and is 2.5 m taller than the one before, but all reach the
  // back wall, so they nest into steps: depths 18, 13.5, 9 and 4.5 m, heights 2.5 to 10 m.
  for (int tier = 0; tier < 4; ++tier) {
    const float v0 = front + 4.5f * static_cast<float>(tier);
    box("Crowd", middle + side * ((v0 + back) * 0.5f), length, back - v0,
        2.5f * static_cast<float>(tier + 1));
  }
  box("Stand", middle + side * (back - 1.0f), length + 2.0f, 2.0f, 14.0f);
  // Pillars every 20 m, in front of the first tier and under the roof's overhang. The tolerance
  // keeps the last one when the length is a multiple of 20: 240 m gives 13 pillars.
  for (float u = 0.0f; u <= length + 1e-3f; u += 20.0f)
    box("Stand", start + along * (u0 + u) + side * (front - 1.5f), 0.5f, 0.5f, 13.5f);
  // The roof spans from 2.5 m before the first tier to the back wall, hence the shifted middle and
  // the added width.
  box("Roof", middle + side * ((front - 2.5f + back) * 0.5f) + kUp * 13.5f, length + 4.0f,
      back - front + 2.5f, 0.6f);
}

// Low hills on an ellipse around the course, with a hazier range behind.
void Hills(MeshBuilder& near, MeshBuilder& far, glm::vec2 centre, glm::vec2 radii) {
  constexpr int kSteps = 96;
  // A point on the ellipse widened by `grow` metres on both axes; the vec2's y holds world z.
  auto ring = [&](float grow, float angle) {
    return glm::vec3(centre.x + (radii.x + grow) * std::cos(angle), 0.0f,
                     centre.y + (radii.y + grow) * std::sin(angle));
  };
  for (int i = 0; i < kSteps; ++i) {
    const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
    const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSteps;
    // Both height curves use whole multiples of the angle, so they repeat after a full turn and
    // the ring closes without a step. Crests stay within 3 to 41 m, peaks within 18 to 78 m.
    auto crest = [](float a) {
      return 22.0f + 12.0f * std::sin(3.0f * a + 0.5f) + 7.0f * std::sin(7.0f * a + 1.3f);
    };
    auto peak = [](float a) {
      return 48.0f + 20.0f * std::sin(2.0f * a + 2.1f) + 10.0f * std::sin(5.0f * a);
    };
    const glm::vec3 foot0 = ring(0.0f, a0) + kUp * kGroundY, foot1 = ring(0.0f, a1) + kUp * kGroundY;
    const glm::vec3 top0 = ring(70.0f, a0) + kUp * crest(a0), top1 = ring(70.0f, a1) + kUp * crest(a1);
    near.Quad(foot0, foot1, top1, top0);
    const glm::vec3 back0 = ring(150.0f, a0) + kUp * (crest(a0) * 0.5f),
                    back1 = ring(150.0f, a1) + kUp * (crest(a1) * 0.5f);
    near.Quad(top0, top1, back1, back0);
    const glm::vec3 far0 = ring(230.0f, a0) + kUp * peak(a0), far1 = ring(230.0f, a1) + kUp * peak(a1);
    // The far range starts on the same edge where the near hills end, so no gap opens between
    // them.
    far.Quad(back0, back1, far1, far0);
  }
}

}  // namespace

// The outermost lane of any stadium plus 3 m gives the turf width. With a first lane at 1 m, 1.5 m
// spacing and 12 lanes, that is 17.5 + 3 = 20.5 m.
CourseWidths WidthsFor(const std::vector<LaneSpacing>& stadiums, const LaneSpacing& lineStadium, int lanes) {
  CourseWidths widths;
  float outer = lineStadium.startPosSpace + lineStadium.horseSpace * static_cast<float>(lanes - 1);
  for (const LaneSpacing& s : stadiums)
    outer = std::max(outer, s.startPosSpace + s.horseSpace * static_cast<float>(lanes - 1));
  widths.turfWidth = outer + 3.0f;
  // One more line than lanes, each half a spacing off a lane's centre, so every lane is bordered
  // on both sides: 0.25 to 18.25 m in the same example.
  for (int j = 0; j <= lanes; ++j) {
    widths.laneLines.push_back(lineStadium.startPosSpace +
                               lineStadium.horseSpace * (static_cast<float>(j) - 0.5f));
  }
  return widths;
}

CourseReach ReachOf(const TrackLine& line) {
  // The run-out reaches on to the start when the start lies ahead on the run-in's line, so the home
  // straight is one unbroken stretch of turf.
  const glm::vec3 end = line.PointAt(line.Length());
  const glm::vec3 along = line.DirectionAt(line.Length());
  const glm::vec3 toStart = line.Start() - end;
  const float ahead = glm::dot(toStart, along);
  // The start counts as ahead only if it lies less than 1 m to either side of the run-in's
  // direction. A start 120 m ahead stretches the run-out to 120 m; one 50 m ahead leaves it at 80
  // m.
  const bool startAhead = ahead > 0.0f && std::abs(glm::dot(toStart, TrackLine::Side(along))) < 1.0f;
  return {kRunUp, startAhead ? std::max(kRunOut, ahead) : kRunOut};
}

const std::map<std::string, std::string>& CourseMaterials() {
  // Built on the first call and shared afterwards, so the returned reference stays valid. The keys
  // must match the material names BuildCourse gives its parts.
  static const std::map<std::string, std::string> materials = {
      {"CourseGrass", "#5a9a48"},       {"CourseInfield", "#2f6e2e"}, {"CourseTurf", "#3f8f3a"},
      {"CourseLaneLine", "#4b9a45"},    {"CourseRail", "#f4f6f8"},    {"CourseFinishRed", "#d12f2f"},
      {"CourseFinishWhite", "#ffffff"}, {"CourseStand", "#c9cdd3"},   {"CourseCrowd", "#5b6477"},
      {"CourseRoof", "#8f2c3b"},        {"CourseHills", "#4f7a55"},   {"CourseFarHills", "#7f97ae"},
  };
  return materials;
}

std::vector<glm::vec3> InfieldLoop(const TrackLine& line, float offset) {
  const std::vector<Section> sections = Sections(line);
  const glm::vec3 start = line.Start();
  // The line comes back to its start after the far turn: cut it where it passes nearest.
  std::size_t cut = sections.size() - 1;
  float nearest = 1e30f;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // The first half is skipped, as the start itself would otherwise be the nearest point, at
    // distance 0.
    if (sections[i].distance < line.Length() * 0.5f) continue;
    const float d = glm::length(sections[i].point - start);
    if (d < nearest) {
      nearest = d;
      cut = i;
    }
  }
  std::vector<glm::vec3> loop;
  // The closing edge from the cut back to the start is not stored; whoever uses the loop must join
  // its last point to its first.
  for (std::size_t i = 0; i <= cut; ++i) loop.push_back(sections[i].point + sections[i].side * offset);
  return loop;
}

// The point is measured from the centre of the box's foot: half the length and width to either
// side, but the full height upwards. This relies on `along` and `across` being horizontal unit
// vectors at right angles.
bool CourseSolid::Contains(const glm::vec3& point, float margin) const {
  const glm::vec3 d = point - base;
  return std::abs(glm::dot(d, along)) <= length * 0.5f + margin &&
         std::abs(glm::dot(d, across)) <= width * 0.5f + margin && d.y >= -margin && d.y <= height + margin;
}

std::vector<CourseSolid> CourseSolids(const TrackLine& line, const CourseWidths& widths) {
  std::vector<CourseSolid> solids;
  const float length = line.Length();
  const glm::vec3 endDirection = line.DirectionAt(length);
  const Section end{length, line.PointAt(length), endDirection, TrackLine::Side(endDirection)};
  // BuildCourse works out the outer rail with the same formula; change both together, or the post
  // leaves the rail.
  const float outerRail = widths.turfWidth + 0.8f;
  // A metre beyond each rail leaves room for the 1.4 m board, which reaches 0.7 m back towards it.
  FinishPost(solids, end, kInnerRail - 1.0f);
  FinishPost(solids, end, outerRail + 1.0f);
  Grandstand(solids, line, widths.turfWidth);
  return solids;
}

std::vector<CoursePart> BuildCourse(const TrackLine& line, const CourseWidths& widths) {
  const CourseReach reach = ReachOf(line);
  const std::vector<Section> sections = Sections(line, reach.runUp, reach.runOut);
  const float outerRail = widths.turfWidth + 0.8f;
  std::map<std::string, CoursePart> parts;
  // Finds or creates a part. The references stay valid while more parts are added because std::map
  // does not move its elements; a vector here would break `ground`, `lines` and the others.
  auto part = [&parts](const std::string& name, const std::string& material) -> MeshBuilder& {
    CoursePart& p = parts[name];
    p.name = name;
    p.material = material;
    return p.mesh;
  };

  // Ground: grass out to the hills, a darker infield inside the inner rail.
  glm::vec2 low(1e30f), high(-1e30f);
  for (const Section& s : sections) {
    for (float v : {kInnerRail, outerRail}) {
      const glm::vec3 p = s.point + s.side * v;
      low = glm::min(low, glm::vec2(p.x, p.z));
      high = glm::max(high, glm::vec2(p.x, p.z));
    }
  }
  const glm::vec2 centre = (low + high) * 0.5f;
  // Scaling the half extents by the square root of two makes the ellipse pass through the box's
  // corners, so the whole course fits inside. Half extents of 300 and 100 m give radii of about
  // 584 and 301 m with the margin.
  const glm::vec2 radii = (high - low) * 0.5f * std::numbers::sqrt2_v<float> + kSceneryMargin;
  MeshBuilder& ground = part("Ground", "CourseGrass");
  {
    constexpr int kSteps = 96;
    const std::uint32_t middle = ground.Add(glm::vec3(centre.x, kGroundY, centre.y));
    std::vector<std::uint32_t> rim;
    for (int i = 0; i < kSteps; ++i) {
      const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
      // The disc reaches 80 m past the foot of the hills, so its rim is hidden beneath their
      // slope.
      rim.push_back(ground.Add(glm::vec3(centre.x + (radii.x + 80.0f) * std::cos(a), kGroundY,
                                         centre.y + (radii.y + 80.0f) * std::sin(a))));
    }
    for (int i = 0; i < kSteps; ++i)
      ground.Triangle(middle, rim[static_cast<std::size_t>(i)],
                      rim[static_cast<std::size_t>((i + 1) % kSteps)]);
  }
  MeshBuilder& infield = part("Infield", "CourseInfield");
  {
    // The same offset as the turf's inner edge below, so infield and turf meet without a gap when
    // seen from above.
    const std::vector<glm::vec3> loop = InfieldLoop(line, kInnerRail - 0.2f);
    glm::vec3 mid(0.0f);
    for (const glm::vec3& p : loop) mid += p;
    mid /= static_cast<float>(loop.size());
    // The fan around the mean point fills the outline properly only while each edge can be seen
    // from that point.
    const std::uint32_t m = infield.Add(glm::vec3(mid.x, kInfieldY, mid.z));
    std::vector<std::uint32_t> rim;
    rim.reserve(loop.size());
    for (const glm::vec3& p : loop) rim.push_back(infield.Add(glm::vec3(p.x, kInfieldY, p.z)));
    for (std::size_t i = 0; i < rim.size(); ++i) infield.Triangle(m, rim[i], rim[(i + 1) % rim.size()]);
  }

  Ribbon(part("Turf", "CourseTurf"), sections, kInnerRail - 0.2f, outerRail + 0.4f, kTurfY);
  MeshBuilder& lines = part("LaneLines", "CourseLaneLine");
  for (float offset : widths.laneLines) Ribbon(lines, sections, offset - 0.06f, offset + 0.06f, kLineY);

  MeshBuilder& rails = part("Rails", "CourseRail");
  Rail(rails, rails, sections, kInnerRail);
  Rail(rails, rails, sections, outerRail);

  // The finish: a white line across the turf and a red and white post on either rail.
  const float length = line.Length();
  const glm::vec3 endDirection = line.DirectionAt(length);
  const Section end{length, line.PointAt(length), endDirection, TrackLine::Side(endDirection)};
  MeshBuilder& white = part("FinishWhite", "CourseFinishWhite");
  const glm::vec3 lift(0.0f, kLineY + 0.01f, 0.0f);
  white.Quad(end.point + end.side * kInnerRail - end.direction * 0.25f + lift,
             end.point + end.side * kInnerRail + end.direction * 0.25f + lift,
             end.point + end.side * outerRail + end.direction * 0.25f + lift,
             end.point + end.side * outerRail - end.direction * 0.25f + lift);
  // Each part name used in CourseSolids needs an entry here, as at() throws for an unknown one.
  const std::map<std::string, std::string> solidMaterials = {{"FinishWhite", "CourseFinishWhite"},
                                                             {"FinishRed", "CourseFinishRed"},
                                                             {"Crowd", "CourseCrowd"},
                                                             {"Stand", "CourseStand"},
                                                             {"Roof", "CourseRoof"}};
  for (const CourseSolid& s : CourseSolids(line, widths))
    part(s.part, solidMaterials.at(s.part)).Box(s.base, s.along, s.across, s.length, s.width, s.height);
  Hills(part("Hills", "CourseHills"), part("FarHills", "CourseFarHills"), centre, radii);

  std::vector<CoursePart> result;
  result.reserve(parts.size());
  // The parts come out in alphabetical order of their names, whatever order they were built in;
  // their meshes are moved, so the references taken above must not be used after this.
  for (auto& [name, p] : parts) result.push_back(std::move(p));
  return result;
}

}  // namespace bundler
