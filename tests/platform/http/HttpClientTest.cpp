#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <vector>

#include "LocalServer.h"
#include "platform/http/HttpClient.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  return names;
}

// A port on loopback that refuses connections: bound for the whole run, so nothing else can take it,
// but never listening.
int ClosedPort() {
  static const int port = [] {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return 1;  // port 1 on loopback is as good as closed
    }
    return static_cast<int>(ntohs(address.sin_port));
  }();
  return port;
}

std::string Body(size_t size) {
  std::string body(size, '\0');
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 26);
  return body;
}

class HttpClientTest : public ::testing::Test {
 public:
  HttpClientTest() {
    server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 300 && !local_.Stopping(); ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    // 256 KiB with a known length, paced so that progress can be seen between pumps.
    server_.Get("/bundle", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(
          kBundleSize, "application/octet-stream", [](size_t offset, size_t length, httplib::DataSink& sink) {
            std::this_thread::sleep_for(2ms);
            std::string chunk = Body(kBundleSize).substr(offset, std::min<size_t>(length, 16384));
            sink.write(chunk.data(), chunk.size());
            return true;
          });
    });
    server_.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [sent = 0](size_t, httplib::DataSink& sink) mutable {
        if (sent++ < 4) {
          sink.write("part;", 5);
        } else {
          sink.done();
        }
        return true;
      });
    });
    server_.Get("/counted", [this](const httplib::Request&, httplib::Response& res) {
      ++counted_;
      res.set_content("seen", "text/plain");
    });
    // No length and no end: only a cap stops it.
    server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
        if (local_.Stopping()) return false;
        const std::string chunk(4096, 'e');
        sink.write(chunk.data(), chunk.size());
        return true;
      });
    });
    // Promises 1000 bytes and drops the connection after 500.
    server_.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/octet-stream",
                               [](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset >= 500) return false;
                                 std::string half(500, 'h');
                                 sink.write(half.data(), half.size());
                                 return true;
                               });
    });
  }
  ~HttpClientTest() override { std::filesystem::remove_all(folder_); }

 protected:
  // Pumps like a frame loop until the request is done; bounded in time.
  void PumpUntilDone(const HttpRequest& request, std::vector<float>* progress = nullptr) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
      client_.Pump();
      if (progress != nullptr) progress->push_back(request.Progress());
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(request.IsDone());
  }

  static constexpr size_t kBundleSize = size_t{256} * 1024;
  std::atomic<int> counted_{0};
  httplib::Server server_;
  LocalServer local_{server_};
  HttpClient client_;
  TempFolder temp_{"http"};
  std::filesystem::path folder_ = temp_.Path();
};

TEST_F(HttpClientTest, TextGetReportsBodyAndStatusOnlyAtALaterPump) {
  int calls = 0;
  auto request = client_.Get(local_.Url("/text"), {}, [&](const HttpRequest& done) {
    ++calls;
    EXPECT_EQ(done.Text(), "hello");
  });
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(calls, 0);
  PumpUntilDone(*request);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(request->Result(), HttpResult::Success);
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Text(), "hello");
  EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
  EXPECT_FALSE(request->IsNetworkError());
  EXPECT_EQ(client_.ActiveCount(), 0u);
}

