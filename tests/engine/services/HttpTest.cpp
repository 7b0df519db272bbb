/*
 * Sends requests through the engine's HTTP client to a server in the same process and checks what
 * its callbacks receive. SetUp registers the routes, starts the server and shortens the timeout; a
 * test then makes a request through http() and lets WaitForHttp run the world until the answer has
 * been delivered. A failed request is expected as an ordinary response whose Ok() is false, so one
 * callback covers both outcomes. Downloads are also judged by what they leave in the folder on
 * disk. The address parser is tested by itself at the end, without world or server.
 */
#include "engine/services/Http.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/FileSystem.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using testing_support::LoopbackServer;
using testing_support::WaitForHttp;

// Serves "/ok", "/404", "/500", "/slow" (answers after 1 s), "/cut" (announces 1000 bytes, sends 100),
// "/big" (100 kB) and "/form" (echoes the form body).
class HttpTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto& s = server.server;
    s.Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("hello", "text/plain"); });
    s.Get("/404", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    s.Get("/500", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
    s.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      r.set_content("late", "text/plain");
    });
    s.Get("/cut", [](const httplib::Request&, httplib::Response& r) {
      // Returning false from the provider breaks the transfer off, so the client has a length of
      // 1000 and a body of 100 bytes and must notice the difference.
      r.set_content_provider(1000, "application/octet-stream", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write(std::string(100, 'x').data(), 100);
        return false;
      });
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(std::string(100000, 'b'), "application/octet-stream");
    });
    s.Post("/form", [](const httplib::Request& q, httplib::Response& r) { r.set_content(q.body, "text/plain"); });
    server.Start();
    // The timeout lies well below the 1 s of "/slow", so that route fails by timing out.
    http().timeoutSeconds = 0.3;
  }

  engine::Http& http() { return world().System<engine::Http>(); }

  // The callback writes to locals by reference, which is why the wait comes before the return.
  engine::HttpResponse Fetch(const std::string& url) {
    engine::HttpResponse got;
    bool done = false;
    http().Get(url, [&](engine::HttpResponse r) {
      got = std::move(r);
      done = true;
    });
    EXPECT_FALSE(done);  // results come on the main thread, in a later frame
    EXPECT_TRUE(WaitForHttp(world()));
    EXPECT_TRUE(done);
    return got;
  }

  LoopbackServer server;
};

TEST_F(HttpTest, GetGivesTheBodyOrAnError) {
  struct Case {
    std::string url;
    bool ok;
    int status;
  };
  // The limit lies between the two good bodies: "hello" passes with 5 bytes, while the 100000
  // bytes of "/big" are refused.
  http().maxBytes = 50000;
  // The status is kept when the server gave a whole answer, even an error one, as with 404 and
  // 500. It is 0 when no usable answer came: timed out, broken off, over the limit, or an address
  // that yields none.
  const std::vector<Case> cases = {
      {server.Url("/ok"), true, 200},  {server.Url("/404"), false, 404}, {server.Url("/500"), false, 500},
      {server.Url("/slow"), false, 0}, {server.Url("/cut"), false, 0},  {server.Url("/big"), false, 0},
      {"ftp://127.0.0.1/ok", false, 0}, {"https://127.0.0.1/ok", false, 0}, {"http://", false, 0},
      {"http://127.0.0.1:1/ok", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    engine::HttpResponse r = Fetch(c.url);
    EXPECT_EQ(r.Ok(), c.ok) << r.error;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.ok ? "hello" : "");
  }
}

TEST_F(HttpTest, FormPostSendsTheFieldsInOrderEncoded) {
  engine::HttpResponse got;
  http().PostForm(server.Url("/form"), {{"message", "a b&c=d\n"}, {"mail", "x@y.z"}},
                  [&](engine::HttpResponse r) { got = std::move(r); });
  ASSERT_TRUE(WaitForHttp(world()));
  ASSERT_TRUE(got.Ok()) << got.error;
  // A space becomes "+", while "&", "=", the newline and "@" become percent codes; a raw "&"
  // inside a value would be read as the start of another field.
  EXPECT_EQ(got.body, "message=a+b%26c%3Dd%0A&mail=x%40y.z");
}

TEST_F(HttpTest, DownloadRenamesOnlyACompleteAnswer) {
  const fs::path dir = world().Files().DataRoot() / "cache";
  const fs::path file = dir / "big.bin";
  std::vector<int> percents;
  engine::HttpResponse got;
  http().Download(server.Url("/big"), file, [&](int p) { percents.push_back(p); },
                  [&](engine::HttpResponse r) { got = std::move(r); });
  ASSERT_TRUE(WaitForHttp(world()));
  ASSERT_TRUE(got.Ok()) << got.error;
  EXPECT_EQ(fs::file_size(file), 100000u);
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.back(), 100);
  // Equal neighbours pass this check, so a percentage may be reported twice but may never fall
  // back.
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));

  // A cut answer, a refused one and a failing one leave what stood there and no temporary behind.
  for (const std::string path : {"/cut", "/404", "/slow"}) {
    SCOPED_TRACE(path);
    // Null for the progress callback is accepted. Since got still holds the earlier success in the
    // first round, a failed Ok() there also shows that the callback ran.
    http().Download(server.Url(path), file, nullptr, [&](engine::HttpResponse r) { got = std::move(r); });
    ASSERT_TRUE(WaitForHttp(world()));
    EXPECT_FALSE(got.Ok());
    EXPECT_EQ(fs::file_size(file), 100000u);
    // The one entry is big.bin; a temporary left behind would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  }
  const fs::path fresh = dir / "fresh.bin";
  http().Download(server.Url("/cut"), fresh, nullptr, [&](engine::HttpResponse r) { got = std::move(r); });
  ASSERT_TRUE(WaitForHttp(world()));
  EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(HttpTest, AWorldGoingAwayWithARequestInFlightDropsItsAnswer) {
  bool called = false;
  http().Get(server.Url("/slow"), [&](engine::HttpResponse) { called = true; });
  // The server is still sleeping for its second, so the request is pending when the world is
  // destroyed.
  world_.reset();
  EXPECT_FALSE(called);
}

TEST(HttpUrlTest, ParsesOnlyHttpAddressesWithAHost) {
  struct Case {
    std::string url;
    bool ok;
    std::string host;
    int port;
    std::string target;
  };
  // The host is lowercased, the port defaults to 80 and the fragment is dropped. A query without a
  // path gets a slash, so "?x=1" becomes "/?x=1". User info, a port above 65535, a missing host
  // and other schemes are refused.
  const std::vector<Case> cases = {
      {"http://Example.com", true, "example.com", 80, "/"},
      {"https://a.b:8443/x/y?q=1#frag", true, "a.b", 8443, "/x/y?q=1"},
      {"http://a.b?x=1", true, "a.b", 80, "/?x=1"},
      {"HTTP://a.b/p", true, "a.b", 80, "/p"},
      {"javascript:alert(1)", false, "", 0, ""},
      {"file:///etc/passwd", false, "", 0, ""},
      {"market://details?id=x", false, "", 0, ""},
      {"http://user@evil.com/", false, "", 0, ""},
      {"http://a.b:99999/", false, "", 0, ""},
      {"http://:80/", false, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    engine::HttpUrl u;
    ASSERT_EQ(engine::HttpUrl::Parse(c.url, u), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(u.host, c.host);
    EXPECT_EQ(u.port, c.port);
    EXPECT_EQ(u.target, c.target);
  }
}

}  // namespace
