/*
 * Sets the active flag of each direct child and leaves the flags of grandchildren untouched.
 */
#include "ui/HierarchyUtil.h"

void HierarchyUtil::SetChildrenActive(engine::GameObject& object, bool on) {
    engine::Transform& parent = object.transform();
    for (int i = 0; i < parent.childCount(); ++i) parent.GetChild(i).gameObject().SetActive(on);
}
