/*
 * Polls the animator each frame and requests a single destruction when the state's normalized time
 * reaches 1.
 */
#include "ui/DestroyOnAnimatorFinished.h"

void DestroyOnAnimatorFinished::Start() {
    animator = gameObject().GetComponent<engine::Animator>();
}

void DestroyOnAnimatorFinished::Update() {
    engine::Animator* machine = animator.Get();
    // An animator missing at Start is not looked for again; one without layers has no state to ask
    // for, so the wait goes on.
    if (done_ || machine == nullptr || machine->layerCount() == 0) return;
    if (machine->GetCurrentAnimatorStateInfo(0).normalizedTime < 1) return;
    done_ = true;
    engine::GameObject* target = toDestroy.Get();
    engine::Destroy(target != nullptr ? target : &gameObject());
}
