/*
 * Checks the content loader from the configuration fetch to the started scene, including the
 * queue, the retries, the error dialog and the repair of a damaged cache. The fixture talks to
 * real services on loopback; a test steps the engine and then reads request counts, log entries
 * and the popup. The loader waits for nativeInitializeCalled before it fetches the configuration,
 * and downloads requested earlier wait in its queue. Failed fetches and failed downloads draw on
 * one retry count, which starts at three. The parameterised suite at the end plays two runs on one
 * data folder and damages the cached bundle between them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/ApiBaseUrlManager.h"
#include "app/BuildManager.h"
#include "app/ContentLoadingScreen.h"
#include "app/DeploymentSettings.h"
#include "app/LoadNextScene.h"
#include "app/PersistentObjectsManager.h"
#include "app/RemoteConfigs.h"
#include "platform/bundles/ContentManifest.h"
#include "platform/engine/Application.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "scenes/SceneCatalog.h"
#include "scenes/Scenes.h"
#include "services/ContentStoreService.h"
#include "services/LocalServices.h"
#include "support/EngineFixture.h"
#include "support/LocalWorld.h"
#include "support/LoopbackServer.h"
#include "support/TestAccess.h"
#include "ui/PopupManager.h"

namespace {

using Mode = BuildManager::DebugMode;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Content ids, which the loader and the store are asked for. The scene that gets built in the end
// is registered under another name, such as TestIsland.
constexpr const char* kIsland = "6f1c2e0a-island";
constexpr const char* kPlaza = "9b77d1c4-plaza";

// The start scene with its loader, popups and transition manager, against
// the local configuration service and content store on loopback. The
// configuration route can be told to answer a status instead.
class ContentLoadingScreenTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartWorld();
    }

    void TearDown() override {
        // The reverse of SetUp: the services and the start scene end before the engine fixture
        // does.
        world.reset();
        EngineTest::TearDown();
    }

    void StartWorld() {
        world = std::make_unique<testsupport::LocalWorld>();
        // The builder leaves a marker object behind, so a test can find out whether the scene was
        // really built and not just downloaded.
        engine::SceneManager::Register("TestIsland",
                                       [](engine::Scene&) { engine::GameObject::Create("IslandMarker"); });
        engine::SceneManager::Register("TestPlaza", [](engine::Scene&) { engine::GameObject::Create("PlazaMarker"); });
        store().AddContentScene(kIsland, "TestIsland", {{"island-bundle", "island bytes"}});
        store().AddContentScene(kPlaza, "TestPlaza", {{"plaza-bundle", "plaza bytes"}});
        world->LoadStartScene();
        build = world->build;
    }

    // The process ends and a new one starts on the same data folder: fresh
    // statics and log, the start scene loaded again.
    void NewRun() {
        // The order matters. The old run's services end before the engine's state is reset, and
        // the data path is set again after the reset so that the new run finds the cache the old
        // one wrote.
        world.reset();
        engine::World::Reset();
        engine::Application::SetPersistentDataPath(dataFolder());
        // A new recorder keeps entries of the first run from satisfying log checks meant for the
        // second.
        delete log;
        log = new testsupport::LogRecorder();
        StartWorld();
    }

    localservices::ContentStoreService& store() { return world->store; }
    int configRequests() const { return world->configRequests; }
    // Each status answers one configuration request, in order. Once the list is used up the real
    // document is served again: after {503, 503, 503} the fourth request succeeds.
    void AnswerConfig(std::vector<int> statuses) { world->AnswerConfig(std::move(statuses)); }

    // Dereferences the current instance, so it must not be called while no loader exists.
    static ContentLoadingScreen& Loader() { return *ContentLoadingScreen::Instance(); }

    static bool DialogUp() { return PopupManager::Instance()->curPopup == "generic_dialog"; }
    static std::string DialogText() { return PopupManager::Instance()->genericText->text(); }
    static std::string DialogHeader() { return PopupManager::Instance()->genericHeader->text(); }

    bool Logged(const std::string& part) const {
        // Finds a part of an entry at any level, for messages whose end varies or is of no
        // interest.
        for (const auto& [level, text] : log->entries()) {
            if (text.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // Positions of the entries in the log, to compare their order.
    int LogIndex(const std::string& text) const {
        const auto& entries = log->entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].second == text) return static_cast<int>(i);
        }
        // -1 is smaller than every real position, so a missing first entry would pass an
        // EXPECT_LT. A caller has to check separately that the entry exists.
        return -1;
    }

    std::unique_ptr<testsupport::LocalWorld> world;
    // Borrowed from the world and renewed by StartWorld. A copy taken before NewRun must not be
    // used after it.
    BuildManager* build = nullptr;
};

TEST_F(ContentLoadingScreenTest, QueuesRequestsUntilTheContentAddressIsKnown) {
    Loader().LoadScene(kIsland, false, true);
    Loader().LoadScene(kPlaza, false, true);
    // The same scene a second time. The queue keeps the duplicate, and only when it is worked off
    // is the repeated download dropped, so the store sees one request.
    Loader().LoadScene(kIsland, false, true);
    RunFixedStepsSettled(5);

    // Nothing is fetched before the host has initialised the world.
    EXPECT_EQ(configRequests(), 0);
    // The start scene asks for the home island as well.
    EXPECT_THAT(testsupport::ContentLoadingScreenAccess::pendingLoadScenes(Loader()),
                ElementsAre(kIsland, kPlaza, kIsland, scenes::kHomeIsland.contentId));

    // Plays the part of the host. In the following steps the loader fetches the configuration,
    // learns the content address and works off the queue.
    build->nativeInitializeCalled = true;
    RunFixedStepsSettled(6);

    EXPECT_EQ(configRequests(), 1);
    EXPECT_TRUE(testsupport::ContentLoadingScreenAccess::remoteUrlInitialized(Loader()));
    EXPECT_EQ(store().RequestCount(kIsland), 1);
    EXPECT_EQ(store().RequestCount(kPlaza), 1);
    // The queue is served in the order of the requests, so the island comes before the plaza.
    EXPECT_LT(LogIndex(std::string("Downloading scene: ") + kIsland),
              LogIndex(std::string("Downloading scene: ") + kPlaza));
    EXPECT_EQ(log->CountOf(std::string("Downloading scene: ") + kIsland), 1);
    EXPECT_TRUE(ContentLoadingScreen::LoadedDependencies().contains(kIsland));
    EXPECT_TRUE(log->Has(std::string("Downloaded dependencies for ") + kIsland + ". Standing by for StartScene"));

    // A downloaded scene is not downloaded again.
    Loader().LoadScene(kIsland, false, true);
    // The scene is already among the loaded dependencies, so the request count must stay where it
    // was.
    RunFixedStepsSettled(3);
    EXPECT_EQ(store().RequestCount(kIsland), 1);
}

TEST_F(ContentLoadingScreenTest, ARunningDownloadIsNotStartedAgain) {
    build->nativeInitializeCalled = true;
    RunFixedStepsSettled(3);
    // The store holds its answer back for 300 ms, which keeps the first download open while the
    // second request is made.
    store().Hang(kIsland, std::chrono::milliseconds(300));

    Loader().LoadScene(kIsland, false, true);
    // Plain steps rather than settled ones, so that the download is still under way when the scene
    // is asked for again.
    RunFixedSteps(2);
    Loader().LoadScene(kIsland, false, true);
    EXPECT_TRUE(Loader().IsLoadingScene(kIsland));
    RunFixedStepsSettled(3);

    EXPECT_EQ(store().RequestCount(kIsland), 1);
    EXPECT_EQ(log->CountOf(std::string("Downloading scene: ") + kIsland), 1);
}

TEST_F(ContentLoadingScreenTest, StartingAScene_DownloadsItThenStartsItThroughTheBridgeScene) {
    build->nativeInitializeCalled = true;
    RunFixedStepsSettled(3);

    Loader().StartScene(kIsland);
    // The id is kept from the call until the scene has started, and is empty again at the end of
    // the test.
    EXPECT_EQ(Loader().GetStartingScene(), kIsland);
    RunFixedStepsSettled(6);

    EXPECT_TRUE(log->Has(std::string("Downloaded dependencies for ") + kIsland + ". Auto starting scene"));
    EXPECT_TRUE(log->Has(std::string("Loading Empty scene with goalScene ") + kIsland));
    EXPECT_TRUE(log->Has("Successfully loaded scene."));
    EXPECT_NE(engine::GameObject::Find("IslandMarker"), nullptr);
    EXPECT_FALSE(Loader().GetStartingScene());
    // The bridge scene reads its goal from this static and does not clear it, so the value
    // outlives the start.
    EXPECT_EQ(LoadNextScene::goalScene(), kIsland);
}

TEST_F(ContentLoadingScreenTest, A503InReleaseIsFetchedThreeTimesMoreThenFallsBack) {
    // One failure for the first fetch and one for each of the three retries, so the fourth answer
    // uses up the last attempt.
    AnswerConfig({503, 503, 503, 503});
    Loader().LoadScene(kIsland, false, true);
    build->nativeInitializeCalled = true;

    RunFixedStepsSettled(2);
    EXPECT_EQ(configRequests(), 1);
    // The failure takes its retry off the count at once, 3 - 1 = 2, while the new fetch itself
    // waits for the cooldown.
    EXPECT_EQ(testsupport::ContentLoadingScreenAccess::retriesLeft(Loader()), 2);
    // Each retry starts 10 s after the fetch before it began.
    for (int retry = 1; retry <= 3; ++retry) {
        int steps = 0;
        // Steps until the store sees one more configuration request. The limit ends the loop if no
        // retry ever comes.
        while (configRequests() == retry && steps < 1000) {
            RunFixedStepsSettled(1);
            ++steps;
        }
        // The steps are turned into simulated seconds, so the check does not depend on how fast
        // the test runs.
        EXPECT_NEAR(steps * engine::Time::fixedDeltaTime(), 10.0, 0.05) << "retry " << retry;
        EXPECT_TRUE(
            log->Has("First fetch configs failed. Retrying... " + std::to_string(3 - retry) + " retries left."));
    }
    RunFixedStepsSettled(4);

    // The fallback store's address, the queued download and the dialog.
    EXPECT_EQ(RemoteConfigs::RemoteUrl(), localservices::ContentStoreService::BaseAddress(world->server.Url()) +
                                              "1.2.3/entry_by_path/content/?path=");
    // The queue is worked off with the fallback address, so a lost configuration does not block
    // the download.
    EXPECT_EQ(store().RequestCount(kIsland), 1);
    EXPECT_TRUE(ContentLoadingScreen::LoadedDependencies().contains(kIsland));
    EXPECT_TRUE(DialogUp());
    EXPECT_EQ(DialogText(), "A problem occurred.\nPlease try again!");
    EXPECT_EQ(DialogHeader(), "");
    // Two further cooldowns of 10 s, in which a fifth fetch would show up in the count.
    RunForSettled(20);
    EXPECT_EQ(configRequests(), 4);
}

TEST_F(ContentLoadingScreenTest, InReleaseADocumentAnswered200IsNeverReplacedByTheFallback) {
    // The .invalid domain is reserved and never resolves, and the name is easy to find in the log,
    // so use of the fallback would be noticed.
    DeploymentSettings::Current().ContentBucketBaseUrl = "http://fallback.invalid/";
    AnswerConfig({503, 503, 503});
    build->nativeInitializeCalled = true;
    RunFixedStepsSettled(2);
    // Three cooldowns of 10 s and a little more. The fourth request, on the last retry, receives
    // the document.
    RunForSettled(30.2);

    EXPECT_EQ(configRequests(), 4);
    EXPECT_EQ(RemoteConfigs::RemoteUrl(), localservices::ContentStoreService::BaseAddress(world->server.Url()) +
                                              "1.2.3/entry_by_path/content/?path=");
    EXPECT_TRUE(RemoteConfigs::Instance().Config());
    EXPECT_FALSE(Logged("fallback.invalid"));
    EXPECT_FALSE(DialogUp());
}

TEST_F(ContentLoadingScreenTest, InDebugTheFirstFailureShowsItsDetailsAndNothingIsRetried) {
    build->debugMode = Mode::Debug;
    AnswerConfig({503});
    build->nativeInitializeCalled = true;
    RunFixedStepsSettled(3);

    EXPECT_TRUE(DialogUp());
    EXPECT_EQ(DialogHeader(), "ERROR DETAILS (shown only in Debug mode)");
    EXPECT_THAT(DialogText(), HasSubstr("Error while doing FetchConfigs: StatusCode: 503"));
    // More than two cooldowns, so a retry would have been counted by now.
    RunForSettled(25);
    EXPECT_EQ(configRequests(), 1);
}

TEST_F(ContentLoadingScreenTest, AFetchThatNothingWouldRetryEndsInTheDialog) {
    for (int status : {404, 500}) {
        SCOPED_TRACE(status);
        AnswerConfig({status});
        // Requests add up over the loop, so each status is measured from its own starting count.
        const int before = configRequests();
        ContentLoadingScreen& loader = Loader();
        // Called directly, because nativeInitializeCalled is not set in this test and the loader
        // does not start a fetch by itself.
        loader.DoFetchConfigs();
        RunFixedStepsSettled(3);
        EXPECT_EQ(configRequests(), before + 1);
        EXPECT_TRUE(DialogUp());
        EXPECT_TRUE(Logged("Error in ContentLoadingScreen: Error while doing FetchConfigs: StatusCode: " +
                           std::to_string(status)));
        // Takes the dialog down before the next status, so that DialogUp cannot pass on the dialog
        // raised by this one.
        PopupManager::Instance()->ShowPopup();
        RunFixedSteps(1);
    }
}

TEST_F(ContentLoadingScreenTest, AFailedDownloadIsRetriedAfterTheCooldown) {
    build->nativeInitializeCalled = true;
    RunFixedStepsSettled(3);
    // Only one request fails, so the retry after the cooldown finds a working store.
    store().FailWith(kIsland, 503, 1);

    Loader().LoadScene(kIsland, false, true);
    RunFixedStepsSettled(3);

    // The exception hook and the completion each count the failure.
    EXPECT_TRUE(Logged("Exception handled in ContentLoadingScreen. Retrying: "));
    EXPECT_TRUE(log->Has("Failure in DependenciesLoadComplete. Retrying... 2 tries left."));
    // One failed download therefore costs two of the three retries: 3 - 2 = 1.
    EXPECT_EQ(testsupport::ContentLoadingScreenAccess::retriesLeft(Loader()), 1);
    EXPECT_EQ(store().RequestCount(kIsland), 1);

    // Just past the 10 s cooldown, enough for one retry and its download.
    RunForSettled(10.1);
    EXPECT_TRUE(log->Has(std::string("Loading scene ") + kIsland + " failed. Retrying.... 1 retries left."));
    EXPECT_EQ(store().RequestCount(kIsland), 2);
    EXPECT_TRUE(ContentLoadingScreen::LoadedDependencies().contains(kIsland));
    EXPECT_FALSE(DialogUp());
}

TEST_F(ContentLoadingScreenTest, ABundleThatDoesNotMatchItsHashFailsTheDownloadWhichIsRetried) {
    build->nativeInitializeCalled = true;
    RunFixedStepsSettled(3);
    // The route contains the digest of the right bytes, so the entry can be replaced under its old
    // name.
    const std::string bundle = "bundles/island-bundle/" + bundles::BundleEntry::HashOf("island bytes");
    // Same length, different letters: a size check would let this through, and only the digest
    // gives it away.
    store().SetRawEntry(bundle, "ISLAND BYTES", "application/octet-stream");

    Loader().LoadScene(kIsland, false, true);
    RunFixedStepsSettled(3);

    EXPECT_TRUE(Logged("Exception handled in ContentLoadingScreen. Retrying: The bundle island-bundle/"));
    EXPECT_TRUE(
        Logged("does not match its hash: its SHA-256 digest is " + bundles::BundleEntry::HashOf("ISLAND BYTES")));
    EXPECT_FALSE(ContentLoadingScreen::LoadedDependencies().contains(kIsland));

    // Puts the right bytes back, so the retry succeeds without any change to the manifest.
    store().SetRawEntry(bundle, "island bytes", "application/octet-stream");
    RunForSettled(10.1);
    // The second fetch shows that the mismatching bytes were not kept as a usable cached bundle.
    EXPECT_EQ(store().RequestCount(bundle), 2);
    EXPECT_TRUE(ContentLoadingScreen::LoadedDependencies().contains(kIsland));
    EXPECT_FALSE(DialogUp());
}

TEST_F(ContentLoadingScreenTest, AFailedDownloadInDebugShowsTheDialogAtOnce) {
    build->debugMode = Mode::Debug;
    build->nativeInitializeCalled = true;
    RunFixedStepsSettled(3);
    store().FailWith(kIsland, 404);

    Loader().LoadScene(kIsland, false, true);
    RunFixedStepsSettled(3);

    EXPECT_TRUE(DialogUp());
    EXPECT_EQ(DialogHeader(), "ERROR DETAILS (shown only in Debug mode)");
    // Longer than the 10 s cooldown, so a second request would have been seen if Debug retried.
    RunForSettled(12);
    EXPECT_EQ(store().RequestCount(kIsland), 1);
}

TEST_F(ContentLoadingScreenTest, AnExceptionOfASceneLoadShowsTheDialogOnceWhateverTheRetries) {
    build->nativeInitializeCalled = true;
    // The store knows this scene, but no builder is registered under its name. The download
    // succeeds and only the scene load throws.
    store().AddContentScene("unbuilt-guid", "NoSuchBuilder", {{"x-bundle", "x"}});
    // The popups stay up through the scene change, as a content scene's would.
    PersistentObjectsManager::KeepAcrossScenes(PopupManager::Instance()->gameObject());
    RunFixedStepsSettled(3);

    Loader().StartScene("unbuilt-guid");
    RunFixedStepsSettled(8);

    EXPECT_TRUE(DialogUp());
    EXPECT_EQ(DialogText(), "A problem occurred.\nPlease try again!");
    // This kind of failure goes straight to the dialog and leaves the retry count untouched.
    EXPECT_EQ(testsupport::ContentLoadingScreenAccess::retriesLeft(Loader()), 3);
    // The completion step must not report the same failure again, or the dialog would be raised a
    // second time.
    EXPECT_FALSE(Logged("Failure in SceneStartComplete"));
    EXPECT_EQ(log->CountOf("Failed to load scene."), 0);
}

TEST_F(ContentLoadingScreenTest, RegainingFocusRestoresEveryRetry) {
    // One failure first, so that there is a spent retry to give back.
    AnswerConfig({503});
    build->nativeInitializeCalled = true;
    RunFixedStepsSettled(3);
    ASSERT_EQ(testsupport::ContentLoadingScreenAccess::retriesLeft(Loader()), 2);

    // Focus has to be lost before it can be regained, so the flag goes off and on again.
    engine::World::SetApplicationFocused(false);
    engine::World::SetApplicationFocused(true);
    RunFixedSteps(1);

    EXPECT_EQ(testsupport::ContentLoadingScreenAccess::retriesLeft(Loader()), 3);
}

TEST_F(ContentLoadingScreenTest, TheBarClimbsByOneToTwoPercentAndFallsBackToItsMaximum) {
    auto& bar = engine::GameObject::Create("Bar").AddComponent<engine::Slider>();
    Loader().progressBar = &bar;
    build->nativeInitializeCalled = true;
    RunFixedStepsSettled(3);
    store().Hang(kIsland, std::chrono::milliseconds(200));
    Loader().LoadScene(kIsland, false, true);
    RunFixedSteps(2);  // the bar starts while the download runs

    // Collects successive distinct readings. A repeated reading means only that the bar did not
    // move in that step.
    std::vector<float> values;
    for (int step = 0; step < 600; ++step) {
        RunFixedSteps(1);
        // The first value is the bar's start; what follows are its steps.
        if (bar.value() != 0 && (values.empty() || values.back() != bar.value())) values.push_back(bar.value());
    }

    // Makes sure there was a real climb: more than 40 readings mean at least 40 changes, and 40
    // rises of 0.01 to 0.02 cover 0.4 to 0.8 of the bar.
    ASSERT_GT(values.size(), 40u);
    bool fellBack = false;
    for (std::size_t i = 1; i < values.size(); ++i) {
        const float rise = values[i] - values[i - 1];
        // A reading may pass the maximum by part of a step, as 0.89 + 0.02 = 0.91 would, and the
        // next one must then be 0.9. A fall to another value is an error.
        if (rise < 0) {
            fellBack = true;
            EXPECT_FLOAT_EQ(values[i], 0.9f);
        } else {
            // The rise is a difference of two floats, so the limits 0.01 and 0.02 are widened by
            // 0.0001 for rounding.
            EXPECT_GE(rise, 0.0099f);
            EXPECT_LE(rise, 0.0201f);
        }
        EXPECT_LT(values[i], 1.0f);
    }
    // Without this, a bar that never reached its maximum would pass with the branch for falls
    // unused.
    EXPECT_TRUE(fellBack);
    EXPECT_THAT(Loader().progressText->text(), HasSubstr("LOADING..."));
}

TEST_F(ContentLoadingScreenTest, TheBridgeSceneFallsBackToTheStartScene) {
    struct Case {
        std::string goal;
        std::vector<std::string> logs;
    };
    // An empty goal has nothing to try and only logs that it was missing. An id that was never
    // downloaded is tried first and then given up. Both must end in the start scene.
    const std::vector<Case> cases = {
        {"", {"No goalScene was set."}},
        {"never-downloaded", {"Trying to start scene never-downloaded", "Had to give up on starting scene."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        // The goal travels in a static, so it has to be set before the bridge scene is loaded.
        LoadNextScene::goalScene() = c.goal;
        engine::SceneManager::LoadScene(scenes::kEmpty);
        RunFixedStepsSettled(8);
        for (const std::string& line : c.logs) EXPECT_TRUE(log->Has(line)) << line;
        EXPECT_NE(engine::GameObject::Find("Popups"), nullptr);  // the start scene again
    }
}

TEST_F(ContentLoadingScreenTest, TheBridgeSceneMakesALoaderWhenNoneExists) {
    // The object is destroyed in the course of the next step, hence the step before Instance is
    // expected to be null.
    engine::Destroy(&ContentLoadingScreen::Instance()->gameObject());
    RunFixedSteps(1);
    ASSERT_EQ(ContentLoadingScreen::Instance(), nullptr);
    LoadNextScene::goalScene() = kIsland;

    engine::SceneManager::LoadScene(scenes::kEmpty);
    RunFixedSteps(3);

    EXPECT_TRUE(log->Has("Had to instantiate ContentLoadingScreen?"));
    EXPECT_NE(ContentLoadingScreen::Instance(), nullptr);
}

// ---- a cache damaged between runs: one row each

namespace fs = std::filesystem;

// One row of the damage table: what happens to the cached bundle between two runs, and how many
// bundle requests the repair may cost.
struct CacheDamage {
    const char* name;
    // Damages the island bundle's cache folder.
    std::function<void(const fs::path& folder)> damage;
    // Requests for the bundle in the next run.
    int fetches;
};

// GoogleTest finds this function by its argument type and prints the row's name in failure
// messages; otherwise it would dump the struct's raw bytes.
void PrintTo(const CacheDamage& row, std::ostream* out) {
    *out << row.name;
}

// Must equal the bytes that StartWorld gives the store for the island bundle, because the cache
// folder is named after their digest.
constexpr const char* kIslandBytes = "island bytes";

// Replaces the whole content and creates the file if it is missing, which the LeftoverTemp row
// depends on. The folder has to exist already.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A file that cannot be opened reads as an empty text, so a missing file fails the comparison
// instead of throwing.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file below the folder, relative to it, with its content.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
    // The map is ordered by path, so two snapshots compare equal whatever order the directory is
    // walked in.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = Read(entry.path());
    }
    return files;
}

class ContentCacheDamageTest : public ContentLoadingScreenTest, public ::testing::WithParamInterface<CacheDamage> {
protected:
    void StartIsland() {
        // Both runs go through the same steps: initialise, let the configuration settle, then
        // download and start the scene.
        build->nativeInitializeCalled = true;
        RunFixedStepsSettled(3);
        Loader().StartScene(kIsland);
        RunFixedStepsSettled(8);
    }
};

TEST_P(ContentCacheDamageTest, TheNextRunRepairsTheCacheAndStartsTheScene) {
    StartIsland();
    const fs::path cache = bundles::ContentStore::GetAllCachePaths().at(0);
    const fs::path folder = cache / "island-bundle" / bundles::BundleEntry::HashOf(kIslandBytes);
    ASSERT_EQ(Read(folder / "__data"), kIslandBytes);
    // Taken from the undamaged run. The repair has to bring back exactly this record, also in the
    // DeletedRecord row, where the bundle itself is not fetched.
    const std::string record = Read(folder / "__info");
    // Beside the cache: what the world wrote and a leftover of another writer.
    Write(fs::path(dataFolder()) / "notes.txt.tmp", "not the cache's");
    std::map<std::string, std::string> outside = FilesBelow(dataFolder());
    // The bundle's cache folder is compared separately. What remains here must not be touched by
    // the repair, including notes.txt.tmp, whose ending looks like that of a cache leftover.
    std::erase_if(outside, [](const auto& file) { return file.first.starts_with("ContentCache/"); });
    // With an empty snapshot the loop at the end would check nothing and still pass.
    ASSERT_FALSE(outside.empty());

    GetParam().damage(folder);
    NewRun();
    StartIsland();

    EXPECT_TRUE(log->Has("Successfully loaded scene."));
    EXPECT_NE(engine::GameObject::Find("IslandMarker"), nullptr);
    EXPECT_FALSE(Logged("Error in ContentLoadingScreen"));
    // NewRun has made a new store, so this count covers the second run alone and leaves out the
    // first download.
    EXPECT_EQ(store().RequestCount("bundles/island-bundle/" + bundles::BundleEntry::HashOf(kIslandBytes)),
              GetParam().fetches);
    // The comparison is exact in both directions: the right data, the original record and no other
    // file, so a __data.tmp left lying there would fail.
    EXPECT_EQ(FilesBelow(folder), (std::map<std::string, std::string>{{"__data", kIslandBytes}, {"__info", record}}));
    for (const auto& [file, content] : outside) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::exists(fs::path(dataFolder()) / file));
        EXPECT_EQ(Read(fs::path(dataFolder()) / file), content);
    }
}

// Damaged data costs one fetch, even when "ISLAND BYTES" has the same 12 bytes in length as the
// original, so the content and not just the size must be checked. With intact data no fetch is
// allowed: the record is rebuilt from what is on disk, and the leftover is simply removed. The
// last argument turns each row's name into the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, ContentCacheDamageTest,
    ::testing::Values(CacheDamage{"Truncated", [](const fs::path& f) { Write(f / "__data", "island"); }, 1},
                      CacheDamage{"SameSizeGarbage", [](const fs::path& f) { Write(f / "__data", "ISLAND BYTES"); }, 1},
                      CacheDamage{"DeletedRecord", [](const fs::path& f) { fs::remove(f / "__info"); }, 0},
                      CacheDamage{"LeftoverTemp", [](const fs::path& f) { Write(f / "__data.tmp", "isl"); }, 0}),
    [](const ::testing::TestParamInfo<CacheDamage>& row) { return std::string(row.param.name); });

}  // namespace
