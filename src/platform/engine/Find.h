#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

namespace detail {
void ForEachRoot(const std::function<void(GameObject&)>& visit);
}

// Every T in the loaded scenes and the kept-across-scenes set, in hierarchy
// order; inactive objects only with includeInactive.
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    detail::ForEachRoot([&](GameObject& root) {
        for (T* t : root.GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    });
    return out;
}

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    detail::ForEachRoot([&](GameObject& root) {
        if (found == nullptr) found = root.GetComponentInChildren<T>(includeInactive);
    });
    return found;
}

// The object at a path of names separated by "/" from a root of the loaded
// scenes or of the kept-across-scenes set ("Closet/Panel/Tabs"), active or
// not; the first in hierarchy order when several match. Null when none does.
GameObject* FindByPath(std::string_view path);

}  // namespace engine
