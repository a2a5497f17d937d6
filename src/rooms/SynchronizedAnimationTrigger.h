#pragma once

#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Ref.h"
#include "platform/realtime/NetworkBehaviour.h"

// Fires a list of animation triggers for everyone in turn: every `interval`
// seconds the owner of the object's view sends "DoTrigger" with the next
// index to all (itself included), wrapping after the last name. Late
// joiners see the next trigger. Without any trigger name it logs an error
// at start and sends nothing.
class SynchronizedAnimationTrigger : public realtime::NetworkBehaviour {
public:
    engine::Ref<engine::Animator> animator;
    std::vector<std::string> triggerNames;
    float interval = 10;

    // Run-time state.
    float _cooldown = 0;
    int _nextIndex = 0;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void DoTrigger(int index, const realtime::MessageInfo& info);
};
