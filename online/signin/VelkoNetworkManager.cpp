#include "online/signin/VelkoNetworkManager.h"

#include <fmt/format.h>

#include "online/signin/FacebookTimeScale.h"
#include "online/signin/OnlineLog.h"
#include "online/signin/PlatformManager.h"
#include "online/signin/PlatformServices.h"
#include "online/signin/SecretText.h"
#include "online/signin/VelkoRecords.h"
#include "online/signin/VelkoRequests.h"

namespace {

// Plain http is then refused but to loopback hosts (a development service).
const platform::HttpOptions kRequestOptions{.timeout = std::chrono::milliseconds(30'000), .requireTls = true};

}  // namespace

VelkoNetworkManager::VelkoNetworkManager() {
  _http.SetLogSink([](std::string_view line) { LogOnlineWarning(fmt::format("web account: {}", line)); });
}

VelkoNetworkManager::~VelkoNetworkManager() = default;

std::string VelkoNetworkManager::GetMD5(const std::string& input) {
  return VelkoMD5(input);
}

// Loads the settings once and remembers a failure too, so a missing file or value is not looked
// for again. When they are missing it ends the flow itself, so callers just skip their request.
bool VelkoNetworkManager::HaveSettings() {
  if (!_settingsLoaded) {
    _settings = LoadVelkoSettings();
    _settingsLoaded = true;
  }
  if (!_settings) EndFlow(VelkoLoginEnum::Failed);
  return _settings.has_value();
}

// Cancels the request and stops the routine waiting on it, so the old handler cannot run into the
// new flow. The abandoned flow raises no event. An _errorCode of -1 means that no refusal has been
// recorded.
void VelkoNetworkManager::BeginFlow(PlatformType platform, VelkoLoginEnum state) {
  ++_flow;
  if (_request) _request->Cancel();
  _routine.Stop();
  _notifyAction = nullptr;
  _errorCode = -1;
  _platformType = platform;
  _loginState = state;
}

void VelkoNetworkManager::EndFlow(VelkoLoginEnum state) {
  _loginState = state;
  _event.Raise();
}

void VelkoNetworkManager::GetRegister(const std::string& id, std::string password, std::string confirm) {
  BeginFlow(PlatformType::Velko, _loginState);
  const int32_t check = CheckRegisterForm(id, password, confirm);
  if (check != 0) {
    WipeText(password);
    WipeText(confirm);
    _errorCode = check;
    EndFlow(VelkoLoginEnum::OK);
    return;
  }
  _loginState = VelkoLoginEnum::Login;
  std::string passwordMd5 = GetMD5(password), confirmMd5 = GetMD5(confirm);
  WipeText(password);
  WipeText(confirm);
  if (HaveSettings())
    StartRequest(RegisterUrl(*_settings, id, passwordMd5, confirmMd5, VelkoTimestamp()),
                 &VelkoNetworkManager::NotifyRegister);
  WipeText(passwordMd5);
  WipeText(confirmMd5);
}

void VelkoNetworkManager::GetLogin(const std::string& id, std::string password) {
  BeginFlow(PlatformType::Velko, VelkoLoginEnum::Login);
  std::string passwordMd5 = GetMD5(password);
  WipeText(password);
  if (HaveSettings())
    StartRequest(LoginUrl(*_settings, id, passwordMd5, VelkoTimestamp()), &VelkoNetworkManager::NotifyLogin);
  WipeText(passwordMd5);
}

void VelkoNetworkManager::GetFacebookLogin() {
  BeginFlow(PlatformType::Facebook, VelkoLoginEnum::None);
  platform::SocialLoginSdk& sdk = PlatformServices::SocialLogin();
  if (sdk.IsInitialized()) {
    LogInWithFacebookToken();
    return;
  }
  sdk.Init(
      [this, alive = AliveToken(), flow = _flow] {
        // The alive token must be tested first, because reading _flow goes through this, which may
        // be destroyed. The flow number then rejects late answers: a callback from flow 4 does
        // nothing once flow 5 has begun.
        if (alive.expired() || flow != _flow) return;
        if (PlatformServices::SocialLogin().IsInitialized()) {
          LogInWithFacebookToken();
        } else {
          EndFlow(VelkoLoginEnum::Cancel);
        }
      },
      SetTimeScaleWhileFacebookHidesTheGame);
}

void VelkoNetworkManager::LogInWithFacebookToken() {
  platform::SocialLoginSdk& sdk = PlatformServices::SocialLogin();
  sdk.ActivateApp();
  sdk.LogInWithReadPermissions({"public_profile", "email"}, [this, alive = AliveToken(), flow = _flow](
                                                                const platform::SocialLoginResult&) {
    if (alive.expired() || flow != _flow) return;
    platform::SocialLoginSdk& loggedIn = PlatformServices::SocialLogin();
    if (!loggedIn.IsLoggedIn()) {
      EndFlow(VelkoLoginEnum::Cancel);
      return;
    }
    // The token from the SDK is not the end of the flow: the web service must still accept it and
    // return a user hash.
    if (HaveSettings())
      StartRequest(FacebookLoginUrl(*_settings, loggedIn.CurrentAccessToken(), VelkoTimestamp()),
                   &VelkoNetworkManager::NotifyFacebookLogin);
  });
}

void VelkoNetworkManager::GetPlayNow() {
  BeginFlow(PlatformType::Guest, VelkoLoginEnum::None);
  if (HaveSettings())
    StartRequest(PlayNowUrl(*_settings, PlatformServices::App().DeviceUniqueIdentifier()),
                 &VelkoNetworkManager::NotifyPlayNow);
}

// Reads _settings without a check, so it may only follow a request that has passed HaveSettings.
// It belongs to the same flow and keeps _platformType for the final result.
void VelkoNetworkManager::GetUserInfo(const std::string& userHash) {
  StartRequest(UserInfoUrl(*_settings, userHash, VelkoTimestamp()), &VelkoNetworkManager::NotifyUserInfo);
}

void VelkoNetworkManager::StartRequest(std::string uri, ReplyHandler handler) {
  _routine = StartCoroutine(GetRequest(std::move(uri), handler));
  // A routine that is not running would never call its handler, so the flow is ended here;
  // otherwise pollers would wait without end.
  if (!_routine.IsRunning()) {
    LogOnlineError("web account: the request could not start (the client is not active)");
    EndFlow(VelkoLoginEnum::Failed);
  }
}

// The text is taken by value because a coroutine outlives the call that started it, and a
// reference could dangle after the first wait.
platform::Routine VelkoNetworkManager::GetRequest(std::string uri, ReplyHandler handler) {
  _notifyAction = handler;
  _request = _http.Get(uri, kRequestOptions);
  WipeText(uri);  // it may carry a password's digest
  while (!_request->IsDone()) {
    // Gives control back for a frame before each pump, so waiting for the network does not block
    // the game.
    co_await platform::NextFrame{};
    _http.Pump();
  }
  // Stays empty on an HTTP error or when no reply came, which the handlers treat as a failure; the
  // cause is logged here.
  std::optional<std::string> reply;
  if (_request->Succeeded()) {
    reply = _request->Text();
  } else if (_request->IsHttpError()) {
    LogOnlineWarning(
        fmt::format("web account: the service answered with status {}", _request->ResponseCode()));
  } else {
    LogOnlineWarning(fmt::format("web account: no reply: {}", _request->Error()));
  }
  // The request and the handler are cleared before the call because a first reply may start the
  // account request, which uses the same two fields. Clearing them afterwards could wipe out that
  // new request.
  _request.reset();
  const ReplyHandler action = _notifyAction;
  _notifyAction = nullptr;
  if (action != nullptr) (this->*action)(reply);
}

// Acts only while a request is held, so the result of a finished flow stays readable. The state
// becomes Failed, but no event is raised.
void VelkoNetworkManager::OnDisable() {
  // Routines stop here, and the client ends with its scene: nobody is left to tell.
  if (_request) {
    _request->Cancel();
    _request.reset();
    _notifyAction = nullptr;
    _loginState = VelkoLoginEnum::Failed;
  }
}

void VelkoNetworkManager::NotifyRegister(const std::optional<std::string>& reply) {
  NotifyFirstReply(reply, true);
}
void VelkoNetworkManager::NotifyLogin(const std::optional<std::string>& reply) {
  NotifyFirstReply(reply, false);
}
void VelkoNetworkManager::NotifyFacebookLogin(const std::optional<std::string>& reply) {
  NotifyFirstReply(reply, false);
}
void VelkoNetworkManager::NotifyPlayNow(const std::optional<std::string>& reply) {
  NotifyFirstReply(reply, false);
}

// An empty errorCode means no usable reply and ends the flow as Failed. A code of 0 or less goes
// on to the account request, while 7, for example, is stored in _errorCode and ends the flow as
// OK.
void VelkoNetworkManager::NotifyFirstReply(const std::optional<std::string>& reply, bool isRegister) {
  std::optional<int32_t> errorCode;
  std::string userHash;
  if (reply && isRegister) {
    if (std::optional<VelkoRegister> read = ReadVelkoRegister(*reply)) {
      errorCode = read->error_code;
      userHash = std::move(read->user_hash);
    }
  } else if (reply) {
    if (std::optional<VelkoLogin> read = ReadVelkoLogin(*reply)) {
      errorCode = read->error_code;
      userHash = std::move(read->user_hash);
    }
  }
  if (!errorCode) {
    // A missing reply was already logged by GetRequest, so only an unreadable one is reported
    // here.
    if (reply) LogOnlineWarning("web account: the reply was not what the service sends");
    EndFlow(VelkoLoginEnum::Failed);
  } else if (*errorCode <= 0) {
    GetUserInfo(userHash);
  } else {
    _errorCode = *errorCode;
    EndFlow(VelkoLoginEnum::OK);
  }
  // Wiped only now, because GetUserInfo needs the hash to build its URL.
  WipeText(userHash);
}

void VelkoNetworkManager::NotifyUserInfo(const std::optional<std::string>& reply) {
  std::optional<VelkoUserInfo> info = reply ? ReadVelkoUserInfo(*reply) : std::nullopt;
  if (!info) {
    if (reply) LogOnlineWarning("web account: the account reply was not what the service sends");
    EndFlow(VelkoLoginEnum::Failed);
    return;
  }
  if (info->error_code <= 0) {
    // Stores the result where platform sign-ins leave theirs, with the number as text (42 becomes
    // "42") and the platform set by BeginFlow. This comes before EndFlow so that the listener
    // finds the account in place; a refusal leaves the stored account alone.
    PlatformManager::PlatformInfo().SetData(std::to_string(info->data.id), _platformType);
  } else {
    _errorCode = info->error_code;
  }
  EndFlow(VelkoLoginEnum::OK);
}
