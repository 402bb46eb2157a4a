/*
 * Runs the title's download step against bundles served by the fixture, then checks the local
 * folder, the panel and the state the title stops in. Each test lays out the served and local
 * folders first, because the title starts work from them, then calls StartTitle and runs frames
 * until the sign-in buttons or the message box appear. The parameterised tests vary only what the
 * local folder holds beforehand.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/storage/TextFiles.h"
#include "tests/title/TitleFixture.h"

namespace {

namespace fs = std::filesystem;

// The order matters: the tests expect the bundles to be fetched one after another as listed here.
const std::vector<ServedBundle> kThreeBundles = {{"commonui", 2}, {"gamescene", 2}, {"extra", 2}};

class DownloadTest : public TitleFixture {
 protected:
  // Runs the title until the sign-in buttons (every bundle is in) or the retry/quit box.
  void RunDownload() {
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it, so callers check
    // the state or the box themselves straight afterwards.
    ASSERT_TRUE(RunUntil([&] {
      // Remembered as soon as it is seen, because the panel is hidden again once every bundle is
      // in.
      if (IsActive("Canvas/AssetBundle")) panelShown = true;
      return Manager()->CurrentState() == TitleStateEnum::ChooseLoginState ||
             IsActive("Canvas/TitleMessageBox");
    }));
  }
  // Whatever is not recognised as a local copy counts as fetched, so this says something only
  // after a run that ended well.
  bool Fetched(const std::string& name) const { return !IsLocalCopy(name); }

  bool panelShown = false;
};

TEST_F(DownloadTest, InterruptedOnTheSecondOfThreeFilesResumesOnRetry) {
  ServeBundles(kThreeBundles);
  // The served list still names gamescene, so the second download fails while the first has
  // already succeeded.
  fs::rename(Served() / "gamescene", root_.Path() / "held-back");
  StartTitle();
  RunDownload();
  ASSERT_TRUE(IsActive("Canvas/TitleMessageBox"));
  EXPECT_EQ(TextAt("Canvas/TitleMessageBox/Panel/Message"),
            "Could not download the game data or finish the sign-in. Please try again.");
  EXPECT_EQ(Manager()->CurrentState(), TitleStateEnum::EndTitleState);
  EXPECT_TRUE(platform::FileExists(Local() / "commonui"));
  EXPECT_FALSE(platform::FileExists(Local() / "gamescene"));
  // extra comes after the failed file, so its absence shows that the run stopped there.
  EXPECT_FALSE(platform::FileExists(Local() / "extra"));
  EXPECT_FALSE(platform::FileExists(Local() / "AssetBundleVersion.csv")) << "the list waits for every file";

  fs::rename(root_.Path() / "held-back", Served() / "gamescene");
  Tap("Canvas/TitleMessageBox/Panel/Retry");
  // The box has to be gone before the next RunDownload, whose wait would otherwise end at once on
  // the old box.
  EXPECT_FALSE(IsActive("Canvas/TitleMessageBox"));
  RunDownload();
  ASSERT_EQ(Manager()->CurrentState(), TitleStateEnum::ChooseLoginState);
  for (const ServedBundle& bundle : kThreeBundles) {
    EXPECT_EQ(platform::ReadTextFile(Local() / bundle.name), platform::ReadTextFile(Served() / bundle.name))
        << bundle.name;
  }
  EXPECT_EQ(platform::ReadTextFile(Local() / "AssetBundleVersion.csv"), ServedList()) << "byte for byte";
  EXPECT_FALSE(IsActive("Canvas/AssetBundle"));
}

// What the local folder holds before the run, and which bundles the run fetches.
struct LocalCase {
  // Becomes the end of the gtest test name, so it may hold only letters, digits and underscores.
  const char* name;
  std::optional<std::string> localList;  // nullopt: none
  std::vector<std::string> localFiles;   // held as a local copy
  std::set<std::string> fetched;
};

class DownloadLocalTest : public DownloadTest, public ::testing::WithParamInterface<LocalCase> {};

TEST_P(DownloadLocalTest, FetchesOnlyWhatIsMissingOrOlder) {
  const LocalCase& c = GetParam();
  ServeBundles(kThreeBundles);
  if (c.localList) platform::WriteTextFileAtomically(Local() / "AssetBundleVersion.csv", *c.localList);
  for (const std::string& file : c.localFiles) WriteLocalCopy(file);
  // Noted before the title starts, so an equal time afterwards shows that the list was left alone.
  // With no local list the value is not used, as that case fetches everything.
  const auto listTime =
      c.localList ? fs::last_write_time(Local() / "AssetBundleVersion.csv") : fs::file_time_type();

  StartTitle();
  RunDownload();
  ASSERT_EQ(Manager()->CurrentState(), TitleStateEnum::ChooseLoginState);
  std::set<std::string> fetched;
  for (const ServedBundle& bundle : kThreeBundles) {
    if (Fetched(bundle.name)) fetched.insert(bundle.name);
  }
  EXPECT_EQ(fetched, c.fetched);
  EXPECT_EQ(panelShown, !c.fetched.empty());
  if (c.fetched.empty()) {
    EXPECT_EQ(fs::last_write_time(Local() / "AssetBundleVersion.csv"), listTime)
        << "the list is not rewritten";
  } else {
    // The served list is taken over whole. In OlderAndNewerVersions the recorded version of
    // gamescene thereby goes from 7 to 2, although its file is kept.
    EXPECT_EQ(platform::ReadTextFile(Local() / "AssetBundleVersion.csv"), ServedList());
  }
}

// The versions equal those in kThreeBundles, so nothing counts as older. No row has a hash, which
// the parser accepts as long as that holds for all rows.
const std::string kCurrentList = "name,version\ncommonui,2\ngamescene,2\nextra,2\n";
const std::vector<std::string> kAllFiles = {"commonui", "gamescene", "extra"};

// With version 2 served, a local 1 is fetched and a local 7 is kept. The row commonui;2 has no
// comma, so the local list does not parse and every bundle is fetched although all the files are
// there.
INSTANTIATE_TEST_SUITE_P(
    Local, DownloadLocalTest,
    ::testing::Values(LocalCase{"FirstStart", std::nullopt, {}, {"commonui", "gamescene", "extra"}},
                      LocalCase{"AlreadyCurrent", kCurrentList, kAllFiles, {}},
                      LocalCase{"DeletedLocalBundle", kCurrentList, {"commonui", "gamescene"}, {"extra"}},
                      LocalCase{"OlderAndNewerVersions",
                                "name,version\ncommonui,1\ngamescene,7\nextra,2\n",
                                kAllFiles,
                                {"commonui"}},
                      LocalCase{"BundleMissingFromTheLocalList",
                                "name,version\ncommonui,2\nextra,2\n",
                                kAllFiles,
                                {"gamescene"}},
                      LocalCase{"UnreadableLocalList",
                                "name,version\ncommonui;2\n",
                                kAllFiles,
                                {"commonui", "gamescene", "extra"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(DownloadTest, ABundleThatDoesNotMatchItsPublishedHashIsRefused) {
  ServeBundles(kThreeBundles);
  // The list was published for other bytes than the host now serves.
  WriteLocalCopy("unused");
  // ServeBundles has already put a file there, and copy_file without overwrite_existing would fail
  // on it.
  fs::copy_file(Local() / "unused", Served() / "extra", fs::copy_options::overwrite_existing);
  StartTitle();
  RunDownload();
  ASSERT_TRUE(IsActive("Canvas/TitleMessageBox"));
  EXPECT_EQ(TextAt("Canvas/TitleMessageBox/Panel/Message"),
            "Could not download the game data or finish the sign-in. Please try again.");
  EXPECT_FALSE(platform::FileExists(Local() / "extra")) << "the copy that does not match is discarded";
  EXPECT_FALSE(platform::FileExists(Local() / "AssetBundleVersion.csv"));
}

TEST_F(DownloadTest, AListWithAnUnhashedRowAmongHashedOnesIsRefused) {
  ServeBundles(kThreeBundles);
  // "extra" is served with other bytes and listed without its hash, so nothing would check it.
  WriteLocalCopy("unused");
  fs::copy_file(Local() / "unused", Served() / "extra", fs::copy_options::overwrite_existing);
  // Taken away again so that the local folder starts without bundles.
  fs::remove(Local() / "unused");
  std::string list = ServedList();
  const size_t row = list.find("extra,2,");
  // row + 7 is the second comma of "extra,2,", so the erase takes that comma and the hash and
  // leaves "extra,2" before the carriage return. This relies on the served list ending its rows
  // with CRLF.
  list.erase(row + 7, list.find('\r', row) - (row + 7));
  platform::WriteTextFileAtomically(Served() / "AssetBundleVersion.csv", list);
  StartTitle();
  RunDownload();
  // The other two rows keep their hashes, so the parser refuses the whole list rather than just
  // this row.
  ASSERT_TRUE(IsActive("Canvas/TitleMessageBox"));
  EXPECT_FALSE(platform::FileExists(Local() / "extra"));
  EXPECT_FALSE(platform::FileExists(Local() / "AssetBundleVersion.csv"));
}

TEST_F(DownloadTest, ADownloadOverTheCapIsRefusedAndNothingIsStored) {
  ServeBundles(kThreeBundles, 1u << 20);
  // The cap is 262144 bytes, a quarter of the 1048576 passed to ServeBundles.
  maxBundleBytes_ = int64_t{256} * 1024;
  StartTitle();
  RunDownload();
  ASSERT_TRUE(IsActive("Canvas/TitleMessageBox"));
  // A bundle finished before the refused one stays in the folder.
  EXPECT_TRUE(platform::FileExists(Local() / "commonui"));
  EXPECT_FALSE(platform::FileExists(Local() / "extra"));
  // Partial downloads carry .part- in their names; a refused one must not remain in any subfolder
  // either.
  for (const auto& entry : fs::recursive_directory_iterator(Local()))
    EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();
}

TEST_F(DownloadTest, ALocalCopyThatNoLongerOpensIsFetchedAgainAndLeftoversGo) {
  ServeBundles(kThreeBundles);
  // The local list equals the served one, so versions alone give no reason to fetch; only the
  // damaged content of gamescene can.
  platform::WriteTextFileAtomically(Local() / "AssetBundleVersion.csv", ServedList());
  for (const ServedBundle& bundle : kThreeBundles) WriteLocalCopy(bundle.name);
  // Starts with the zip signature but ends too early, so looking at the first bytes would not
  // reveal the damage. The space after \x04 also ends the hex escape, which would otherwise take
  // in the c.
  platform::WriteTextFileAtomically(Local() / "gamescene", "PK\x03\x04 cut short");
  // One leftover lies at the top and one in a subfolder, under the two kinds of temporary name, so
  // the clean-up has to go through the whole tree.
  fs::create_directories(Local() / "map");
  platform::WriteTextFileAtomically(Local() / ".extra.part-a1b2c3", "half a download");
  platform::WriteTextFileAtomically(Local() / "map" / ".AssetBundleVersion.csv.tmp-x9y8z7", "half a list");
  StartTitle();
  RunDownload();
  ASSERT_EQ(Manager()->CurrentState(), TitleStateEnum::ChooseLoginState);
  EXPECT_TRUE(Fetched("gamescene"));
  EXPECT_FALSE(Fetched("commonui"));
  EXPECT_FALSE(Fetched("extra"));
  EXPECT_FALSE(fs::exists(Local() / ".extra.part-a1b2c3"));
  EXPECT_FALSE(fs::exists(Local() / "map" / ".AssetBundleVersion.csv.tmp-x9y8z7"));
}

TEST_F(DownloadTest, PanelShowsPerFileAndOverallProgress) {
  // The larger size gives the frames more chances to sample the rates while a file is in flight.
  ServeBundles(kThreeBundles, 8u << 20);
  StartTitle();
  struct Seen {
    std::string file, current, whole, wholeRate;
  };
  std::vector<Seen> seen;
  std::vector<std::string> fileRates;  // per-file rates while the last file is in flight
  ASSERT_TRUE(RunUntil([&] {
    if (IsActive("Canvas/AssetBundle")) {
      Seen now{TextAt("Canvas/AssetBundle/FileName"), TextAt("Canvas/AssetBundle/CurrentCount"),
               TextAt("Canvas/AssetBundle/WholeCount"), TextAt("Canvas/AssetBundle/WholeRate")};
      // Keeps only the first sample of each file, so the counts and overall rates compared below
      // are those at the file's start.
      if (seen.empty() || seen.back().file != now.file) seen.push_back(now);
      if (now.file == "extra") fileRates.push_back(TextAt("Canvas/AssetBundle/CurrentRate"));
    }
    return Manager()->CurrentState() == TitleStateEnum::ChooseLoginState;
  }));
  ASSERT_GE(seen.size(), 3u);
  std::vector<std::string> files, counts, rates;
  for (const Seen& s : seen) {
    // The panel may be up before a file is named; such a sample is left out.
    if (s.file.empty()) continue;
    EXPECT_EQ(s.whole, "3");
    files.push_back(s.file);
    counts.push_back(s.current);
    rates.push_back(s.wholeRate);
  }
  EXPECT_EQ(files, (std::vector<std::string>{"commonui", "gamescene", "extra"}));
  EXPECT_EQ(counts, (std::vector<std::string>{"0", "1", "2"}));
  // The overall rate is finished files over all files, rounded to the nearest: 2 of 3 is 66.7,
  // shown as 67%.
  EXPECT_EQ(rates, (std::vector<std::string>{"0%", "33%", "67%"}));
  ASSERT_FALSE(fileRates.empty());
  int previous = -1;
  for (const std::string& rate : fileRates) {
    // std::stoi stops at the first character that is not a digit, so a text such as 45% gives 45.
    const int value = std::stoi(rate);
    // Equal values are allowed, since several frames can show the same rate.
    EXPECT_GE(value, previous) << "the file's rate never goes back";
    EXPECT_LE(value, 100);
    previous = value;
  }
  EXPECT_FALSE(IsActive("Canvas/AssetBundle")) << "the panel hides once every file is in";
}

}  // namespace
