/*
 * Dresses the popup's own skeleton from the outfit that the own player's renderer holds. Enabling
 * restarts the greeting and clears _skinInit, and the next late update that finds both an outfit
 * and a built skeleton puts the skins on and sets the flag.
 */
#include "avatar/HappyWithAvatarPopup.h"

#include "avatar/AvatarConfig.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/skeleton/Skeleton.h"
#include "player/Player_Controller_Mobile.h"

void HappyWithAvatarPopup::OnEnable() {
    if (engine::Animator* greeting = animator.Get()) {
        greeting->Play(kIdleState, 0, 0);
        greeting->SetTrigger(kHelloTrigger);
    }
    _skinInit = false;
}

void HappyWithAvatarPopup::LateUpdate() {
    const Player_Controller_Mobile* mine = Player_Controller_Mobile::mine().Get();
    const Spine_Player_Controller* renderer = mine != nullptr ? mine->spinePlayerController.Get() : nullptr;
    // Leaves before the flag is set, so dressing is tried again each late frame until the player
    // and its outfit exist.
    if (renderer == nullptr || !renderer->avatarConfig) return;
    skeleton::AnimatedSkeleton* copy = animatedSkeleton.Get();
    skeleton::Skeleton* built = copy != nullptr ? copy->skeleton() : nullptr;
    if (built == nullptr) return;
    const AvatarConfig& outfit = *renderer->avatarConfig;
    if (!_skinInit) {
        outfit.ApplySkinsToAnimatedSkeleton(*built);
        // Exactly the outfit: items worn at an earlier showing and taken off
        // since must not stay on.
        built->SetToSetupPose();
        _skinInit = true;
    }
    // Comes after the pose reset and repeats, so a colour changed in the live outfit shows while
    // the popup is open.
    outfit.ApplyColorsToAnimatedSkeleton(*built);
}
