#pragma once

namespace engine {

// Lets the world skip drawing on frames that need no new picture while the
// frame loop keeps running at full rate. Only every n-th frame renders.
class OnDemandRendering {
public:
    // 1 (the default) renders every frame.
    static int renderFrameInterval();
    // Values below 1 count as 1.
    static void SetRenderFrameInterval(int frames);
    // True on frames whose count is a multiple of the interval.
    static bool willCurrentFrameRender();
};

}  // namespace engine
