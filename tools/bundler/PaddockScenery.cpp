/*
 * Builds the paddock's scenery, one mesh per part, from the control points of a closed loop.
 * Sections() samples the loop about every half metre and gives each sample a side pointing away
 * from the middle; ring, rails, lawn, stand and trees are placed from these samples by offsets
 * along that side, in metres, outwards positive. BuildPaddock() collects the parts by name and
 * returns those that hold triangles. PaddockWalk() returns the same sample points, so the path and
 * the scenery agree.
 */
#include "tools/bundler/PaddockScenery.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "core/util/SystemLine.h"
#include "core/util/TrackLine.h"

namespace bundler {
namespace {

constexpr float kStep = 0.5f;  // metres between the loop's cross-sections
// Grass, lawn and ring lie 5 cm apart in height, so where they overlap the upper one covers the
// lower instead of both flickering in one plane.
constexpr float kGroundY = -0.10f;
constexpr float kLawnY = -0.05f;
constexpr float kRingY = 0.0f;
constexpr float kRailHalf = 0.05f;
constexpr float kPostStep = 2.5f;
constexpr float kTreeStep = 11.0f;  // metres of loop between trees
constexpr float kPi = std::numbers::pi_v<float>;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

struct Section {
  glm::vec3 point;
  glm::vec3 outward;  // unit, on the ground, away from the loop's middle
  float distance;     // along the loop
  int segment;
};

SystemLine SegmentOf(const std::vector<TrackPointInfo>& loop, int segment) {
  // The paddock's fixed layout: straights 0-1, 4-5, 8-9; curves 1-4, 5-8.
  static constexpr int kFirst[5] = {0, 1, 4, 5, 8};
  const auto p = [&](int i) { return loop[static_cast<std::size_t>(i)].Position; };
  // Neighbouring segments share a point: segment 2 runs from 4 to 5 and segment 3 starts at 5.
  // Segment 4 reads point 9, so the loop needs at least ten points, which PaddockWalk() and
  // BuildPaddock() check.
  const int a = kFirst[segment];
  SystemLine line;
  if (segment % 2 == 0) {
    line.SetPosition(true, p(a), p(a + 1), p(a + 1), p(a + 1));
  } else {
    line.SetPosition(false, p(a), p(a + 1), p(a + 2), p(a + 3));
  }
  return line;
}

glm::vec3 Middle(const std::vector<Section>& sections) {
  glm::vec3 middle(0.0f);
  for (const Section& s : sections) middle += s.point;
  return middle / static_cast<float>(sections.size());
}

// Cross-sections of the loop as the horse walks it, each with the side away from the loop's middle.
std::vector<Section> Sections(const std::vector<TrackPointInfo>& loop) {
  std::vector<Section> sections;
  for (int s = 0; s < 5; ++s) {
    const SystemLine line = SegmentOf(loop, s);
    // Rounding up keeps the average step within kStep: 10.2 m gives 21 steps of about 0.49 m. The
    // minimum of one still gives a very short segment its start point.
    const int steps = std::max(1, static_cast<int>(std::ceil(line.Length() / kStep)));
    // Stops short of the segment's end, because the next segment begins with that same point.
    for (int i = 0; i < steps; ++i) {
      const glm::vec3 point = line.GetPosition(static_cast<float>(i) / static_cast<float>(steps));
      // Points within 1 mm of each other would make a step with no usable direction, and Rail()
      // has to normalize it.
      const bool repeated = !sections.empty() && glm::length(point - sections.back().point) < 1e-3f;
      if (!repeated) sections.push_back({point, glm::vec3(0.0f), 0.0f, s});
    }
  }
  if (sections.size() > 1 && glm::length(sections.back().point - sections.front().point) < 1e-3f)
    sections.pop_back();
  if (sections.size() < 3) return {};
  const glm::vec3 middle = Middle(sections);
  float outwardness = 0.0f;
  float distance = 0.0f;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    Section& s = sections[i];
    const glm::vec3& before = sections[(i + sections.size() - 1) % sections.size()].point;
    const glm::vec3& after = sections[(i + 1) % sections.size()].point;
    s.outward = TrackLine::Side(after - before);
    outwardness += glm::dot(s.outward, s.point - middle);
    if (i > 0) distance += glm::length(s.point - sections[i - 1].point);
    s.distance = distance;
  }
  // Whether the sides point outwards shows in the sum over the whole loop, and all are turned
  // together. Turning them one by one could twist a band where two neighbours disagree.
  if (outwardness < 0.0f) {
    for (Section& s : sections) s.outward = -s.outward;
  }
  return sections;
}

// A band around the closed loop from offset `from` to `to` (outwards positive).
void Band(MeshBuilder& mesh, const std::vector<Section>& sections, float from, float to, float y) {
  const glm::vec3 lift = kUp * y;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Section& a = sections[i];
    const Section& b = sections[(i + 1) % sections.size()];
    mesh.Quad(a.point + a.outward * from + lift, b.point + b.outward * from + lift,
              b.point + b.outward * to + lift, a.point + a.outward * to + lift);
  }
}

