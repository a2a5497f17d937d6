#pragma once

#include <string>
#include <vector>

#include "rooms/SynchronizedState.h"

// Keeps one float of a sibling component in step (the bullet field's
// clock). The value lives in the sibling, reached by name messages on the
// same object: "OnWantsSync" (argument: the object to answer) asks it for
// the value, which it gives back as "DoSync" (float); "OnSync" (float)
// hands it a value that came from the owner. The sibling sends
// "RequestSync" (no argument) to ask the owner again, as when the app
// comes back from the background.
class SynchronizedGeneric : public SynchronizedState {
public:
    // Run-time state: the next value goes to everyone, and the actors
    // waiting for one.
    bool _syncAllActors = false;
    std::vector<int> _actorsRequestingTime;

    void Awake() override;

    // The sibling's value: to the others after a broadcast, else to each
    // waiting actor still in the room.
    void DoSync(float value);
    // On another device than the owner: asks the master client at once.
    void RequestSync();

protected:
    // The value is the sibling's: it is asked for, never read here.
    float CurrentState() override { return 0; }
    void ApplyState(float state) override;
    void Broadcast() override;
    void AnswerRequest(int actor) override;
    std::string LogName() const override { return "SynchronizedGeneric"; }

private:
    void AskSibling();
};
