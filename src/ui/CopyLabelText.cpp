/*
 * Finds its own label once in Start, then copies in LateUpdate, skipping frames in which either
 * label is missing.
 */
#include "ui/CopyLabelText.h"

#include "platform/engine/GameObject.h"

void CopyLabelText::Start() {
    label_ = gameObject().GetComponent<engine::Text>();
}

void CopyLabelText::LateUpdate() {
    engine::Text* label = label_.Get();
    engine::Text* source = copyFrom.Get();
    if (label != nullptr && source != nullptr) label->SetText(source->text());
}
