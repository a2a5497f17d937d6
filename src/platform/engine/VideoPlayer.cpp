/*
 * Keeps a clip's position by adding the frame time and wrapping it at the clip's length.
 */
#include "platform/engine/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace engine {

void VideoPlayer::SetTime(double seconds) {
    if (length_ <= 0 || !std::isfinite(seconds)) {
        time_ = 0;
        return;
    }
    // In a clip of 10 seconds, 23 lands at 3 and 10 at 0.
    time_ = std::fmod(std::max(seconds, 0.0), length_);
}

void VideoPlayer::SetClipLength(double seconds) {
    length_ = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0;
    time_ = 0;
    // A player already running goes on with the new clip.
    if (length_ == 0) playing_ = false;
}

void VideoPlayer::Play() {
    if (length_ > 0) playing_ = true;
}

void VideoPlayer::Pause() {
    playing_ = false;
}

void VideoPlayer::Update() {
    if (!playing_) return;
    SetTime(time_ + Time::deltaTime());
}

}  // namespace engine
