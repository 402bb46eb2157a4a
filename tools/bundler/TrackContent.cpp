/*
 * Turns the stadium and track tables and the hand-written key lines of a content tree into
 * generated assets: course and paddock scenes, minimaps, starting gates and their materials.
 * AddTrackContent drives it in two stages: it first reads, measures and checks every track, and
 * stops if that raised errors; then it adds the generated files to the tree's bundles through
 * AddGenerated. Problems are collected as text in `errors` instead of being thrown. Generated
 * parts refer to each other by asset name, so a mesh's or material's name must match the one used
 * in the scene or template that shows it.
 */
#include "tools/bundler/TrackContent.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/util/TrackLine.h"
#include "tools/bundler/PaddockScenery.h"
#include "tools/bundler/TrackCourse.h"
#include "tools/bundler/TrackGate.h"
#include "tools/bundler/TrackMinimap.h"

namespace bundler {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int kLanes = 12;
constexpr const char* kSceneBundle = "mapscene";
constexpr const char* kTableBundle = "table";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

BundleSource* FindBundle(ContentTree& tree, const std::string& name) {
  for (BundleSource& bundle : tree.bundles) {
    if (bundle.name == name) return &bundle;
  }
  return nullptr;
}

// The returned reference points into tree.bundles, so a later call that has to add a bundle can
// invalidate it. Code that holds one across another call must be sure that the other bundle exists
// already.
BundleSource& BundleNamed(ContentTree& tree, const fs::path& root, const std::string& name) {
  if (BundleSource* found = FindBundle(tree, name)) return *found;
  BundleSource bundle;
  bundle.name = name;
  bundle.folder = root / name;
  tree.bundles.push_back(std::move(bundle));
  return tree.bundles.back();
}

// Scenes are passed over, so a scene may share its name with an asset in the same bundle.
SourceFile* FindFile(BundleSource& bundle, const std::string& name) {
  for (SourceFile& file : bundle.files) {
    if (!file.isScene && file.name == name) return &file;
  }
  return nullptr;
}

// On success the result is an object whose "fields" is an object too, so callers index "fields"
// without checking. On failure exactly one error has been added.
std::optional<Json> ReadJson(const fs::path& file, std::vector<std::string>& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back(file.string() + ": cannot read");
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The last argument turns parse exceptions off; bad text comes back as a discarded value, which
  // the next test catches.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("fields") || !json["fields"].is_object()) {
    errors.push_back(file.string() + ": not a data asset");
    return std::nullopt;
  }
  return json;
}

// The points of a key-point list ("TrackPoints": [{"PointType": n, "Position": [x, y, z]}, ...]).
std::optional<std::vector<TrackPointInfo>> ReadPoints(const fs::path& file,
                                                      std::vector<std::string>& errors) {
  auto json = ReadJson(file, errors);
  if (!json) return std::nullopt;
  // On a non-const value, indexing a missing key inserts null, so an absent list ends up in the
  // error below.
  const Json& list = (*json)["fields"]["TrackPoints"];
  if (!list.is_array()) {
    errors.push_back(file.string() + ": no TrackPoints list");
    return std::nullopt;
  }
  std::vector<TrackPointInfo> points;
  for (const Json& point : list) {
    // The order of the tests matters: value() throws on anything but an object, and indexing a
    // const object by a missing key is undefined, so the type and presence checks come before each
    // lookup.
    const bool sound = point.is_object() && point.value("PointType", Json()).is_number_integer() &&
                       point.value("Position", Json()).is_array() && point["Position"].size() == 3 &&
                       std::all_of(point["Position"].begin(), point["Position"].end(),
                                   [](const Json& v) { return v.is_number(); });
    // A malformed point becomes kind -1 and so shares the error of an out-of-range kind. One point
    // is stored per good entry, which makes points.size() the zero-based index of the bad one.
    const int kind = sound ? point["PointType"].get<int>() : -1;
    if (kind < 0 || kind > 5) {
      errors.push_back(fmt::format("{}: key point {} needs a PointType 0..5 and a Position [x, y, z]",
                                   file.string(), points.size()));
      return std::nullopt;
    }
    const Json& p = point["Position"];
    points.emplace_back(static_cast<PointTypeEnum>(kind),
                        glm::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>()));
  }
  return points;
}

