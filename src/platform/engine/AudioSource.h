#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace engine {

// A sound's samples as far as the world sees them: a name and a length.
class AudioClip {
public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    // Seconds at pitch 1.
    float length() const { return length_; }

private:
    std::string name_;
    float length_;
};

// Plays a clip. Its playing time runs with the frame, at its pitch; a clip
// that does not loop stops at its end. A disabled source, or one on an
// inactive object, plays nothing. Every start and stop is reported to the
// listeners.
class AudioSource : public Component {
public:
    enum class Change { Started, Stopped };
    using Listener = std::function<void(const AudioSource& source, Change change)>;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;

    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const { return time_; }
    // Plays from the start; a source that is playing starts again.
    void Play();
    void Stop();

    // Listeners hear every source of the world; a world reset removes them.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    void OnDisable() override;

private:
    // The mixer's step, once per frame.
    static void AdvanceAll();
    void Advance();

    bool playing_ = false;
    float time_ = 0;
    long startFrame_ = 0;
};

}  // namespace engine
