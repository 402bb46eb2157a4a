/*
 * Brings the local bundle folder up to the server's version list without blocking, as a small
 * state machine that Step advances. It fetches and parses the list, compares it with the local
 * list and files, then downloads the needed bundles one after another. The new list is stored
 * after the last bundle has passed its checks, so a run that breaks off leaves the old list in
 * place and the next run compares again. Failures and success both finish in End, which records
 * the result and drops the working data.
 */
#include "title/BundleDownload.h"

#include <fmt/format.h>

#include "core/data/GameDataManager.h"
#include "online/signin/OnlineLog.h"
#include "platform/content/Bundle.h"
#include "platform/storage/TextFiles.h"
#include "platform/text/Sha256.h"
#include "title/ITitleManager.h"

BundleDownload::BundleDownload(ITitleManager& titleManager, std::string url, std::filesystem::path folder,
                               int64_t maxBundleBytes)
    : _titleManager(titleManager),
      _url(std::move(url)),
      _folder(std::move(folder)),
      _maxBundleBytes(maxBundleBytes) {
  _http.SetLogSink([](std::string_view line) { LogOnlineWarning(fmt::format("bundles: {}", line)); });
}

// Call repeatedly until it returns false. Each call does at most one phase's work, and the HTTP
// client makes progress through Pump here. After the end further calls change nothing and keep
// returning false.
bool BundleDownload::Step() {
  switch (_phase) {
    case Phase::Start:
      RemoveLeftovers();
      _titleManager.SetMessage(TitleRow::kBundles, true);
      _request = _http.Get(fmt::format("{}/{}", _url, BundleVersionList::kFileName));
      _phase = Phase::List;
      break;
    case Phase::List:
      _http.Pump();
      if (_request->IsDone()) OnListReceived();
      break;
    case Phase::File:
      _http.Pump();
      if (_request->IsDone()) {
        OnFileDone();
      } else if (GameDataManager* data = GameDataManager::Instance()) {
        // Progress is reported only if the data manager exists; the download itself does not
        // depend on it.
        data->SetCurrentFileValue(_request->Progress());
      }
      break;
    case Phase::Ended:
      break;
  }
  return _phase != Phase::Ended;
}

void BundleDownload::OnListReceived() {
  if (!_request->Succeeded()) {
    LogOnlineWarning(fmt::format("bundles: the version list could not be fetched: {}", _request->Error()));
    return End(false);
  }
  // The text is kept as received because OnFileDone stores it unchanged as the local list.
  _listText = _request->Text();
  _serverList = BundleVersionList::Parse(_listText);
  if (!_serverList) {
    LogOnlineWarning("bundles: the server's version list is malformed");
    return End(false);
  }
  // The download list holds pointers to entries inside _serverList, so that list must not be
  // replaced or changed until End has cleared both.
  _downloadList = FilesToDownload(*_serverList);
  _titleManager.SetMessage(TitleRow::kBundles, false);
  if (_downloadList.empty()) return End(true);

  if (GameDataManager* data = GameDataManager::Instance())
    data->SetWholeFileCount(static_cast<int32_t>(_downloadList.size()));
  _titleManager.SetActiveAssetBundle(true);
  _fileIndex = 0;
  StartFile();
}

// Stale files of a run that was killed: parts of downloads and temporary copies of the list.
void BundleDownload::RemoveLeftovers() const {
  std::error_code error;
  // Collected first and removed after the walk, so the folder does not change under the iterator.
  // If the folder cannot be opened, the error ends the loop at once and nothing is removed.
  std::vector<std::filesystem::path> stale;
  for (auto it = std::filesystem::recursive_directory_iterator(_folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!it->is_regular_file(error) || name.empty() || name.front() != '.') continue;
    if (name.find(".part-") != std::string::npos || name.find(".tmp-") != std::string::npos)
      stale.push_back(it->path());
  }
  for (const std::filesystem::path& file : stale) {
    std::filesystem::remove(file, error);
    LogOnlineWarning(fmt::format("bundles: removed the leftover {}", file.filename().string()));
  }
}

