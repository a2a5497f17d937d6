#pragma once

namespace engine {

// Rendering quality switches. Nothing is drawn, so they are only kept for
// the code that sets and reads them.
class QualitySettings {
public:
    // Vertical blanks to wait between frames: 0 is off (the target frame
    // rate then paces the frames), 1 (the default) waits for every one.
    static int vSyncCount();
    // Limited to 0..4.
    static void SetVSyncCount(int count);
};

}  // namespace engine
