/*
 * Keeps a normalized video position that outlives pauses and a change of player. Each fixed step
 * either reads the position from the playing video or advances it by time, then lets the base
 * class share it. A state from the owner or a return to focus changes the stored position; the
 * video is moved to it at once if it is playing and far enough off, or else when it next starts.
 */
#include "rooms/SynchronizedVimeoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "rooms/Pellmoor_Network.h"

engine::VimeoPlayer* SynchronizedVimeoPlayer::Vimeo() const {
    engine::VimeoPlayer* vimeo = vimeoPlayer.Get();
    return vimeo != nullptr && vimeo->enabled() ? vimeo : nullptr;
}

engine::VideoPlayer* SynchronizedVimeoPlayer::Fallback() const {
    // At most one of the two look-ups gives a player, and both are evaluated on each call, so a
    // switch to the fallback takes effect without any notice.
    if (Vimeo() != nullptr) return nullptr;
    engine::VideoPlayer* video = videoPlayer.Get();
    return video != nullptr && video->enabled() ? video : nullptr;
}

bool SynchronizedVimeoPlayer::VideoIsPlaying() const {
    if (engine::VimeoPlayer* vimeo = Vimeo()) return vimeo->isPlaying();
    engine::VideoPlayer* video = Fallback();
    return video != nullptr && video->isPlaying();
}

double SynchronizedVimeoPlayer::Duration() const {
    // The lower bound keeps the division in FixedUpdate from dividing by zero while the stream
    // reports no duration.
    if (engine::VimeoPlayer* vimeo = Vimeo()) return std::max(vimeo->GetDuration(), 1);
    engine::VideoPlayer* video = Fallback();
    return video != nullptr && video->length() > 0 ? video->length() : 0;
}

void SynchronizedVimeoPlayer::FixedUpdate() {
    if (Pellmoor_Network::initialized()) {
        const bool playing = VideoIsPlaying();
        if (!playing) {
            _videoWasPlaying = false;
        } else if (!_videoWasPlaying) {
            // The first playing step after a pause seeks to the shared position before the code
            // below reads the player's own. As the flag starts out true, a video already playing
            // at the first step is not moved.
            _videoWasPlaying = true;
            if (engine::VimeoPlayer* vimeo = Vimeo()) {
                vimeo->SeekNormalized(myNormalizedVideoTime);
            } else if (engine::VideoPlayer* video = Fallback()) {
                video->SetTime(video->length() * myNormalizedVideoTime);
            }
            engine::Log::Info("Video unpaused. Seeking normalized time: " + std::to_string(myNormalizedVideoTime));
        }
        if (playing) {
            if (engine::VimeoPlayer* vimeo = Vimeo()) {
                myNormalizedVideoTime = vimeo->GetProgress();
            } else if (engine::VideoPlayer* video = Fallback(); video != nullptr && video->length() > 0) {
                myNormalizedVideoTime = static_cast<float>(video->time() / video->length());
            }
        } else if (const double duration = Duration(); duration > 0) {
            // A step of 0.02 s on a 40 s video adds 0.0005. Passing the end wraps round, so 1.0003
            // becomes 0.0003.
            myNormalizedVideoTime += static_cast<float>(engine::Time::fixedDeltaTime() / duration);
            if (myNormalizedVideoTime >= 1) myNormalizedVideoTime -= 1;
        }
    }
    // Runs last, so a broadcast in this step carries the position just worked out.
    SynchronizedState::FixedUpdate();
}

void SynchronizedVimeoPlayer::ApplyState(float state) {
    const float minimum = minimumNormalizedDifferenceForCorrection;
    if (engine::VimeoPlayer* vimeo = Vimeo()) {
        // With the default of 0.1 a 200 s video is left alone until it is 20 s off, which spares
        // viewers a jump for small drifts.
        if (vimeo->isPlaying() && std::fabs(state - vimeo->GetProgress()) >= minimum) vimeo->SeekNormalized(state);
    } else if (engine::VideoPlayer* video = Fallback(); video != nullptr && video->isPlaying()) {
        const double length = video->length();
        if (length > 0 && std::fabs(state - video->time() / length) >= minimum) video->SetTime(length * state);
    }
    // Stored even when no seek was made, so that a paused screen resumes from it. While playing,
    // the next fixed step replaces it with the player's own position.
    myNormalizedVideoTime = state;
}

void SynchronizedVimeoPlayer::CatchUp(double elapsed) {
    double duration = 0;
    if (engine::VimeoPlayer* vimeo = Vimeo(); vimeo != nullptr && vimeo->isLoaded() && vimeo->GetDuration() > 0) {
        duration = vimeo->GetDuration();
    } else if (engine::VideoPlayer* video = videoPlayer.Get();
               video != nullptr && video->enabled() && video->length() > 0) {
        // A screen still loading its stream catches up on the fallback's length.
        duration = video->length();
    }
    if (duration > 0) myNormalizedVideoTime += static_cast<float>(elapsed / duration);
    // Makes the next fixed step treat a playing video as just resumed and seek it to the new
    // position.
    _videoWasPlaying = false;
    // Time away can span several loops: 0.9 plus 250 s of a 100 s video is 3.4, which leaves 0.4.
    myNormalizedVideoTime = std::fmod(myNormalizedVideoTime, 1.0f);
}
