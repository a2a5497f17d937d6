#pragma once

// The scenes the world can load from its build, built by code. Each builder
// creates the objects that scene holds; content scenes come from the content
// store and are registered by their own builders as they land.
#include <vector>

#include "platform/engine/Template.h"

namespace engine {
class Scene;
}
class PopupManager;

namespace scenes {

inline constexpr const char* kLoginScreen = "LoginScreen";
// The bridge scene passed through between two content scenes.
inline constexpr const char* kEmpty = "Empty";

// Names the project's layers and registers every scene the build carries
// with the scene manager.
void RegisterBuildScenes();
// Registers the builder of every content scene of the catalogue, under the
// scene's name.
void RegisterContentScenes();

// The content loader, made by the start scene and, when none exists, by the
// bridge scene's driver.
engine::TemplatePtr ContentLoadingScreenTemplate();
// The player object the player manager spawns on the home island: the
// player's components without a network view. Registered by the start scene.
engine::TemplatePtr OfflinePlayerTemplate();
// The player the room layer spawns for the local user and every client builds
// from its owner's data: the same components with a network view whose
// remote copies follow the owner's body.
inline constexpr const char* kNetworkedPlayerTemplate = "Player";

// The scene views of the pair world's shared objects: its sky and its
// animated windmill. Every device of the room addresses them by these ids.
inline constexpr int kPellmoorSkyViewId = 1;
inline constexpr int kPellmoorWindmillViewId = 2;
engine::TemplatePtr NetworkedPlayerTemplate();

// The builders of the build's scenes, one file each.
void BuildEmpty(engine::Scene& scene);

// A scene's popup manager "Popups": the tap-out panel "close", the generic
// dialog with its three texts (shown by the content loader when a download
// fails) and one popup closed only by its own buttons per further name.
PopupManager& BuildPopups(const std::vector<const char*>& morePopups = {});

}  // namespace scenes
