#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/data/GameEnums.h"
#include "core/util/DontDestorySingleton.h"
#include "online/signin/SignInEvent.h"
#include "online/signin/VelkoSettings.h"
#include "platform/engine/Routine.h"
#include "platform/http/HttpClient.h"

// The state of a web-account flow.
enum class VelkoLoginEnum : int32_t { None = 0, OK = 1, Login = 2, Register = 3, Cancel = 4, Failed = 5 };

// The client of the web account service: register, log in with a user name and password, log in with
// a Facebook access token, or make a play-now account for the device; each then fetches the account's
// number and leaves it in PlatformManager::PlatformInfo(). Every flow ends by raising the end-of-flow
// event once: LoginState OK (a success when ErrorCode is 0 or below, else the code of the service or
// of the register form's check), Cancel, or Failed (no usable reply). One flow at a time: a new flow
// drops the request of the one before. Lives with the scene that first used it. Main thread only.
class VelkoNetworkManager : public NormalSingleton<VelkoNetworkManager> {
 public:
  VelkoNetworkManager();
  ~VelkoNetworkManager() override;

  void Initialize() { _loginState = VelkoLoginEnum::None; }
  // Makes `listener` the only listener of the end-of-flow event; with `owner`, it is skipped once the
  // owner (a component's alive token) is gone.
  void SignIn(std::function<void()> listener) { _event.Replace(std::move(listener)); }
  void SignIn(std::function<void()> listener, std::weak_ptr<const void> owner) {
    _event.Replace(std::move(listener), std::move(owner));
  }

  // Passwords are taken by value and wiped once hashed.
  void GetRegister(const std::string& id, std::string password, std::string confirm);
  void GetLogin(const std::string& id, std::string password);
  void GetFacebookLogin();
  void GetPlayNow();
  void CancelLogin() { _loginState = VelkoLoginEnum::Cancel; }
  void RegisterID() { _loginState = VelkoLoginEnum::Register; }

  VelkoLoginEnum LoginState() const { return _loginState; }
  int32_t ErrorCode() const { return _errorCode; }

  static std::string GetMD5(const std::string& input);

 protected:
  void OnDisable() override;

 private:
  using ReplyHandler = void (VelkoNetworkManager::*)(const std::optional<std::string>& reply);

  // Starts one GET whose body (none on a network error or a status other than 2xx) goes to `handler`.
  void StartRequest(std::string uri, ReplyHandler handler);
  platform::Routine GetRequest(std::string uri, ReplyHandler handler);
  void GetUserInfo(const std::string& userHash);
  void LogInWithFacebookToken();

  void NotifyRegister(const std::optional<std::string>& reply);
  void NotifyLogin(const std::optional<std::string>& reply);
  void NotifyFacebookLogin(const std::optional<std::string>& reply);
  void NotifyPlayNow(const std::optional<std::string>& reply);
  void NotifyUserInfo(const std::optional<std::string>& reply);
  void NotifyFirstReply(const std::optional<std::string>& reply, bool isRegister);

  void BeginFlow(PlatformType platform, VelkoLoginEnum state);
  void EndFlow(VelkoLoginEnum state);
  // The settings, loaded on first use; false (and the flow ends as failed) when there are none.
  bool HaveSettings();

  VelkoLoginEnum _loginState = VelkoLoginEnum::None;
  int32_t _errorCode = -1;
  PlatformType _platformType = PlatformType::Velko;
  SignInEvent _event;
  ReplyHandler _notifyAction = nullptr;

  std::optional<VelkoSettings> _settings;
  bool _settingsLoaded = false;
  platform::HttpClient _http;
  std::shared_ptr<platform::HttpRequest> _request;
  platform::RoutineHandle _routine;
  uint64_t _flow = 0;  // tells the Facebook SDK's late answers for an older flow apart
};
