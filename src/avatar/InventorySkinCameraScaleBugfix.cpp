/*
 * Steps a counter through 0, 1 and 2: the camera goes off at 0, on at 1, and is untouched
 * afterwards.
 */
#include "avatar/InventorySkinCameraScaleBugfix.h"

#include <algorithm>
#include <cstdint>

void InventorySkinCameraScaleBugfix::Update() {
    if (engine::Camera* camera = myCamera.Get()) {
        if (_waitCycles == 0) {
            camera->SetEnabled(false);
        } else if (_waitCycles == 1) {
            camera->SetEnabled(true);
        }
    }
    _waitCycles = std::min<std::int32_t>(_waitCycles + 1, 2);
}