// A non-scene asset whose name the bundle already holds is refused with an error and the existing
// file stays as it was. This applies to generated names as well, so a shared asset may be added
// once per bundle.
void AddGenerated(BundleSource& bundle, const std::string& entry, const std::string& name,
                  platform::AssetKind kind, bool isScene, platform::Bytes bytes, const fs::path& source,
                  std::vector<std::string>& errors) {
  if (!isScene && FindFile(bundle, name) != nullptr) {
    errors.push_back(
        fmt::format("{}: asset '{}' of bundle '{}' is made from the key line; remove the source file",
                    FindFile(bundle, name)->path.string(), name, bundle.name));
    return;
  }
  SourceFile file;
  // The path names the file that the content was derived from; the content itself is in `bytes`,
  // as `generated` marks.
  file.path = source;
  file.entry = entry;
  file.isScene = isScene;
  file.kind = kind;
  file.name = name;
  file.generated = true;
  file.bytes = std::move(bytes);
  bundle.files.push_back(std::move(file));
}

// The json type keeps insertion order, so the same input yields the same bytes.
platform::Bytes Text(const Json& json) {
  const std::string text = json.dump(1);
  return platform::Bytes(text.begin(), text.end());
}

// Anchors at the parent's opposite corners with a zero size delta make the element fill its parent
// at any size.
Json Stretched() {
  return {
      {"type", "RectTransform"},
      {"fields",
       {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}, {"anchoredPosition", {0, 0}}}}};
}

Json RawImageOf(const std::string& texture) {
  return {{"type", "RawImage"}, {"fields", {{"texture", {{"asset", texture}}}}}};
}

// One row of the stadium table. The row's position matters too: it pairs the stadium with the
// track of the same index.
struct Stadium {
  std::string sceneName;
  LaneSpacing spacing;
};

// What the first stage learns about one track and the second stage builds from. It owns its line
// through a unique_ptr, so a Track can be moved but not copied.
struct Track {
  // The table row counted from 1, which also names the bundle: the first row reads "1_Track" from
  // "track/1".
  int32_t number = 0;
  std::string sceneName;
  std::unique_ptr<TrackLine> line;
  CourseWidths widths;
  MinimapRect rect;
  fs::path source;
};

void AddCourseScene(ContentTree& tree, const fs::path& root, const Track& track,
                    std::vector<std::string>& errors) {
  BundleSource& scenes = BundleNamed(tree, root, kSceneBundle);
  Json parts = Json::array();
  for (CoursePart& part : BuildCourse(*track.line, track.widths)) {
    // The scene name as a prefix keeps the meshes of several tracks apart, since all of them go
    // into the one scene bundle.
    const std::string mesh = track.sceneName + "_" + part.name;
    AddGenerated(scenes, "course/" + mesh + ".glb", mesh, platform::AssetKind::Mesh, false, part.mesh.ToGlb(),
                 track.source, errors);
    parts.push_back(
        {{"name", part.name},
         {"components",
          {{{"type", "MeshRenderer"},
            {"fields", {{"mesh", {{"asset", mesh}}}, {"sharedMaterials", {{{"asset", part.material}}}}}}}}}});
  }
  const Json scene = {{"scene", track.sceneName},
                      {"objects", {{{"name", "Racecourse"}, {"children", parts}}}}};
  AddGenerated(scenes, "course/" + track.sceneName + ".scene.json", track.sceneName,
               platform::AssetKind::Data, true, Text(scene), track.source, errors);
}

// Called once for all tracks: the parts of each course scene name these materials, and a second
// call would run into AddGenerated's refusal of a repeated name.
void AddCourseMaterials(ContentTree& tree, const fs::path& root, const fs::path& source,
                        std::vector<std::string>& errors) {
  BundleSource& scenes = BundleNamed(tree, root, kSceneBundle);
  for (const auto& [name, colour] : CourseMaterials()) {
    const Json material = {{"type", "Material"}, {"fields", {{"color", colour}}}};
    AddGenerated(scenes, "course/" + name + ".asset.json", name, platform::AssetKind::Data, false,
                 Text(material), source, errors);
  }
}

