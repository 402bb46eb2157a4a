// Writes the horse bundle's low-poly models with their walk and gallop clips: the horse (coat in slot 0,
// mane, tail and hooves in slot 1), its saddle cloth, and the jockey's suit and vest, which share the
// jockey's joints so that one animator moves both. Metres, y up, facing +z.
//
// The four files (HorseBody.glb, SaddleCloth.glb, JockeySuit.glb, JockeyVest.glb) go into the folder; with
// --check nothing is written, and it fails when a model there differs from what it would write.
//
//   gallop-horse-model [--check] <folder>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tools/horsemodel/ModelBuilder.h"

namespace horse_model {
namespace {

constexpr float kTau = 6.28318530718f;
const glm::vec3 kPitch{1.0f, 0.0f, 0.0f};  // positive tips +y towards +z
const glm::vec3 kRoll{0.0f, 0.0f, 1.0f};

// Keys of one looping joint motion: `keys` steps over the period, the last key repeating the first.
void Cycle(ModelBuilder& model, const std::string& clip, const std::string& node, float period,
           const std::function<glm::quat(float phase)>& rotation, int keys = 12) {
  std::vector<float> times;
  std::vector<glm::quat> rotations;
  for (int k = 0; k <= keys; ++k) {
    const float phase = static_cast<float>(k) / static_cast<float>(keys);
    times.push_back(period * phase);
    rotations.push_back(rotation(phase == 1.0f ? 0.0f : phase));
  }
  model.Keys(clip, node, times, rotations);
}

glm::quat Pitch(float degrees) {
  return platform::AngleAxis(degrees, kPitch);
}

// A leg's swing: the upper segment swings `reach` degrees either way, the lower one folds by `fold`
// while the leg comes forward (the upper angle falling).
void Leg(ModelBuilder& model, const std::string& clip, const std::string& leg, float period, float offset,
         float reach, float fold) {
  Cycle(model, clip, "Upper" + leg, period,
        [=](float u) { return Pitch(reach * std::sin(kTau * (u + offset))); });
  Cycle(model, clip, "Lower" + leg, period, [=](float u) {
    const float swing = std::sin(kTau * (u + offset - 0.25f));
    return Pitch(fold * std::max(0.0f, swing));
  });
}

ModelBuilder Horse() {
  ModelBuilder model({"Coat", "Hair"});
  const int body = model.AddNode("Body", "", {0.0f, 1.27f, 0.0f}, 0);
  model.Tube(body, {0, 0, -0.72f}, {0, 0.03f, 0.62f}, {0.27f, 0.31f}, {0.28f, 0.34f});
  model.Tube(body, {0, 0.05f, -0.82f}, {0, 0.09f, -0.4f}, {0.21f, 0.22f}, {0.27f, 0.31f});
  model.Tube(body, {0, -0.02f, 0.55f}, {0, 0.05f, 0.82f}, {0.27f, 0.33f}, {0.18f, 0.23f});
  const int neck = model.AddNode("Neck", "Body", {0.0f, 0.12f, 0.66f}, 0);
  model.Tube(neck, {0, 0, 0}, {0, 0.46f, 0.4f}, {0.15f, 0.24f}, {0.09f, 0.13f});
  const int mane = model.AddNode("Mane", "Neck", {0.0f, 0.0f, 0.0f}, 1);
  model.Tube(mane, {0, 0.1f, -0.12f}, {0, 0.54f, 0.3f}, {0.03f, 0.05f}, {0.025f, 0.03f}, 4);
  const int head = model.AddNode("Head", "Neck", {0.0f, 0.46f, 0.4f}, 0);
  model.Tube(head, {0, 0.04f, -0.06f}, {0, -0.2f, 0.4f}, {0.09f, 0.12f}, {0.065f, 0.08f});
  for (const float side : {1.0f, -1.0f}) {
    model.Tube(head, {side * 0.05f, 0.08f, -0.03f}, {side * 0.065f, 0.21f, -0.06f}, {0.025f, 0.03f},
               {0.008f, 0.01f}, 4);
  }
  const int eyes = model.AddNode("Eyes", "Head", {0.0f, 0.0f, 0.0f}, 1);
  for (const float side : {1.0f, -1.0f})
    model.Box(eyes, {side * 0.083f, -0.01f, 0.06f}, {0.012f, 0.022f, 0.028f});
  const int saddle = model.AddNode("Saddle", "Body", {0.0f, 0.0f, 0.0f}, 1);
  model.Box(saddle, {0.0f, 0.33f, -0.05f}, {0.15f, 0.03f, 0.17f});
  struct LegPlace {
    const char* name;
    glm::vec3 hip;
    bool hind;
  };
  for (const LegPlace& leg :
       {LegPlace{"FL", {0.14f, -0.12f, 0.52f}, false}, LegPlace{"FR", {-0.14f, -0.12f, 0.52f}, false},
        LegPlace{"HL", {0.14f, -0.05f, -0.55f}, true}, LegPlace{"HR", {-0.14f, -0.05f, -0.55f}, true}}) {
    const std::string name = leg.name;
    const int upper = model.AddNode("Upper" + name, "Body", leg.hip, 0);
    const glm::vec3 knee = leg.hind ? glm::vec3(0, -0.52f, -0.16f) : glm::vec3(0, -0.5f, 0.02f);
    if (leg.hind) {
      model.Tube(upper, {0, 0.12f, 0.06f}, {0, -0.2f, 0.02f}, {0.1f, 0.18f}, {0.08f, 0.12f});
      model.Tube(upper, {0, -0.2f, 0.02f}, knee, {0.07f, 0.09f}, {0.05f, 0.06f});
    } else {
      model.Tube(upper, {0, 0.06f, 0}, knee, {0.08f, 0.1f}, {0.05f, 0.06f});
    }
    const float shin = leg.hind ? 0.6f : 0.58f;
    const int lower = model.AddNode("Lower" + name, "Upper" + name, knee, 0);
    model.Tube(lower, {0, 0.02f, 0}, {0, -shin, 0.01f}, {0.045f, 0.05f}, {0.037f, 0.04f});
    const int hoof = model.AddNode("Hoof" + name, "Lower" + name, {0.0f, -shin, 0.01f}, 1);
    model.Tube(hoof, {0, 0.01f, 0.0f}, {0, -0.08f, 0.02f}, {0.05f, 0.055f}, {0.062f, 0.07f});
  }
  const int tail = model.AddNode("Tail", "Body", {0.0f, 0.12f, -0.8f}, 1);
  model.Tube(tail, {0, 0, 0}, {0, -0.25f, -0.18f}, {0.05f, 0.05f}, {0.07f, 0.045f}, 6);
  model.Tube(tail, {0, -0.25f, -0.18f}, {0, -0.72f, -0.22f}, {0.07f, 0.045f}, {0.04f, 0.02f}, 6);

  // Standing: a slow tail swish and a small nod.
  Cycle(model, "HorseIdle", "Tail", 4.0f,
        [](float u) { return platform::AngleAxis(6.0f * std::sin(kTau * u), kRoll) * Pitch(8.0f); });
  Cycle(model, "HorseIdle", "Neck", 4.0f, [](float u) { return Pitch(2.0f * std::sin(kTau * u)); });

  // Walk: four beats, each leg a quarter stride after the one before it.
  constexpr float kWalk = 1.1f;
  Leg(model, "HorseWalk", "HL", kWalk, 0.0f, 18.0f, 35.0f);
  Leg(model, "HorseWalk", "FL", kWalk, 0.25f, 18.0f, 45.0f);
  Leg(model, "HorseWalk", "HR", kWalk, 0.5f, 18.0f, 35.0f);
  Leg(model, "HorseWalk", "FR", kWalk, 0.75f, 18.0f, 45.0f);
  Cycle(model, "HorseWalk", "Neck", kWalk, [](float u) { return Pitch(4.0f * std::sin(2.0f * kTau * u)); });
  Cycle(model, "HorseWalk", "Head", kWalk, [](float u) { return Pitch(-3.0f * std::sin(2.0f * kTau * u)); });
  Cycle(model, "HorseWalk", "Tail", kWalk,
        [](float u) { return platform::AngleAxis(5.0f * std::sin(kTau * u), kRoll) * Pitch(10.0f); });

  // Gallop: the hind pair lands, then the fore pair half a stride later; the body rocks and the head
  // and neck pump against it; the tail streams out behind.
  constexpr float kRun = 0.5f;
  Leg(model, "HorseRun", "HL", kRun, 0.0f, 34.0f, 55.0f);
  Leg(model, "HorseRun", "HR", kRun, 0.1f, 34.0f, 55.0f);
  Leg(model, "HorseRun", "FL", kRun, 0.5f, 40.0f, 80.0f);
  Leg(model, "HorseRun", "FR", kRun, 0.6f, 40.0f, 80.0f);
  Cycle(model, "HorseRun", "Body", kRun, [](float u) { return Pitch(3.0f * std::sin(kTau * (u + 0.1f))); });
  Cycle(model, "HorseRun", "Neck", kRun,
        [](float u) { return Pitch(14.0f + 8.0f * std::sin(kTau * (u + 0.6f))); });
  Cycle(model, "HorseRun", "Head", kRun, [](float u) { return Pitch(-6.0f * std::sin(kTau * (u + 0.6f))); });
  Cycle(model, "HorseRun", "Tail", kRun, [](float u) { return Pitch(45.0f + 8.0f * std::sin(kTau * u)); });
  return model;
}

ModelBuilder SaddleCloth() {
  ModelBuilder model({"Cloth"});
  const int cloth = model.AddNode("SaddleCloth", "", {0.0f, 0.0f, 0.0f}, 0);
  model.Box(cloth, {0.0f, 1.465f, -0.05f}, {0.275f, 0.135f, 0.25f});
  return model;
}

// The joints that suit and vest share, placed the same in both.
void JockeyJoints(ModelBuilder& model, bool suit) {
  model.AddNode("Hips", "", {0.0f, 0.06f, -0.02f}, suit ? 1 : 0);
  model.AddNode("Torso", "Hips", {0.0f, 0.05f, 0.0f}, 0);
  if (!suit) return;
  model.AddNode("Head", "Torso", {0.0f, 0.5f, 0.0f}, 3);
  model.AddNode("Cap", "Head", {0.0f, 0.15f, 0.0f}, 0);
  for (const char* side : {"L", "R"}) {
    const float x = side[0] == 'L' ? 1.0f : -1.0f;
    model.AddNode(std::string("UpperArm") + side, "Torso", {x * 0.19f, 0.44f, 0.0f}, 0);
    model.AddNode(std::string("Forearm") + side, std::string("UpperArm") + side, {0.0f, -0.26f, 0.06f}, 0);
    model.AddNode(std::string("Thigh") + side, "Hips", {x * 0.12f, 0.0f, 0.03f}, 1);
    model.AddNode(std::string("Shin") + side, std::string("Thigh") + side, {x * 0.16f, -0.1f, 0.3f}, 2);
  }
}

// Both jockey models carry the same clips; each keeps the keys of the joints it has.
void JockeyClips(ModelBuilder& model) {
  model.Keys("JockeyIdle", "Torso", {0.0f, 1.0f}, {Pitch(10.0f), Pitch(10.0f)});
  constexpr float kWalk = 1.1f;
  Cycle(model, "JockeyWalk", "Torso", kWalk,
        [](float u) { return Pitch(12.0f + 3.0f * std::sin(2.0f * kTau * u)); });
  Cycle(model, "JockeyWalk", "Hips", kWalk,
        [](float u) { return platform::AngleAxis(2.0f * std::sin(kTau * u), kRoll); });
  Cycle(
      model, "JockeyWalk", "UpperArmL", kWalk, [](float) { return Pitch(-35.0f); }, 2);
  Cycle(
      model, "JockeyWalk", "UpperArmR", kWalk, [](float) { return Pitch(-35.0f); }, 2);
  // Riding: crouched low over the withers, head up, hands pushing along the neck with each stride.
  constexpr float kRun = 0.5f;
  Cycle(model, "JockeyRide", "Torso", kRun, [](float u) { return Pitch(72.0f + 4.0f * std::sin(kTau * u)); });
  Cycle(model, "JockeyRide", "Head", kRun, [](float u) { return Pitch(-62.0f - 4.0f * std::sin(kTau * u)); });
  for (const char* arm : {"UpperArmL", "UpperArmR"}) {
    Cycle(model, "JockeyRide", arm, kRun,
          [](float u) { return Pitch(-108.0f + 15.0f * std::sin(kTau * (u + 0.5f))); });
  }
  for (const char* forearm : {"ForearmL", "ForearmR"}) {
    Cycle(model, "JockeyRide", forearm, kRun,
          [](float u) { return Pitch(-10.0f + 10.0f * std::sin(kTau * u)); });
  }
  // Cheering: upright, the right fist up and waving, the left hand on the reins.
  constexpr float kCheer = 1.0f;
  Cycle(model, "JockeyCheer", "Torso", kCheer,
        [](float u) { return Pitch(5.0f + 3.0f * std::sin(kTau * u)); });
  Cycle(model, "JockeyCheer", "UpperArmR", kCheer, [](float u) {
    return platform::AngleAxis(-15.0f + 20.0f * std::sin(kTau * u), kRoll) * Pitch(-165.0f);
  });
  Cycle(
      model, "JockeyCheer", "UpperArmL", kCheer, [](float) { return Pitch(-40.0f); }, 2);
}

ModelBuilder JockeySuit() {
  ModelBuilder model({"Silks", "Breeches", "Boots", "Skin"});
  JockeyJoints(model, true);
  model.Box(0, {0.0f, 0.0f, 0.0f}, {0.13f, 0.07f, 0.11f});
  model.Tube(1, {0, 0, 0}, {0, 0.48f, 0}, {0.14f, 0.1f}, {0.16f, 0.1f});
  model.Tube(2, {0, 0.02f, 0.0f}, {0, 0.2f, 0.01f}, {0.075f, 0.085f}, {0.08f, 0.09f});
  model.Tube(3, {0, 0, 0}, {0, 0.13f, -0.01f}, {0.095f, 0.105f}, {0.05f, 0.06f});
  model.Box(3, {0.0f, 0.01f, 0.11f}, {0.07f, 0.012f, 0.04f});
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? 1.0f : -1.0f;
    const int base = 4 + 4 * side;
    model.Tube(base, {0, 0, 0}, {0, -0.26f, 0.06f}, {0.05f, 0.05f}, {0.043f, 0.043f}, 6);
    model.Tube(base + 1, {0, 0, 0}, {0, -0.04f, 0.25f}, {0.043f, 0.043f}, {0.038f, 0.038f}, 6);
    model.Tube(base + 2, {0, 0, 0}, {x * 0.16f, -0.1f, 0.3f}, {0.065f, 0.065f}, {0.055f, 0.05f}, 6);
    model.Tube(base + 3, {0, 0, 0}, {x * 0.05f, -0.32f, -0.16f}, {0.05f, 0.05f}, {0.045f, 0.045f}, 6);
  }
  JockeyClips(model);
  return model;
}

ModelBuilder JockeyVest() {
  ModelBuilder model({"Vest"});
  JockeyJoints(model, false);
  model.Tube(1, {0, 0.04f, 0}, {0, 0.44f, 0}, {0.155f, 0.115f}, {0.175f, 0.115f});
  JockeyClips(model);
  return model;
}

bool Write(const std::filesystem::path& file, const ModelBuilder& model, bool check) {
  const std::vector<std::uint8_t> bytes = model.WriteGlb();
  if (check) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
    if (committed == bytes) return true;
    std::fprintf(stderr,
                 "gallop-horse-model: %s is out of date (cmake --build build --target horse-models)\n",
                 file.c_str());
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "gallop-horse-model: cannot write %s\n", file.c_str());
    return false;
  }
  return true;
}

}  // namespace
}  // namespace horse_model

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 + (check ? 1 : 0)) {
    std::fprintf(stderr, "usage: gallop-horse-model [--check] <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[argc - 1];
  using namespace horse_model;
  // Every model is compared, so that a check names all that are stale.
  bool ok = Write(folder / "HorseBody.glb", Horse(), check);
  ok = Write(folder / "SaddleCloth.glb", SaddleCloth(), check) && ok;
  ok = Write(folder / "JockeySuit.glb", JockeySuit(), check) && ok;
  ok = Write(folder / "JockeyVest.glb", JockeyVest(), check) && ok;
  return ok ? 0 : 1;
}
