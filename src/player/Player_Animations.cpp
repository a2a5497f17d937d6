/*
 * Turns the state of the player's body, hop and seat into what is drawn. Update polls
 * Player_Movement, Player_Collisions and Player_Hop each frame and derives splashes, facing and
 * animator flags from them, while FixedUpdate applies and clears the hide request. Costumes and
 * emotes are pushed in by calls instead: they replace the skeleton's skin, and PutOutfitBack
 * restores the outfit when a costume comes off. The skeleton may not be built yet, so its users go
 * through BuiltSkeleton and skip a null result.
 */
#include "player/Player_Animations.h"

#include <string>

#include "app/SessionUserManager.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/Skeleton.h"
#include "player/Player_Alternate_Movements.h"
#include "player/Player_Collisions.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Hop.h"
#include "player/Player_Movement.h"
#include "player/SenderRule.h"
#include "world/SitPoint.h"

namespace {
// Index of the pool entry in Player_Alternate_Movements::otherMovementStyles, so the order of that
// list matters.
constexpr int kPoolStyle = 2;
constexpr float kSkatingWalkSpeed = 0.5f;
constexpr float kWalkSpeed = 0.01f;
constexpr float kFacingDeadBand = 0.01f;
constexpr float kSplashSpeed = 0.01f;
}  // namespace

int Player_Animations::Sitting() {
    // Hashed on the first call and reused, since Update sets this flag every frame.
    static const int id = engine::Animator::StringToHash(SittingAnimation);
    return id;
}

Player_Animations::Player_Animations() {
    AnswerRpcWithInfo<bool>("Swimming",
                            [this](bool inPool, const realtime::MessageInfo& info) { SwimmingRPC(inPool, info); });
}

// The player's top object, or this object when no controller is found, so a shadow search still
// has a root.
engine::GameObject& Player_Animations::Root() const {
    auto* player = gameObject().GetComponentInParent<Player_Controller_Mobile>();
    return player != nullptr ? player->gameObject() : gameObject();
}

float Player_Animations::BodySpeed() const {
    return playerMovement ? playerMovement->GetVelocity().Magnitude() : 0;
}

void Player_Animations::SwimmingRPC(bool inPool, const realtime::MessageInfo& info) {
    // The call is dropped unless SentByPlayersUser accepts its sender for this player.
    if (!SentByPlayersUser(gameObject().GetComponentInParent<Player_Controller_Mobile>(), info)) return;
    SetPoolSkin(inPool);
}

skeleton::Skeleton* Player_Animations::BuiltSkeleton() const {
    return skeletonMecanim ? skeletonMecanim->skeleton() : nullptr;
}

void Player_Animations::PutOutfitBack() {
    skeleton::Skeleton* built = BuiltSkeleton();
    if (built == nullptr) return;
    const Spine_Player_Controller* outfit = spinePlayerController.Get();
    if (outfit != nullptr && outfit->avatarConfig) {
        outfit->avatarConfig->ApplySkinsToAnimatedSkeleton(*built);
    } else if (const skeleton::SkeletonData* data = built->data()) {
        // Nothing to put back but the skeleton's own default.
        built->SetSkin(data->defaultSkin());
    }
}

void Player_Animations::SetIceSkates(bool on) {
    // Recorded even when no skeleton is built, because Update also takes the walking threshold and
    // the "skating" flag from it.
    skating_ = on;
    if (on) {
        if (skeleton::Skeleton* built = BuiltSkeleton()) built->SetSkin(skatesSkin);
    } else {
        PutOutfitBack();
    }
}

void Player_Animations::SetPoolSkin(bool on) {
    if (on) {
        if (skeleton::Skeleton* built = BuiltSkeleton()) built->SetSkin(poolSkin);
    } else {
        PutOutfitBack();
    }
    // Leaving the pool goes back to the default style, not to whichever style was active before
    // it.
    if (playerAlternateMovement) {
        playerAlternateMovement->SetCurrentMovement(on ? kPoolStyle : Player_Alternate_Movements::OriginalStyleIndex);
    }
    ToggleShadow(!on);
}

void Player_Animations::ToggleShadow(bool on) {
    for (engine::SpriteRenderer* renderer : Root().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (renderer->gameObject().name().find("shadow") != std::string::npos) renderer->SetEnabled(on);
    }
}

void Player_Animations::StopEmote() {
    if (emoteRoutine_) StopRoutine(emoteRoutine_);
    emoteRoutine_ = {};
    if (anim) anim->SetBool("emoting", false);
}