void AddRaceMinimap(ContentTree& tree, const fs::path& root, const Track& track,
                    const platform::TypeRegistry& types, std::vector<std::string>& errors) {
  BundleSource& map = BundleNamed(tree, root, "map/" + Lower(track.sceneName));
  const std::string picture = track.sceneName + "_MinimapPicture";
  AddGenerated(map, "minimap/" + picture + ".png", picture, platform::AssetKind::Texture, false,
               DrawRaceMinimap(*track.line, track.widths.turfWidth, track.rect).ToPng(), track.source,
               errors);
  AddGenerated(map, "minimap/MinimapGoalFlag.png", "MinimapGoalFlag", platform::AssetKind::Texture, false,
               DrawGoalFlag().ToPng(), track.source, errors);
  // The end of the line as a fraction of the map's rectangle. Used below as both anchors, it pins
  // the flag to the finish however large the minimap is shown.
  const glm::vec2 finish = track.rect.Fraction(track.line->PointAt(track.line->Length()));
  Json components = {Stretched(), RawImageOf(picture)};
  // The controller goes in just when the registry knows the type; without it the template still
  // shows the picture and the flag.
  if (types.Find("MinimapGoalController") != nullptr)
    components.push_back(
        {{"type", "MinimapGoalController"}, {"fields", {{"_goalObject", {{"object", "goal"}}}}}});
  Json goalRect = {{"type", "RectTransform"}};
  // The pivot is the spot of the flag picture that sits on the finish: at 24 by 24 it lies 4.8
  // from the left and 2.4 from the bottom.
  goalRect["fields"] = {{"anchorMin", {finish.x, finish.y}},
                        {"anchorMax", {finish.x, finish.y}},
                        {"pivot", {0.2, 0.1}},
                        {"sizeDelta", {24, 24}},
                        {"anchoredPosition", {0, 0}}};
  // The id is what the controller's "_goalObject" reference above points to, so the two have to
  // change together.
  Json goal = {{"name", "Goal"}, {"id", "goal"}};
  goal["components"] = Json::array({goalRect, RawImageOf("MinimapGoalFlag")});
  const std::string name = track.sceneName + "_Minimap_Race";
  Json minimap = {{"name", name}};
  minimap["components"] = components;
  minimap["children"] = Json::array({goal});
  AddGenerated(map, "minimap/" + name + ".template.json", name, platform::AssetKind::Template, false,
               Text(minimap), track.source, errors);
}

// How far every camera keeps from the course's solid blocks: the race camera's near clip plane, so
// none films the inside of the stand.
constexpr float kCameraClearance = 0.5f;

// The list `key` of a data asset's fields, empty when it is missing or not a list.
Json ListOf(const std::optional<Json>& asset, const char* key) {
  if (!asset) return Json::array();
  const Json list = asset->at("fields").value(key, Json::array());
  return list.is_array() ? list : Json::array();
}

// The 3D vector `key` of a record; none when the record or the vector is malformed.
std::optional<glm::vec3> Vec3Of(const Json& record, const char* key) {
  if (!record.is_object() || !record.contains(key)) return std::nullopt;
  const Json& value = record[key];
  if (!value.is_array() || value.size() != 3 ||
      !std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); }))
    return std::nullopt;
  return glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