// Two square bars on posts, the whole way round.
void Rail(MeshBuilder& mesh, const std::vector<Section>& sections, float offset) {
  const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};  // (outwards, up)
  for (const float height : {0.55f, 1.1f}) {
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const Section& a = sections[i];
      const Section& b = sections[(i + 1) % sections.size()];
      const auto at = [&](const Section& s, const glm::vec2& c) {
        // Each bar is 0.1 m square: the upper one is centred at 1.1 m and spans 1.05 to 1.15 m, so
        // its top is level with the posts.
        return s.point + s.outward * (offset + c.x * kRailHalf) + kUp * (height + c.y * kRailHalf);
      };
      for (int k = 0; k < 4; ++k) {
        const glm::vec2& c0 = corners[k];
        const glm::vec2& c1 = corners[(k + 1) % 4];
        mesh.Quad(at(a, c0), at(b, c0), at(b, c1), at(a, c1));
      }
    }
  }
  float next = 0.0f;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Section& s = sections[i];
    // Posts stand only at sections, so the gap rounds up: with sections 0.49 m apart, 2.5 m
    // becomes 6 steps, or 2.94 m. The 1 mm allows for rounding in the summed distances. The gap
    // back to the first post is whatever remains.
    if (s.distance + 1e-3f < next) continue;
    const glm::vec3 along = glm::normalize(sections[(i + 1) % sections.size()].point - s.point);
    mesh.Box(s.point + s.outward * offset, along, s.outward, 0.12f, 0.12f, 1.15f);
    next = s.distance + kPostStep;
  }
}

// A faceted crown: eight sides widening from `bottom` to the belt at `belt`, closing at `top`.
void Crown(MeshBuilder& mesh, const glm::vec3& foot, float radius, float bottom, float belt, float top) {
  constexpr int kSides = 8;
  const std::uint32_t low = mesh.Add(foot + kUp * bottom);
  const std::uint32_t high = mesh.Add(foot + kUp * top);
  std::uint32_t ring[kSides];
  for (int i = 0; i < kSides; ++i) {
    const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / kSides;
    ring[i] = mesh.Add(foot + glm::vec3(radius * std::cos(a), belt, radius * std::sin(a)));
  }
  for (int i = 0; i < kSides; ++i) {
    const std::uint32_t a = ring[i], b = ring[(i + 1) % kSides];
    mesh.Triangle(low, b, a);
    mesh.Triangle(high, a, b);
  }
}

// A small fraction in 0..1 that depends only on n, so the scenery is the same on every build.
float Jitter(int n) {
  // Unsigned overflow wraps by rule, so the value is the same on every machine. For n = 1 the 16
  // bits kept are 14201, which gives about 0.217.
  const std::uint32_t h = static_cast<std::uint32_t>(n) * 2654435761u;
  return static_cast<float>((h >> 8) & 0xffff) / 65535.0f;
}

// The shortest distance from a point on the ground to the loop.
float DistanceToLoop(const std::vector<Section>& sections, const glm::vec3& point) {
  float nearest = 1e30f;
  for (const Section& s : sections) {
    // Height is left out, and the distance goes to the sample points, not the lines between them,
    // so it can come out slightly above the distance to the line.
    const glm::vec3 d = s.point - point;
    nearest = std::min(nearest, std::sqrt(d.x * d.x + d.z * d.z));
  }
  return nearest;
}

