#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

// Helpers over an object's direct children.
class HierarchyUtil {
public:
    static void SetChildrenActive(engine::GameObject& object, bool on);

    // For each direct child in order, the first T on it, if any; neither the
    // object itself nor grandchildren are searched.
    template <typename T>
    static std::vector<T*> GetComponentsInChildrenOnly(const engine::GameObject& object) {
        std::vector<T*> found;
        const engine::Transform& parent = object.transform();
        for (int i = 0; i < parent.childCount(); ++i) {
            if (T* component = parent.GetChild(i).gameObject().template GetComponent<T>()) found.push_back(component);
        }
        return found;
    }
};

// The same for a component's object.
class ComponentUtil {
public:
    template <typename T>
    static std::vector<T*> GetComponentsInChildrenOnly(const engine::Component& component) {
        return HierarchyUtil::GetComponentsInChildrenOnly<T>(component.gameObject());
    }
};

class ChildComponentUtil {
public:
    template <typename T>
    static std::vector<T*> GetComponentsInChildrenOnly(const engine::Component& component) {
        return HierarchyUtil::GetComponentsInChildrenOnly<T>(component.gameObject());
    }
};
