/*
 * Runs ContentStore against a local HTTP server and checks the cache folder, the requests made,
 * the loaded scene and the callbacks. An operation starts on the main thread and ends in a later
 * frame, so the fixture's RunToEnd starts it, hooks its completion and runs frames until it is
 * done. A download reads the manifest of a content id and then fetches the bundles the cache
 * lacks; a scene load needs that download first. The fixture members current, recorder and
 * startFrame link the callbacks to the running operation, so RunToEnd handles one operation at a
 * time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/bundles/ContentManifest.h"
#include "platform/bundles/ContentStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "services/ContentStoreService.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/RunFramesUntil.h"

namespace {

namespace fs = std::filesystem;
using bundles::ContentStore;
using bundles::OperationHandle;
using bundles::OperationKind;
using bundles::OperationStatus;
using localservices::ContentBundle;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

constexpr const char* kHome = "4f1c2a7e-0000-4000-8000-000000000001";
constexpr const char* kMainWorld = "4f1c2a7e-0000-4000-8000-000000000002";

// The hashes the store publishes for the bundles' bytes.
const std::string h1 = bundles::BundleEntry::HashOf("abc");
const std::string h7 = bundles::BundleEntry::HashOf("hello");

// Reads in binary mode so that no line ending is translated. A missing file gives an empty string,
// which then fails the comparison with the expected bytes.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An exception_ptr can only be inspected by throwing it again. The pointer must not be null, which
// is why callers assert that first.
std::string Message(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return error.what();
    }
}

// The content address as the configuration gives it: the store's base, a
// badge, and the entry path.
void UseServer(const std::string& server) {
    // The address is built once and captured by value, so the source set below does not depend on
    // the caller's string.
    const std::string remoteUrl =
        localservices::ContentStoreService::BaseAddress(server) + "v1.2.3/entry_by_path/content/?path=";
    ContentStore::SetRemoteUrlSource([remoteUrl] { return remoteUrl; });
}

// What an operation's callbacks saw, in order: "handler" and "completed",
// each with the thread and frame it ran in.
struct CallbackRecorder {
    // Thread and frame are taken at the moment of the call, which lets a test prove that a
    // callback ran on the main thread and later than the start.
    struct Call {
        std::string what;
        std::thread::id thread;
        long frame;
        std::exception_ptr exception;
    };
    // Tests clear this list between operations, otherwise the names of an earlier download would
    // mix with those under test.
    std::vector<Call> calls;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Call& call : calls) names.push_back(call.what);
        return names;
    }
    // Completions pass no exception; the handler passes its own, kept as a pointer so that it can
    // be compared by identity with the operation's.
    void Record(std::string what, std::exception_ptr exception = nullptr) {
        calls.push_back({std::move(what), std::this_thread::get_id(), engine::Time::frameCount(), exception});
    }
};

// Each test starts with the scene Start active, one published content id, a running server and a
// handler that records failures.
class ContentStoreTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Each builder creates one object with its own name, so finding that object tells which
        // scenes are loaded.
        engine::SceneManager::Register("Start", [](engine::Scene&) { engine::GameObject::Create("start object"); });
        engine::SceneManager::Register("HomeIsland",
                                       [](engine::Scene&) { engine::GameObject::Create("island object"); });
        engine::SceneManager::LoadScene("Start");
        RunFrames(1);
        // The content has two bundles, island with the bytes "abc" and sky with "hello"; h1 and h7
        // are their hashes.
        content.AddContentScene(kHome, "HomeIsland", {{"island", "abc"}, {"sky", "hello"}});
        // Routes are registered once, yet tests go on adding scenes, failures and raw entries to
        // content: the handlers answer from its state at the time of the request.
        for (auto& route : content.Routes()) server.Route(route.method, route.pattern, std::move(route.handler));
        server.Start();
        UseServer(server.Url());
        // The handler expects the operation in current, so an operation that may fail has to be
        // started through RunToEnd, or with no handler set.
        ContentStore::SetExceptionHandler([this](const OperationHandle& operation, std::exception_ptr exception) {
            EXPECT_EQ(operation, current);
            recorder.Record("handler", exception);
        });
    }

    void TearDown() override {
        // Hanging requests hold server threads until released.
        content.Stop();
        server.Stop();
        EngineTest::TearDown();
    }

    // Starts the operation, records its callbacks and runs frames until it
    // is done.
    OperationHandle RunToEnd(const std::function<OperationHandle()>& start) {
        // Storing the handle before any frame runs is what lets both callbacks compare their
        // argument with it.
        current = start();
        EXPECT_TRUE(current->IsValid());
        EXPECT_FALSE(current->IsDone()) << "an operation never ends inside the call that starts it";
        // The start frame is noted before the first frame runs, so a callback with a greater
        // number did not run in the frame of the start.
        startFrame = engine::Time::frameCount();
        current->SetCompleted([this](const OperationHandle& done) {
            EXPECT_EQ(done, current);
            recorder.Record("completed");
        });
        EXPECT_TRUE(testsupport::RunFramesUntil([this] { return current->IsDone(); }));
        // One more frame brings out a callback that would run late or twice, as tests compare the
        // exact list of names.
        RunFrames(1);
        return current;
    }

    OperationHandle Download(const std::string& contentId) {
        return RunToEnd([&] { return ContentStore::DownloadDependencies(contentId); });
    }

    OperationHandle Load(const std::string& contentId) {
        return RunToEnd([&] { return ContentStore::LoadScene(contentId); });
    }

    fs::path CacheRoot() const { return fs::path(dataFolder()) / "ContentCache"; }

    // Every file below the cache folder, relative to it.
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> files;
        // Before the first download there may be no cache folder, and the directory iterator would
        // throw on a missing path.
        if (!fs::exists(CacheRoot())) return files;
        for (const auto& entry : fs::recursive_directory_iterator(CacheRoot())) {
            // Only files are listed, so a leftover empty folder would not show here.
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), CacheRoot()).string());
        }
        return files;
    }

    localservices::ContentStoreService content;
    testsupport::LoopbackServer server;  // after content: stops before the handlers' owner goes
    // The handler and completion lambdas write here through this, so the recorder has to outlive
    // the frames that run them.
    CallbackRecorder recorder;
    OperationHandle current;
    long startFrame = 0;
};

TEST_F(ContentStoreTest, DownloadFillsTheCacheWithBundleFoldersOnly) {
    // The cache path is known before anything has been downloaded.
    EXPECT_THAT(ContentStore::GetAllCachePaths(), ElementsAre(CacheRoot().string()));

    OperationHandle operation = Download(kHome);

    EXPECT_EQ(operation->Status(), OperationStatus::Succeeded);
    EXPECT_EQ(operation->Kind(), OperationKind::Download);
    EXPECT_EQ(operation->ContentId(), kHome);
    EXPECT_EQ(operation->OperationException(), nullptr);
    EXPECT_TRUE(operation->IsValid());
    // On success only the completion runs; the exception handler stays silent.
    ASSERT_THAT(recorder.Names(), ElementsAre("completed"));
    EXPECT_EQ(recorder.calls[0].thread, std::this_thread::get_id());
    EXPECT_GT(recorder.calls[0].frame, startFrame);

    // Each bundle gets the folder id/hash with its bytes in __data and a record in __info. The
    // exact match also proves that no manifest or temporary file stays in the cache.
    EXPECT_THAT(CacheFiles(), UnorderedElementsAre("island/" + h1 + "/__data", "island/" + h1 + "/__info",
                                                   "sky/" + h7 + "/__data", "sky/" + h7 + "/__info"));
    EXPECT_EQ(ReadFile(CacheRoot() / "island" / h1 / "__data"), "abc");
    EXPECT_EQ(ReadFile(CacheRoot() / "sky" / h7 / "__data"), "hello");
    // Three requests in all: one for the manifest and one for each bundle.
    EXPECT_EQ(content.RequestCount(kHome), 1);
    EXPECT_EQ(content.RequestCount("bundles/island/" + h1), 1);
    EXPECT_EQ(content.RequestCount("bundles/sky/" + h7), 1);
}

TEST_F(ContentStoreTest, ABundleInTheCacheIsNotFetchedAgain) {
    // The second content shares the island bundle, same id and same bytes, and adds town. Of its
    // two bundles only town has to be fetched.
    content.AddContentScene(kMainWorld, "HomeIsland", {{"island", "abc"}, {"town", "xy"}});
    ASSERT_EQ(Download(kHome)->Status(), OperationStatus::Succeeded);
    ASSERT_EQ(Download(kMainWorld)->Status(), OperationStatus::Succeeded);
    ASSERT_EQ(Download(kHome)->Status(), OperationStatus::Succeeded);

    // The manifest is asked every time: a new content version may name new bundles.
    EXPECT_EQ(content.RequestCount(kHome), 2);
    EXPECT_EQ(content.RequestCount(kMainWorld), 1);
    EXPECT_EQ(content.RequestCount("bundles/island/" + h1), 1);
    EXPECT_EQ(content.RequestCount("bundles/sky/" + h7), 1);
    // The cache is keyed by bundle, not by content id, so three downloads naming six bundles cost
    // three bundle requests.
    EXPECT_EQ(content.RequestCount("bundles/town/" + bundles::BundleEntry::HashOf("xy")), 1);
}

TEST_F(ContentStoreTest, ANewBundleVersionIsDownloadedBesideTheOldOne) {
    ASSERT_EQ(Download(kHome)->Status(), OperationStatus::Succeeded);
    // Publishing the same content id again with other island bytes gives that bundle a new hash
    // and thus a new folder; sky keeps its hash and is not fetched again.
    content.AddContentScene(kHome, "HomeIsland", {{"island", "abcd"}, {"sky", "hello"}});
    ASSERT_EQ(Download(kHome)->Status(), OperationStatus::Succeeded);

    EXPECT_EQ(ReadFile(CacheRoot() / "island" / h1 / "__data"), "abc");
    EXPECT_EQ(ReadFile(CacheRoot() / "island" / bundles::BundleEntry::HashOf("abcd") / "__data"), "abcd");
    EXPECT_EQ(content.RequestCount("bundles/sky/" + h7), 1);
}

TEST_F(ContentStoreTest, LoadSceneLoadsTheSceneTheManifestNames) {
    ASSERT_EQ(Download(kHome)->Status(), OperationStatus::Succeeded);
    // Drops the completion of the download, so that the check below sees the load's callbacks
    // alone.
    recorder.calls.clear();

    OperationHandle operation = Load(kHome);

    EXPECT_EQ(operation->Status(), OperationStatus::Succeeded);
    EXPECT_EQ(operation->Kind(), OperationKind::SceneLoad);
    ASSERT_THAT(recorder.Names(), ElementsAre("completed"));
    EXPECT_EQ(recorder.calls[0].thread, std::this_thread::get_id());
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "HomeIsland");
    // Without a mode argument the load replaces what was there: one scene remains and the object
    // of Start is gone.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_NE(engine::GameObject::Find("island object"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("start object"), nullptr);
}

TEST_F(ContentStoreTest, AdditiveLoadKeepsTheLoadedScenes) {
    ASSERT_EQ(Download(kHome)->Status(), OperationStatus::Succeeded);
    // Goes through RunToEnd directly because the Load helper passes no mode.
    OperationHandle operation =
        RunToEnd([] { return ContentStore::LoadScene(kHome, engine::LoadSceneMode::Additive); });

    EXPECT_EQ(operation->Status(), OperationStatus::Succeeded);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
    EXPECT_NE(engine::GameObject::Find("start object"), nullptr);
    EXPECT_NE(engine::GameObject::Find("island object"), nullptr);
}

TEST_F(ContentStoreTest, ReleaseDropsTheCompletionAndAutoReleaseFollowsIt) {
    // Started without RunToEnd, since Release has to come while the download is still running.
    OperationHandle released = ContentStore::DownloadDependencies(kHome);
    int releasedCompletions = 0;
    released->SetCompleted([&](const OperationHandle&) { ++releasedCompletions; });
    // Release drops the completion set just before but does not cancel the work. The handle turns
    // invalid at once and can still be asked for IsDone and Status.
    released->Release();
    EXPECT_FALSE(released->IsValid());
    ASSERT_TRUE(testsupport::RunFramesUntil([&] { return released->IsDone(); }));
    // Two further frames give a completion that was wrongly kept the chance to run and be counted.
    RunFrames(2);
    EXPECT_EQ(releasedCompletions, 0);
    EXPECT_EQ(released->Status(), OperationStatus::Succeeded) << "the download itself still runs";

    // The second argument asks for release at the end. The handle is still valid inside the
    // completion and invalid after it, so the completion can read its result.
    OperationHandle automatic = ContentStore::DownloadDependencies(kHome, true);
    bool validInCompletion = false;
    automatic->SetCompleted([&](const OperationHandle& done) { validInCompletion = done->IsValid(); });
    ASSERT_TRUE(testsupport::RunFramesUntil([&] { return automatic->IsDone(); }));
    // No extra frame is run: by the time the wait ends, both the completion and the release must
    // have happened.
    EXPECT_TRUE(validInCompletion);
    EXPECT_FALSE(automatic->IsValid());
}

TEST_F(ContentStoreTest, ACompletionSetAfterTheEndRunsOnceLater) {
    OperationHandle operation = Download(kHome);
    int calls = 0;
    // The operation has ended and already run the completion that RunToEnd set. This new one must
    // not run inside SetCompleted, hence the check for 0, and then runs once, not in each of the
    // three frames.
    operation->SetCompleted([&](const OperationHandle&) { ++calls; });
    EXPECT_EQ(calls, 0);
    RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(ContentStoreTest, WithoutAHandlerTheStoreLogsTheFailure) {
    // Clears the handler that SetUp installed; with none set, the failure goes to the log as an
    // error.
    ContentStore::SetExceptionHandler(nullptr);
    // Without a count the failure applies to every request for this entry.
    content.FailWith(kHome, 503);

    OperationHandle operation = Download(kHome);

    EXPECT_EQ(operation->Status(), OperationStatus::Failed);
    EXPECT_TRUE(log->Has(engine::LogLevel::Error,
                         std::string("Content store download of ") + kHome +
                             " failed: The content store answered HTTP 503 for the manifest of content " + kHome));
}

TEST_F(ContentStoreTest, AFailureThatClearsLetsTheNextDownloadSucceed) {
    // The count of 1 makes only the first request for sky fail, so the second download gets the
    // real bytes.
    content.FailWith("bundles/sky/" + h7, 504, 1);
    ASSERT_EQ(Download(kHome)->Status(), OperationStatus::Failed);
    ASSERT_EQ(Download(kHome)->Status(), OperationStatus::Succeeded);

    // The bundle written before the failure is kept.
    EXPECT_EQ(content.RequestCount("bundles/island/" + h1), 1);
    // Sky is asked for twice, once answered with 504 and once with its bytes, while island comes
    // from the cache the second time.
    EXPECT_EQ(content.RequestCount("bundles/sky/" + h7), 2);
}

TEST_F(ContentStoreTest, ACachedBundleThatDiffersFromItsHashIsFetchedAgainBeforeItsSceneLoads) {
    // An earlier run left bytes of the right size that are not the bundle.
    fs::create_directories(CacheRoot() / "island" / h1);
    // "xyz" has three bytes like "abc", so it passes the size check and fails only the hash check.
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // download looks.
    std::ofstream(CacheRoot() / "island" / h1 / "__data") << "xyz";
    ASSERT_EQ(Download(kHome)->Status(), OperationStatus::Succeeded);
    // A download trusts a cached bundle of the right size without hashing it; the hash is checked
    // when the scene loads.
    EXPECT_EQ(content.RequestCount("bundles/island/" + h1), 0) << "a download goes by the size";
    EXPECT_TRUE(fs::exists(CacheRoot() / "island" / h1 / "__info")) << "a hit writes the missing record";

    // The fetch again fails: so does the load, and the bytes are gone.
    content.FailWith("bundles/island/" + h1, 503, 1);
    recorder.calls.clear();
    // The load finds the wrong digest, removes the bundle and asks the server again, which answers
    // 503 this once.
    OperationHandle failed = Load(kHome);
    EXPECT_EQ(failed->Status(), OperationStatus::Failed);
    ASSERT_NE(failed->OperationException(), nullptr);
    EXPECT_THAT(Message(failed->OperationException()),
                HasSubstr("The content store answered HTTP 503 for bundle island/" + h1 + " of content " + kHome));
    EXPECT_THAT(recorder.Names(), ElementsAre("handler", "completed"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Start");
    // Both island files are gone, so the wrong bytes cannot be taken for a cached bundle later;
    // sky is untouched.
    EXPECT_THAT(CacheFiles(), UnorderedElementsAre("sky/" + h7 + "/__data", "sky/" + h7 + "/__info"));
    EXPECT_TRUE(log->Has(engine::LogLevel::Warning, "The cached bundle island/" + h1 + " of content " + kHome +
                                                        " is missing or does not match its hash; it is fetched again"));

    recorder.calls.clear();
    // No new download is needed: the load fetches the missing island itself and then opens the
    // scene.
    OperationHandle loaded = Load(kHome);
    EXPECT_EQ(loaded->Status(), OperationStatus::Succeeded);
    EXPECT_THAT(recorder.Names(), ElementsAre("completed"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "HomeIsland");
    EXPECT_EQ(ReadFile(CacheRoot() / "island" / h1 / "__data"), "abc");
    // The two requests are the failed fetch and the good one; the first download made none because
    // of the planted file.
    EXPECT_EQ(content.RequestCount("bundles/island/" + h1), 2);
    EXPECT_EQ(content.RequestCount("bundles/sky/" + h7), 1);
}

// ---- failures: one row each

struct FailureCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    // Runs after SetUp and before any operation, and changes the content service or the store's
    // settings for this row.
    std::function<void(localservices::ContentStoreService&)> arrange;
    // Download first (the scene-load rows need a downloaded manifest).
    bool downloadFirst;
    // Selects whether the failing operation is a download or a scene load.
    OperationKind kind;
    std::string contentId;
    // Matched as a substring, so a row can leave out the tail of a message, such as the details of
    // a JSON error.
    std::string message;
};

// GoogleTest finds this function by its argument type and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const FailureCase& row, std::ostream* out) {
    *out << row.name;
}

// Takes over the whole fixture, so each row runs with a fresh server, cache and recorder.
class ContentStoreFailureTest : public ContentStoreTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ContentStoreFailureTest, FailsThroughTheHandlerThenTheCompletionOnTheMainThread) {
    const FailureCase& row = GetParam();
    // Far below the 20 seconds for which the hanging rows hold their answer, so those time out
    // quickly; TearDown then releases the held requests.
    ContentStore::SetTimeout(std::chrono::milliseconds(300));
    row.arrange(content);
    if (row.downloadFirst) {
        ASSERT_EQ(Download(row.contentId)->Status(), OperationStatus::Succeeded);
        // The download's completion is removed, so the order checked below belongs to the failing
        // operation only.
        recorder.calls.clear();
    }

    OperationHandle operation = row.kind == OperationKind::Download ? Download(row.contentId) : Load(row.contentId);

    EXPECT_EQ(operation->Status(), OperationStatus::Failed);
    EXPECT_TRUE(operation->IsDone());
    ASSERT_NE(operation->OperationException(), nullptr);
    EXPECT_THAT(Message(operation->OperationException()), HasSubstr(row.message));
    // The order matters: the handler hears of the failure before the completion does, and each
    // runs once.
    ASSERT_THAT(recorder.Names(), ElementsAre("handler", "completed"));
    // Comparing the pointers shows that the handler got the very exception the operation keeps,
    // not a second one with the same text.
    EXPECT_EQ(recorder.calls[0].exception, operation->OperationException());
    for (const auto& call : recorder.calls) {
        EXPECT_EQ(call.thread, std::this_thread::get_id());
        EXPECT_GT(call.frame, startFrame);
    }
    if (row.kind == OperationKind::Download) {
        // Nothing counts as downloaded after a failed download.
        recorder.calls.clear();
        // Loading after the failed download must fail too, even if some of the bundles reached the
        // cache.
        EXPECT_EQ(Load(row.contentId)->Status(), OperationStatus::Failed);
    } else {
        // A failed load leaves the scene that was active before.
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Start");
    }
}

// A std::string, because two character pointers cannot be joined with +, as the messages below
// require.
const std::string kHomeId = kHome;

// The two rows with changed island bytes reach different checks. "ab" has 2 bytes where the
// manifest says 3 and fails on size; "abd" has the right 3 bytes, gets past the size and fails on
// its digest.
INSTANTIATE_TEST_SUITE_P(
    Rows, ContentStoreFailureTest,
    ::testing::Values(
        FailureCase{"ManifestStatus503", [](auto& c) { c.FailWith(kHome, 503); }, false, OperationKind::Download,
                    kHomeId, "The content store answered HTTP 503 for the manifest of content " + kHomeId},
        FailureCase{"UnknownContentId", [](auto&) {}, false, OperationKind::Download, "no-such-content",
                    "The content store answered HTTP 404 for the manifest of content no-such-content"},
        FailureCase{"BundleStatus408", [](auto& c) { c.FailWith("bundles/sky/" + h7, 408); }, false,
                    OperationKind::Download, kHomeId,
                    "The content store answered HTTP 408 for bundle sky/" + h7 + " of content " + kHomeId},
        FailureCase{
            "ManifestTimeOut", [](auto& c) { c.Hang(kHome, std::chrono::seconds(20)); }, false, OperationKind::Download,
            kHomeId,
            "Couldn't download the manifest of content " + kHomeId + " from the content store: Operation timed out"},
        FailureCase{"BundleTimeOut", [](auto& c) { c.Hang("bundles/island/" + h1, std::chrono::seconds(20)); }, false,
                    OperationKind::Download, kHomeId,
                    "Couldn't download bundle island/" + h1 + " of content " + kHomeId +
                        " from the content store: Operation timed out"},
        FailureCase{"ManifestNotJson", [](auto& c) { c.SetRawEntry(kHome, "<html>maintenance</html>"); }, false,
                    OperationKind::Download, kHomeId, "The manifest of content " + kHomeId + " couldn't be read: "},
        FailureCase{"ManifestWithoutScene", [](auto& c) { c.SetRawEntry(kHome, R"({"bundles":[]})"); }, false,
                    OperationKind::Download, kHomeId, "The manifest of content " + kHomeId + " couldn't be read: "},
        FailureCase{"ManifestLeavingTheCache",
                    [](auto& c) {
                        // An id of ".." would lead out of the cache folder once joined to its
                        // path, so the download has to refuse the manifest's entry.
                        c.SetRawEntry(kHome, R"({"scene":"HomeIsland","bundles":[{"id":"..","hash":"h","size":1}]})");
                    },
                    false, OperationKind::Download, kHomeId, "cannot name a folder"},
        FailureCase{"BundleOfTheWrongSize", [](auto& c) { c.SetRawEntry("bundles/island/" + h1, "ab", "x/y"); }, false,
                    OperationKind::Download, kHomeId,
                    "The bundle island/" + h1 + " of content " + kHomeId + " has 2 bytes; its manifest says 3"},
        FailureCase{"BundleNotMatchingItsHash", [](auto& c) { c.SetRawEntry("bundles/island/" + h1, "abd", "x/y"); },
                    false, OperationKind::Download, kHomeId,
                    "The bundle island/" + h1 + " of content " + kHomeId +
                        " does not match its hash: its SHA-256 digest is " + bundles::BundleEntry::HashOf("abd")},
        FailureCase{"NoContentAddress", [](auto&) { ContentStore::SetRemoteUrlSource(nullptr); }, false,
                    OperationKind::Download, kHomeId, "No content address is set"},
        FailureCase{"StoreNotReachable", [](auto&) { UseServer(testsupport::LoopbackServer::RefusingUrl()); }, false,
                    OperationKind::Download, kHomeId,
                    "Couldn't download the manifest of content " + kHomeId + " from the content store: "},
        FailureCase{"LoadNotDownloaded", [](auto&) {}, false, OperationKind::SceneLoad, kHomeId,
                    "Content " + kHomeId + " has not been downloaded"},
        FailureCase{"LoadUnknownBuilder",
                    [](auto& c) {
                        // The download succeeds although no scene of this name is registered; the
                        // name is looked up only when the scene is loaded.
                        c.AddContentScene("lands", "NoSuchBuilder", {{"land", "x"}});
                    },
                    true, OperationKind::SceneLoad, "lands",
                    "Content lands names the scene \"NoSuchBuilder\", which is not registered"}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

}  // namespace
