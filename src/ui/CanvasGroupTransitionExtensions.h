#pragma once

namespace engine {
class GameObject;
}

// The one way interface code shows and hides an element.
class CanvasGroupTransitionExtensions {
public:
    // Through the object's ShowHideTransition when it has one, otherwise
    // switching the object at once. Does nothing for a null object.
    static void SetActiveWithTransition(engine::GameObject* object, bool show);
};