// In the server's order: every bundle the local list lacks or holds older, and every bundle whose
// local copy is gone or no longer opens. An unreadable local list counts as none.
std::vector<const BundleVersionList::Entry*> BundleDownload::FilesToDownload(
    const BundleVersionList& server) const {
  std::optional<BundleVersionList> local;
  if (std::optional<std::string> text = platform::ReadTextFile(_folder / BundleVersionList::kFileName)) {
    local = BundleVersionList::Parse(*text);
    if (!local) LogOnlineWarning("bundles: the local version list is unreadable; fetching everything");
  }
  std::vector<const BundleVersionList::Entry*> files;
  for (const BundleVersionList::Entry& entry : server.entries) {
    const BundleVersionList::Entry* held = local ? local->Find(entry.name) : nullptr;
    const std::filesystem::path copy = _folder / entry.name;
    // With version 2 held and 3 on the server the bundle is fetched; with 3 held it is kept,
    // provided that the file exists and opens. The costly open is left to the last, for copies
    // that pass the cheaper tests.
    if (held == nullptr || held->version < entry.version || !platform::FileExists(copy)) {
      files.push_back(&entry);
    } else if (auto opened = platform::Bundle::OpenFile(copy); !opened) {
      LogOnlineWarning(fmt::format("bundles: the local {} no longer opens; fetching it again", entry.name));
      files.push_back(&entry);
    }
  }
  return files;
}

void BundleDownload::StartFile() {
  const std::string& name = _downloadList[_fileIndex]->name;
  if (GameDataManager* data = GameDataManager::Instance())
    data->SetCurrentFile(name, static_cast<int32_t>(_fileIndex));
  const std::filesystem::path destination = _folder / name;
  // A bundle name can contain a folder, as in map/track_01, so the parent is created per file and
  // not once for the root.
  platform::CreateDirectories(destination.parent_path());
  platform::HttpOptions options;
  options.maxBytes = _maxBundleBytes;
  _request = _http.Download(fmt::format("{}/{}", _url, name), destination, options);
  _phase = Phase::File;
}

void BundleDownload::OnFileDone() {
  const BundleVersionList::Entry& entry = *_downloadList[_fileIndex];
  if (!_request->Succeeded()) {
    LogOnlineWarning(fmt::format("bundles: {} could not be fetched: {}", entry.name, _request->Error()));
    return End(false);
  }
  // An entry without a hash skips this check. The comparison is of exact text, so a published hash
  // must be written the way Sha256OfFile writes it.
  if (!entry.sha256.empty() && platform::Sha256OfFile(_folder / entry.name) != entry.sha256) {
    // Not what the list promised: the copy goes, so the next run fetches it again.
    std::error_code ignored;
    std::filesystem::remove(_folder / entry.name, ignored);
    LogOnlineWarning(fmt::format("bundles: {} does not match its published hash; discarded", entry.name));
    return End(false);
  }
  // With three files the index goes to 1 and 2, each starting another download, and at 3 falls
  // through to storing the list.
  if (++_fileIndex < _downloadList.size()) return StartFile();
  // Written last and atomically: the list vouches for the bundles beside it, so it must not name
  // new versions before their files are there.
  if (!platform::WriteTextFileAtomically(_folder / BundleVersionList::kFileName, _listText)) {
    LogOnlineError("bundles: the version list could not be stored");
    return End(false);
  }
  _titleManager.SetActiveAssetBundle(false);
  End(true);
}

// Invalidates the request and every list entry, so callers log what they need first and return
// straight after it.
void BundleDownload::End(bool succeeded) {
  _succeeded = succeeded;
  _phase = Phase::Ended;
  _request.reset();
  _listText.clear();
  _downloadList.clear();
  _serverList.reset();
}
