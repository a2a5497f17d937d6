#pragma once

#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Routine.h"
#include "platform/realtime/NetworkBehaviour.h"
#include "social/EmojiSettings.h"

class Player_Collisions;
class Player_Movement;
class Player_Alternate_Movements;
class Player_Hop;
class Spine_Player_Controller;
namespace skeleton {
class AnimatedSkeleton;
class Skeleton;
}  // namespace skeleton

// Presents the player's motion: the animator's parameters from the body, the
// hop and the seat, the facing, the splashes at the feet on the beach, and
// the pool and ice-skate costumes. Runs for every player on every client.
class Player_Animations : public realtime::NetworkBehaviour {
public:
    static constexpr const char* SittingAnimation = "sitting";
    static int Sitting();

    Player_Animations();

    // Settings.
    engine::Ref<Player_Collisions> playerCollisions;
    engine::Ref<Player_Movement> playerMovement;
    engine::Ref<Player_Alternate_Movements> playerAlternateMovement;
    engine::Ref<Player_Hop> playerHop;
    engine::Ref<Spine_Player_Controller> spinePlayerController;
    engine::Ref<skeleton::AnimatedSkeleton> skeletonMecanim;
    engine::Ref<engine::Animator> anim;
    // Switched as a renderer and an animator, so that a splash sound ends.
    engine::Ref<engine::SpriteRenderer> splashFeetRenderer;
    engine::Ref<engine::Animator> splashFeetAnimator;
    // A child that must not be mirrored.
    engine::Ref<engine::GameObject> dontFlip;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::GameObject> shadowParent;
    std::string skatesSkin = "Shoes/Ice Skates Pink";
    std::string poolSkin = "Activities/Swimming";

    // Set every fixed step by whoever wants the player hidden; consumed each
    // step.
    bool hideVisuals = false;
    // The player faces left.
    bool horizontalFlip = false;

    bool skating() const { return skating_; }
    // The ice rink's costume: the skates on, or the outfit back.
    void SetIceSkates(bool on);
    // The pool's costume, movement style and shadows; the "Swimming" call.
    void SetPoolSkin(bool on);
    // Every sprite renderer under the player whose object's name contains
    // "shadow".
    void ToggleShadow(bool on);
    // Plays the entry's player animation (and puts its skin on) with
    // "emoting" set for the animation's length.
    void Emote(const EmojiEntry& entry);

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void SwimmingRPC(bool inPool, const realtime::MessageInfo& info);
    void PutOutfitBack();
    void StopEmote();
    engine::Routine EmoteRoutine(float seconds);
    engine::GameObject& Root() const;
    // The skeleton, once built; null before.
    skeleton::Skeleton* BuiltSkeleton() const;
    float BodySpeed() const;

    bool skating_ = false;
    bool _wasHopping = false;
    engine::RoutineHandle emoteRoutine_{};
};
