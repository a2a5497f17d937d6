/*
 * Writes the chosen string each frame, so a changed index shows at the next update.
 */
#include "ui/SetLabelText.h"

void SetLabelText::Update() {
    engine::Text* label = text.Get();
    if (label == nullptr || stringIndex < 0 || stringIndex >= static_cast<int>(strings.size())) return;
    label->SetText(strings[stringIndex]);
}
