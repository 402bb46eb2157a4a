#include "title/BundleDownload.h"

#include <fmt/format.h>

#include "core/data/GameDataManager.h"
#include "online/signin/OnlineLog.h"
#include "platform/storage/TextFiles.h"
#include "title/ITitleManager.h"

BundleDownload::BundleDownload(ITitleManager& titleManager, std::string url, std::filesystem::path folder)
    : _titleManager(titleManager), _url(std::move(url)), _folder(std::move(folder)) {
  _http.SetLogSink([](std::string_view line) { LogOnlineWarning(fmt::format("bundles: {}", line)); });
}

bool BundleDownload::Step() {
  switch (_phase) {
    case Phase::Start:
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
  _listText = _request->Text();
  const std::optional<BundleVersionList> server = BundleVersionList::Parse(_listText);
  if (!server) {
    LogOnlineWarning("bundles: the server's version list is malformed");
    return End(false);
  }
  _downloadList = FilesToDownload(*server);
  _titleManager.SetMessage(TitleRow::kBundles, false);
  if (_downloadList.empty()) return End(true);

  if (GameDataManager* data = GameDataManager::Instance())
    data->SetWholeFileCount(static_cast<int32_t>(_downloadList.size()));
  _titleManager.SetActiveAssetBundle(true);
  _fileIndex = 0;
  StartFile();
}

// In the server's order: every bundle the local list lacks or holds older, and every bundle whose
// local copy is gone. An unreadable local list counts as none.
std::vector<std::string> BundleDownload::FilesToDownload(const BundleVersionList& server) const {
  std::optional<BundleVersionList> local;
  if (std::optional<std::string> text = platform::ReadTextFile(_folder / BundleVersionList::kFileName)) {
    local = BundleVersionList::Parse(*text);
    if (!local) LogOnlineWarning("bundles: the local version list is unreadable; fetching everything");
  }
  std::vector<std::string> files;
  for (const BundleVersionList::Entry& entry : server.entries) {
    const BundleVersionList::Entry* held = local ? local->Find(entry.name) : nullptr;
    if (held == nullptr || held->version < entry.version || !platform::FileExists(_folder / entry.name))
      files.push_back(entry.name);
  }
  return files;
}

void BundleDownload::StartFile() {
  const std::string& name = _downloadList[_fileIndex];
  if (GameDataManager* data = GameDataManager::Instance())
    data->SetCurrentFile(name, static_cast<int32_t>(_fileIndex));
  const std::filesystem::path destination = _folder / name;
  platform::CreateDirectories(destination.parent_path());
  _request = _http.Download(fmt::format("{}/{}", _url, name), destination);
  _phase = Phase::File;
}

void BundleDownload::OnFileDone() {
  if (!_request->Succeeded()) {
    LogOnlineWarning(
        fmt::format("bundles: {} could not be fetched: {}", _downloadList[_fileIndex], _request->Error()));
    return End(false);
  }
  if (++_fileIndex < _downloadList.size()) return StartFile();
  if (!platform::WriteTextFileAtomically(_folder / BundleVersionList::kFileName, _listText)) {
    LogOnlineError("bundles: the version list could not be stored");
    return End(false);
  }
  _titleManager.SetActiveAssetBundle(false);
  End(true);
}

void BundleDownload::End(bool succeeded) {
  _succeeded = succeeded;
  _phase = Phase::Ended;
  _request.reset();
  _listText.clear();
  _downloadList.clear();
}
