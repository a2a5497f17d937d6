#pragma once

#include <map>

#include "platform/engine/Collider2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// A raised (or, with a negative height, sunken) area of the flat world: its
// 2D collider with a height. A player in the area at or above the height
// stands on it; the own player below it bumps into its edge. Other players'
// platforms travel as the id in their property "p", so every platform of a
// scene needs an id of its own.
class Pseudo3DPlatform : public engine::Component {
public:
    // Settings.
    float height = 0;
    // When set, standing exactly at the height sends the player here, at
    // teleportZ.
    engine::Ref<engine::GameObject> teleportTo;
    float teleportZ = 0;
    int netId = -1;

    engine::Ref<engine::Collider2D> collider2d;
    // The height one and two fixed steps ago.
    float _oldHeight = 0;
    float _oldHeight2 = 0;

    // The registered platforms by id; an entry leaves with its platform.
    using Registry = std::map<int, engine::Ref<Pseudo3DPlatform>>;
    static Registry& netIdToPlatform();
    // The registered platform of the id; null for none.
    static Pseudo3DPlatform* Find(int id);

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

// Carries the players standing on the platform of its object when the
// object moves or the platform's height changes.
class MovingPlatform : public engine::Component {
public:
    engine::Vector2 _oldWorldPos{};
    float _oldHeight = 0;
    engine::Ref<Pseudo3DPlatform> _pseudo3DPlatform;

    void Start() override;
    // The same in both: a platform moved by a tween between fixed steps
    // still carries its players before they are drawn.
    void FixedUpdate() override;
    void Update() override;

private:
    void Carry();
};
