/*
 * The flag stays set on the component, which is what limits the switch-off to one step.
 */
#include "ui/DisableOnFirstUpdate.h"

#include "platform/engine/GameObject.h"

void DisableOnFirstUpdate::FixedUpdate() {
    if (_didDisable) return;
    _didDisable = true;
    gameObject().SetActive(false);
}
