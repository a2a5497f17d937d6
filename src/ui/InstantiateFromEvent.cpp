/*
 * Parents the copy to its own transform first, so the offset is measured in that transform's local
 * space.
 */
#include "ui/InstantiateFromEvent.h"

#include "platform/engine/GameObject.h"

void InstantiateFromEvent::DoInstantiate() {
    if (!template_) return;
    engine::GameObject& copy = engine::Instantiate(template_, &transform());
    copy.transform().SetLocalPosition(offset);
}
