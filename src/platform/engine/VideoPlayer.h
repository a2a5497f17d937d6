#pragma once

#include "platform/engine/Component.h"

namespace engine {

// Plays a video clip of a known length. Its time runs with the frame (the
// scaled frame time) while it plays and the player is enabled on an active
// object; at the end of the clip it starts over.
class VideoPlayer : public Component {
public:
    bool isPlaying() const { return playing_; }
    // Seconds into the clip, 0 to its length.
    double time() const { return time_; }
    // Places the clip at that time (wrapped into the clip; negative counts as 0).
    void SetTime(double seconds);
    // Seconds; 0 without a clip.
    double length() const { return length_; }
    // The clip to play, by its length in seconds; it starts at 0.
    void SetClipLength(double seconds);

    // Plays from where the clip stands; nothing without a clip.
    void Play();
    void Pause();

    void Update() override;

private:
    bool playing_ = false;
    double time_ = 0;
    double length_ = 0;
};

}  // namespace engine
