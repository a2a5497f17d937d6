/*
 * Sends blocking HTTP requests to a loopback server and compares both ends: what the server
 * recorded and what the client returned. The checks cover methods, headers, bodies, status codes,
 * a proxy, failures, time-outs and connection reuse. Routes are added before the server starts,
 * and its address is used to build the request. A reply with any of the tried status codes counts
 * as an answer, whereas a transport failure is reported as status 0 with an error text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/Client.h"
#include "support/LoopbackServer.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;
using Pairs = std::vector<std::pair<std::string, std::string>>;

class HttpClientTest : public ::testing::Test {
protected:
    http::Request RequestTo(std::string_view path, http::Method method = http::Method::Get) const {
        http::Request request;
        request.method = method;
        request.url = http::Url(server.Url(path));
        return request;
    }

    // Returns an empty record when nothing arrived, so a test fails on its comparison instead of
    // calling back() on an empty vector.
    testsupport::ReceivedRequest LastReceived() const {
        auto received = server.Received();
        return received.empty() ? testsupport::ReceivedRequest{} : received.back();
    }

    testsupport::LoopbackServer server;
};

// The named headers only, in order: both ends add headers of their own.
Pairs Only(const Pairs& headers, const std::set<std::string>& names) {
    Pairs kept;
    for (const auto& header : headers) {
        // The set compares names exactly, so a header written in another case is dropped. The
        // tests therefore also pin the spelling.
        if (names.contains(header.first)) kept.push_back(header);
    }
    return kept;
}

// Turns the client's header type into pairs, so that sent and received headers go through the same
// filter.
Pairs Only(const http::Headers& headers, const std::set<std::string>& names) {
    Pairs pairs;
    for (const auto& header : headers) pairs.emplace_back(header.name, header.value);
    return Only(pairs, names);
}

std::string AllByteValues() {
    std::string bytes;
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end. The result includes the zero byte and bytes that are not valid UTF-8, which shows up
    // code that treats a body as a C string or as text.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
}

TEST_F(HttpClientTest, EveryMethodArrivesAsSentWithItsBody) {
    // HEAD is left out because httplib answers it from the GET routes.
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"}) {
        server.Route(method, "/thing",
                     [](const httplib::Request&, httplib::Response& res) { res.set_content("answer", "text/plain"); });
    }
    server.Start();

    struct Case {
        http::Method method;
        std::string onTheWire;
        bool withBody;
    };
    const Case cases[] = {
        {http::Method::Get, "GET", false},         {http::Method::Head, "HEAD", false},
        {http::Method::Post, "POST", true},        {http::Method::Put, "PUT", true},
        {http::Method::Patch, "PATCH", true},      {http::Method::Delete, "DELETE", true},
        {http::Method::Options, "OPTIONS", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onTheWire);
        http::Request request = RequestTo("/thing", c.method);
        if (c.withBody) request.body = http::Body::Text("sent with " + c.onTheWire);

        http::Response response = http::Client::Send(request);

        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.error, "");
        // A reply to HEAD carries no body, although the same route returns "answer" for GET.
        EXPECT_EQ(response.text(), c.method == http::Method::Head ? "" : "answer");
        testsupport::ReceivedRequest received = LastReceived();
        EXPECT_EQ(received.method, c.onTheWire);
        // For methods sent without a body this also checks that none was made up.
        EXPECT_EQ(received.body, c.withBody ? "sent with " + c.onTheWire : "");
    }
}

TEST_F(HttpClientTest, HeadersArriveInTheOrderGivenWithRepeatsAndEmptyValues) {
    server.Route("GET", "/h", [](const httplib::Request&, httplib::Response&) {});
    server.Start();
    http::Request request = RequestTo("/h");
    // The names are deliberately unsorted, one is repeated with another header in between, and one
    // value is empty. Sorting, merging or dropping empty headers would each change the list
    // expected below.
    request.headers = {{"Zeta", "1"}, {"Alpha", "2"}, {"X-Repeat", "first"}, {"Middle", ""}, {"X-Repeat", "second"}};

    http::Client::Send(request);

    EXPECT_THAT(Only(LastReceived().headers, {"Zeta", "Alpha", "X-Repeat", "Middle"}),
                ElementsAre(Pair("Zeta", "1"), Pair("Alpha", "2"), Pair("X-Repeat", "first"), Pair("Middle", ""),
                            Pair("X-Repeat", "second")));
}

TEST_F(HttpClientTest, ReplyHeadersComeInTheOrderReceivedWithRepeats) {
    server.Route("GET", "/h", [](const httplib::Request&, httplib::Response& res) {
        // httplib writes headers sorted by name and repeats in the order
        // added, so this is the order on the wire.
        res.headers.emplace("X-Zeta", "z");
        // The headers are added out of name order on purpose. On the wire both Set-Cookie lines
        // come first, then X-Alpha, then X-Zeta, and the client must keep that order.
        res.headers.emplace("Set-Cookie", "a=1");
        res.headers.emplace("X-Alpha", "a");
        res.headers.emplace("Set-Cookie", "b=2");
    });
    server.Start();

    http::Response response = http::Client::Send(RequestTo("/h"));

    EXPECT_THAT(
        Only(response.headers, {"X-Zeta", "Set-Cookie", "X-Alpha"}),
        ElementsAre(Pair("Set-Cookie", "a=1"), Pair("Set-Cookie", "b=2"), Pair("X-Alpha", "a"), Pair("X-Zeta", "z")));
    // Lookup ignores case, gives the first of repeated headers, and returns null for a name that
    // is absent.
    ASSERT_NE(response.FindHeader("set-cookie"), nullptr);
    EXPECT_EQ(*response.FindHeader("set-cookie"), "a=1");
    EXPECT_EQ(response.FindHeader("X-Missing"), nullptr);
}

TEST_F(HttpClientTest, BodiesArriveWithTheirMediaType) {
    server.Route("POST", "/b", [](const httplib::Request&, httplib::Response&) {});
    server.Start();
    const std::string bytes = AllByteValues();

    struct Case {
        std::string name;
        // Fills in the request just before it is sent. The bytes case refers to the local array
        // above, which must stay alive until the loop is done.
        std::function<void(http::Request&)> prepare;
        std::string body;
        std::vector<std::string> contentTypes;
    };
    const Case cases[] = {
        {"text",
         [](http::Request& r) { r.body = http::Body::Text("h\xC3\xA9llo\nworld"); },
         "h\xC3\xA9llo\nworld",
         {"text/plain; charset=utf-8"}},
        {"bytes",
         [&](http::Request& r) {
             // The length is passed explicitly, so the zero byte at the start does not end the
             // body.
             r.body =
                 http::Body::Bytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, "image/png");
         },
         bytes,
         {"image/png"}},
        {"form",
         [](http::Request& r) {
             // Separators inside names and values must be escaped or the form would split in the
             // wrong place: "1&b=2" becomes "1%26b%3D2". A space becomes %20 rather than a plus
             // sign, and a real plus becomes %2B.
             r.body = http::Body::Form({{"a", "1&b=2"}, {"c d", "x y+z"}});
         },
         "a=1%26b%3D2&c%20d=x%20y%2Bz",
         {"application/x-www-form-urlencoded"}},
        // The body's media type wins over a Content-Type header, and only one is sent.
        {"body and a Content-Type header",
         [](http::Request& r) {
             r.headers = {{"Content-Type", "text/plain"}};
             r.body = http::Body::Text("{\"a\":1}", "application/json");
         },
         "{\"a\":1}",
         {"application/json"}},
        {"no body", [](http::Request&) {}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http::Request request = RequestTo("/b", http::Method::Post);
        c.prepare(request);

        http::Response response = http::Client::Send(request);

        EXPECT_EQ(response.status, 200);
        testsupport::ReceivedRequest received = LastReceived();
        EXPECT_EQ(received.body, c.body);
        // Compares the whole list of values, so a second Content-Type would fail the test, as
        // would one sent for the request without a body.
        EXPECT_EQ(received.HeaderValues("Content-Type"), c.contentTypes);
        // The length counts bytes, not characters: the text case has 11 characters but 12 bytes,
        // as the accented letter takes two. A POST without a body must still announce a length of
        // 0.
        EXPECT_EQ(received.HeaderValues("Content-Length"), std::vector<std::string>{std::to_string(c.body.size())});
    }
}

TEST_F(HttpClientTest, AnyStatusIsAnAnswerWithItsBody) {
    struct Case {
        int status;
        std::string body;
        std::string mediaType;
    };
    // The route handler refers to this vector from a server thread, so it must exist for as long
    // as requests are being answered.
    const std::vector<Case> cases = {
        {200, "fine", "text/plain"},
        {201, "{\"id\":7}", "application/json"},
        {204, "", ""},
        {404, "{\"error\":\"missing\"}", "application/json"},
        {500, AllByteValues(), "application/octet-stream"},
    };
    server.Route("GET", "/status/(\\d+)", [&cases](const httplib::Request& req, httplib::Response& res) {
        // The first group of the route pattern holds the digits, so "/status/404" selects the row
        // with 404.
        int status = std::stoi(req.matches[1]);
        for (const Case& c : cases) {
            // The 204 row has no body, so no content or media type is set for it.
            if (c.status == status && !c.body.empty()) res.set_content(c.body, c.mediaType.c_str());
        }
        res.status = status;
    });
    server.Start();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        http::Response response = http::Client::Send(RequestTo("/status/" + std::to_string(c.status)));

        EXPECT_EQ(response.status, c.status);
        // An error text is for transport failures; 404 and 500 leave it empty.
        EXPECT_EQ(response.error, "");
        EXPECT_EQ(response.text(), c.body);
        // Both views of the body must agree, including for the 500 row, whose body is not valid
        // text.
        EXPECT_EQ(std::string(response.bytes().begin(), response.bytes().end()), c.body);
        // The 204 row has no media type to look for.
        if (!c.mediaType.empty()) {
            ASSERT_NE(response.FindHeader("Content-Type"), nullptr);
            EXPECT_EQ(*response.FindHeader("Content-Type"), c.mediaType);
        }
    }
}

TEST_F(HttpClientTest, UserAgentIsSent) {
    server.Route("GET", "/ua", [](const httplib::Request&, httplib::Response&) {});
    server.Start();
    http::Request request = RequestTo("/ua");
    request.userAgent = "WorldClient/1.0 (headless)";

    http::Client::Send(request);

    // Comparing the whole list also shows that no second, default User-Agent was sent.
    EXPECT_EQ(LastReceived().HeaderValues("User-Agent"), std::vector<std::string>{"WorldClient/1.0 (headless)"});
}

TEST_F(HttpClientTest, ProxyIsAskedForTheTarget) {
    // The loopback server plays the proxy: it is asked for the whole address.
    server.Route("GET", ".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("from the proxy", "text/plain");
    });
    server.Start();
    http::Request request;
    // Names under .invalid are reserved and never resolve, so an answer can only have come by way
    // of the proxy.
    request.url = http::Url("http://world.invalid/thing?x=1");
    request.proxy = server.Url();

    http::Response response = http::Client::Send(request);

    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.text(), "from the proxy");
    EXPECT_EQ(LastReceived().target, "http://world.invalid/thing?x=1");
}

TEST_F(HttpClientTest, TransportFailuresAreStatusZeroWithAnErrorText) {
    // Accepts every GET path, so a request that wrongly got through would be answered and recorded
    // instead of failing for another reason.
    server.Route("GET", ".*", [](const httplib::Request&, httplib::Response&) {});
    server.Start();
    const std::string refusing = testsupport::LoopbackServer::RefusingUrl();

    struct Case {
        std::string name;
        std::function<void(http::Request&)> prepare;
        std::string errorPart;
    };
    const Case cases[] = {
        {"refused connection", [&](http::Request& r) { r.url = http::Url(refusing); }, "connect"},
        {"unreadable client certificate",
         [&](http::Request& r) {
             // The certificate file does not exist. The error must name the certificate, which
             // shows that the failure came from loading it and not from the plain HTTP server at
             // the other end.
             r.url = http::Url("https://127.0.0.1:" + std::to_string(server.port()) + "/");
             r.clientCertificate.emplace();
             r.clientCertificate->file = "/nonexistent/client.pem";
         },
         "client certificate"},
        {"line break in a header value",
         [&](http::Request& r) {
             // Sent as it stands, the line break would end this header and turn the rest of the
             // value into a second one. The request must be refused as a whole.
             r.url = http::Url(server.Url("/"));
             r.headers = {{"X-Note", "a\r\nX-Injected: yes"}};
         },
         "line break"},
        {"header name with a separator",
         [&](http::Request& r) {
             // The same effect through the name: the colon and line break would make two headers
             // out of one.
             r.url = http::Url(server.Url("/"));
             r.headers = {{"X-Note: yes\r\nX-Injected", "no"}};
         },
         "header name"},
        {"file address", [](http::Request& r) { r.url = http::Url("file:///etc/hostname"); }, "file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http::Request request;
        c.prepare(request);

        http::Response response = http::Client::Send(request);

        // Status 0 marks the absence of an HTTP answer. Headers and body must be empty as well, so
        // nothing partial is returned.
        EXPECT_EQ(response.status, 0);
        EXPECT_THAT(response.error, HasSubstr(c.errorPart));
        EXPECT_THAT(response.headers, IsEmpty());
        EXPECT_EQ(response.body, "");
    }
    // Checked after all the cases: the refused headers must be caught before a request is sent,
    // not after it has reached the server.
    EXPECT_THAT(server.Received(), IsEmpty());
}

TEST_F(HttpClientTest, TimeOutEndsTheWaitForAnAnswer) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    server.Route("GET", "/slow", [released](const httplib::Request&, httplib::Response& res) {
        // Holds the answer until the test releases it, or for ten seconds at most, so the server
        // thread ends even if the test does not get that far.
        released.wait_for(std::chrono::seconds(10));
        res.set_content("late", "text/plain");
    });
    server.Start();
    http::Request request = RequestTo("/slow");
    request.timeout = std::chrono::milliseconds(200);

    const auto start = std::chrono::steady_clock::now();
    http::Response response = http::Client::Send(request);
    const auto waited = std::chrono::steady_clock::now() - start;
    // Released only after the time has been taken, so the late answer cannot shorten the measured
    // wait. It must still happen, or the handler would hold its thread for the full ten seconds.
    release.set_value();

    EXPECT_EQ(response.status, 0);
    EXPECT_THAT(response.error, HasSubstr("timed out"));
    EXPECT_EQ(response.body, "");
    // The lower bound shows that the client really waited its 200 ms. The upper bound is half of
    // the handler's ten seconds, so the time-out and not the late answer ended the call.
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_LT(waited, std::chrono::seconds(5));
}

TEST_F(HttpClientTest, SequentialRequestsShareOneConnectionUnlessReuseIsForbidden) {
    for (bool reuse : {true, false}) {
        SCOPED_TRACE(reuse ? "reuse" : "no reuse");
        // A new server for each pass starts the counts at zero and keeps a connection left open by
        // the first pass from serving the second.
        testsupport::LoopbackServer host;
        host.Route("GET", "/n",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("n", "text/plain"); });
        host.Start();
        http::Request request;
        request.url = http::Url(host.Url("/n"));
        request.reuseConnection = reuse;

        // Each call returns before the next begins, so one connection is enough for all three when
        // reuse is allowed.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(http::Client::Send(request).status, 200);

        std::set<int> ports;
        // The client's port identifies the connection: requests sharing one connection show the
        // same port. It confirms the server's own count from the requests' side.
        for (const auto& received : host.Received()) ports.insert(received.remotePort);
        EXPECT_EQ(host.Connections(), reuse ? 1 : 3);
        EXPECT_EQ(ports.size(), reuse ? 1u : 3u);
    }
}

}  // namespace
