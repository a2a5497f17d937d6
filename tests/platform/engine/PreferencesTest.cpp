/*
 * Checks the key-value preferences: typed reads, when changes reach the disk, and what survives
 * failed writes and damaged files. Most tests set values, save them by running a frame or calling
 * Save, then use Restart to drop the in-memory state and read back from the file. Memory and disk
 * are thus tested apart: a read before Restart shows what is held, a read after it shows what was
 * written. The recorded log shares this rhythm, since Restart replaces it and error counts begin
 * again from zero. Later fixtures swap in a corrupt file or a folder that cannot be written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"

namespace {

using engine::AtomicFile;
using engine::LogLevel;
using engine::Preferences;

class PreferencesTest : public testsupport::EngineTest {
protected:
    std::string FilePath() const { return dataFolder() + "/" + Preferences::kFileName; }
    bool FileExists() const { return std::filesystem::exists(FilePath()); }

    // Binary mode keeps the bytes exactly as given, with no newline translation on platforms that
    // do it, and truncation drops any earlier content.
    void WriteFile(const std::string& content) const {
        std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
        out << content;
    }

    // A new run on the same device: nothing in memory survives, the data
    // folder does. The reset also drops log listeners, so record afresh.
    void Restart(const std::string& folder = {}) {
        engine::World::Reset();
        // The path is set before the new run touches any preference, so loading looks in the right
        // folder. An empty argument means the fixture's own folder; a test that uses another one
        // has to pass it again.
        engine::Application::SetPersistentDataPath(folder.empty() ? dataFolder() : folder);
        delete log;
        log = new testsupport::LogRecorder();
    }
};

TEST_F(PreferencesTest, MissingKeysGiveTheFallback) {
    EXPECT_FALSE(Preferences::HasKey("name"));
    EXPECT_EQ(Preferences::GetString("name"), "");
    EXPECT_EQ(Preferences::GetString("name", "guest"), "guest");
    // Without an explicit fallback a missing key reads as an empty string, 0 or 0.0.
    EXPECT_EQ(Preferences::GetInt("coins"), 0);
    EXPECT_EQ(Preferences::GetInt("coins", 7), 7);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.0f);
    EXPECT_EQ(Preferences::GetFloat("volume", 0.5f), 0.5f);
}

// A value is only read back as the type it was set as; asking for another
// type gives the fallback rather than a conversion.
TEST_F(PreferencesTest, AValueReadsBackOnlyAsTheTypeItWasSetAs) {
    Preferences::SetInt("coins", 5);
    Preferences::SetString("name", "12");
    Preferences::SetFloat("volume", 0.25f);

    EXPECT_TRUE(Preferences::HasKey("coins"));
    EXPECT_EQ(Preferences::GetInt("coins", -1), 5);
    EXPECT_EQ(Preferences::GetString("coins", "none"), "none");
    EXPECT_EQ(Preferences::GetFloat("coins", -1.0f), -1.0f);

    // The text "12" looks like a number but stays a text, so asking for an int gives -1.
    EXPECT_EQ(Preferences::GetString("name", "none"), "12");
    EXPECT_EQ(Preferences::GetInt("name", -1), -1);

    EXPECT_EQ(Preferences::GetFloat("volume", -1.0f), 0.25f);
    EXPECT_EQ(Preferences::GetInt("volume", -1), -1);

    // Setting a key again, with another type, replaces the old value.
    Preferences::SetString("coins", "many");
    EXPECT_EQ(Preferences::GetString("coins"), "many");
    EXPECT_EQ(Preferences::GetInt("coins", -1), -1);
}

TEST_F(PreferencesTest, DeletionsAreKeptAcrossARestart) {
    Preferences::SetInt("coins", 5);
    Preferences::SetString("name", "Ada");
    Preferences::SetFloat("volume", 0.5f);
    // This frame puts all three values on disk, so the deletions below have to change an existing
    // file and not just memory.
    RunFrames(1);

    Preferences::DeleteKey("coins");
    // Deleting a key that does not exist is harmless and leaves the others alone.
    Preferences::DeleteKey("never-set");
    EXPECT_FALSE(Preferences::HasKey("coins"));
    EXPECT_TRUE(Preferences::HasKey("name"));
    RunFrames(1);

    Restart();
    EXPECT_FALSE(Preferences::HasKey("coins"));
    EXPECT_EQ(Preferences::GetString("name"), "Ada");
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);

    // An empty set has to be written too. If the save were skipped because nothing is left to
    // store, the old values would return after the restart.
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("name"));
    EXPECT_FALSE(Preferences::HasKey("volume"));
    RunFrames(1);

    Restart();
    EXPECT_FALSE(Preferences::HasKey("name"));
    EXPECT_FALSE(Preferences::HasKey("volume"));
}

// Keys and texts go through the file escaped; whatever a player types (or a
// server sends) must come back byte for byte.
TEST_F(PreferencesTest, OddTextsAndExtremeNumbersSurviveARestart) {
    // Several texts imitate the file format itself. A backslash followed by the letter t must not
    // come back as a tab, and the last entry contains a header and a line that would read as an
    // entry if its newline and tabs were not escaped.
    const std::vector<std::string> texts = {
        "",
        "plain",
        "tab\there",
        "line\nbreak",
        "windows\r\nline",
        "back\\slash",
        "\\t is not a tab",
        "ends with a backslash\\",
        "\\\\n",
        "  spaces around  ",
        "unicode: h\u00e9llo \u65e5\u672c\u8a9e \U0001F389",
        "preferences 1\ns\tfake\tentry",
    };
    const std::vector<int> ints = {0, -1, 1, INT_MIN, INT_MAX};
    // These values need a text form exact enough to restore the same float, down to the smallest
    // denormal, and one that can also carry infinity and the sign of zero.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       1.0f / 3.0f,
                                       -2.5e-7f,
                                       FLT_MAX,
                                       -FLT_MAX,
                                       FLT_MIN,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity()};

    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The text doubles as part of the key, so odd keys are covered too.
        Preferences::SetString("text " + std::to_string(i) + texts[i], texts[i]);
    }
    for (std::size_t i = 0; i < ints.size(); ++i) Preferences::SetInt("int\t" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) Preferences::SetFloat("float\n" + std::to_string(i), floats[i]);
    ASSERT_TRUE(Preferences::Save());

    Restart();
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("text " + std::to_string(i));
        // The fallback differs from each of the texts, one of which is empty, so a lost key cannot
        // pass as a match. The 42 used for the numbers serves the same purpose.
        EXPECT_EQ(Preferences::GetString("text " + std::to_string(i) + texts[i], "<missing>"), texts[i]);
    }
    for (std::size_t i = 0; i < ints.size(); ++i) {
        SCOPED_TRACE("int " + std::to_string(i));
        EXPECT_EQ(Preferences::GetInt("int\t" + std::to_string(i), 42), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        SCOPED_TRACE("float " + std::to_string(i));
        float read = Preferences::GetFloat("float\n" + std::to_string(i), 42.0f);
        EXPECT_EQ(read, floats[i]);
        // -0.0f compares equal to 0.0f, so only the sign bit shows whether the minus was kept.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i]));
    }
}

TEST_F(PreferencesTest, AChangeIsWrittenAtTheEndOfItsFrame) {
    Preferences::SetString("name", "Ada");
    RunFrames(1);
    EXPECT_TRUE(FileExists());

    // Made during a frame (here by main-thread work), written as that frame ends.
    engine::World::PostToMainThread([] { Preferences::SetInt("coins", 9); });
    // The posted work runs within this frame, and its change must be caught by the save at the end
    // of the same frame, not wait for the next one.
    RunFrames(1);

    Restart();
    EXPECT_EQ(Preferences::GetString("name"), "Ada");
    EXPECT_EQ(Preferences::GetInt("coins"), 9);
}

TEST_F(PreferencesTest, SaveWritesAtOnce) {
    Preferences::SetInt("coins", 3);
    EXPECT_TRUE(Preferences::Save());

    Restart();  // no frame ran in between
    EXPECT_EQ(Preferences::GetInt("coins"), 3);
}

// The file lives on a phone's flash: frames without changes must not rewrite it.
TEST_F(PreferencesTest, FramesWithoutChangesDoNotRewriteTheFile) {
    Preferences::SetInt("coins", 3);
    RunFrames(1);
    ASSERT_TRUE(FileExists());
    // Removing the file makes a rewrite visible: any save during the next five frames would create
    // it again.
    std::filesystem::remove(FilePath());

    RunFrames(5);
    EXPECT_FALSE(FileExists());
}

// A first run on a fresh device: the data folder does not exist yet.
TEST_F(PreferencesTest, AMissingDataFolderIsCreated) {
    // Three nested levels are missing, so creating only the last one would not be enough.
    std::string folder = dataFolder() + "/not/yet/there";
    engine::Application::SetPersistentDataPath(folder);
    Preferences::SetString("name", "Ada");
    EXPECT_TRUE(Preferences::Save());

    // The folder is passed again because a plain Restart would point back at the fixture's own
    // folder, where nothing was saved.
    Restart(folder);
    EXPECT_EQ(Preferences::GetString("name"), "Ada");
}

// However far a write got before the process died, the next run finds the
// previous preferences complete.
TEST_F(PreferencesTest, AnInterruptedWriteLeavesThePreviousFileWhole) {
    // The name alone takes 300 bytes, so even the largest cut, 299, stops before the new content
    // is complete.
    const std::string longText(300, 'x');
    // The cuts cover no bytes at all, a partial header, both sides of the header's newline and the
    // middle of the entries. The header "preferences 1" has 13 characters, so 13 stops before its
    // newline and 14 just after it.
    for (std::size_t cut : {0u, 1u, 13u, 14u, 20u, 150u, 299u}) {
        SCOPED_TRACE("write stopped after " + std::to_string(cut) + " bytes");
        Restart();
        // Each round starts from the same two keys, so nothing from the round before can influence
        // the checks.
        Preferences::DeleteAll();
        Preferences::SetString("name", "Ada");
        Preferences::SetInt("coins", 10);
        ASSERT_TRUE(Preferences::Save());

        Preferences::SetString("name", longText);
        Preferences::SetInt("gems", 1);
        AtomicFile::InterruptWritesAfterForTest(cut);
        EXPECT_FALSE(Preferences::Save());

        Restart();
        // No error means the file that was found parsed as a whole. The old name and coins
        // together with the absent gems show it is entirely the earlier version, not a mixture.
        EXPECT_EQ(log->Count(LogLevel::Error), 0);
        EXPECT_EQ(Preferences::GetString("name"), "Ada");
        EXPECT_EQ(Preferences::GetInt("coins"), 10);
        EXPECT_FALSE(Preferences::HasKey("gems"));
    }
}

TEST_F(PreferencesTest, ASaveAfterAnInterruptedWriteKeepsEverything) {
    Preferences::SetString("name", "Ada");
    ASSERT_TRUE(Preferences::Save());

    Preferences::SetInt("coins", 10);
    AtomicFile::InterruptWritesAfterForTest(5);
    // The save at the end of this frame is cut off after 5 bytes, so the coins do not reach the
    // disk here.
    RunFrames(1);
    // An empty optional lifts the limit, so later writes can complete.
    AtomicFile::InterruptWritesAfterForTest(std::nullopt);

    // The change is still in memory, and the next save puts it on disk.
    EXPECT_EQ(Preferences::GetInt("coins"), 10);
    EXPECT_TRUE(Preferences::Save());

    Restart();
    EXPECT_EQ(Preferences::GetString("name"), "Ada");
    EXPECT_EQ(Preferences::GetInt("coins"), 10);
}

// Here no explicit Save follows the failure. Setting gems makes the next frame write again, and
// that write must hold the complete set, including the coins that failed to get out before.
TEST_F(PreferencesTest, ANewChangeAfterAnInterruptedWriteIsSavedByTheFrame) {
    Preferences::SetInt("coins", 10);
    AtomicFile::InterruptWritesAfterForTest(5);
    RunFrames(1);
    AtomicFile::InterruptWritesAfterForTest(std::nullopt);

    Preferences::SetInt("gems", 2);
    RunFrames(1);

    Restart();
    EXPECT_EQ(Preferences::GetInt("coins"), 10);
    EXPECT_EQ(Preferences::GetInt("gems"), 2);
}

// The content is a std::string because one case contains a zero byte, which would cut a plain C
// string short. The name becomes part of the test's name.
struct CorruptCase {
    const char* name;
    std::string content;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a parameter, so failures
// show the case name and not the raw bytes of its content.
void PrintTo(const CorruptCase& tested, std::ostream* os) {
    *os << tested.name;
}

class CorruptPreferencesTest : public PreferencesTest, public ::testing::WithParamInterface<CorruptCase> {};

// Whatever is in the file, reading it never crashes: the whole file counts as
// empty (even its readable lines), the error is logged once, and the next save
// replaces it.
TEST_P(CorruptPreferencesTest, IsReportedAndTreatedAsEmpty) {
    // The file has to be in place before the first read below, since that read is what must run
    // into the bad content.
    WriteFile(GetParam().content);

    // Several cases contain a well-formed name line, so this also shows that good lines from a bad
    // file are not kept.
    EXPECT_FALSE(Preferences::HasKey("name"));
    EXPECT_EQ(Preferences::GetString("name", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("coins", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("volume", -1.0f), -1.0f);

    // Four reads have been made by now, yet only one error may be logged. The check is an ASSERT
    // because the search below is dereferenced without testing for the end, which needs an error
    // entry to exist.
    ASSERT_EQ(log->Count(LogLevel::Error), 1);
    const auto& entries = log->entries();
    auto error = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.first == LogLevel::Error; });
    // The message must contain the file's full path.
    EXPECT_NE(error->second.find(FilePath()), std::string::npos) << error->second;

    Preferences::SetString("name", "Grace");
    EXPECT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
    EXPECT_EQ(Preferences::GetString("name"), "Grace");
}

// The garbage text states its length, 22, so that the zero byte and the newline after it are
// included. The last truncated cases would read as plausible values, such as 12 coins or the name
// Ad; only the missing final newline shows that they may be cut off. 99999999999 is all digits but
// exceeds the int limit of 2147483647. The closing lambda supplies the test name suffixes, which
// GoogleTest requires to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Contents, CorruptPreferencesTest,
    ::testing::Values(CorruptCase{"Garbage", std::string("\x01\x02\xff\xfe not preferences\0\n", 22)},
                      CorruptCase{"Empty", ""}, CorruptCase{"NoHeader", "s\tname\tAda\n"},
                      CorruptCase{"WrongHeader", "preferences 2\ns\tname\tAda\n"},
                      CorruptCase{"BadEscapeInText", "preferences 1\ns\tname\tA\\qda\n"},
                      CorruptCase{"BadEscapeInKey", "preferences 1\ns\tna\\me\tAda\n"},
                      CorruptCase{"BadInt", "preferences 1\ns\tname\tAda\ni\tcoins\t12x\n"},
                      CorruptCase{"IntOutOfRange", "preferences 1\ni\tcoins\t99999999999\n"},
                      CorruptCase{"EmptyInt", "preferences 1\ni\tcoins\t\n"},
                      CorruptCase{"BadFloat", "preferences 1\nf\tvolume\t0.5.5\n"},
                      CorruptCase{"UnknownType", "preferences 1\nb\tflag\t1\n"},
                      CorruptCase{"MissingTab", "preferences 1\ns\tname Ada\n"},
                      CorruptCase{"MissingType", "preferences 1\n\tname\tAda\n"},
                      CorruptCase{"TruncatedHeader", "prefer"},
                      CorruptCase{"TruncatedInsideAnEscape", "preferences 1\ns\tname\tAda\\"},
                      CorruptCase{"TruncatedInsideANumber", "preferences 1\ns\tname\tAda\ni\tcoins\t12"},
                      CorruptCase{"TruncatedInsideAText", "preferences 1\ni\tcoins\t12\ns\tname\tAd"}),
    [](const ::testing::TestParamInfo<CorruptCase>& tested) { return std::string(tested.param.name); });

// Points the data path at a regular file. Neither a folder nor a preferences file can be created
// beneath it, so saves fail for any user.
class UnwritablePreferencesTest : public PreferencesTest {
protected:
    void SetUp() override {
        PreferencesTest::SetUp();
        // Root writes through permissions, so block the folder with a file.
        blocker_ = dataFolder() + "/blocker";
        // The temporary stream is closed at the end of this statement, so the blocker is on disk
        // before the path is set to it.
        std::ofstream(blocker_) << "in the way";
        engine::Application::SetPersistentDataPath(blocker_);
    }

    std::string blocker_;
};

TEST_F(UnwritablePreferencesTest, SaveFailsWithAnError) {
    Preferences::SetInt("coins", 5);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    // Nothing is lost for the rest of this run.
    EXPECT_EQ(Preferences::GetInt("coins"), 5);
    // The failed save must not clear its way by deleting or replacing what stands at the path.
    EXPECT_TRUE(std::filesystem::is_regular_file(blocker_));
}

// Ten frames after one change log one error, so a failed write is not retried until something
// changes again. Otherwise a full disk would cause a write attempt and a log entry in each frame.
TEST_F(UnwritablePreferencesTest, TheFrameTriesOncePerChangeNotEveryFrame) {
    Preferences::SetInt("coins", 5);
    RunFrames(10);
    EXPECT_EQ(log->Count(LogLevel::Error), 1);

    // A later change earns one more try.
    Preferences::SetInt("coins", 6);
    RunFrames(10);
    // The count covers the whole test: one error from the first change and one from the second.
    EXPECT_EQ(log->Count(LogLevel::Error), 2);
}

}  // namespace
