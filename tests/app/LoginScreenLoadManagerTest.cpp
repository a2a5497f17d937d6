/*
 * Tests the components that begin loading content when a scene starts: one in the login scene,
 * which requests the home island and later goes there, and one that requests whatever its field
 * names. Recording subclasses take the place of the loader and the router, so the tests read
 * requests and calls while no content is loaded. The fixture creates both before a scene is
 * loaded, and each test then advances frames and fixed steps by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/ContentLoadingScreen.h"
#include "app/LoginScreenLoadManager.h"
#include "app/PreloadScene.h"
#include "app/SceneLoadManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using Request = std::tuple<std::string, bool, bool>;

class RecordingLoader : public ContentLoadingScreen {
public:
    // Entries follow the parameter order, so {"land-guid", false, true} means cancelOthers was
    // false and resetRetries was true.
    std::vector<Request> requests;
    void LoadScene(std::string_view contentId, bool cancelOthers, bool resetRetries) override {
        // The view is copied into a string because the list outlives the call, and the viewed text
        // might not.
        requests.emplace_back(std::string(contentId), cancelOthers, resetRetries);
    }
};

class RecordingRouter : public SceneLoadManager {
public:
    int homeIslandCalls = 0;
    void GoToHomeIsland() override { ++homeIslandCalls; }
};

class SceneStartTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterBuildScenes();
        engine::SceneManager::Register("Other", [](engine::Scene&) {});

        loader = &GameObject::Create("ContentLoadingScreen").AddComponent<RecordingLoader>();
        GameObject& routerObject = GameObject::Create("SceneLoadManager");
        router = &routerObject.AddComponent<RecordingRouter>();
        router->homeIslandScenePath = "home-island-guid";
        // The tests load further scenes and still read the counter through the raw pointer, so the
        // router must survive a scene change.
        engine::DontDestroyOnLoad(routerObject);
    }

    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        // A frame of one millisecond lets the scene start without bringing on a fixed step, which
        // the login test has to tell apart from a plain frame.
        RunFrames(1, 0.001f);
    }

    RecordingLoader* loader = nullptr;
    RecordingRouter* router = nullptr;
};

TEST_F(SceneStartTest, StartSceneRequestsHomeIslandDownloadOnce) {
    Load(scenes::kLoginScreen);
    // A request repeated in each frame would show up here as additional entries.
    RunFrames(3);
    EXPECT_EQ(loader->requests, (std::vector<Request>{{"home-island-guid", false, true}}));
}

TEST_F(SceneStartTest, LoginGoesHomeAtNextFixedStepOnlyOnce) {
    Load(scenes::kLoginScreen);
    LoginScreenLoadManager* starter = LoginScreenLoadManager::Instance();
    ASSERT_NE(starter, nullptr);

    // The call only leaves a wish behind: the count is 0 after a plain frame, 1 after the next
    // fixed step and still 1 three steps later, so the first step uses the wish up.
    starter->LoginToHome();
    RunFrames(1, 0.001f);
    EXPECT_EQ(router->homeIslandCalls, 0) << "a frame without a fixed step";

    RunFixedSteps(1);
    EXPECT_EQ(router->homeIslandCalls, 1);
    RunFixedSteps(3);
    EXPECT_EQ(router->homeIslandCalls, 1);
}

TEST_F(SceneStartTest, NoStarterOutsideStartScene) {
    Load(scenes::kLoginScreen);
    Load("Other");
    EXPECT_EQ(LoginScreenLoadManager::Instance(), nullptr);
    RunFixedSteps(3);
    EXPECT_EQ(router->homeIslandCalls, 0);
}

TEST_F(SceneStartTest, PreloadRequestsNamedSceneOnly) {
    struct Case {
        const char* id;
        std::vector<Request> expected;
    };
    for (const Case& c : {Case{"", {}}, Case{"land-guid", {{"land-guid", false, true}}}}) {
        SCOPED_TRACE(c.id);
        loader->requests.clear();
        // The id is filled in after AddComponent has returned, so the component has to read it in
        // a later frame and not while it is being added. The object from the first round stays
        // alive during the second; its empty id keeps it from adding a request there.
        GameObject::Create("Preload").AddComponent<PreloadScene>().sceneAssetLabelOrGUID = c.id;
        RunFrames(2);
        EXPECT_EQ(loader->requests, c.expected);
    }
}

TEST_F(SceneStartTest, StartersWithoutLoaderDoNothing) {
    // The frame that follows completes the destruction; from then on the loader pointer dangles
    // and must not be used in this test.
    engine::Destroy(&loader->gameObject());
    RunFrames(1);
    GameObject::Create("Preload").AddComponent<PreloadScene>().sceneAssetLabelOrGUID = "land-guid";
    Load(scenes::kLoginScreen);
    RunFixedSteps(1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

}  // namespace