// A small covered stand outside the middle straight (segment 2), facing the ring: three tiers of seats,
// a back wall, a roof on posts.
void Stand(MeshBuilder& stand, MeshBuilder& seats, MeshBuilder& roof, const std::vector<Section>& sections,
           float front) {
  std::vector<const Section*> straight;
  for (const Section& s : sections) {
    if (s.segment == 2) straight.push_back(&s);
  }
  if (straight.size() < 2) return;
  const glm::vec3 a = straight.front()->point, b = straight.back()->point;
  const float runLength = glm::length(b - a);
  if (runLength < 4.0f) return;
  const glm::vec3 along = (b - a) / runLength;
  // Taken halfway along the straight, since at its ends the neighbour on the curve can tilt the
  // side.
  const glm::vec3 out = straight[straight.size() / 2]->outward;
  const glm::vec3 middle = (a + b) * 0.5f;
  const float length = runLength * 0.7f, depth = 5.0f, height = 4.0f;
  for (int tier = 0; tier < 3; ++tier) {
    // Each tier starts on the ground and reaches to the back, so the boxes overlap into steps: 5.0
    // m deep and 0.6 m high, then 3.6 by 1.2, then 2.2 by 1.8.
    const float v0 = front + 1.4f * static_cast<float>(tier);
    seats.Box(middle + out * ((v0 + front + depth) * 0.5f), along, out, length, front + depth - v0,
              0.6f * static_cast<float>(tier + 1));
  }
  stand.Box(middle + out * (front + depth - 0.25f), along, out, length + 0.6f, 0.5f, height);
  for (const float end : {-0.5f, 0.5f})
    stand.Box(middle + along * ((length + 0.3f) * end) + out * (front + depth * 0.5f), along, out, 0.3f,
              depth, height);
  // Five posts, a quarter of the length apart; the 1 mm keeps the last one when rounding pushes u
  // just past the end.
  for (float u = 0.0f; u <= length + 1e-3f; u += length / 4.0f)
    stand.Box(middle + along * (u - length * 0.5f) + out * (front + 0.2f), along, out, 0.2f, 0.2f, height);
  // The roof is 6.2 m deep and centred 0.3 m towards the ring, so it juts out 0.9 m in front and
  // 0.3 m behind.
  roof.Box(middle + out * (front + depth * 0.5f - 0.3f) + kUp * height, along, out, length + 1.2f,
           depth + 1.2f, 0.3f);
}

}  // namespace

std::vector<glm::vec3> PaddockWalk(const std::vector<TrackPointInfo>& loop) {
  std::vector<glm::vec3> points;
  if (loop.size() < 10) return points;
  for (const Section& s : Sections(loop)) points.push_back(s.point);
  return points;
}

// The keys are the material names that BuildPaddock() gives its parts; a new material there needs
// its colour here to be found in this map.
const std::map<std::string, std::string>& PaddockMaterials() {
  static const std::map<std::string, std::string> materials = {
      {"PaddockGrass", "#5a9a48"}, {"PaddockLawn", "#6fae57"},  {"PaddockSand", "#c9a66b"},
      {"PaddockRail", "#f4f6f8"},  {"PaddockTrunk", "#6b4a2f"}, {"PaddockLeaves", "#2f6b35"},
      {"PaddockHedge", "#3d6b3a"}, {"PaddockStand", "#c9cdd3"}, {"PaddockSeats", "#4a5568"},
      {"PaddockRoof", "#8f2c3b"},
  };
  return materials;
}