// The race cameras of the track and its scene's result camera stand clear of the stand and the posts.
// A riding camera (kind 4) is checked at its offset from every point of the lanes.
void CheckCameras(ContentTree& tree, const Track& track, std::vector<std::string>& errors) {
  const std::vector<CourseSolid> solids = CourseSolids(*track.line, track.widths);
  // Reports the first solid that holds the point and returns false, so a point adds at most one
  // error even where solids overlap.
  auto clear = [&](const fs::path& file, const std::string& what, const glm::vec3& p) {
    for (const CourseSolid& solid : solids) {
      if (!solid.Contains(p, kCameraClearance)) continue;
      errors.push_back(fmt::format("{}: {} at ({:.1f}, {:.1f}, {:.1f}) stands inside the course's {}",
                                   file.string(), what, p.x, p.y, p.z, solid.part));
      return false;
    }
    return true;
  };
  // Gives null when the bundle or the file is absent; the checks below are then skipped without an
  // error, so camera files are optional.
  auto source = [&](const std::string& bundle, const std::string& name) -> SourceFile* {
    BundleSource* found = FindBundle(tree, bundle);
    return found != nullptr ? FindFile(*found, name) : nullptr;
  };

  const std::string number = std::to_string(track.number);
  if (SourceFile* file = source("track/" + number, number + "_RaceCamera")) {
    const Json cameras = ListOf(ReadJson(file->path, errors), "CameraDataList");
    for (std::size_t i = 0; i < cameras.size(); ++i) {
      const Json& camera = cameras[i];
      const std::string what = fmt::format("camera {}", i);
      const auto position = Vec3Of(camera, "CamPosition");
      if (!position) {
        errors.push_back(file->path.string() + ": " + what + " needs a CamPosition [x, y, z]");
        continue;
      }
      // value() needs an object, which Vec3Of has already established by finding a position in it.
      const Json kind = camera.value("CamEditorEnum", Json());
      if (kind.is_number_integer() && kind.get<int>() == 4) {
        // For this kind CamPosition is an offset and not a place, so it is added to sampled points
        // of the track: every 2 units along the line and at five lanes across. With lane lines
        // from 0 to 18 those are 0, 4.5, 9, 13.5 and 18.
        const float inner = track.widths.laneLines.front(), outer = track.widths.laneLines.back();
        bool ok = true;
        for (float d = 0.0f; ok && d <= track.line->Length(); d += 2.0f) {
          const glm::vec3 p = track.line->PointAt(d), side = TrackLine::Side(track.line->DirectionAt(d));
          for (int k = 0; ok && k <= 4; ++k) {
            const float lane = inner + (outer - inner) * static_cast<float>(k) / 4.0f;
            // The offset is added along the world axes, without turning it to the track's
            // direction. The first hit ends both loops, so a riding camera is reported once.
            ok = clear(file->path, what + " riding", p + side * lane + *position);
          }
        }
        continue;
      }
      if (!clear(file->path, what, *position)) continue;
      const Json points = camera.value("CamPointList", Json::array());
      // The list is optional: another type ends the loop at once, and a point without a proper
      // Position is passed over.
      for (std::size_t j = 0; points.is_array() && j < points.size(); ++j) {
        const auto point = Vec3Of(points[j], "Position");
        if (point && !clear(file->path, fmt::format("{} point {}", what, j), *point)) break;
      }
    }
  }
  // The result camera belongs to the scene and not to the numbered track, so its file is looked up
  // in the map bundle under the scene's name.
  const std::string result = track.sceneName + "_ResultDirecting";
  if (SourceFile* file = source("map/" + Lower(track.sceneName), result)) {
    const Json points = ListOf(ReadJson(file->path, errors), "CameraPointList");
    for (std::size_t j = 0; j < points.size(); ++j) {
      const auto point = Vec3Of(points[j], "Position");
      if (point && !clear(file->path, fmt::format("result camera point {}", j), *point)) break;
    }
  }
}

// A small oval for the paddock's walk: ten points, straights along x, the last point on the first.
std::vector<TrackPointInfo> DefaultPaddockLoop() {
  using enum PointTypeEnum;
  // PaddockOutline relies on this order: 0-1 straight, 1-4 curve, 4-5 straight, 5-8 curve, 8-9
  // straight. The walk starts partway along one side, at x = -10, which is why that side is split
  // into the first and last straights.
  return {{GameStart, {-10, 0, -6}}, {CurveStart, {10, 0, -6}},   {CurveFirst, {18, 0, -6}},
          {CurveSecond, {18, 0, 6}}, {CurveEnd, {10, 0, 6}},      {CurveStart, {-14, 0, 6}},
          {CurveFirst, {-22, 0, 6}}, {CurveSecond, {-22, 0, -6}}, {CurveEnd, {-14, 0, -6}},
          {GameEnd, {-10, 0, -6}}};
}

// Needs at least ten points and ignores any beyond them. The result has 56 points: 8 for each of
// the three straights and 16 for each of the two curves.
std::vector<glm::vec3> PaddockOutline(const std::vector<TrackPointInfo>& points) {
  // The paddock's fixed layout: straight, curve, straight, curve, straight.
  std::vector<glm::vec3> outline;
  auto p = [&](std::size_t i) { return points[i].Position; };
  auto straight = [&](std::size_t a, std::size_t b) {
    // The end point b is left out because the next piece begins with it; after the last straight
    // the loop is closed by its first point. From x = -10 to 10, k = 2 gives -5.
    for (int k = 0; k < 8; ++k) outline.push_back(p(a) + (p(b) - p(a)) * (static_cast<float>(k) / 8.0f));
  };
  auto curve = [&](std::size_t a) {
    SystemLine line;
    line.SetPosition(false, p(a), p(a + 1), p(a + 2), p(a + 3));
    for (int k = 0; k < 16; ++k) outline.push_back(line.GetPosition(static_cast<float>(k) / 16.0f));
  };
  straight(0, 1);
  curve(1);
  straight(4, 5);
  curve(5);
  straight(8, 9);
  return outline;
}

