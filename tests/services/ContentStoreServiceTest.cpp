/*
 * Checks over real HTTP that a content scene added in code is served as a manifest and as a
 * bundle. The test adds one scene, hands the content service's routes to a local server, starts it
 * and sends a table of requests to the service's base address. The content service counts the
 * paths asked for, and the counts are compared once the server has stopped.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/http/Client.h"
#include "services/ContentStoreService.h"
#include "services/LocalServer.h"
#include "services/LocalServices.h"
#include "support/EngineFixture.h"

namespace {

// The SHA-256 digest of "abc".
constexpr const char* kAbcHash = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

class ContentStoreServiceTest : public testsupport::EngineTest {};

TEST_F(ContentStoreServiceTest, LocalServerServesManifestsAndBundlesUnderAnyBadge) {
    localservices::LocalServices services;
    localservices::ContentStoreService content;
    content.AddContentScene("home", "HomeIsland", {{"b1", "abc"}});
    localservices::LocalServer server(services);
    server.AddRoutes(content.Routes());
    ASSERT_TRUE(server.Start());
    const std::string base = localservices::ContentStoreService::BaseAddress(server.Url());
    EXPECT_EQ(base, server.Url("/content-store/"));

    struct Case {
        std::string target;
        int status;
        std::string body;
        std::string mediaType;
    };
    // The first segment differs between rows (1.0.0 and beta), yet the content is found under
    // both. Bundle b1 holds "abc", so its manifest entry gives that text's hash and size 3.
    const Case cases[] = {
        {"1.0.0/entry_by_path/content/?path=home", 200,
         std::string(R"({"scene":"HomeIsland","bundles":[{"id":"b1","hash":")") + kAbcHash + R"(","size":3}]})",
         "application/json"},
        {std::string("beta/entry_by_path/content/?path=bundles%2Fb1%2F") + kAbcHash, 200, "abc",
         "application/octet-stream"},
        {"1.0.0/entry_by_path/content/?path=bundles%2Fb1%2Fh2", 404, "No entry bundles/b1/h2", "text/plain"},
        {"1.0.0/entry_by_path/content/", 400, "Missing path", "text/plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        http::Request request;
        request.url = http::Url(base + c.target);
        // A connection of its own, so nothing is left idle when the server stops.
        request.reuseConnection = false;
        http::Response response = http::Client::Send(request);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        // Ends the test when the header is absent, since the next line dereferences the pointer.
        ASSERT_NE(response.FindHeader("Content-Type"), nullptr);
        EXPECT_EQ(*response.FindHeader("Content-Type"), c.mediaType);
    }
    server.Stop();
    EXPECT_EQ(content.RequestCount("home"), 1);
    EXPECT_EQ(content.RequestCount(std::string("bundles/b1/") + kAbcHash), 1);
    // A path answered with 404 is counted too.
    EXPECT_EQ(content.RequestCount("bundles/b1/h2"), 1);
}

}  // namespace
