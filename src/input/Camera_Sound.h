#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

// Plays the world's short sound effects, on the main camera. Each sound is
// the audio source of a direct child of soundParent, named like the sound.
// While the user is connected to voice in a room the sounds are silenced,
// except in voice spaces; a sound tied to a place plays only when the place
// is within the view widened by extendSoundBounds. Main thread only.
class Camera_Sound : public engine::Component {
public:
    // Settings.
    engine::Ref<engine::GameObject> soundParent;
    // How far beyond the view, in proportion to it, placed sounds are heard.
    float extendSoundBounds = 0.5f;
    // Applied once to the sounds' volumes before the first frame.
    float doMultiplyVolumes = 1;

    // The camera of this object.
    engine::Ref<engine::Camera> myCamera;
    // Sounds found so far, by name.
    std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> _soundDict;

    Camera_Sound();

    // The one on the main camera; null when there is none.
    static Camera_Sound* OfMainCamera();

    // At pitch 1, unless sounds are disabled. Also the answer to the name
    // message "PlaySound" with the name.
    void PlaySound(const std::string& soundName);
    // Without the voice or view check.
    void PlaySoundPitched(const std::string& soundName, float pitch);
    void PlaySoundAtPosition(const std::string& soundName, engine::Vector2 position, float pitch);
    // For the caller to run: the checks are made once the delay is over.
    engine::Routine PlaySoundAtPositionAfterDelay(float delay, std::string soundName, engine::Vector2 position,
                                                  float pitch);
    // For callers with sources of their own. A party-only sound is heard when
    // the user or the pair partner set it off, voice or not; any other one
    // only while sounds are not disabled. Either way the position must be in
    // the widened view.
    bool CanPlaySoundAtPosition(engine::Vector2 position, bool partyOnly, int userId) const;
    // Connected to the main or stage voice channel in a room other than a
    // voice space. Never without a room layer.
    static bool IsSoundDisabled();

    // The given source takes the volume of the sound named like its clip, so
    // that volumes are set in one place.
    void CopyAudioSourceSettings(engine::AudioSource& source);
    void PlayAudioSource(engine::AudioSource& source, float pitch);

    void Awake() override;
    void Start() override;

private:
    // Logs a sound that is missing, at every request.
    engine::AudioSource* FindSound(std::string_view soundName);
    void Play(const std::string& soundName, float pitch);
    bool InView(engine::Vector2 position) const;
};
