#pragma once

#include "app/SingletonPersistent.h"

// Sets the frame pacing once, for the whole run: no vertical sync, the
// configured frame rate, and a new picture every frame.
class GraphicsManager : public SingletonPersistent<GraphicsManager> {
public:
    int framerate = 30;

    // Every frame renders.
    int RenderFrameInterval() const { return 1; }

    void Start() override;
};