std::vector<CoursePart> BuildPaddock(const std::vector<TrackPointInfo>& loop, const PaddockWidths& widths) {
  if (loop.size() < 10) return {};
  const std::vector<Section> sections = Sections(loop);
  if (sections.empty()) return {};
  // A map keeps references to its values valid while others are added, and several are held at
  // once below. It also puts the result in order of name.
  std::map<std::string, CoursePart> parts;
  auto part = [&parts](const std::string& name, const std::string& material) -> MeshBuilder& {
    CoursePart& p = parts[name];
    p.name = name;
    p.material = material;
    return p.mesh;
  };
  const glm::vec3 middle = Middle(sections);
  float reach = 0.0f;
  for (const Section& s : sections) reach = std::max(reach, glm::length(s.point - middle));

  // Grass out past the hedge; the lawn fills the ring (the loop is convex).
  const float hedge = reach + 28.0f;
  MeshBuilder& ground = part("Ground", "PaddockGrass");
  {
    constexpr int kSteps = 48;
    const std::uint32_t centre = ground.Add(glm::vec3(middle.x, kGroundY, middle.z));
    std::uint32_t first = 0, previous = 0;
    for (int i = 0; i <= kSteps; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / kSteps;
      const float r = hedge + 60.0f;
      // The last step takes the first rim vertex again instead of adding one, so the disc closes
      // exactly.
      const std::uint32_t rim =
          i == kSteps
              ? first
              : ground.Add(glm::vec3(middle.x + r * std::cos(a), kGroundY, middle.z + r * std::sin(a)));
      if (i == 0) first = rim;
      if (i > 0) ground.Triangle(centre, rim, previous);
      previous = rim;
    }
  }
  MeshBuilder& lawn = part("Lawn", "PaddockLawn");
  {
    const std::uint32_t centre = lawn.Add(glm::vec3(middle.x, kLawnY, middle.z));
    std::vector<std::uint32_t> rim;
    for (const Section& s : sections) {
      // The lawn runs 5 cm under the ring's inner edge, so no gap shows between the two heights.
      const glm::vec3 p = s.point - s.outward * (widths.inside - 0.05f);
      rim.push_back(lawn.Add(glm::vec3(p.x, kLawnY, p.z)));
    }
    for (std::size_t i = 0; i < rim.size(); ++i) lawn.Triangle(centre, rim[i], rim[(i + 1) % rim.size()]);
  }
  Band(part("Ring", "PaddockSand"), sections, -widths.inside, widths.outside, kRingY);

  MeshBuilder& rails = part("Rails", "PaddockRail");
  Rail(rails, sections, widths.InnerRail());
  Rail(rails, sections, widths.OuterRail());

  // A hedge closes the view: a low green wall on a circle around the paddock.
  MeshBuilder& hedgeMesh = part("Hedge", "PaddockHedge");
  {
    constexpr int kSteps = 64;
    for (int i = 0; i < kSteps; ++i) {
      const float a0 = 2.0f * kPi * static_cast<float>(i) / kSteps;
      const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kSteps;
      const auto at = [&](float a, float h) {
        return glm::vec3(middle.x + hedge * std::cos(a), kGroundY + h, middle.z + hedge * std::sin(a));
      };
      // Heights lie between 2.2 and 3.0 m. Each panel takes its far height from the next index,
      // wrapped at the end, so neighbouring tops meet.
      const float h0 = 2.2f + 0.8f * Jitter(i), h1 = 2.2f + 0.8f * Jitter((i + 1) % kSteps);
      hedgeMesh.Quad(at(a0, 0.0f), at(a1, 0.0f), at(a1, h1), at(a0, h0));
    }
  }

  const float clear = widths.OuterRail() + widths.clearance;
  Stand(part("Stand", "PaddockStand"), part("Seats", "PaddockSeats"), part("Roof", "PaddockRoof"), sections,
        clear + 1.0f);

  // Trees outside the outer rail all round but where the stand is; a few bushes on the lawn.
  MeshBuilder& trunks = part("Trunks", "PaddockTrunk");
  MeshBuilder& leaves = part("Leaves", "PaddockLeaves");
  int tree = 0;
  float next = kTreeStep * 0.5f;
  for (const Section& s : sections) {
    if (s.distance < next) continue;
    next = s.distance + kTreeStep;
    ++tree;
    if (s.segment == 2) continue;
    const float size = 0.8f + 0.45f * Jitter(tree);
    // A different number for Jitter() keeps size and distance from going together; the foot lands
    // 3 to 7 m beyond the clearance.
    const glm::vec3 foot = s.point + s.outward * (clear + 3.0f + 4.0f * Jitter(tree + 101)) + kUp * kGroundY;
    trunks.Box(foot, glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), 0.35f * size, 0.35f * size, 2.2f * size);
    Crown(leaves, foot, 1.9f * size, 1.5f * size, 3.2f * size, 5.6f * size);
  }
  const glm::vec3 ends[2] = {SegmentOf(loop, 1).GetPosition(0.5f), SegmentOf(loop, 3).GetPosition(0.5f)};
  for (const float f : {0.3f, 0.5f, 0.7f}) {
    const glm::vec3 foot = ends[0] + (ends[1] - ends[0]) * f;
    const float radius = 0.8f;
    // InnerRail() counts outwards as positive, so the minus makes it a distance: for a rail at -3
    // m the bush must be at least 3 + 0.8 + 0.5 = 4.3 m from the loop.
    if (DistanceToLoop(sections, foot) < -widths.InnerRail() + radius + 0.5f) continue;
    Crown(leaves, glm::vec3(foot.x, kLawnY, foot.z), radius, 0.0f, 0.5f, 1.3f);
  }

  std::vector<CoursePart> result;
  for (auto& [name, p] : parts) {
    // A straight too short for the stand leaves its three parts without triangles, and they are
    // dropped here.
    if (!p.mesh.Empty()) result.push_back(std::move(p));
  }
  return result;
}

}  // namespace bundler
