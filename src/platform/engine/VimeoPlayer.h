#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

// Plays a streamed video. The stream first loads the video's description;
// from then on the player knows its duration (whole seconds) and plays it,
// its position running with the frame (the scaled frame time) while it
// plays and the player is enabled on an active object, starting over at the
// end. A stream that cannot be loaded reports its error to the listeners
// and leaves the player without a video.
class VimeoPlayer : public Component {
public:
    using ErrorListener = std::function<void(const std::string& error)>;

    // Which video to stream; what the stream makes of it arrives later
    // (StreamLoaded or StreamFailed).
    std::string videoUrl;
    // Told of every load failure, in the order added.
    std::vector<ErrorListener> onLoadError;

    // The stream's answers.
    void StreamLoaded(int durationSeconds);
    void StreamFailed(const std::string& error);

    bool isLoaded() const { return loaded_; }
    // Whole seconds of the loaded video; 0 before it is loaded.
    int GetDuration() const { return loaded_ ? duration_ : 0; }
    bool isPlaying() const { return playing_; }
    // The position as a fraction of the duration, 0 to 1; 0 before loading.
    float GetProgress() const;
    // Places the video at that fraction of its duration (wrapped into 0 to
    // 1); nothing before it is loaded.
    void SeekNormalized(float position);

    // Plays once loaded (a play asked for before loading starts with it).
    void Play();
    void Pause();

    void Update() override;

private:
    bool loaded_ = false;
    int duration_ = 0;
    bool playing_ = false;
    bool playWhenLoaded_ = false;
    double time_ = 0;
};

}  // namespace engine
