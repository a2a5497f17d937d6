#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// The touch area that moves the on-screen stick under the finger and back to
// its rest point when the finger lifts. Its touch handling arrives with the
// touch controls.
class MyOnScreenStickTeleporter : public engine::Component {
public:
    // The object whose transform is the stick's rest point.
    engine::Ref<engine::GameObject> returnPoint;

    // Drops a held finger. The finger handling arrives with the touch
    // controls; so far there is never one.
    virtual void CancelTouch() {}
};
