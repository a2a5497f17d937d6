#pragma once

// The scenes the world can load from its build, built by code. Each builder
// creates the objects that scene holds; content scenes come from the content
// store and are registered by their own builders as they land.
namespace scenes {

inline constexpr const char* kLoginScreen = "LoginScreen";

// Registers every scene the build carries with the scene manager.
void RegisterBuildScenes();

}  // namespace scenes