// The brace depth decides the json shape: the extra pair around the component and around the
// material makes one-element lists, and with one pair fewer each would become a plain object.
Json MeshPart(const std::string& name, const std::string& mesh, const std::string& material) {
  return {{"name", name},
          {"components",
           {{{"type", "MeshRenderer"},
             {"fields", {{"mesh", {{"asset", mesh}}}, {"sharedMaterials", {{{"asset", material}}}}}}}}}};
}

// The stadium's paddock scene "<sceneName>" in bundle "mapscene", built from its walking loop: the paddock
// camera films the horse on the ring with the rails, the stand and the trees behind it.
void AddPaddockScene(ContentTree& tree, const fs::path& root, const std::string& sceneName,
                     const std::vector<TrackPointInfo>& loop, const fs::path& source,
                     std::vector<std::string>& errors) {
  BundleSource& scenes = BundleNamed(tree, root, kSceneBundle);
  Json parts = Json::array();
  // Each part names its material by asset name, so the materials from PaddockMaterials have to be
  // in the same scene bundle; AddTrackContent puts them there before this runs.
  for (CoursePart& part : BuildPaddock(loop)) {
    const std::string mesh = sceneName + "_" + part.name;
    AddGenerated(scenes, "paddock/" + mesh + ".glb", mesh, platform::AssetKind::Mesh, false,
                 part.mesh.ToGlb(), source, errors);
    parts.push_back(MeshPart(part.name, mesh, part.material));
  }
  const Json scene = {{"scene", sceneName}, {"objects", {{{"name", "Paddock"}, {"children", parts}}}}};
  AddGenerated(scenes, "paddock/" + sceneName + ".scene.json", sceneName, platform::AssetKind::Data, true,
               Text(scene), source, errors);
}

