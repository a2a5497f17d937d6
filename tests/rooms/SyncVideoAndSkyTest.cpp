#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/engine/VimeoPlayer.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/World.h"
#include "platform/realtime/NetworkView.h"
#include "rooms/NetSky.h"
#include "rooms/SynchronizedVimeoPlayer.h"
#include "support/SyncRoomFixture.h"

namespace {

using testsupport::SyncRoomTest;
using Strings = std::vector<std::string>;

class SyncVideoTest : public SyncRoomTest {
protected:
    // A screen streaming a 120-second video that has loaded and plays;
    // with fallback, the stream fails and the screen plays its own copy of
    // that length instead, as the in-world screen switches.
    SynchronizedVimeoPlayer& Screen(bool fallback, int viewId = kView, int seconds = 120) {
        auto& sync = Shared<SynchronizedVimeoPlayer>("Screen", viewId);
        engine::GameObject& object = sync.gameObject();
        auto& vimeo = object.AddComponent<engine::VimeoPlayer>();
        auto& video = object.AddComponent<engine::VideoPlayer>();
        video.SetEnabled(false);
        video.SetClipLength(seconds);
        vimeo.onLoadError.push_back([&vimeo, &video](const std::string&) {
            vimeo.SetEnabled(false);
            video.SetEnabled(true);
            video.Play();
        });
        sync.vimeoPlayer = &vimeo;
        sync.videoPlayer = &video;
        vimeo.Play();
        if (fallback) {
            vimeo.StreamFailed("no stream");
        } else {
            vimeo.StreamLoaded(seconds);
        }
        return sync;
    }

    // Where the playing video stands, 0 to 1.
    static float Position(const SynchronizedVimeoPlayer& sync) {
        if (sync.vimeoPlayer->enabled()) return sync.vimeoPlayer->GetProgress();
        return static_cast<float>(sync.videoPlayer->time() / sync.videoPlayer->length());
    }
    static void Pause(SynchronizedVimeoPlayer& sync) {
        sync.vimeoPlayer->enabled() ? sync.vimeoPlayer->Pause() : sync.videoPlayer->Pause();
    }
    static void Play(SynchronizedVimeoPlayer& sync) {
        sync.vimeoPlayer->enabled() ? sync.vimeoPlayer->Play() : sync.videoPlayer->Play();
    }
};

// A follower seeks only when the room's position is at least the minimum
// off its own, with the stream and with the fallback player.
TEST_F(SyncVideoTest, FollowerSeeksOnlyWhenFarEnoughOff) {
    MasterTo(*first);
    struct Row {
        bool fallback;
        float offset;
        bool seeks;
    } rows[] = {{false, 0.05f, false}, {false, 0.12f, true}, {true, 0.05f, false}, {true, 0.12f, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.fallback ? "fallback " : "stream ") + std::to_string(row.offset));
        auto& sync = Screen(row.fallback);
        Run(12);
        const float before = Position(sync);
        ASSERT_NEAR(before, 0.1, 0.01);
        Tell(*first, "SetAnimationTime", {before + row.offset});
        EXPECT_NEAR(Position(sync), row.seeks ? before + row.offset : before, 0.01);
        // While it plays, the shared position is the player's.
        EXPECT_NEAR(sync.myNormalizedVideoTime, Position(sync), 0.01);
        EXPECT_TRUE(sync._haveSyncedAtLeastOnce);
        engine::Destroy(&sync.gameObject());
        Run(0.05);
    }
}

// The shared position runs on while the screen is paused: 30 seconds on a
// 120-second video resume 0.25 further on.
TEST_F(SyncVideoTest, PausedScreenResumesAtTheRoomsPosition) {
    for (const bool fallback : {false, true}) {
        SCOPED_TRACE(fallback ? "fallback" : "stream");
        auto& sync = Screen(fallback);
        Run(12);
        Pause(sync);
        Run(0.05);
        const float paused = Position(sync);
        Run(30);
        EXPECT_NEAR(Position(sync), paused, 0.001);
        EXPECT_NEAR(sync.myNormalizedVideoTime, paused + 0.25, 0.01);
        Play(sync);
        Run(0.05);
        EXPECT_NEAR(Position(sync), paused + 0.25, 0.01);
        EXPECT_TRUE(LogMentions("Video unpaused. Seeking normalized time: 0.3"));
        engine::Destroy(&sync.gameObject());
        Run(0.05);
    }
}

// Away from focus the owner hands the screen on; back, the position has
// moved on by the wall clock's time away and the video seeks to it.
TEST_F(SyncVideoTest, FocusLossHandsTheScreenOnAndFocusCatchesUpFromTheWallClock) {
    int view = kView;
    for (const bool fallback : {false, true}) {
        SCOPED_TRACE(fallback ? "fallback" : "stream");
        // A view of its own: the room remembers the first one's new owner.
        auto& sync = Screen(fallback, ++view);
        Run(6);
        ASSERT_TRUE(sync.photonView()->IsMine());
        const float before = Position(sync);
        engine::World::SetApplicationFocused(false);
        EXPECT_EQ(sync.photonView()->OwnerActorNr(), Actor(*second));
        engine::WallClock::Advance(30);
        engine::World::SetApplicationFocused(true);
        EXPECT_NEAR(sync.myNormalizedVideoTime, before + 0.25, 0.01);
        Run(0.05);
        EXPECT_NEAR(Position(sync), before + 0.25, 0.01);
        engine::Destroy(&sync.gameObject());
        Run(0.05);
    }
}

