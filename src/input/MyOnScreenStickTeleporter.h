#pragma once

#include <memory>

#include "input/MultiTouchTapReceiver.h"
#include "input/MyOnScreenStick.h"
#include "input/MyTouch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// The touch area that moves the on-screen stick under the finger wherever it
// lands and sends it back to its rest point when the finger lifts. It holds
// one finger at a time: while it holds one, or while it is disabled, it
// refuses touches, which then go on to whatever lies behind it. Main thread
// only.
class MyOnScreenStickTeleporter : public MultiTouchTapReceiver {
public:
    MyOnScreenStickTeleporter();

    engine::Ref<MyOnScreenStick> myOnScreenStick;
    // The object whose transform is the stick's rest point.
    engine::Ref<engine::GameObject> returnPoint;
    // False: the stick is placed at the touch's screen position (an overlay
    // canvas); true: at its world point through the stick's camera.
    bool usingWorldCoordinates = false;

    bool WantsTouch(const std::shared_ptr<MyTouch>& touch) override;
    void OnMyTouchDown(const std::shared_ptr<MyTouch>& touch);
    // Drops a held finger, sending the stick back to its rest point, and
    // releases the stick's finger, whoever gave it one. Called every fixed
    // step while a popup is up.
    virtual void CancelTouch();

    void Start() override;
    void Update() override;

private:
    void ReturnStick() const;

    std::shared_ptr<MyTouch> _myTouch;
};
