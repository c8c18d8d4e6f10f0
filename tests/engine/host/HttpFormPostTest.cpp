/*
 * Tests the form encoding, address checks and error reports of an HTTPS form post. The encoding
 * and address tests are plain function calls; the last two start posts, some refused before any
 * transfer and one that fails while being polled.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/host/HttpFormPost.h"

namespace vx {
namespace {

TEST(HttpFormPostTest, FormFieldsAreUrlEncoded) {
    EXPECT_EQ(HttpFormPost::EncodeForm({{"gameid", "1020"}, {"platid", "1117"}}),
              "gameid=1020&platid=1117");
    // Separators and spaces in a value cannot add fields of their own.
    EXPECT_EQ(HttpFormPost::EncodeForm({{"a b", "x&y=z"}, {"c", "é/?"}}),
              "a%20b=x%26y%3Dz&c=%C3%A9%2F%3F");
    EXPECT_EQ(HttpFormPost::EncodeForm({}), "");
}

// The host may carry a port, but only a full one of digits: an empty port is refused, and so is
// 123456, which is beyond 65535. Characters that would bring in a path, user, query or fragment
// give an empty address.
TEST(HttpFormPostTest, OnlyAPlainHostNameMakesAnAddress) {
    const struct {
        const char* host;
        const char* url;  // "" = refused
    } cases[] = {
        {"config.example.com", "https://config.example.com/s/x"},
        {"10.0.0.2:8443", "https://10.0.0.2:8443/s/x"},
        {"", ""},
        {"evil.com/other", ""},
        {"user:pw@evil.com", ""},
        {"http://evil.com", ""},
        {"evil.com?x=1", ""},
        {"evil.com#", ""},
        {"host:", ""},
        {"host:12ab", ""},
        {"host:123456", ""},
        {".host", ""},
        {"ho st", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpFormPost::HttpsUrl(c.host, "/s/x"), c.url) << c.host;
    // The path must begin with a slash and hold no space.
    EXPECT_EQ(HttpFormPost::HttpsUrl("host", "s/x"), "");
    EXPECT_EQ(HttpFormPost::HttpsUrl("host", "/s x"), "");
}

TEST(HttpFormPostTest, PlainHttpIsRefusedWithoutATransfer) {
    for (const char* url : {"http://example.com/", "ftp://example.com/", "file:///etc/passwd",
                            "HTTPS://example.com/", "example.com"}) {
        auto post = HttpFormPost::Start(url, {{"a", "1"}});
        // Done without a single Poll, so the refusal is known as soon as Start returns.
        EXPECT_TRUE(post->Done()) << url;
        EXPECT_FALSE(post->Response().ok) << url;
        EXPECT_NE(post->Response().error.find("https"), std::string::npos) << url;
    }
}

TEST(HttpFormPostTest, ATransferErrorIsReportedAsSuch) {
    // Port 1 on this machine refuses at once; the post reports it instead of succeeding.
    auto post = HttpFormPost::Start("https://127.0.0.1:1/s/x", {{"a", "1"}}, 5.0f);
    // Bounds the polling loop, so a transfer that never ends fails the test instead of hanging it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!post->Poll() && std::chrono::steady_clock::now() < until) {
    }
    ASSERT_TRUE(post->Done());
    EXPECT_FALSE(post->Response().ok);
    EXPECT_FALSE(post->Response().error.empty());
    EXPECT_TRUE(post->Response().body.empty());
}

}  // namespace
}  // namespace vx
