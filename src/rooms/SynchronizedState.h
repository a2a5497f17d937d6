#pragma once

#include <string>

#include "platform/realtime/NetworkBehaviour.h"

namespace realtime {
class Player;
}

// The owner-driven loop shared by the components that keep one float of a
// shared object in step (an animation's position, a value, a video's
// position). The owner of the object's view broadcasts the state every
// `interval` seconds, the first time at the first fixed step once the room
// layer is initialised; any other device asks the master client for it
// ("RequestAnimationTime" with its actor number) once a second until a
// state arrives ("SetAnimationTime"). "OnPhotonConnect" on the event hub
// sends the others back to asking. When the app loses focus the owner hands
// the view to another player; when focus returns the component catches up
// with the time spent away (on the wall clock).
//
// A state is taken only from the device that controls the view; a value
// that is not finite is logged and dropped.
class SynchronizedState : public realtime::NetworkBehaviour {
public:
    // Seconds between the owner's broadcasts.
    float interval = 10;

    // Run-time state. Timers count down by the fixed step, never below 0.
    float _cooldown = 0;
    float _requestStateCooldown = 0;
    // A state has arrived since the last "OnPhotonConnect".
    bool _haveSyncedAtLeastOnce = false;
    // When focus was lost (wall clock seconds), and whether it was.
    double _dateTimeBackgrounded = 0;
    bool _wasBackgrounded = false;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

protected:
    // The state the owner shares.
    virtual float CurrentState() = 0;
    // Takes a state that arrived from the owner.
    virtual void ApplyState(float state) = 0;
    // The owner's broadcast: the state to the others.
    virtual void Broadcast();
    // The owner, asked by that actor: the state to that player alone, when
    // it is in the room.
    virtual void AnswerRequest(int actor);
    // Focus came back after `elapsed` seconds away.
    virtual void CatchUp(double /*elapsed*/) {}

    // Sends the state to the one player of that actor number; nothing when
    // no such player is in the room.
    void SendStateTo(int actor, float state);
    // The class name that starts this component's log lines.
    virtual std::string LogName() const = 0;

private:
    void OnPhotonConnect();
    void OnSetAnimationTime(float state, const realtime::MessageInfo& info);
    void OnRequestAnimationTime(int actor);
};
