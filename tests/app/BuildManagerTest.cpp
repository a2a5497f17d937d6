/*
 * Checks how a build manager settles its mode and version on creation, and what the static mode
 * tests then answer. Creation takes from debugSettings only the fields that are still unset, so
 * the fixture fills the fields on an inactive object and activates it last. The static tests
 * answer from the existing build manager, and one of them also depends on the development-run
 * flag. The tables that create managers reset the world for each row, so an earlier row's manager
 * cannot answer for a later one.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/BuildManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"

namespace {

using Mode = BuildManager::DebugMode;

class BuildManagerTest : public testsupport::EngineTest {
protected:
    // Built on an inactive object so the fields can be set before creation.
    BuildManager& Create(Mode mode, std::string version, DebugSettings settings = {}) {
        auto& object = engine::GameObject::Create("Build");
        // On an active object creation would run inside AddComponent, before the mode, version and
        // settings below are in place.
        object.SetActive(false);
        auto& build = object.AddComponent<BuildManager>();
        build.debugMode = mode;
        build.versionNumber = std::move(version);
        build.debugSettings = std::move(settings);
        // Activation runs the creation step, so the returned manager already has its final mode
        // and version.
        object.SetActive(true);
        return build;
    }
};

TEST_F(BuildManagerTest, CreationFallsBackToTheSettingsOnlyForWhatIsMissing) {
    // Neither value occurs as an explicit one in the cases, so each result shows whether it came
    // from the settings.
    const DebugSettings settings{Mode::Beta, "2.4.1"};
    struct Case {
        Mode mode;
        std::string version;
        Mode expectedMode;
        std::string expectedVersion;
    };
    // None and the empty text mean "unset", and each field falls back by itself: None with "9.0"
    // becomes Beta with "9.0".
    for (const Case& c : {Case{Mode::None, "", Mode::Beta, "2.4.1"}, Case{Mode::Release, "", Mode::Release, "2.4.1"},
                          Case{Mode::None, "9.0", Mode::Beta, "9.0"}, Case{Mode::Debug, "9.0", Mode::Debug, "9.0"}}) {
        engine::World::Reset();
        BuildManager& build = Create(c.mode, c.version, settings);
        EXPECT_EQ(build.debugMode, c.expectedMode) << static_cast<int>(c.mode) << " " << c.version;
        EXPECT_EQ(build.versionNumber, c.expectedVersion) << static_cast<int>(c.mode) << " " << c.version;
    }
}

TEST_F(BuildManagerTest, ADevelopmentRunWithoutHostStartsInTheDefaultSettingsMode) {
    engine::GameObject::Create("Build").AddComponent<BuildManager>();
    EXPECT_EQ(BuildManager::Instance()->debugMode, DebugSettings{}.mode);
    EXPECT_EQ(BuildManager::Instance()->versionNumber, DebugSettings{}.version);
    EXPECT_FALSE(BuildManager::Instance()->versionNumber.empty());
}

TEST_F(BuildManagerTest, ModeTestsAreFalseWithoutABuildManager) {
    // Set so that the last check means something: a development run alone must not count as editor
    // debugging.
    engine::Application::SetDevelopmentRun(true);
    EXPECT_FALSE(BuildManager::IsDebugMode());
    EXPECT_FALSE(BuildManager::IsReleaseMode());
    EXPECT_FALSE(BuildManager::IsBetaMode());
    EXPECT_FALSE(BuildManager::IsEditorDebuging());
}

TEST_F(BuildManagerTest, ModeTestsFollowTheMode) {
    struct Case {
        Mode mode;
        bool developmentRun;
        bool debug, release, beta, editor;
    };
    // IsEditorDebuging needs both Debug and a development run. DebugConsoleOnly answers false to
    // all four tests, so "not debug" must not be read as "release".
    for (const Case& c :
         {Case{Mode::Debug, false, true, false, false, false}, Case{Mode::Debug, true, true, false, false, true},
          Case{Mode::Release, true, false, true, false, false}, Case{Mode::Beta, true, false, false, true, false},
          Case{Mode::DebugConsoleOnly, true, false, false, false, false}}) {
        engine::World::Reset();
        engine::Application::SetDevelopmentRun(c.developmentRun);
        Create(c.mode, "1.0");
        const std::string label = std::to_string(static_cast<int>(c.mode)) + (c.developmentRun ? " dev" : " device");
        EXPECT_EQ(BuildManager::IsDebugMode(), c.debug) << label;
        EXPECT_EQ(BuildManager::IsReleaseMode(), c.release) << label;
        EXPECT_EQ(BuildManager::IsBetaMode(), c.beta) << label;
        EXPECT_EQ(BuildManager::IsEditorDebuging(), c.editor) << label;
    }
}

TEST_F(BuildManagerTest, HostModeTextsOutsideTheTableSelectRelease) {
    struct Case {
        const char* text;
        Mode mode;
    };
    // The match is exact. "Debug" with a capital and "debug " with a trailing space both give
    // Release, so a misspelt text does not switch a debug mode on.
    for (const Case& c : {Case{"debugconsole", Mode::DebugConsoleOnly}, Case{"debug", Mode::Debug},
                          Case{"beta", Mode::Beta}, Case{"release", Mode::Release}, Case{"", Mode::Release},
                          Case{"Debug", Mode::Release}, Case{"debug ", Mode::Release}}) {
        EXPECT_EQ(BuildManager::ModeFromText(c.text), c.mode) << '"' << c.text << '"';
    }
}

TEST_F(BuildManagerTest, ModesKeepTheirStoredValues) {
    // Inserting or reordering an enumerator would shift these numbers and fail here. Zero has to
    // stay None, the value that creation treats as unset.
    EXPECT_EQ(static_cast<int>(Mode::None), 0);
    EXPECT_EQ(static_cast<int>(Mode::Release), 1);
    EXPECT_EQ(static_cast<int>(Mode::DebugConsoleOnly), 2);
    EXPECT_EQ(static_cast<int>(Mode::Debug), 3);
    EXPECT_EQ(static_cast<int>(Mode::Beta), 4);
}

}  // namespace
