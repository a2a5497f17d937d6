/*
 * Passes a sound name on to the main camera's Camera_Sound, together with this object's x and y
 * unless ignorePosition is set; without a Camera_Sound nothing plays.
 */
#include "input/CameraSoundTrigger.h"

#include "input/Camera_Sound.h"

void CameraSoundTrigger::PlaySound(const std::string& soundName) {
    Camera_Sound* sounds = Camera_Sound::OfMainCamera();
    if (sounds == nullptr) return;
    if (ignorePosition) {
        sounds->PlaySound(soundName);
    } else {
        engine::Vector3 at = transform().position();
        sounds->PlaySoundAtPosition(soundName, {at.x, at.y}, 1);
    }
}
