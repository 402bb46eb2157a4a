#include <gtest/gtest.h>

#include "platform/http/UrlPolicy.h"

namespace platform {
namespace {

TEST(UrlPolicyTest, LogFormKeepsSchemeHostPortAndPathOnly) {
  struct Case {
    const char* url;
    const char* logged;
  };
  const Case cases[] = {
      {"https://accounts.example.com/login/?username=a&password=b", "https://accounts.example.com/login/"},
      {"http://user:secret@127.0.0.1:8080/get_info?user_hash=h#frag", "http://127.0.0.1:8080/get_info"},
      {"https://cdn.example.com", "https://cdn.example.com/"},
      {"file:///var/bundles/AssetBundleVersion.csv", "file:///var/bundles/AssetBundleVersion.csv"},
  };
  for (const Case& c : cases) {
    UrlParts parts;
    ASSERT_TRUE(ParseUrl(c.url, parts)) << c.url;
    EXPECT_EQ(UrlForLog(parts), c.logged);
  }
  UrlParts parts;
  EXPECT_FALSE(ParseUrl("no scheme here", parts));
  EXPECT_FALSE(ParseUrl("", parts));
}

TEST(UrlPolicyTest, PlainHttpNeedsALoopbackHostWhenTlsIsRequired) {
  struct Case {
    const char* url;
    bool refusedWithTls;
  };
  const Case cases[] = {
      {"https://accounts.example.com/", false},
      {"http://127.0.0.1:9000/", false},
      {"http://127.8.9.10/", false},
      {"http://localhost/", false},
      {"http://[::1]:80/", false},
      {"file:///tmp/x", false},
      {"http://accounts.example.com/", true},
      {"http://128.0.0.1/", true},
      {"http://127.0.0.1.example.com/", true},
      {"http://10.0.0.2/", true},
  };
  for (const Case& c : cases) {
    UrlParts parts;
    ASSERT_TRUE(ParseUrl(c.url, parts)) << c.url;
    EXPECT_EQ(!RefusalReason(parts, true).empty(), c.refusedWithTls) << c.url;
    EXPECT_TRUE(RefusalReason(parts, false).empty()) << c.url;
  }
}

}  // namespace
}  // namespace platform
