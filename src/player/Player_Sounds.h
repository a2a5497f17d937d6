#pragma once

#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Player_Animations;
class Player_Movement;
class Player_Hop;
class Camera_Sound;

// The ice-skating loop: on while the player skates on the ground at speed
// within the view, its pitch and volume rising with the speed.
class Player_Sounds : public engine::Component {
public:
    // Settings.
    engine::Ref<Player_Animations> playerAnimations;
    engine::Ref<Player_Movement> playerMovement;
    engine::Ref<Player_Hop> playerHop;
    engine::Ref<engine::AudioSource> skatingSound;
    float skatingMinPitch = 0.5f;
    float skatingMaxPitch = 2;
    float skatingMinVolume = 0;
    float skatingMaxVolume = 0.25f;
    // Below it the loop stops.
    float skatingMinSpeed = 0.5f;

    void Start() override;
    void Update() override;

private:
    void StopLoop();

    engine::Ref<Camera_Sound> _cameraSound;
};
