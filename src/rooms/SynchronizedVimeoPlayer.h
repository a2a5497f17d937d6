#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/engine/VimeoPlayer.h"
#include "rooms/SynchronizedState.h"

// Keeps an in-world video at the room's position: the shared position is a
// fraction (0 to 1) of the video's length. The streamed player plays it, or,
// once the screen has switched to it after a stream failure (the streamed
// player disabled), the fallback player. While the video is paused the
// shared position keeps running, so a paused screen resumes where the room
// is; a follower seeks only when it is at least
// minimumNormalizedDifferenceForCorrection off.
class SynchronizedVimeoPlayer : public SynchronizedState {
public:
    engine::Ref<engine::VimeoPlayer> vimeoPlayer;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    float minimumNormalizedDifferenceForCorrection = 0.1f;
    // The shared position, 0 to 1.
    float myNormalizedVideoTime = 0;

    // Run-time state: the video was playing at the last fixed step.
    bool _videoWasPlaying = true;

    void FixedUpdate() override;

protected:
    float CurrentState() override { return myNormalizedVideoTime; }
    void ApplyState(float state) override;
    void CatchUp(double elapsed) override;
    std::string LogName() const override { return "SynchronizedVimeoPlayer"; }

private:
    // The streamed player when enabled, else none.
    engine::VimeoPlayer* Vimeo() const;
    // The fallback player when the streamed one is not enabled and it is.
    engine::VideoPlayer* Fallback() const;
    bool VideoIsPlaying() const;
    // Seconds the shared position stands for: the loaded stream's duration
    // (at least 1), else the fallback's length; 0 when neither is there.
    double Duration() const;
};
