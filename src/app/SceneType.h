#pragma once

// The kind of scene the world shows, stored as its integer value.
enum class SceneType { Regular = 0, LoginScreen = 1, HomeIsland = 2 };
