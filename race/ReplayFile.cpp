/*
 * Turns replay text into a Replay in two stages: the JSON library parses the text without
 * throwing, then Read walks the tree and copies each field through small checked readers. The
 * readers report a bad value by throwing a runtime_error that names the key, and ParseReplayJson
 * turns that into a message and a false return. Nothing is filled in by default: the first missing
 * or mistyped key ends the whole read.
 */
#include "race/ReplayFile.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using Json = nlohmann::json;

// The result points into the parsed tree, so it is good only while the root Json lives. The object
// check comes first so that a list or number in the wrong place gets its own message.
const Json& Member(const Json& object, const char* key) {
  if (!object.is_object())
    throw std::runtime_error(std::string("an object is expected around '") + key + "'");
  auto found = object.find(key);
  if (found == object.end()) throw std::runtime_error(std::string("'") + key + "' is missing");
  return *found;
}

float Number(const Json& object, const char* key) {
  const Json& value = Member(object, key);
  if (!value.is_number()) throw std::runtime_error(std::string("'") + key + "' is not a number");
  return value.get<float>();
}

int16_t Lane(const Json& object) {
  const Json& value = Member(object, "laneNumber_");
  // A value written as 3.0 is refused here, since the parser stores it as a float. The 64-bit read
  // before the range check matters: 40000 is caught, while a direct read into 16 bits would wrap
  // it to -25536.
  if (!value.is_number_integer()) throw std::runtime_error("'laneNumber_' is not a whole number");
  const auto lane = value.get<int64_t>();
  if (lane < std::numeric_limits<int16_t>::min() || lane > std::numeric_limits<int16_t>::max())
    throw std::runtime_error("'laneNumber_' is out of range");
  return static_cast<int16_t>(lane);
}

bool Flag(const Json& object, const char* key) {
  const Json& value = Member(object, key);
  if (!value.is_boolean()) throw std::runtime_error(std::string("'") + key + "' is not true or false");
  return value.get<bool>();
}

const Json& List(const Json& object, const char* key) {
  const Json& value = Member(object, key);
  if (!value.is_array()) throw std::runtime_error(std::string("'") + key + "' is not a list");
  return value;
}

Replay Read(const Json& json) {
  Replay replay;
  for (const Json& frameJson : List(json, "frames_")) {
    Frame frame;
    frame.timestamp_ = Number(frameJson, "timestamp_");
    for (const Json& horseJson : List(frameJson, "horses_")) {
      Horse horse;
      horse.laneNumber_ = Lane(horseJson);
      const Json& position = Member(horseJson, "position_");
      horse.position_ = {Number(position, "x"), Number(position, "y")};
      horse.gameLuckInvoked_ = Flag(horseJson, "gameLuckInvoked_");
      horse.courseLuckInvoked_ = Flag(horseJson, "courseLuckInvoked_");
      frame.horses_.push_back(horse);
    }
    replay.frames_.push_back(std::move(frame));
  }
  for (const Json& recordJson : List(json, "records_"))
    replay.records_.push_back(Record{Lane(recordJson), Number(recordJson, "record_")});
  const Json& ratio = Member(json, "payoutRatio_");
  replay.payoutRatio_.win_ = Number(ratio, "win_");
  for (const Json& show : List(ratio, "shows_")) {
    if (!show.is_number()) throw std::runtime_error("'shows_' holds something other than numbers");
    replay.payoutRatio_.shows_.push_back(show.get<float>());
  }
  replay.payoutRatio_.quinella_ = Number(ratio, "quinella_");
  replay.payoutRatio_.exacta_ = Number(ratio, "exacta_");
  return replay;
}

}  // namespace

bool ParseReplayJson(std::string_view text, Replay& replay, std::string& error) {
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    error = "not JSON";
    return false;
  }
  try {
    // Read builds a separate Replay and the assignment runs only once it has returned, so a
    // failure half-way through the frames does not touch the caller's object.
    replay = Read(json);
  } catch (const std::exception& failure) {
    error = failure.what();
    return false;
  }
  return true;
}

std::filesystem::path ReplayFilePath(const std::filesystem::path& dataFolder, int32_t trackNo) {
  return dataFolder / "Replay" / (std::to_string(trackNo) + ".json");
}
