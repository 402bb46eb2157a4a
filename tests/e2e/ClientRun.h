#pragma once

// What the end-to-end tests share: the built-in resources pointed at a devserver and bundle host in the
// test's process, the client program run against them under an Xvfb display, and its screenshots.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/HttpHost.h"

namespace e2e_test {

// A screenshot, with counts of the pixels of a band that look like text of one colour.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;

  // Near white: the texts are white on dark panels.
  int BrightPixels(int left, int top, int right, int bottom) const;
  // Gold amounts (#F2C14E and its anti-aliased edge).
  int GoldPixels(int left, int top, int right, int bottom) const;
  // Pixels that differ from `rgb` by more than `tolerance` in some channel.
  int PixelsUnlike(int left, int top, int right, int bottom, const unsigned char (&rgb)[3],
                   int tolerance) const;
  const unsigned char* At(int x, int y) const { return &rgba[static_cast<size_t>(y * width + x) * 4]; }
};

Picture LoadPicture(const std::filesystem::path& file);

// The frame of the first line of a transcript written with --frame-stamps ("@frame line") that holds
// `marker`; -1 when none does.
int64_t FrameOf(const std::string& transcript, const std::string& marker);

nlohmann::json ReadJson(const std::filesystem::path& file);
void WriteJson(const std::filesystem::path& file, const nlohmann::json& value);

// Devserver settings that speak the protocol version of the built-in resources; the rest as they stand.
DevServerSettings BuiltInServerSettings();

// Copies the built-in resources into `resources`, pointing the game server and the bundle URL at the
// given ports.
void PointResourcesAt(const std::filesystem::path& resources, uint16_t gamePort, uint16_t httpPort);
// The same for resources copied already.
void PointCopiedResourcesAt(const std::filesystem::path& resources, uint16_t gamePort, uint16_t httpPort);

// A client's environment: `own` (its folders, display and the like), then the test's own environment
// less the GALLOP_, DISPLAY and ASAN_OPTIONS entries that `own` stands for.
std::vector<std::string> ClientEnvironment(std::vector<std::string> own);
// Each string's characters, then null: an argv or envp for posix_spawn while `strings` lives.
std::vector<char*> NullTerminated(std::vector<std::string>& strings);

// Runs the client with `args` (after the program name) on `display` until it stops, pumping the devserver
// meanwhile; its output goes to `transcript` when one is given. Fails the test when it does not stop
// within `limit` or exits with an error.
void RunClient(const std::vector<std::string>& args, const std::filesystem::path& resources,
               const std::filesystem::path& data, const std::string& display, DevServer& server,
               std::chrono::seconds limit, const std::filesystem::path& transcript = {});

// One of several clients run at once: its arguments, data folder and transcript (none when empty).
struct ClientSpec {
  std::vector<std::string> args;
  std::filesystem::path data;
  std::filesystem::path transcript;
  long peakRssKb = 0;          // filled in when it stopped
  bool expectFailure = false;  // the client must exit with an error instead
  int exitCode = -1;           // filled in when it stopped
};

// Runs every client at once against the shared resources and devserver until all have stopped; fails
// the test when one does not stop within `limit` or exits with an error (without one, for a client that
// expects to fail). `eachPump`, when given, runs after every pump of the devserver (a test moving its
// stadiums on as the clients get along).
void RunClients(std::vector<ClientSpec>& clients, const std::filesystem::path& resources,
                const std::string& display, DevServer& server, std::chrono::seconds limit,
                const std::function<void()>& eachPump = {});

}  // namespace e2e_test
