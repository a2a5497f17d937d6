/*
 * Assembles seats, areas and platforms as engine objects that are named, placed and then given a
 * box collider by the shared Box helper. Seats and areas get trigger boxes, platforms a solid one.
 * The fields of the seat and platform components are filled right after the component is added.
 */
#include "scenes/WorldProps.h"

#include "input/SendClicksToCamera.h"
#include "platform/engine/BoxCollider2D.h"
#include "player/Pseudo3DPlatform.h"
#include "scenes/Layers.h"
#include "world/SitPoint.h"

namespace scenes {

namespace {

// What a finger finds of a seat around its point.
constexpr engine::Vector2 kSeatTouchSize{0.8f, 0.8f};

// With trigger true the box only reports overlaps and lets bodies through; with false it blocks
// them.
engine::BoxCollider2D& Box(engine::GameObject& object, engine::Vector2 size, bool trigger) {
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
}

}  // namespace

SitPoint& BuildSeat(const std::string& name, engine::Vector3 position, engine::Vector3 returnPoint,
                    engine::Transform* parent) {
    engine::GameObject& object = engine::GameObject::Create(name, parent);
    // The seat's uid comes from where it stands when it wakes.
    object.transform().SetPosition(position);
    object.SetLayer(kTouchLayer);
    Box(object, kSeatTouchSize, true);
    // As a child of the seat, the return point moves along whenever the seat or its parent is
    // moved.
    engine::GameObject& back = engine::GameObject::Create(name + " return", &object.transform());
    back.transform().SetPosition(returnPoint);
    auto& seat = object.AddComponent<SitPoint>();
    // Set only once AddComponent has returned, so nothing SitPoint does while being added can use
    // it.
    seat.returnTransform = &back;
    object.AddComponent<SendClicksToCamera>();
    return seat;
}

engine::GameObject& BuildArea(const std::string& name, const std::string& tag, engine::Vector2 centre,
                              engine::Vector2 size) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetTag(tag);
    object.transform().SetPosition({centre.x, centre.y, 0});
    Box(object, size, true);
    return object;
}

Pseudo3DPlatform& BuildPlatform(const std::string& name, engine::Vector2 centre, engine::Vector2 size, float height,
                                int netId) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetPosition({centre.x, centre.y, 0});
    // Solid to the own player below its height; the platform switches it.
    Box(object, size, false);
    auto& platform = object.AddComponent<Pseudo3DPlatform>();
    // Height and id likewise arrive after the component is added.
    platform.height = height;
    platform.netId = netId;
    return platform;
}

}  // namespace scenes