TEST_F(HttpClientTest, ErrorStatusesAreToldApartFromNetworkFailures) {
  struct Case {
    std::string url;
    HttpOptions options;
    HttpResult result;
    long status;
  };
  HttpOptions shortTimeout;
  shortTimeout.timeout = 200ms;
  HttpOptions tls;
  tls.requireTls = true;
  const Case cases[] = {
      {local_.Url("/missing"), {}, HttpResult::HttpError, 404},
      {local_.Url("/broken"), {}, HttpResult::HttpError, 500},
      {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/text", {}, HttpResult::NetworkError, 0},
      {local_.Url("/slow"), shortTimeout, HttpResult::Timeout, 0},
      {local_.Url("/cut"), {}, HttpResult::NetworkError, 200},
      {"not a url", {}, HttpResult::NetworkError, 0},
      {"ftp://127.0.0.1/file", {}, HttpResult::NetworkError, 0},
      {"http://bundles.example.invalid/list.csv", tls, HttpResult::NetworkError, 0},
      {local_.Url("/text"), tls, HttpResult::Success, 200},  // loopback may stay plain
  };
  for (const Case& c : cases) {
    int calls = 0;
    auto request = client_.Get(c.url, c.options, [&](const HttpRequest&) { ++calls; });
    EXPECT_EQ(calls, 0) << c.url;
    PumpUntilDone(*request);
    EXPECT_EQ(calls, 1) << c.url;
    EXPECT_EQ(request->Result(), c.result) << c.url << ": " << request->Error();
    EXPECT_EQ(request->ResponseCode(), c.status) << c.url;
    EXPECT_EQ(request->IsHttpError(), c.result == HttpResult::HttpError) << c.url;
    EXPECT_EQ(request->IsNetworkError(), c.result != HttpResult::HttpError && c.result != HttpResult::Success)
        << c.url;
  }
}

TEST_F(HttpClientTest, TlsRefusalNamesTheReason) {
  HttpOptions tls;
  tls.requireTls = true;
  auto request = client_.Get("http://203.0.113.5/get_info?user_hash=x", tls);
  PumpUntilDone(*request);
  EXPECT_EQ(request->Error(), "TLS is required for this request");
}

TEST_F(HttpClientTest, DownloadStreamsToTheFileWithProgressReachingOne) {
  std::filesystem::path destination = folder_ / "map" / "track_1";
  std::vector<float> progress;
  auto request = client_.Download(local_.Url("/bundle"), destination);
  PumpUntilDone(*request, &progress);
  ASSERT_EQ(request->Result(), HttpResult::Success) << request->Error();
  EXPECT_TRUE(request->IsLengthKnown());
  EXPECT_TRUE(request->Text().empty());
  EXPECT_EQ(ReadFile(destination), Body(kBundleSize));
  EXPECT_EQ(FilesIn(destination.parent_path()), std::vector<std::string>{"track_1"});

  ASSERT_FALSE(progress.empty());
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0.0f && p < 1.0f; }));
}

