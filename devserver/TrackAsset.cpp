/*
 * Turns a track asset into its key points, from text in memory or from a file in the content
 * folder. Both entry points register the track records first, read a data asset and pass the
 * outcome to PointsOf, which does the checking for both. A failure there comes back as nullopt
 * with the reason in error.
 */
#include "devserver/TrackAsset.h"

#include "core/util/TrackLine.h"
#include "core/util/TrackPointInfoAsset.h"
#include "devserver/ContentFile.h"

namespace {
std::optional<std::vector<TrackPointInfo>> PointsOf(platform::Loaded<std::shared_ptr<platform::Asset>> loaded,
                                                    const std::string& label, std::string& error) {
  auto track = AsDataAsset<TrackPointInfoAsset>(std::move(loaded), label);
  if (!track) {
    error = track.Error();
    return std::nullopt;
  }
  // An asset can read well and still make no path, so a line is built just for this test and
  // dropped; callers get the raw points.
  if (TrackLine((*track)->TrackPoints).Empty()) {
    error = label + ": the track points make no path";
    return std::nullopt;
  }
  return (*track)->TrackPoints;
}
}  // namespace

std::optional<std::vector<TrackPointInfo>> ParseTrackAsset(std::string_view text, const std::string& label,
                                                           std::string& error) {
  RegisterTrackRecords(platform::Records());
  return PointsOf(ReadDataAssetText(text, label), label, error);
}

std::optional<std::vector<TrackPointInfo>> LoadTrackAsset(const std::filesystem::path& contentFolder,
                                                          int32_t trackNo, std::string& error) {
  RegisterTrackRecords(platform::Records());
  std::string number = std::to_string(trackNo);
  std::filesystem::path file = contentFolder / "track" / number / (number + "_Track.asset.json");
  return PointsOf(ReadDataAssetFile(file), file.string(), error);
}