// The stadium's starting gate, "{Stadium}_Gate": frame, number boards with their numbers and a pair of
// half-doors per stall that the GateController swings open. Each door hangs in a hinge frame turned so that
// the controller's open rotation (0, 0, 90) swings it forward about the upright post.
void AddGate(ContentTree& tree, const fs::path& root, const Stadium& stadium,
             const platform::TypeRegistry& types, const fs::path& source, std::vector<std::string>& errors) {
  BundleSource& map = BundleNamed(tree, root, "map/" + Lower(stadium.sceneName));
  GateShape shape;
  // A table row without a positive horseSpace keeps the default stall width of GateShape.
  shape.stall = stadium.spacing.horseSpace > 0.0f ? stadium.spacing.horseSpace : shape.stall;
  const std::string prefix = stadium.sceneName + "_Gate";
  // Adds the mesh and hands back its full asset name, so that the parts below refer to just what
  // was stored.
  auto mesh = [&](const std::string& part, const MeshBuilder& built) {
    std::string name = prefix + part;
    AddGenerated(map, "gate/" + name + ".glb", name, platform::AssetKind::Mesh, false, built.ToGlb(), source,
                 errors);
    return name;
  };
  for (const auto& [name, colour] : std::map<std::string, std::string>{{"GateMetal", "#8a949f"},
                                                                       {"GateDoor", "#c3cad3"},
                                                                       {"GateBoard", "#f4f6f8"},
                                                                       {"GateNumber", "#141e2a"}}) {
    AddGenerated(map, "gate/" + name + ".asset.json", name, platform::AssetKind::Data, false,
                 Text({{"type", "Material"}, {"fields", {{"color", colour}}}}), source, errors);
  }
  const std::string frame = mesh("Frame", GateFrame(shape));
  const std::string boards = mesh("Boards", GateBoards(shape));
  const std::string numbers = mesh("Numbers", GateNumbers(shape));
  // One mesh per side serves all stalls; the hinge positions set the copies apart.
  const std::string rightDoor = mesh("DoorRight", GateDoor(shape, -1.0f));
  const std::string leftDoor = mesh("DoorLeft", GateDoor(shape, 1.0f));
  Json children = Json::array({MeshPart("Frame", frame, "GateMetal"), MeshPart("Boards", boards, "GateBoard"),
                               MeshPart("Numbers", numbers, "GateNumber")});
  Json rights = Json::array(), lefts = Json::array();
  // Stalls count from 1, and the same k goes into StallX and into the object ids. Both door lists
  // are filled in stall order, so equal positions in them belong to the same stall.
  for (int k = 1; k <= shape.stalls; ++k) {
    const float half = shape.stall * 0.5f;
    for (const bool right : {true, false}) {
      const std::string id = (right ? "doorRight" : "doorLeft") + std::to_string(k);
      // The hinge turns by `tilt` about x and the panel by the opposite angle, so the two cancel
      // and a closed door stands as modelled. Within the tilted hinge the local z axis is
      // vertical, up for the right door and down for the left, so the same rotation about z swings
      // the two doors opposite ways.
      const float tilt = right ? -90.0f : 90.0f;
      Json door = {{"name", id},
                   {"id", id},
                   {"children", {MeshPart("Panel", right ? rightDoor : leftDoor, "GateDoor")}}};
      door["children"][0]["rotation"] = {-tilt, 0, 0};
      // The hinge sits at the stall's edge, half a stall from its centre: for a 1.5 wide stall
      // centred on x = 0, at 0.75 for the right door and -0.75 for the left.
      children.push_back({{"name", std::string(right ? "HingeRight" : "HingeLeft") + std::to_string(k)},
                          {"position", {shape.StallX(k) + (right ? half : -half), 0, shape.depth * 0.5f}},
                          {"rotation", {tilt, 0, 0}},
                          {"children", {door}}});
      (right ? rights : lefts).push_back({{"object", id}});
    }
  }
  Json gate = {{"name", prefix}};
  Json components = Json::array();
  if (types.Find("GateController") != nullptr)
    components.push_back(
        {{"type", "GateController"},
         {"fields", {{"_rightDoorTranses", rights}, {"_leftDoorTranses", lefts}, {"_destroyTime", 10}}}});
  gate["components"] = components;
  gate["children"] = children;
  AddGenerated(map, "gate/" + prefix + ".template.json", prefix, platform::AssetKind::Template, false,
               Text(gate), source, errors);
}

void AddStadiumMaps(ContentTree& tree, const fs::path& root, const Stadium& stadium, const Track* track,
                    const platform::TypeRegistry& types, const fs::path& source,
                    std::vector<std::string>& errors) {
  // This reference is held while AddPaddockScene asks for the scene bundle. That is sound because
  // AddTrackContent has created that bundle beforehand; otherwise adding it could move the
  // bundles.
  BundleSource& map = BundleNamed(tree, root, "map/" + Lower(stadium.sceneName));
  const std::string paddockName = stadium.sceneName + "_Paddock";
  std::vector<TrackPointInfo> paddock = DefaultPaddockLoop();
  // An authored loop replaces the default and stays in the tree as it is. Without one the default
  // is also written out as an asset, so the asset, the scene and the minimap share one loop.
  if (SourceFile* authored = FindFile(map, paddockName)) {
    auto points = ReadPoints(authored->path, errors);
    if (!points) return;
    // PaddockOutline indexes up to point 9 without a check. After this error the stadium gets no
    // paddock scene and no minimap templates.
    if (points->size() < 10) {
      errors.push_back(authored->path.string() + ": a paddock loop needs 10 key points");
      return;
    }
    paddock = *points;
  } else {
    Json list = Json::array();
    for (const TrackPointInfo& p : paddock)
      list.push_back({{"PointType", static_cast<int>(p.PointType)},
                      {"Position", {p.Position.x, p.Position.y, p.Position.z}}});
    AddGenerated(map, "paddock/" + paddockName + ".asset.json", paddockName, platform::AssetKind::Data, false,
                 Text({{"type", "PaddockAsset"}, {"fields", {{"TrackPoints", list}}}}), source, errors);
  }
  AddPaddockScene(tree, root, stadium.sceneName, paddock, source, errors);
  const std::vector<glm::vec3> outline = PaddockOutline(paddock);
  const MinimapRect paddockRect = RectAround(outline, 4.0f, 1.0f);
  const std::string picture = stadium.sceneName + "_MinimapPaddockPicture";
  AddGenerated(map, "minimap/" + picture + ".png", picture, platform::AssetKind::Texture, false,
               DrawPaddockMinimap(outline, paddockRect).ToPng(), source, errors);
  const std::string minimapName = stadium.sceneName + "_Minimap_Paddock";
  AddGenerated(map, "minimap/" + minimapName + ".template.json", minimapName, platform::AssetKind::Template,
               false, Text({{"name", minimapName}, {"components", {Stretched(), RawImageOf(picture)}}}),
               source, errors);

  // The paddock content above doesn't depend on a track; the location below needs a track's map
  // rectangle.
  if (track == nullptr) return;
  const std::string locationName = stadium.sceneName + "_MinimapLocation";
  Json components = Json::array();
  if (types.Find("MinimapController") != nullptr) {
    components.push_back(
        {{"type", "MinimapController"},
         {"fields", {{"_bottomLeft", {{"object", "bottomLeft"}}}, {"_upRight", {{"object", "upRight"}}}}}});
  }
  // The two marker objects stand at opposite corners of the rectangle that the race minimap was
  // drawn for, so both use the same frame. The rectangle is flat: its y goes into the world's z.
  const Json location = {{"name", locationName},
                         {"components", components},
                         {"children",
                          {{{"name", "BottomLeft"},
                            {"id", "bottomLeft"},
                            {"position", {track->rect.low.x, 0, track->rect.low.y}}},
                           {{"name", "UpRight"},
                            {"id", "upRight"},
                            {"position", {track->rect.high.x, 0, track->rect.high.y}}}}}};
  AddGenerated(map, "minimap/" + locationName + ".template.json", locationName, platform::AssetKind::Template,
               false, Text(location), track->source, errors);
}

}  // namespace

