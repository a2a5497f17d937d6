/*
 * Tracks the position in a streamed video whose duration arrives later through StreamLoaded; a
 * play asked for before then is remembered and honoured on load.
 */
#include "platform/engine/VimeoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace engine {

void VimeoPlayer::StreamLoaded(int durationSeconds) {
    loaded_ = true;
    duration_ = std::max(durationSeconds, 0);
    time_ = 0;
    // playing_ is set only with a positive duration, which keeps the fmod in Update from dividing
    // by zero.
    playing_ = playWhenLoaded_ && duration_ > 0;
    playWhenLoaded_ = false;
}

void VimeoPlayer::StreamFailed(const std::string& error) {
    loaded_ = false;
    duration_ = 0;
    playing_ = playWhenLoaded_ = false;
    time_ = 0;
    // A listener may add listeners while it hears.
    auto listeners = onLoadError;
    for (auto& listener : listeners) listener(error);
}

float VimeoPlayer::GetProgress() const {
    if (!loaded_ || duration_ <= 0) return 0;
    return static_cast<float>(time_ / duration_);
}

void VimeoPlayer::SeekNormalized(float position) {
    if (!loaded_ || duration_ <= 0 || !std::isfinite(position)) return;
    double wrapped = std::fmod(static_cast<double>(position), 1.0);
    // fmod keeps the sign, so -0.25 stays -0.25 and becomes 0.75 here, counted back from the end.
    if (wrapped < 0) wrapped += 1;
    time_ = wrapped * duration_;
}

void VimeoPlayer::Play() {
    if (loaded_) {
        playing_ = duration_ > 0;
    } else {
        playWhenLoaded_ = true;
    }
}

void VimeoPlayer::Pause() {
    playing_ = playWhenLoaded_ = false;
}

void VimeoPlayer::Update() {
    if (!playing_) return;
    time_ = std::fmod(time_ + Time::deltaTime(), static_cast<double>(duration_));
}

}  // namespace engine