// Back from the background while the stream is still loading, the screen
// moves on by its fallback copy's length when that one is on.
TEST_F(SyncVideoTest, AScreenStillLoadingCatchesUpOnItsFallbacksLength) {
    for (const bool fallbackOn : {true, false}) {
        SCOPED_TRACE(fallbackOn ? "fallback on" : "fallback off");
        auto& sync = Shared<SynchronizedVimeoPlayer>("Screen", kView + (fallbackOn ? 5 : 6));
        auto& vimeo = sync.gameObject().AddComponent<engine::VimeoPlayer>();
        auto& video = sync.gameObject().AddComponent<engine::VideoPlayer>();
        video.SetClipLength(120);
        video.SetEnabled(fallbackOn);
        sync.vimeoPlayer = &vimeo;
        sync.videoPlayer = &video;
        Run(0.05);
        sync.myNormalizedVideoTime = 0.5f;
        engine::World::SetApplicationFocused(false);
        engine::WallClock::Advance(30);
        engine::World::SetApplicationFocused(true);
        EXPECT_NEAR(sync.myNormalizedVideoTime, fallbackOn ? 0.75 : 0.5, 0.001);
        engine::Destroy(&sync.gameObject());
        Run(0.05);
    }
}

class NetSkyTest : public SyncRoomTest {
protected:
    NetSky& Skies() {
        auto& sky = Shared<NetSky>("Skies");
        for (const char* name : {"Dawn", "Noon", "Dusk"}) {
            engine::GameObject::Create(name, &sky.transform());
        }
        return sky;
    }
    static std::string Shown(const NetSky& sky) {
        std::string shown;
        for (int i = 0; i < sky.transform().childCount(); ++i) {
            shown += sky.transform().GetChild(i).gameObject().activeSelf() ? "1" : "0";
        }
        return shown;
    }
};

TEST_F(NetSkyTest, OwnerChoosesASkyForEveryoneAndAnswersTheAskerAlone) {
    auto& sky = Skies();
    Run(0.1);
    ASSERT_GE(sky.skyIndex, 0);
    ASSERT_LT(sky.skyIndex, 3);
    const std::string chosen = "[" + std::to_string(sky.skyIndex) + "]";
    EXPECT_EQ(Calls(*first, "SetSkyRPC"), (Strings{chosen}));
    EXPECT_EQ(Calls(*second, "SetSkyRPC"), (Strings{chosen}));
    const std::string shown = Shown(sky);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '1'), 1);
    EXPECT_EQ(shown[static_cast<std::size_t>(sky.skyIndex)], '1');
    EXPECT_TRUE(LogMentions("Setting sky index " + std::to_string(sky.skyIndex)));
    Run(11);
    EXPECT_EQ(Calls(*first, "SetSkyRPC").size(), 1U);

    second->Rpc(kView, "RequestSkyRPC", realtime::RpcTarget::MasterClient, {Actor(*second)});
    Run(0.1);
    EXPECT_TRUE(LogMentions("Sending sky index " + std::to_string(sky.skyIndex)));
    EXPECT_EQ(Calls(*second, "SetSkyRPC"), (Strings{chosen, chosen}));
    EXPECT_EQ(Calls(*first, "SetSkyRPC").size(), 1U);
}

// A follower without a sky asks every 10 seconds until one arrives; an
// index without a child is stored all the same and leaves the skies.
TEST_F(NetSkyTest, FollowerAsksEveryTenSecondsUntilASkyArrives) {
    MasterTo(*first);
    struct Row {
        int index;
        const char* shown;
    } rows[] = {{1, "010"}, {5, "111"}};
    int view = kView;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        auto& sky = Shared<NetSky>("Skies", ++view);
        for (const char* name : {"Dawn", "Noon", "Dusk"}) engine::GameObject::Create(name, &sky.transform());
        Run(25);
        EXPECT_EQ(Calls(*first, "RequestSkyRPC", view), Strings(3, "[" + std::to_string(OwnActor()) + "]"));
        EXPECT_TRUE(Calls(*second, "RequestSkyRPC", view).empty());
        EXPECT_TRUE(LogMentions("Requesting sky index -1"));
        // Only the master speaks for the sky.
        Tell(*second, "SetSkyRPC", {2}, view);
        EXPECT_EQ(sky.skyIndex, -1);
        Tell(*first, "SetSkyRPC", {row.index}, view);
        EXPECT_EQ(sky.skyIndex, row.index);
        EXPECT_EQ(Shown(sky), row.shown);
        EXPECT_TRUE(LogMentions("Setting sky index " + std::to_string(row.index)));
        Run(20);
        EXPECT_EQ(Calls(*first, "RequestSkyRPC", view).size(), 3U);
    }
}

}  // namespace
