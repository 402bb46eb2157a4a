/*
 * Runs the bundler as a separate process on a small content tree and checks its exit code, its
 * messages and the files it writes. SetUp writes a valid tree, Write adds or replaces a source
 * file, and Bundle runs the command and collects what it prints. The output folders last for the
 * whole test, so a second Bundle call meets the versions left by the first; the tests rely on this
 * to see which versions rise and that a refused run leaves the list alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "platform/content/Bundle.h"
#include "platform/text/Sha256.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// An exit code of -1 means that the command could not be started or did not end by a normal exit.
// That also differs from 0, so the tests that expect a refusal check the output as well.
struct BundlerRun {
  int exitCode = -1;
  std::string output;
};

constexpr std::string_view kPage = R"({
  "name": "Page",
  "components": [{"type": "Text", "fields": {"text": "Hi"}}]
})";

// Runs the real bundler on a content tree of its own.
class BundlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration serves this process, which opens the finished bundles; the bundler is a process
    // of its own and does not see the test types.
    RegisterTestTypes();
    Write("lobbyui/Page.template.json", kPage);
    Write("track/1/Track.template.json", R"({"name": "Track"})");
    Write("gamescene/Loading.scene.json", R"({"scene": "Loading"})");
    // The builtin folder is written unpacked to the resources folder, so the expected version
    // lists do not name it.
    Write("builtin/Title.scene.json", R"({"scene": "Title"})");
  }

  void Write(const std::string& path, std::string_view text) { WriteAll(content_ / path, Text(text)); }

  BundlerRun Bundle() const {
    // popen in read mode captures standard output alone; 2>&1 adds the error messages that the
    // tests look for.
    const std::string command = std::string(GALLOP_BUNDLER) + " --content " + content_.string() +
                                " --bundles " + bundles_.string() + " --resources " + resources_.string() +
                                " 2>&1";
    BundlerRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 512> buffer;
    // fgets keeps the newline, so a line longer than 511 characters arrives in pieces that join up
    // unchanged. Reading to the end before pclose lets the bundler finish printing.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
      run.output += buffer.data();
    // pclose gives a wait status, not the exit code: on Linux an exit with 1 arrives as 256, and
    // WEXITSTATUS turns it back into 1.
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  std::string VersionList() const {
    const Bytes bytes = ReadAll(bundles_ / "AssetBundleVersion.csv");
    return std::string(platform::AsText(bytes));
  }

  // The list as the game reads it: each bundle's version and the SHA-256 of its file as written.
  std::string Listed(const std::vector<std::pair<std::string, int>>& bundles) const {
    // The hashes are taken from the files on disk at the time of the call, so this has to run
    // after the bundler. The pairs must come in the order of the real list, as in gamescene,
    // lobbyui, track/1.
    std::string list = "name,version,sha256\n";
    for (const auto& [name, version] : bundles)
      list += name + "," + std::to_string(version) + "," +
              platform::Sha256OfFile(bundles_ / name).value_or("") + "\n";
    return list;
  }

  using Bytes = platform::Bytes;
  // folder_ has to stay first: members are initialised in the order they are declared, and the
  // three paths below are built from it.
  TempFolder folder_;
  fs::path content_ = folder_ / "content";
  fs::path bundles_ = folder_ / "out" / "bundles";
  fs::path resources_ = folder_ / "out" / "resources";
};

TEST_F(BundlerTest, PacksEveryBundleAndVersionsThemByContent) {
  BundlerRun first = Bundle();
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(VersionList(), Listed({{"gamescene", 1}, {"lobbyui", 1}, {"track/1", 1}}));
  auto lobby = platform::Bundle::OpenFile(bundles_ / "lobbyui");
  ASSERT_TRUE(lobby) << lobby.Error();
  EXPECT_TRUE((*lobby)->HasAsset("Page"));
  EXPECT_TRUE(fs::is_regular_file(bundles_ / "track" / "1"));
  EXPECT_TRUE(fs::is_regular_file(resources_ / "Title.scene.json"));
  EXPECT_TRUE(fs::is_regular_file(resources_ / "manifest.json"));

  BundlerRun unchanged = Bundle();
  ASSERT_EQ(unchanged.exitCode, 0) << unchanged.output;
  EXPECT_THAT(unchanged.output, HasSubstr("(0 written)"));
  EXPECT_EQ(VersionList(), Listed({{"gamescene", 1}, {"lobbyui", 1}, {"track/1", 1}}));

  // One bundle changes and one disappears: lobbyui goes from 1 to 2, gamescene keeps 1, and
  // track/1 leaves both the list and the disk.
  Write("lobbyui/Page.template.json", R"({"name": "Page2"})");
  fs::remove_all(content_ / "track");
  BundlerRun changed = Bundle();
  ASSERT_EQ(changed.exitCode, 0) << changed.output;
  EXPECT_EQ(VersionList(), Listed({{"gamescene", 1}, {"lobbyui", 2}}));
  EXPECT_FALSE(fs::exists(bundles_ / "track" / "1")) << "a bundle that is gone is removed";
}

TEST_F(BundlerTest, RejectsAnUnknownFieldNamingTheFileAndLineAndWritesNothing) {
  // A good run first, so that there is a version list which the refused run could have altered.
  ASSERT_EQ(Bundle().exitCode, 0);
  const std::string before = VersionList();
  // The line breaks matter: the misspelt field stands on the fourth line, which the message must
  // name.
  Write("lobbyui/Page.template.json",
        "{\n  \"name\": \"Page\",\n  \"components\": [{\"type\": \"Text\",\n    \"fields\": {\"txet\": "
        "\"Hi\"}}]\n}");
  BundlerRun run = Bundle();
  EXPECT_NE(run.exitCode, 0);
  EXPECT_THAT(run.output, HasSubstr((content_ / "lobbyui" / "Page.template.json").string() +
                                    ":4: unknown field 'txet' of Text"));
  EXPECT_THAT(run.output, HasSubstr("nothing written"));
  EXPECT_EQ(VersionList(), before);
}

TEST_F(BundlerTest, RejectsAControllerWithAnUnknownStateNamingTheFileAndLine) {
  // The transition to the undeclared state "Gallop" is on the fourth line of this text, and "Idle"
  // is the one state declared.
  Write("horse/Moves.asset.json",
        "{\"type\": \"AnimatorController\", \"fields\": {\n"
        "\"parameters\": [{\"name\": \"Run\", \"type\": \"trigger\"}],\n"
        "\"states\": [{\"name\": \"Idle\", \"clip\": \"Idle\"}],\n"
        "\"transitions\": [{\"trigger\": \"Run\", \"to\": \"Gallop\"}]}}");
  BundlerRun run = Bundle();
  EXPECT_NE(run.exitCode, 0);
  EXPECT_THAT(run.output, HasSubstr((content_ / "horse" / "Moves.asset.json").string() +
                                    ":4: animator controller 'Moves': transition to unknown state 'Gallop'"));
  EXPECT_THAT(run.output, HasSubstr("nothing written"));
}

TEST_F(BundlerTest, RejectsBadNamesAndClashes) {
  struct Case {
    const char* path;
    const char* text;
    const char* message;
  };
  // A subfolder does not become part of the asset name, so lobbyui/sub/Page clashes with
  // lobbyui/Page. Scene names have to be unique across bundles, so Loading in commonui clashes
  // with the one in gamescene.
  for (const Case& c : {Case{"Lobby UI/Page.template.json", "{}", "may only hold a-z"},
                        Case{"lobbyui/sub/Page.template.json", "{}", "asset 'Page' is also made by"},
                        Case{"commonui/Loading.scene.json", R"({"scene": "Loading"})",
                             "scene 'Loading' is already in bundle"},
                        Case{"lobbyui/Notes.txt", "", "unknown kind of content file"},
                        Case{"lobbyui/Bad.template.json", R"({"components": [{"type": "Nope"}]})",
                             "unknown component type 'Nope'"}}) {
    Write(c.path, c.text);
    BundlerRun run = Bundle();
    EXPECT_NE(run.exitCode, 0) << c.path;
    EXPECT_THAT(run.output, HasSubstr(c.message)) << c.path;
    // Only the file goes. The empty "Lobby UI" folder stays for the later rounds, so their output
    // must hold the new message even though that folder is refused too.
    fs::remove(content_ / c.path);
  }
  fs::remove(content_ / "Lobby UI");  // a badly named folder is refused even when empty
  EXPECT_EQ(Bundle().exitCode, 0);
}

}  // namespace
}  // namespace content_test
