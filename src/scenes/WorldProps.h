#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

class Pseudo3DPlatform;
class SitPoint;

// The world objects scenes are furnished with: seats, areas and platforms,
// each built whole (collider, layer, tag) in one call.
namespace scenes {

// A seat at `position`, which players leave for `returnPoint`; a tap on it
// (it sits on the touch layer) asks the own player to hop on.
SitPoint& BuildSeat(const std::string& name, engine::Vector3 position, engine::Vector3 returnPoint,
                    engine::Transform* parent = nullptr);

// A trigger box tagged for what the players' colliders read of it ("beach",
// "no_jump_zone", "high_jump_zone", "public_agora").
engine::GameObject& BuildArea(const std::string& name, const std::string& tag, engine::Vector2 centre,
                              engine::Vector2 size);

// A box of ground raised (or, below 0, sunk) to `height`, under its room-wide
// id.
Pseudo3DPlatform& BuildPlatform(const std::string& name, engine::Vector2 centre, engine::Vector2 size, float height,
                                int netId);

}  // namespace scenes
