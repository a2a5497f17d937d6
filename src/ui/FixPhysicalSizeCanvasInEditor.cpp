/*
 * Sets the scale mode in Awake, replacing the one the canvas scaler was configured with; an object
 * without a scaler is left alone.
 */
#include "ui/FixPhysicalSizeCanvasInEditor.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasScaler.h"

void FixPhysicalSizeCanvasInEditor::Awake() {
    if (auto* scaler = gameObject().GetComponent<engine::CanvasScaler>()) {
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    }
}
