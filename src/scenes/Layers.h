#pragma once

#include <string_view>

// The project's table of physics layers, named at start-up. Scenes place
// their objects on these layers by number; code that only knows a name looks
// it up (engine::LayerMask::NameToLayer).
namespace scenes {

struct LayerName {
    int layer;
    std::string_view name;
};

// Interface elements.
inline constexpr int kUiLayer = 5;
// World objects that take touches: the touch dispatcher hit-tests this layer
// only, so the sky behind the world and tappable props sit on it.
inline constexpr int kTouchLayer = 8;
// The own player's colliders, moved here by the player at its first fixed
// step.
inline constexpr int kMyPlayerColliderLayer = 9;
// Other players' colliders (their objects tagged "Player").
inline constexpr int kPlayerColliderLayer = 10;

inline constexpr LayerName kLayers[] = {{0, "Default"},
                                        {kUiLayer, "UI"},
                                        {kTouchLayer, "Touch"},
                                        {kMyPlayerColliderLayer, "my_player_collider"},
                                        {kPlayerColliderLayer, "player_collider"}};

// Names every layer of the table.
void ApplyLayers();

}  // namespace scenes
