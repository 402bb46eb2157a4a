/*
 * Turns a replay into JSON text and stores it as one file per track number. The writer fills a
 * partial file beside the target and renames it only after the data has been flushed, so a reader
 * never opens a half-written replay.
 */
#include "devserver/ReplayJson.h"

#include <fstream>
#include <nlohmann/json.hpp>

// The ordered JSON type keeps keys in the order they are added here, so equal replays give
// identical text.
std::string ReplayToJson(const Replay& replay) {
  using Json = nlohmann::ordered_json;
  Json frames = Json::array();
  for (const Frame& frame : replay.frames_) {
    Json horses = Json::array();
    for (const Horse& horse : frame.horses_) {
      horses.push_back({{"laneNumber_", horse.laneNumber_},
                        {"position_", {{"x", horse.position_.x}, {"y", horse.position_.y}}},
                        {"gameLuckInvoked_", horse.gameLuckInvoked_},
                        {"courseLuckInvoked_", horse.courseLuckInvoked_}});
    }
    frames.push_back({{"timestamp_", frame.timestamp_}, {"horses_", horses}});
  }
  Json records = Json::array();
  for (const Record& record : replay.records_)
    records.push_back({{"laneNumber_", record.laneNumber_}, {"record_", record.record_}});
  const PayoutRatio& ratio = replay.payoutRatio_;
  Json json = {{"frames_", frames}, {"records_", records}};
  json["payoutRatio_"] = {{"win_", ratio.win_},
                          {"shows_", ratio.shows_},
                          {"quinella_", ratio.quinella_},
                          {"exacta_", ratio.exacta_}};
  return json.dump();
}

bool WriteReplayFile(const std::filesystem::path& folder, int32_t trackNo, const Replay& replay,
                     std::string& error) {
  const std::filesystem::path dir = folder / "Replay";
  const std::filesystem::path file = dir / (std::to_string(trackNo) + ".json");
  const std::filesystem::path partial = dir / (std::to_string(trackNo) + ".json.partial");
  // The result is not tested here: if the folder cannot be made, the stream below fails to open
  // and the flush check reports it.
  std::error_code code;
  std::filesystem::create_directories(dir, code);
  {
    // The inner scope closes the file before it is renamed.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << ReplayToJson(replay);
    // Flushing first brings out errors, such as a full disk, that buffered writes would otherwise
    // hide until the file closes.
    if (!out.flush()) {
      error = "cannot write " + partial.string();
      return false;
    }
  }
  // Both names are in the same folder, so the rename stays on one file system and replaces an
  // earlier replay of this track.
  std::filesystem::rename(partial, file, code);
  if (code) {
    error = "cannot write " + file.string() + ": " + code.message();
    // Reuses the error code, so the message has to be built before this call.
    std::filesystem::remove(partial, code);
    return false;
  }
  return true;
}
