/*
 * Checks the two cleaning passes over the bundle cache on disk, where a version is a folder
 * id/hash holding a __data and an __info file. The first pass, run before downloads, deletes all
 * versions of an id that has several and remembers the version of an id that has one. The second,
 * run after downloads, deletes a remembered version once another stands beside it, and then runs
 * the first pass again to remember the new state. What is remembered lasts between calls but not
 * through a world reset, so the order of passes and file writes is the heart of each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/ContentCacheCleaner.h"
#include "platform/bundles/ContentStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Only the start of the message: the exception's own text follows it and varies with the platform,
// so the test compares with starts_with.
constexpr const char* kListingWarning =
    "Couldn't get cache files. They may just not be generated yet. Exception (not an error) details: ";

class ContentCacheCleanerTest : public testsupport::EngineTest {
protected:
    fs::path Root() const { return bundles::ContentStore::GetAllCachePaths().at(0); }

    void Put(const std::string& id, const std::string& hash, const char* file) const {
        fs::create_directories(Root() / id / hash);
        // The content is filler, such as "islandh1", and does not match the hash folder's name.
        // The passes go by paths, not by content.
        std::ofstream(Root() / id / hash / file) << id << hash;
    }
    // A cached version with its data and info files.
    void PutVersion(const std::string& id, const std::string& hash) const {
        Put(id, hash, "__data");
        Put(id, hash, "__info");
    }
    bool Has(const std::string& id, const std::string& hash, const char* file) const {
        return fs::exists(Root() / id / hash / file);
    }
    bool HasVersion(const std::string& id, const std::string& hash) const {
        return Has(id, hash, "__data") && Has(id, hash, "__info");
    }
    // Not the opposite of HasVersion: when one of the two files is left, both answer false, so a
    // half-deleted version fails either check.
    bool HasNone(const std::string& id, const std::string& hash) const {
        return !Has(id, hash, "__data") && !Has(id, hash, "__info");
    }
};

TEST_F(ContentCacheCleanerTest, TwoVersionsBeforeAnyDownloadAreBothDeleted) {
    PutVersion("island", "h1");
    PutVersion("island", "h2");
    PutVersion("sky", "h7");

    // Nothing is remembered yet, so the pass has no way to tell which of island's versions is the
    // newer one and gives up both. The single version of sky is no collision.
    ContentCacheCleaner::PreDownloadCacheClean();

    EXPECT_TRUE(HasNone("island", "h1"));
    EXPECT_TRUE(HasNone("island", "h2"));
    EXPECT_TRUE(HasVersion("sky", "h7"));
    // Only files go; the emptied hash folders stay.
    EXPECT_TRUE(fs::is_directory(Root() / "island" / "h1"));
    EXPECT_TRUE(log->Has(LogLevel::Info, "Doing pre-download cache clean."));
    EXPECT_TRUE(log->Has(LogLevel::Info, "Found bundle collision for bundle ID island. Deleting all versions"));
    EXPECT_EQ(log->CountOf("Found bundle collision for bundle ID sky. Deleting all versions"), 0);
}

TEST_F(ContentCacheCleanerTest, TheRememberedVersionGoesOnceANewOneHasArrived) {
    PutVersion("island", "h1");
    PutVersion("sky", "h7");
    // Remembers h1 for island and h7 for sky, which is what the second pass compares against.
    ContentCacheCleaner::PreDownloadCacheClean();
    ASSERT_TRUE(HasVersion("island", "h1"));

    PutVersion("island", "h2");  // downloaded
    ContentCacheCleaner::PostDownloadCacheClean();

    EXPECT_TRUE(HasNone("island", "h1"));
    EXPECT_TRUE(HasVersion("island", "h2"));
    // The remembered version of sky is still its only one, so nothing has replaced it.
    EXPECT_TRUE(HasVersion("sky", "h7"));
    EXPECT_TRUE(log->Has(LogLevel::Info, "Found outdated bundle of hash h1 for bundle ID island. Deleting files"));
    // The pass ran the first pass again: h2 is now the remembered version.
    EXPECT_EQ(log->CountOf("Doing pre-download cache clean."), 2);
    // With h1 already gone, h3 can push out h2 only if the pass above has remembered h2.
    PutVersion("island", "h3");
    ContentCacheCleaner::PostDownloadCacheClean();
    EXPECT_TRUE(HasNone("island", "h2"));
    EXPECT_TRUE(HasVersion("island", "h3"));
}

TEST_F(ContentCacheCleanerTest, NothingDeletedLeavesTheRememberedStateAsItWas) {
    PutVersion("island", "h1");
    ContentCacheCleaner::PreDownloadCacheClean();

    ContentCacheCleaner::PostDownloadCacheClean();

    EXPECT_TRUE(HasVersion("island", "h1"));
    // The second pass runs the first again only after it has deleted something, so the count stays
    // at one.
    EXPECT_EQ(log->CountOf("Doing pre-download cache clean."), 1);
}

TEST_F(ContentCacheCleanerTest, ABundleFirstDownloadedAfterTheStartKeepsAllItsVersions) {
    ContentCacheCleaner::PreDownloadCacheClean();  // nothing cached yet
    PutVersion("island", "h1");
    PutVersion("island", "h2");

    // No version of island was remembered, so neither of the two counts as outdated.
    ContentCacheCleaner::PostDownloadCacheClean();
    EXPECT_TRUE(HasVersion("island", "h1"));
    EXPECT_TRUE(HasVersion("island", "h2"));

    // Until the next first pass, which cannot tell them apart.
    ContentCacheCleaner::PreDownloadCacheClean();
    EXPECT_TRUE(HasNone("island", "h1"));
    EXPECT_TRUE(HasNone("island", "h2"));
}

TEST_F(ContentCacheCleanerTest, DataWithoutInfoIsDeletedAloneAndInfoWithoutDataIsNeverTouched) {
    Put("island", "h1", "__data");
    Put("island", "h2", "__data");
    Put("island", "h3", "__info");

    // Versions are counted by their data files, so h3 with its info file alone is not among them.
    EXPECT_EQ(ContentCacheCleaner::GetBundleFilesByBundleId().at("island").size(), 2u);
    // Two data files of one id are a collision even though neither has an info file.
    ContentCacheCleaner::PreDownloadCacheClean();
    EXPECT_FALSE(Has("island", "h1", "__data"));
    EXPECT_FALSE(Has("island", "h2", "__data"));
    EXPECT_TRUE(Has("island", "h3", "__info"));

    // The second pass too.
    Put("sky", "h1", "__data");
    // The data files of island are gone by now, so this pass has only h1 of sky to remember.
    ContentCacheCleaner::PreDownloadCacheClean();
    PutVersion("sky", "h2");
    ContentCacheCleaner::PostDownloadCacheClean();
    EXPECT_FALSE(Has("sky", "h1", "__data"));
    EXPECT_TRUE(HasVersion("sky", "h2"));
    EXPECT_TRUE(Has("island", "h3", "__info"));
}

TEST_F(ContentCacheCleanerTest, EachPassDeletesTheTemporaryFilesThatAKillLeftBehind) {
    PutVersion("island", "h1");
    Put("island", "h1", "__data.tmp");
    Put("sky", "h7", "__info.tmp");  // a folder whose first write was cut short
    const std::string root = Root().string();

    ContentCacheCleaner::PreDownloadCacheClean();

    // The whole list is compared: the complete version survives beside its leftover, and the sky
    // folder, which held nothing but a leftover, adds no file.
    EXPECT_THAT(ContentCacheCleaner::GetAllFilesInCache(),
                ElementsAre(root + "/island/h1/__data", root + "/island/h1/__info"));
    EXPECT_TRUE(log->Has(LogLevel::Info, "Found unfinished write " + root + "/island/h1/__data.tmp. Deleting it"));
    EXPECT_TRUE(log->Has(LogLevel::Info, "Found unfinished write " + root + "/sky/h7/__info.tmp. Deleting it"));

    // The pass after a load: also in the hash folder that became outdated.
    Put("island", "h1", "__info.tmp");
    PutVersion("island", "h2");
    Put("island", "h2", "__data.tmp");
    // Here h1 is outdated by h2, so its __data, __info and __info.tmp all go, while h2 loses only
    // its __data.tmp.
    ContentCacheCleaner::PostDownloadCacheClean();

    EXPECT_THAT(ContentCacheCleaner::GetAllFilesInCache(),
                ElementsAre(root + "/island/h2/__data", root + "/island/h2/__info"));
}

TEST_F(ContentCacheCleanerTest, GroupingPairsEachDataFileWithTheInfoOfItsHashFolder) {
    PutVersion("island", "h1");
    Put("island", "h2", "__data");
    Put("island", "h2", "__data.tmp");  // a write under way
    // A file directly below the root has neither id nor hash folder. It shows up in the listing
    // but must not become a bundle.
    std::ofstream(Root() / "README") << "not a bundle";

    const std::string root = Root().string();
    // ElementsAre compares position by position, so the listing has to come sorted; the capital R
    // of README puts it before island. Listing alone deletes nothing, so the .tmp file is still
    // there.
    EXPECT_THAT(ContentCacheCleaner::GetAllFilesInCache(),
                ElementsAre(root + "/README", root + "/island/h1/__data", root + "/island/h1/__info",
                            root + "/island/h2/__data", root + "/island/h2/__data.tmp"));
    const ContentCacheCleaner::BundleFiles files = ContentCacheCleaner::GetBundleFilesByBundleId();
    ASSERT_EQ(files.size(), 1u);
    const auto& versions = files.at("island");
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[0].dataFileName, root + "/island/h1/__data");
    EXPECT_EQ(versions[0].infoFileName, root + "/island/h1/__info");
    EXPECT_EQ(versions[0].bundleHash(), "h1");
    EXPECT_EQ(versions[1].dataFileName, root + "/island/h2/__data");
    // A missing info file is nullopt rather than an empty name, and the .tmp file beside the data
    // is not taken for it.
    EXPECT_EQ(versions[1].infoFileName, std::nullopt);

    ContentCacheCleaner::PrintAllFilesInCache();
    EXPECT_TRUE(log->Has(LogLevel::Info, root + "/README"));
    EXPECT_TRUE(log->Has(LogLevel::Info, root + "/island/h2/__data.tmp"));
}

TEST_F(ContentCacheCleanerTest, APathOfFewerThanThreePartsHasNoIdAndIsIgnored) {
    struct Case {
        std::string dataFile;
        std::optional<std::string> id;
        std::optional<std::string> hash;
    };
    // The hash is the second part from the end and the id the third. "/h1/__data" splits into an
    // empty part, h1 and __data, so its id is present but empty. "h1/__data" has only two parts
    // and yields neither value, not even the hash.
    const Case cases[] = {
        {"/data/ContentCache/island/h1/__data", "island", "h1"},
        {"island/h1/__data", "island", "h1"},
        {"/h1/__data", "", "h1"},
        {"h1/__data", std::nullopt, std::nullopt},
        {"__data", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataFile);
        ContentCacheCleaner::BundleFilesInfo info;
        info.dataFileName = c.dataFile;
        EXPECT_EQ(info.bundleId(), c.id);
        EXPECT_EQ(info.bundleHash(), c.hash);
    }

    // This overload groups a given list of paths, so nothing has to exist on disk. The two paths
    // under h1 drop out, and only island/h2 is left.
    const ContentCacheCleaner::BundleFiles files =
        ContentCacheCleaner::GetBundleFilesByBundleId({"h1/__data", "h1/__info", "island/h2/__data"});
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.at("island").size(), 1u);
}

TEST_F(ContentCacheCleanerTest, AMissingCacheFolderIsSkippedWithAWarningOutsideADevelopmentRun) {
    struct Case {
        bool developmentRun;
        int warnings;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.developmentRun);
        log->Clear();
        engine::Application::SetDevelopmentRun(c.developmentRun);

        // No test file was written, so the cache folder is missing. The listing must come back
        // empty instead of throwing.
        EXPECT_THAT(ContentCacheCleaner::GetAllFilesInCache(), IsEmpty());

        int found = 0;
        for (const auto& [level, text] : log->entries()) {
            if (level == LogLevel::Warning && text.starts_with(kListingWarning)) ++found;
        }
        EXPECT_EQ(found, c.warnings);
    }
}

TEST_F(ContentCacheCleanerTest, AFreshWorldRemembersNothing) {
    PutVersion("island", "h1");
    ContentCacheCleaner::PreDownloadCacheClean();

    engine::World::Reset();
    // Points the new world at the same folder, so h1 is still on disk and only the memory of it is
    // lost.
    engine::Application::SetPersistentDataPath(dataFolder());
    PutVersion("island", "h2");
    // Had h1 still been remembered, the arrival of h2 would have deleted it here.
    ContentCacheCleaner::PostDownloadCacheClean();

    EXPECT_TRUE(HasVersion("island", "h1"));
    EXPECT_TRUE(HasVersion("island", "h2"));
}

}  // namespace
