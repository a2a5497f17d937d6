/*
 * Checks that the scenes in scenes::kContentScenes can be reached through the local content store.
 * One test goes over HTTP, mounting the store's routes on a local server and parsing the manifest
 * returned for each content id. The other needs no server: it compares the store's entries with
 * the catalogue by position and looks their builders up in the engine's scene registry.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/bundles/ContentManifest.h"
#include "platform/engine/Scene.h"
#include "platform/http/Client.h"
#include "scenes/SceneCatalog.h"
#include "scenes/Scenes.h"
#include "services/LocalServer.h"
#include "services/LocalServices.h"
#include "services/ServeContentScenes.h"
#include "support/EngineFixture.h"

namespace {

class ServeContentScenesTest : public testsupport::EngineTest {};

TEST_F(ServeContentScenesTest, EveryCatalogueSceneIsServedUnderItsOwnBuilder) {
    localservices::LocalServices services;
    localservices::ContentStoreService content;
    localservices::ServeContentScenes(content);
    localservices::LocalServer server(services);
    server.AddRoutes(content.Routes());
    ASSERT_TRUE(server.Start());
    const std::string base = localservices::ContentStoreService::BaseAddress(server.Url());

    for (const scenes::ContentScene& scene : scenes::kContentScenes) {
        SCOPED_TRACE(std::string(scene.name));
        http::Request request;
        request.url = http::Url(base + "1.0.0/entry_by_path/content/?path=" + std::string(scene.contentId));
        request.reuseConnection = false;
        http::Response response = http::Client::Send(request);
        // Any other status ends the test here, so an error body is not parsed as a manifest.
        ASSERT_EQ(response.status, 200);
        auto manifest = bundles::ContentManifest::Parse(response.body);
        ASSERT_TRUE(manifest.ok()) << manifest.error();
        EXPECT_EQ(manifest->scene, scene.name);
        // Asserted, not just expected, because bundles[0] is read next.
        ASSERT_EQ(manifest->bundles.size(), 1u);
        EXPECT_GT(manifest->bundles[0].size, 0);
    }
    server.Stop();
}

TEST_F(ServeContentScenesTest, TheContentStoreServesEveryCatalogueSceneUnderARegisteredBuilder) {
    scenes::RegisterBuildScenes();
    const auto entries = localservices::ContentStoreEntries();
    // Equal sizes keep index i valid in both lists; matching ids then also prove the same order.
    ASSERT_EQ(entries.size(), scenes::kContentScenes.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].sceneBuilder);
        EXPECT_EQ(entries[i].contentId, scenes::kContentScenes[i].contentId);
        EXPECT_TRUE(engine::SceneManager::IsRegistered(entries[i].sceneBuilder));
        EXPECT_FALSE(entries[i].bundleId.empty());
        EXPECT_FALSE(entries[i].bundleHash.empty());
    }
}

}  // namespace