void Player_Animations::Emote(const EmojiEntry& entry) {
    // The old routine must end first; otherwise its wait could run out during the new emote and
    // clear "emoting" early. An entry without a player animation therefore just stops the current
    // emote.
    StopEmote();
    if (entry.playerAnim.empty()) return;
    if (skeleton::Skeleton* built = BuiltSkeleton(); built != nullptr && !entry.skinId.empty()) {
        built->SetSkin(entry.skinId);
    }
    if (!anim) return;
    anim->Play(entry.playerAnim, -1, 0);
    emoteRoutine_ = StartRoutine(EmoteRoutine(anim->GetCurrentAnimatorStateInfo(0).length));
}

engine::Routine Player_Animations::EmoteRoutine(float seconds) {
    if (anim) anim->SetBool("emoting", true);
    co_await engine::WaitSeconds{seconds};
    if (anim) anim->SetBool("emoting", false);
    // Clears the handle so that a later StopEmote does not stop a routine that has already
    // finished.
    emoteRoutine_ = {};
}

void Player_Animations::Start() {
    // Every player's splashes are set off by the local user, for the
    // party-only splash sounds.
    if (splashFeetAnimator) {
        const SessionUserManager* session = SessionUserManager::Instance();
        const int userId = session != nullptr ? session->GetUserId() : 0;
        splashFeetAnimator->gameObject().SendMessage("SetTriggeredByUid", userId,
                                                     engine::SendMessageOptions::DontRequireReceiver);
    }
}

void Player_Animations::FixedUpdate() {
    const bool show = !hideVisuals;
    hideVisuals = false;
    if (meshRenderer) meshRenderer->SetEnabled(show);
    if (shadowParent) shadowParent->SetActive(show);
}

void Player_Animations::Update() {
    if (skeleton::Skeleton* built = BuiltSkeleton()) {
        if (skeleton::Slot* shadow = built->FindSlot("shadow")) shadow->SetAttachment(nullptr);
    }

    const float speed = BodySpeed();
    const bool splash = playerCollisions && playerCollisions->onBeach && speed > kSplashSpeed;
    if (splashFeetRenderer) splashFeetRenderer->SetEnabled(splash);
    if (splashFeetAnimator) splashFeetAnimator->SetEnabled(splash);

    const float vx = playerMovement ? playerMovement->GetVelocity().x : 0;
    // From -0.01 to 0.01 neither test passes and the last facing stays, so a player who stops does
    // not turn round.
    if (vx > kFacingDeadBand) horizontalFlip = false;
    if (vx < -kFacingDeadBand) horizontalFlip = true;
    const bool hopping = playerHop && playerHop->hopProgress > 0;
    const SitPoint* seat = playerHop ? playerHop->GetSitPoint() : nullptr;
    // A seat overrides the direction of movement, except during a hop, when the velocity decides
    // again.
    if (seat != nullptr && !hopping) horizontalFlip = !seat->faceRight;

    const engine::Quaternion facing =
        horizontalFlip ? engine::Quaternion::Euler({0, 180, 0}) : engine::Quaternion::Identity();
    transform().SetLocalRotation(facing);
    // Two half turns cancel: where dontFlip lies below this object, 180 degrees here plus 180
    // there make 360, and it reads unmirrored.
    if (dontFlip) dontFlip->transform().SetLocalRotation(facing);

    if (anim) {
        const auto* player = gameObject().GetComponentInParent<Player_Controller_Mobile>();
        const bool own = player != nullptr && player->IsMine();
        const bool seated = playerHop && playerHop->GetSittingOn().has_value();
        // The own player who is to stay on the ground is not shown sitting, even with a seat.
        const bool sitting = seated && !hopping && !(own && playerHop->stayOnGround());
        // A speed of 0.3 counts as walking in shoes but not on skates, where 0.5 has to be
        // exceeded.
        anim->SetBool("walking", speed > (skating_ ? kSkatingWalkSpeed : kWalkSpeed));
        anim->SetBool("skating", skating_);
        anim->SetBool(Sitting(), sitting);
        anim->SetBool("hopping", hopping);
        // Rewinds the clip when a hop starts while the animator is still in the "Hop" state of the
        // one before, which it could otherwise just play on from.
        if (hopping && !_wasHopping && anim->GetCurrentAnimatorStateInfo(0).IsName("Hop")) anim->Play("Hop", 0, 0);
    }
    // Stored last, as the check above needs the previous frame's value.
    _wasHopping = hopping;
}
