/*
 * Drives a clip player and a stream player with frames of fixed length and compares their clocks
 * with times worked out by hand. A test puts the component on a new object, changes its state
 * through calls and lets RunFrames move the clock. Both players wrap at the end of the video.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/engine/VimeoPlayer.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::VideoPlayer;
using engine::VimeoPlayer;

// Frames a quarter of a second long keep the times exact.
constexpr float kQuarter = 0.25f;

class VideoPlayersTest : public testsupport::EngineTest {};

TEST_F(VideoPlayersTest, VideoPlaysOnTheFrameClockStartsOverAndStandsWhilePausedOrDisabled) {
    auto& video = GameObject::Create("Screen").AddComponent<VideoPlayer>();
    video.Play();
    EXPECT_FALSE(video.isPlaying());  // no clip yet
    video.SetClipLength(2);
    video.Play();
    // Six frames give 1.5 s; three more reach 2.25 s, which wraps on the 2 s clip to 0.25.
    RunFrames(6, kQuarter);
    EXPECT_DOUBLE_EQ(video.time(), 1.5);
    RunFrames(3, kQuarter);
    EXPECT_DOUBLE_EQ(video.time(), 0.25);
    video.Pause();
    RunFrames(4, kQuarter);
    EXPECT_DOUBLE_EQ(video.time(), 0.25);
    video.Play();
    video.SetEnabled(false);
    RunFrames(4, kQuarter);
    EXPECT_DOUBLE_EQ(video.time(), 0.25);
    EXPECT_TRUE(video.isPlaying());
    // A seek past the end wraps, 5 - 2 * 2 = 1, while a negative one stops at 0.
    video.SetTime(5);
    EXPECT_DOUBLE_EQ(video.time(), 1);
    video.SetTime(-1);
    EXPECT_DOUBLE_EQ(video.time(), 0);
}

TEST_F(VideoPlayersTest, StreamPlaysOnceLoadedSeeksByFractionAndReportsFailures) {
    auto& vimeo = GameObject::Create("Screen").AddComponent<VimeoPlayer>();
    std::vector<std::string> errors;
    vimeo.onLoadError.push_back([&](const std::string& error) { errors.push_back(error); });
    vimeo.Play();
    EXPECT_FALSE(vimeo.isPlaying());
    EXPECT_EQ(vimeo.GetDuration(), 0);
    // Without a duration there is nothing to take a fraction of, so the seek leaves no trace.
    vimeo.SeekNormalized(0.5f);
    EXPECT_EQ(vimeo.GetProgress(), 0);

    // The play asked for before loading starts with the video.
    vimeo.StreamLoaded(4);
    EXPECT_TRUE(vimeo.isLoaded());
    EXPECT_TRUE(vimeo.isPlaying());
    EXPECT_EQ(vimeo.GetDuration(), 4);
    RunFrames(4, kQuarter);
    EXPECT_FLOAT_EQ(vimeo.GetProgress(), 0.25f);
    // 1 s + 3.5 s = 4.5 s, so 0.5 s into the second round: 0.5 / 4 = 0.125.
    RunFrames(14, kQuarter);
    EXPECT_FLOAT_EQ(vimeo.GetProgress(), 0.125f);
    // Only the part after the whole number counts: 1.75 seeks to 0.75.
    vimeo.SeekNormalized(1.75f);
    EXPECT_FLOAT_EQ(vimeo.GetProgress(), 0.75f);
    vimeo.Pause();
    RunFrames(4, kQuarter);
    EXPECT_FLOAT_EQ(vimeo.GetProgress(), 0.75f);

    vimeo.StreamFailed("403");
    EXPECT_EQ(errors, std::vector<std::string>{"403"});
    EXPECT_FALSE(vimeo.isLoaded());
    EXPECT_FALSE(vimeo.isPlaying());
    EXPECT_EQ(vimeo.GetDuration(), 0);
}

}  // namespace
