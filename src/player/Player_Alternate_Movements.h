#pragma once

#include <vector>

#include "platform/engine/Collider2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Player_Movement;

// The player's movement styles: the default one captured at creation and
// the go-kart (0), ice rink (1) and pool (2). A style sets the speed,
// acceleration, drag, physics layer and collider as a whole, so leaving any
// of them with -1 restores the default.
class Player_Alternate_Movements : public engine::Component {
public:
    struct MovementStyle {
        float maxSpeed = 0;
        bool useAcceleration = false;
        float acceleration = 0;
        float drag = 0;
        int layer = 0;
        engine::Ref<engine::Collider2D> collider;

        MovementStyle() = default;
        MovementStyle(float maxSpeed_, bool useAcceleration_, float acceleration_, float drag_, int layer_,
                      engine::Collider2D* collider_)
            : maxSpeed(maxSpeed_),
              useAcceleration(useAcceleration_),
              acceleration(acceleration_),
              drag(drag_),
              layer(layer_),
              collider(collider_) {}
    };

    static constexpr int OriginalStyleIndex = -1;
    static constexpr int kGoKartStyle = 0;

    // Settings.
    engine::Ref<Player_Movement> playerMovement;
    std::vector<MovementStyle> otherMovementStyles;

    MovementStyle _originalStyle;

    engine::Collider2D* currentCollider() const { return currentCollider_.Get(); }
    int currentMovement() const { return currentMovement_; }
    // Applies the default style for -1, otherwise that entry of
    // otherMovementStyles; an index without a style changes nothing.
    void SetCurrentMovement(int index);
    void ApplyStyle(const MovementStyle& style);

    void Awake() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

private:
    engine::Ref<engine::Collider2D> currentCollider_;
    int currentMovement_ = OriginalStyleIndex;
};