TEST_F(HttpClientTest, UnknownLengthIsSaidSoAndProgressJumpsToOneAtTheEnd) {
  auto request = client_.Download(local_.Url("/chunked"), folder_ / "chunked.txt");
  std::vector<float> progress;
  PumpUntilDone(*request, &progress);
  ASSERT_EQ(request->Result(), HttpResult::Success) << request->Error();
  EXPECT_FALSE(request->IsLengthKnown());
  EXPECT_EQ(ReadFile(folder_ / "chunked.txt"), "part;part;part;part;");
  for (size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_EQ(progress[i], 0.0f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

TEST_F(HttpClientTest, AFailedDownloadLeavesTheOldFileAndNoTemporaryFile) {
  const char* paths[] = {"/cut", "/missing", "/broken"};
  for (const char* path : paths) {
    std::filesystem::path fresh = folder_ / "fresh";
    std::filesystem::path existing = folder_ / "existing";
    std::ofstream(existing) << "old bundle";
    auto first = client_.Download(local_.Url(path), fresh);
    auto second = client_.Download(local_.Url(path), existing);
    PumpUntilDone(*first);
    PumpUntilDone(*second);
    EXPECT_FALSE(first->Succeeded()) << path;
    EXPECT_FALSE(std::filesystem::exists(fresh)) << path;
    EXPECT_EQ(ReadFile(existing), "old bundle") << path;
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{"existing"}) << path;
  }
}

TEST_F(HttpClientTest, CancelEndsTheRequestAtTheNextPumpAndDiscardsTheDownload) {
  auto text = client_.Get(local_.Url("/slow"));
  auto download = client_.Download(local_.Url("/slow"), folder_ / "slow.bin");
  client_.Pump();
  text->Cancel();
  download->Cancel();
  EXPECT_FALSE(text->IsDone());
  client_.Pump();
  EXPECT_EQ(text->Result(), HttpResult::Cancelled);
  EXPECT_EQ(download->Result(), HttpResult::Cancelled);
  EXPECT_TRUE(text->IsNetworkError());
  EXPECT_TRUE(FilesIn(folder_).empty());
}

TEST_F(HttpClientTest, ARequestCancelledBeforeItsFirstPumpIsNeverSent) {
  auto request = client_.Get(local_.Url("/counted"));
  std::ofstream(folder_ / "local.txt") << "local";
  // A local file is read whole by one perform, so a cancel honoured late shows as a success.
  auto local = client_.Get("file://" + (folder_ / "local.txt").string());
  request->Cancel();
  local->Cancel();
  client_.Pump();
  EXPECT_EQ(request->Result(), HttpResult::Cancelled);
  EXPECT_EQ(local->Result(), HttpResult::Cancelled);
  EXPECT_TRUE(local->Text().empty());
  // A request that did go out is seen well within this; the cancelled one must not be.
  auto probe = client_.Get(local_.Url("/counted"));
  PumpUntilDone(*probe);
  EXPECT_EQ(counted_.load(), 1);
}

TEST_F(HttpClientTest, ADownloadOverItsCapFailsAndLeavesNoFile) {
  HttpOptions options;
  options.maxBytes = int64_t{64} * 1024;
  auto endless = client_.Download(local_.Url("/endless"), folder_ / "endless.bin", options);
  auto sized = client_.Download(local_.Url("/bundle"), folder_ / "bundle.bin", options);
  PumpUntilDone(*endless);
  PumpUntilDone(*sized);
  EXPECT_TRUE(endless->IsNetworkError());
  EXPECT_EQ(endless->Error(), "reply larger than allowed");
  EXPECT_TRUE(sized->IsNetworkError()) << "256 KiB over a 64 KiB cap";
  EXPECT_TRUE(FilesIn(folder_).empty());
}

TEST_F(HttpClientTest, LocalFilesCanBeReadAndCopied) {
  std::filesystem::path source = folder_ / "AssetBundleVersion.csv";
  std::ofstream(source) << "name,version\ncommonui,2\n";
  auto text = client_.Get("file://" + source.string());
  auto copy = client_.Download("file://" + source.string(), folder_ / "copy" / "list.csv");
  auto missing = client_.Get("file://" + (folder_ / "nothing").string());
  PumpUntilDone(*text);
  PumpUntilDone(*copy);
  PumpUntilDone(*missing);
  EXPECT_EQ(text->Result(), HttpResult::Success);
  EXPECT_EQ(text->Text(), "name,version\ncommonui,2\n");
  EXPECT_EQ(copy->Result(), HttpResult::Success);
  EXPECT_EQ(ReadFile(folder_ / "copy" / "list.csv"), "name,version\ncommonui,2\n");
  EXPECT_EQ(missing->Result(), HttpResult::NetworkError);
}

TEST_F(HttpClientTest, CompletionsMayStartNewRequests) {
  std::shared_ptr<HttpRequest> second;
  auto first = client_.Get(local_.Url("/text"), {},
                           [&](const HttpRequest&) { second = client_.Get(local_.Url("/missing")); });
  PumpUntilDone(*first);
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->IsDone());
  PumpUntilDone(*second);
  EXPECT_EQ(second->Result(), HttpResult::HttpError);
}

TEST_F(HttpClientTest, AQueryWithAPasswordNeverReachesTheLog) {
  std::vector<std::string> lines;
  client_.SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  const std::string query = "?username=rider&password=hunter2secret&token=f00dfeed";
  testing::internal::CaptureStderr();
  std::shared_ptr<HttpRequest> requests[] = {
      client_.Get(local_.Url("/login/" + query)),
      client_.Get(local_.Url("/broken" + query)),
      client_.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/login/" + query),
      client_.Get("http://rider:hunter2secret@127.0.0.1:" + std::to_string(ClosedPort()) + "/login/"),
      client_.Download(local_.Url("/cut" + query), folder_ / "cut.bin"),
  };
  for (auto& request : requests) PumpUntilDone(*request);
  std::string stderrText = testing::internal::GetCapturedStderr();

  ASSERT_EQ(lines.size(), std::size(requests));
  const std::string notFound =
      "http: GET http://127.0.0.1:" + std::to_string(local_.Port()) + "/login/ failed: HTTP status 404";
  EXPECT_NE(std::find(lines.begin(), lines.end(), notFound), lines.end());
  for (const auto& line : lines) {
    EXPECT_EQ(line.find("hunter2secret"), std::string::npos) << line;
    EXPECT_EQ(line.find("f00dfeed"), std::string::npos) << line;
    EXPECT_EQ(line.find('?'), std::string::npos) << line;
  }
  EXPECT_EQ(stderrText.find("hunter2secret"), std::string::npos) << stderrText;
  for (auto& request : requests) EXPECT_EQ(request->Error().find("hunter2secret"), std::string::npos);
}

}  // namespace
}  // namespace platform
