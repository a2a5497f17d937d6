#include "platform/engine/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Statics.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace engine {

namespace {
// The mixer: the listeners and the sources that are playing, advanced once
// per frame by a frame hook that the first start of a world registers.
struct Mixer {
    int hook = 0;
    int nextListenerId = 1;
    std::vector<std::pair<int, AudioSource::Listener>> listeners;
    std::vector<Ref<AudioSource>> playing;
};

Mixer& TheMixer() {
    static ResettableStatic<Mixer> mixer;
    return mixer.Get();
}

void Report(const AudioSource& source, AudioSource::Change change) {
    // A listener may add or remove listeners while it hears.
    auto listeners = TheMixer().listeners;
    for (auto& [id, listener] : listeners) listener(source, change);
}

}  // namespace

void AudioSource::AdvanceAll() {
    auto now = TheMixer().playing;
    for (auto& ref : now) {
        if (AudioSource* source = ref.Get()) source->Advance();
    }
    std::erase_if(TheMixer().playing, [](const Ref<AudioSource>& ref) { return !ref; });
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    Mixer& mixer = TheMixer();
    if (mixer.hook == 0) mixer.hook = World::AddFrameHook(AdvanceAll);
    if (!playing_) mixer.playing.emplace_back(this);
    playing_ = true;
    time_ = 0;
    startFrame_ = Time::frameCount();
    Report(*this, Change::Started);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    time_ = 0;
    std::erase_if(TheMixer().playing, [this](const Ref<AudioSource>& ref) { return ref.Is(this); });
    Report(*this, Change::Stopped);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance() {
    // The frame that started it has already passed its start: its time
    // counts from the next frame on.
    if (!playing_ || startFrame_ == Time::frameCount()) return;
    // The mixer's clock is not the game's: a slowed or paused time scale
    // leaves sounds at their speed, so sounds take the unscaled frame.
    time_ += Time::unscaledDeltaTime() * std::max(pitch, 0.0f);
    const float length = clip ? clip->length() : 0;
    if (time_ < length) return;
    if (loop && length > 0) {
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

int AudioSource::AddListener(Listener listener) {
    Mixer& mixer = TheMixer();
    int id = mixer.nextListenerId++;
    mixer.listeners.emplace_back(id, std::move(listener));
    return id;
}

void AudioSource::RemoveListener(int id) {
    std::erase_if(TheMixer().listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
