/*
 * Decides in every frame whether the skating loop should sound and how. Start fetches the main
 * camera's sound helper, without which Update does nothing. Update then rules out the silent cases
 * (not skating, hopping, out of hearing) before it sets pitch and volume and starts or stops the
 * loop by speed.
 */
#include "player/Player_Sounds.h"

#include <algorithm>

#include "input/Camera_Sound.h"
#include "platform/engine/GameObject.h"
#include "player/Player_Animations.h"
#include "player/Player_Hop.h"
#include "player/Player_Movement.h"

void Player_Sounds::Start() {
    _cameraSound = Camera_Sound::OfMainCamera();
    if (_cameraSound && skatingSound) _cameraSound->CopyAudioSourceSettings(*skatingSound);
}

void Player_Sounds::StopLoop() {
    if (skatingSound && skatingSound->isPlaying()) skatingSound->Stop();
}

void Player_Sounds::Update() {
    if (!_cameraSound || !skatingSound) return;
    const bool hopping = playerHop && playerHop->hopProgress > 0;
    if (!playerAnimations || !playerAnimations->skating() || hopping) {
        StopLoop();
        return;
    }
    const engine::Vector3 at = transform().position();
    if (!_cameraSound->CanPlaySoundAtPosition({at.x, at.y}, false, 0)) {
        StopLoop();
        return;
    }
    const float speed = playerMovement ? playerMovement->GetVelocity().Magnitude() : 0;
    // Pitch and volume follow the speed also at a stop, so that the loop
    // starts again at the skater's speed.
    const float maxSpeed = playerMovement ? playerMovement->maxSpeed : 0;
    // Half speed gives t = 0.5, so by default a pitch of 0.5 + 0.5 * 1.5 = 1.25 and a volume of
    // 0.125. A maxSpeed of 0 gives 1 instead of a division by zero.
    const float t = maxSpeed > 0 ? std::clamp(speed / maxSpeed, 0.0f, 1.0f) : 1.0f;
    skatingSound->pitch = skatingMinPitch + t * (skatingMaxPitch - skatingMinPitch);
    skatingSound->volume = skatingMinVolume + t * (skatingMaxVolume - skatingMinVolume);
    if (speed <= skatingMinSpeed) {
        StopLoop();
    } else if (!skatingSound->isPlaying()) {
        skatingSound->Play();
    }
}
