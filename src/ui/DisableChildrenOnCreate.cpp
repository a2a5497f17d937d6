/*
 * Acts once in Awake, so children added later keep their own state.
 */
#include "ui/DisableChildrenOnCreate.h"

#include "platform/engine/GameObject.h"
#include "ui/HierarchyUtil.h"

void DisableChildrenOnCreate::Awake() {
    HierarchyUtil::SetChildrenActive(gameObject(), false);
}
