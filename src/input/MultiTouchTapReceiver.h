#pragma once

#include <memory>

#include "input/MyTouch.h"
#include "platform/engine/Component.h"

// Lets its object refuse fingers: the touch dispatcher passes over an object
// whose receiver does not want the finger. The plain component wants none,
// so an object that carries it never takes a touch.
class MultiTouchTapReceiver : public engine::Component {
public:
    virtual bool WantsTouch(const std::shared_ptr<MyTouch>& touch) {
        (void)touch;
        return false;
    }
};
