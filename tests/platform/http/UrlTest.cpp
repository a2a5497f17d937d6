/*
 * Builds addresses with http::Url, sends them as real GET requests to a loopback server and
 * compares what arrived with what was put in. The raw target shows the escaping, while the path
 * and query show the values after decoding. A fresh server is started for each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/http/Client.h"
#include "support/LoopbackServer.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class HttpUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pattern matches any path, so a wrongly built address still gets a 200 and is judged
        // by the checks on what was received.
        server.Route("GET", "/.*",
                     [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        server.Start();
    }

    // Sends a GET to the address and returns what the server saw.
    testsupport::ReceivedRequest Receive(const http::Url& url) {
        http::Request request;
        request.url = url;
        http::Response response = http::Client::Send(request);
        EXPECT_EQ(response.status, 200) << response.error;
        auto received = server.Received();
        // An empty record gives a blank request, which fails the caller's comparisons, where
        // back() on an empty list would be undefined.
        return received.empty() ? testsupport::ReceivedRequest{} : received.back();
    }

    testsupport::LoopbackServer server;
};

TEST_F(HttpUrlTest, ValuesCannotChangeThePathOrAddParameters) {
    // Among these, "%2F" must not turn into a slash, and "{id}" must not be taken for the
    // placeholder again.
    const std::string values[] = {
        "plain", "a/b",      "../admin", "..",  ".",   "a?b=c", "a#top", "x&y=z",
        "k=v",   "100%",     "%2F",      "a b", "a+b", "",      "{id}",  "\xC3\xBC\xE2\x82\xAC",
        "a;b,c", "@:!$'()*",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE("value \"" + value + "\"");

        testsupport::ReceivedRequest received =
            Receive(http::Url(server.Url(), "/items/{id}").Segment("id", value).Query("q", value).Query("after", "1"));

        EXPECT_EQ(received.path, "/items/" + value);
        const std::string rawPath = received.target.substr(0, received.target.find('?'));
        // The decoded path for "a/b" is /items/a/b, yet the raw one may hold only the two slashes
        // of the template, so the inner slash has to travel escaped.
        EXPECT_EQ(std::count(rawPath.begin(), rawPath.end(), '/'), 2) << rawPath;
        // Unescaped, "x&y=z" would arrive as an extra parameter y and break this exact list.
        EXPECT_THAT(received.query, ElementsAre(Pair("q", value), Pair("after", "1")));
    }
}

TEST_F(HttpUrlTest, RepeatedQueryNamesKeepEveryValueInOrder) {
    testsupport::ReceivedRequest received =
        Receive(http::Url(server.Url(), "/search").Query("tag", "red").Query("size", "2").Query("tag", "blue"));

    EXPECT_EQ(received.target, "/search?tag=red&size=2&tag=blue");
    EXPECT_THAT(received.query, ElementsAre(Pair("tag", "red"), Pair("size", "2"), Pair("tag", "blue")));
}

TEST_F(HttpUrlTest, BaseResourceAndQueryFormOneAddress) {
    struct Case {
        std::string base;  // after the server's address
        std::string resource;
        std::string target;
    };
    // Base and resource meet in a single slash whichever side brings it, one Segment call fills
    // both placeholders, and a query already in the base is continued with an ampersand.
    const Case cases[] = {
        {"/api", "/users/{id}", "/api/users/7?added=2"},
        {"/api/", "/users/{id}", "/api/users/7?added=2"},
        {"/api", "users/{id}", "/api/users/7?added=2"},
        {"/api", "/users/{id}/friends/{id}", "/api/users/7/friends/7?added=2"},
        {"/api/users?fixed=1", "", "/api/users?fixed=1&added=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base + " + " + c.resource);

        testsupport::ReceivedRequest received =
            Receive(http::Url(server.Url(c.base), c.resource).Segment("id", "7").Query("added", "2"));

        EXPECT_EQ(received.target, c.target);
    }
}

}  // namespace
