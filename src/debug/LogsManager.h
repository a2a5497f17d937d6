#pragma once

#include <memory>

#include "app/SingletonPersistent.h"
#include "input/MyTouch.h"

// The log capture, kept across scenes. So far only where the touch
// dispatcher hands every new finger for the hidden copy gesture.
class LogsManager : public SingletonPersistent<LogsManager> {
public:
    // Tracks the finger for the hidden copy gesture; the dispatcher relies on
    // nothing from it.
    virtual void TrackTouchForCheatCode(const std::shared_ptr<MyTouch>& touch) { (void)touch; }
};
