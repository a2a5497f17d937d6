#pragma once

// The scenes the world can load from its build, built by code. Each builder
// creates the objects that scene holds; content scenes come from the content
// store and are registered by their own builders as they land.
#include "platform/engine/Template.h"

namespace engine {
class Scene;
}

namespace scenes {

inline constexpr const char* kLoginScreen = "LoginScreen";
// The bridge scene passed through between two content scenes.
inline constexpr const char* kEmpty = "Empty";

// Registers every scene the build carries with the scene manager.
void RegisterBuildScenes();

// The content loader, made by the start scene and, when none exists, by the
// bridge scene's driver.
engine::TemplatePtr ContentLoadingScreenTemplate();

// The builders of the build's scenes, one file each.
void BuildEmpty(engine::Scene& scene);

}  // namespace scenes
