#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"
#include "title/BundleVersionList.h"

class ITitleManager;

// One run of the bundle update, stepped once per frame: fetch the server's version list, compare it
// with the local copy, download what is missing or older, then replace the local list. Bodies go
// through a temporary file renamed into place, so a cut download never leaves a broken bundle, and
// the local list changes only once every file is in, so a failed run is fetched again next time. Each
// download is capped at maxBundleBytes and must match the hash the list publishes for it; a local copy
// that no longer opens is fetched again; partial and temporary files a killed run left are removed.
class BundleDownload {
 public:
  BundleDownload(ITitleManager& titleManager, std::string url, std::filesystem::path folder,
                 int64_t maxBundleBytes);

  // One step; false once the run has ended (then Succeeded tells how).
  bool Step();
  bool Succeeded() const { return _succeeded; }

 private:
  enum class Phase { Start, List, File, Ended };

  void OnListReceived();
  std::vector<const BundleVersionList::Entry*> FilesToDownload(const BundleVersionList& server) const;
  void RemoveLeftovers() const;
  void StartFile();
  void OnFileDone();
  void End(bool succeeded);

  ITitleManager& _titleManager;
  std::string _url;
  std::filesystem::path _folder;
  platform::HttpClient _http;
  std::shared_ptr<platform::HttpRequest> _request;
  Phase _phase = Phase::Start;
  std::string _listText;
  int64_t _maxBundleBytes = 0;
  std::vector<const BundleVersionList::Entry*> _downloadList;
  std::optional<BundleVersionList> _serverList;
  size_t _fileIndex = 0;
  bool _succeeded = false;
};