// Does nothing when either table is missing. Errors from the first stage leave the tree unchanged,
// but the second stage can add errors of its own after files have been generated, so the caller
// has to look at `errors` in any case.
void AddTrackContent(ContentTree& tree, const platform::TypeRegistry& types,
                     std::vector<std::string>& errors) {
  BundleSource* table = FindBundle(tree, kTableBundle);
  SourceFile* trackTable = table != nullptr ? FindFile(*table, "StadiumTrackProperty") : nullptr;
  SourceFile* stadiumTable = table != nullptr ? FindFile(*table, "StadiumProperty") : nullptr;
  if (trackTable == nullptr || stadiumTable == nullptr) return;  // no tracks to build
  const fs::path root = table->folder.parent_path();
  // The list may already hold errors from elsewhere; comparing with this count makes just the new
  // ones stop the build.
  const std::size_t errorsBefore = errors.size();

  std::vector<Stadium> stadiums;
  if (auto json = ReadJson(stadiumTable->path, errors)) {
    for (const Json& row : (*json)["fields"].value("StadiumPropertyList", Json::array())) {
      Stadium stadium;
      stadium.sceneName = row.value("sceneName", "");
      stadium.spacing = {row.value("startPosSpace", 0.0f), row.value("horseSpace", 0.0f)};
      stadiums.push_back(stadium);
    }
  }
  std::vector<LaneSpacing> spacings;
  spacings.reserve(stadiums.size());
  for (const Stadium& s : stadiums) spacings.push_back(s.spacing);

  auto tracksJson = ReadJson(trackTable->path, errors);
  if (!tracksJson) return;
  // A reference into the parsed table: the measures written to its rows below are what gets
  // serialised as the new table. A missing list turns into null here and is reported next.
  Json& rows = (*tracksJson)["fields"]["StadiumTrackPropertyList"];
  if (!rows.is_array()) {
    errors.push_back(trackTable->path.string() + ": no StadiumTrackPropertyList");
    return;
  }
  std::vector<Track> tracks;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Json& row = rows[i];
    Track track;
    track.number = static_cast<int32_t>(i + 1);
    track.sceneName = row.value("sceneName", "");
    // Authored values are refused because the measured ones would overwrite them. The row is still
    // examined further, so its other problems show up in the same run.
    for (const char* derived : {"track", "straight", "curve"}) {
      if (row.contains(derived)) {
        errors.push_back(fmt::format("{}: track row {}: '{}' is measured on the key line; leave it out",
                                     trackTable->path.string(), track.number, derived));
      }
    }
    const std::string number = std::to_string(track.number);
    BundleSource* bundle = FindBundle(tree, "track/" + number);
    SourceFile* file = bundle != nullptr ? FindFile(*bundle, number + "_Track") : nullptr;
    if (file == nullptr) {
      // Each way of leaving a row early has added an error. So if the build gets past the check
      // after this loop, tracks[i] belongs to row i with none left out.
      errors.push_back(fmt::format("{}: track row {} has no key line (track/{}/{}_Track.asset.json)",
                                   trackTable->path.string(), track.number, number, number));
      continue;
    }
    track.source = file->path;
    auto points = ReadPoints(file->path, errors);
    if (!points) continue;
    const std::vector<std::string> shape = CheckTrackShape(*points);
    for (const std::string& problem : shape) errors.push_back(file->path.string() + ": " + problem);
    if (!shape.empty()) continue;
    // Built after the shape check has found no problems, so TrackLine isn't handed points that the
    // check rejects.
    track.line = std::make_unique<TrackLine>(*points);
    const TrackMeasure measure = MeasureTrack(*track.line);
    row["track"] = measure.track;
    row["straight"] = measure.straight;
    row["curve"] = measure.curve;

    // A track uses the stadium of the same index, else the first stadium, else fixed spacings.
    // With two stadiums, the third track takes the first one's spacing.
    const LaneSpacing lines = i < stadiums.size()
                                  ? stadiums[i].spacing
                                  : (stadiums.empty() ? LaneSpacing{3.0f, 1.5f} : stadiums.front().spacing);
    track.widths = WidthsFor(spacings, lines, kLanes);
    std::vector<glm::vec3> outline;
    // The outline follows 201 places along the line, with a point on each side: 2 units beyond the
    // line and 2 beyond the turf. For a turf width of 20 that spans -2 to 22.
    const float outer = track.widths.turfWidth + 2.0f;
    for (int k = 0; k <= 200; ++k) {
      const float d = track.line->Length() * static_cast<float>(k) / 200.0f;
      const glm::vec3 p = track.line->PointAt(d), s = TrackLine::Side(track.line->DirectionAt(d));
      outline.push_back(p - s * 2.0f);
      outline.push_back(p + s * outer);
    }
    track.rect = RectAround(outline, 12.0f, static_cast<float>(kRaceMinimapWidth) / kRaceMinimapHeight);
    // Has to run before the move below, which empties track.line.
    CheckCameras(tree, track, errors);
    tracks.push_back(std::move(track));
  }
  if (errors.size() != errorsBefore) return;

  // From here on the tree is changed. The table keeps its name and entry but carries the bytes
  // with the measured lengths.
  trackTable->generated = true;
  trackTable->bytes = Text(*tracksJson);
  // Creates the scene bundle if there is none, which AddStadiumMaps depends on later.
  AddCourseMaterials(tree, root, trackTable->path, errors);
  for (const auto& [name, colour] : PaddockMaterials()) {
    AddGenerated(BundleNamed(tree, root, kSceneBundle), "paddock/" + name + ".asset.json", name,
                 platform::AssetKind::Data, false,
                 Text({{"type", "Material"}, {"fields", {{"color", colour}}}}), stadiumTable->path, errors);
  }
  for (const Track& track : tracks) {
    AddCourseScene(tree, root, track, errors);
    AddRaceMinimap(tree, root, track, types, errors);
  }
  for (std::size_t k = 0; k < stadiums.size(); ++k) {
    // The same pairing by index, seen from the stadium: one with no track of its own borrows the
    // first track for its minimap location, and with no tracks at all it gets null.
    const Track* track = k < tracks.size() ? &tracks[k] : (tracks.empty() ? nullptr : &tracks.front());
    AddStadiumMaps(tree, root, stadiums[k], track, types, stadiumTable->path, errors);
    AddGate(tree, root, stadiums[k], types, stadiumTable->path, errors);
  }
  // Sorting comes last because it moves bundles and files around, after which the table pointers
  // from the top no longer point at the same elements. The fixed order makes the tree independent
  // of the order in which assets were added.
  std::sort(tree.bundles.begin(), tree.bundles.end(),
            [](const BundleSource& a, const BundleSource& b) { return a.name < b.name; });
  for (BundleSource& bundle : tree.bundles) {
    std::sort(bundle.files.begin(), bundle.files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.entry < b.entry; });
  }
}

}  // namespace bundler
