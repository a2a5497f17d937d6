/*
 * Reads and moves an animator's playback on one layer for the base class, which decides when to
 * share, follow or catch up. Without an animator the shared state is 0 and the other two do
 * nothing.
 */
#include "rooms/SynchronizedAnimationPosition.h"

#include <cmath>

float SynchronizedAnimationPosition::CurrentState() {
    engine::Animator* playing = animator.Get();
    return playing != nullptr ? playing->GetCurrentAnimatorStateInfo(layerIndex).normalizedTime : 0;
}

void SynchronizedAnimationPosition::ApplyState(float state) {
    engine::Animator* playing = animator.Get();
    if (playing == nullptr) return;
    const engine::AnimatorStateInfo info = playing->GetCurrentAnimatorStateInfo(layerIndex);
    playing->Play(info.nameHash, layerIndex, state);
}

void SynchronizedAnimationPosition::CatchUp(double elapsed) {
    engine::Animator* playing = animator.Get();
    if (playing == nullptr) return;
    const engine::AnimatorStateInfo info = playing->GetCurrentAnimatorStateInfo(layerIndex);
    // A state of no length has no position to move on.
    if (info.length <= 0) return;
    // Whole loops drop out: length 4, normalized time 2.25 and 5 seconds away give (5 + 9) / 4 =
    // 3.5, so play resumes at 0.5.
    const double position = std::fmod((elapsed + info.normalizedTime * info.length) / info.length, 1.0);
    playing->Play(info.nameHash, layerIndex, static_cast<float>(position));
}
