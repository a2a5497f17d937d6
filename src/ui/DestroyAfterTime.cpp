/*
 * Compares before adding the step: with destroyTime 0.05 and steps of 0.02, the object goes in the
 * fourth step.
 */
#include "ui/DestroyAfterTime.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void DestroyAfterTime::FixedUpdate() {
    if (destroyTime <= _destroyTimer) engine::Destroy(&gameObject());
    _destroyTimer += engine::Time::fixedDeltaTime();
}
