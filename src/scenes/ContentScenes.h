#pragma once

#include <initializer_list>

#include "scenes/SceneCatalog.h"

namespace engine {
class Scene;
}
class MyInputManager;
class PopupManager;

// The content scenes' builders. A scene with a world of its own (props,
// games, the interface) has its own builder, named in its row; what every
// content scene needs for its start is made by BuildContentScene, which
// alone builds the others.
namespace scenes {

// What BuildContentScene made that a scene's own builder wires further.
struct ContentSceneObjects {
    PopupManager& popups;
    MyInputManager& input;
};

// The objects every content scene holds: the main camera (with the rig's
// brain), the scene's information manager with the row's descriptor, the
// default spawn point at the row's spawn, the scene's event hub and
// interface event system, the inventory manager, the on-screen controls,
// the pause manager (pausing is allowed on the home island only), the popups
// ("connecting", in a room scene "disconnected", and the further names
// given), the closet and, in a room scene, the room layer with its pair
// matchmaking, the main world's interface (which names the closet) and the
// admins' tools (the kick tool and the ban check).
ContentSceneObjects BuildContentScene(const ContentScene& scene, std::initializer_list<const char*> morePopups = {});

}  // namespace scenes
