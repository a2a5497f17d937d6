/*
 * Finds sound effects by name among the children of soundParent and plays them through their own
 * audio sources. The public play methods differ in the checks they make before they reach Play,
 * which looks up the source with FindSound, sets its pitch and starts it. FindSound caches its
 * hits, and CopyAudioSourceSettings uses the same lookup to lend a sound's volume to a source from
 * elsewhere.
 */
#include "input/Camera_Sound.h"

#include "app/SessionUserManager.h"
#include "input/CameraBounds.h"
#include "platform/engine/Log.h"
#include "rooms/Pellmoor_Network.h"
#include "voice/Agora_Manager.h"
#include "voice/MultiChannelManager.h"

Camera_Sound::Camera_Sound() {
    Answer<std::string>("PlaySound", [this](std::string& soundName) { PlaySound(soundName); });
}

Camera_Sound* Camera_Sound::OfMainCamera() {
    engine::Camera* camera = engine::Camera::main();
    return camera != nullptr ? camera->gameObject().GetComponent<Camera_Sound>() : nullptr;
}

void Camera_Sound::Awake() {
    myCamera = gameObject().GetComponent<engine::Camera>();
}

void Camera_Sound::Start() {
    if (doMultiplyVolumes == 1 || !soundParent) return;
    for (engine::AudioSource* source : soundParent->GetComponentsInChildren<engine::AudioSource>()) {
        // A sound already playing keeps the volume it started with.
        if (source->enabled() && !source->isPlaying()) source->volume *= doMultiplyVolumes;
    }
    // Back to the neutral factor, so that the volumes cannot be multiplied a second time.
    doMultiplyVolumes = 1;
}

engine::AudioSource* Camera_Sound::FindSound(std::string_view soundName) {
    // A cached entry counts only while its source still exists; otherwise the children are
    // searched again.
    if (auto cached = _soundDict.find(soundName); cached != _soundDict.end() && cached->second) {
        return cached->second.Get();
    }
    engine::AudioSource* found = nullptr;
    if (soundParent) {
        engine::Transform& parent = soundParent->transform();
        for (int i = 0; i < parent.childCount() && found == nullptr; ++i) {
            engine::GameObject& child = parent.GetChild(i).gameObject();
            // Of several children with the same name, the first that carries an audio source wins;
            // one without a source does not stop the search.
            if (child.name() == soundName) found = child.GetComponent<engine::AudioSource>();
        }
    }
    if (found == nullptr) {
        // A miss is not cached, so a sound added below soundParent later is still found.
        engine::Log::Warning("TBD: Add sound \"" + std::string(soundName) + "\"");
        return nullptr;
    }
    // Assigns as well as inserts, because an entry whose source is gone may still stand under this
    // name.
    _soundDict.insert_or_assign(std::string(soundName), engine::Ref<engine::AudioSource>(found));
    return found;
}

void Camera_Sound::Play(const std::string& soundName, float pitch) {
    engine::AudioSource* source = FindSound(soundName);
    if (source == nullptr) return;
    // Set at every play: the source is shared by all requests for this sound and would otherwise
    // keep the pitch of the last one.
    source->pitch = pitch;
    source->Play();
}

// Without a camera, which Awake looks up, no place counts as in view and placed sounds stay
// silent.
bool Camera_Sound::InView(engine::Vector2 position) const {
    engine::Camera* camera = myCamera.Get();
    return camera != nullptr && CameraBounds::IsPointWithinCameraBounds(*camera, position, extendSoundBounds);
}

void Camera_Sound::PlaySound(const std::string& soundName) {
    if (IsSoundDisabled()) return;
    Play(soundName, 1);
}

void Camera_Sound::PlaySoundPitched(const std::string& soundName, float pitch) {
    Play(soundName, pitch);
}

void Camera_Sound::PlaySoundAtPosition(const std::string& soundName, engine::Vector2 position, float pitch) {
    if (IsSoundDisabled() || !InView(position)) return;
    Play(soundName, pitch);
}

// The name is taken by value, since the caller's string may be gone before the wait is over.
engine::Routine Camera_Sound::PlaySoundAtPositionAfterDelay(float delay, std::string soundName,
                                                            engine::Vector2 position, float pitch) {
    // The caller runs the routine, so this component may be gone by the end
    // of the wait.
    engine::Ref<Camera_Sound> self(this);
    co_await engine::WaitSeconds{delay};
    if (self) self->PlaySoundAtPosition(soundName, position, pitch);
}

bool Camera_Sound::CanPlaySoundAtPosition(engine::Vector2 position, bool partyOnly, int userId) const {
    // This branch never asks IsSoundDisabled, so voice does not silence party sounds. Ruling out a
    // partner of -1 keeps a userId of -1 from passing as the partner.
    if (partyOnly) {
        SessionUserManager* session = SessionUserManager::Instance();
        bool byUser = session != nullptr && userId == session->GetUserId();
        // -1: the partner is not known yet.
        bool byPartner = Pellmoor_Network::partnerPlayer() != -1 && userId == Pellmoor_Network::partnerPlayer();
        if (!byUser && !byPartner) return false;
    } else if (IsSoundDisabled()) {
        return false;
    }
    return InView(position);
}

bool Camera_Sound::IsSoundDisabled() {
    Pellmoor_Network* room = Pellmoor_Network::Instance();
    if (room == nullptr) return false;
    Agora_Manager* main = Agora_Manager::Instance();
    MultiChannelManager* stage = MultiChannelManager::Instance();
    // Either connection is enough, and a manager that does not exist counts as not connected.
    bool inVoice = (main != nullptr && main->IsConnected()) || (stage != nullptr && stage->IsConnected());
    return inVoice && room->roomType != TizmoRoomType::JubbChat;
}

void Camera_Sound::CopyAudioSourceSettings(engine::AudioSource& source) {
    if (!source.clip) return;
    // If no sound bears the clip's name, FindSound logs it and the source keeps its own volume.
    if (engine::AudioSource* sound = FindSound(source.clip->name())) source.volume = sound->volume;
}

// Makes no voice or view check of its own; a caller that needs them asks CanPlaySoundAtPosition
// first. Volume and pitch are set before the start, so the sound begins with them.
void Camera_Sound::PlayAudioSource(engine::AudioSource& source, float pitch) {
    CopyAudioSourceSettings(source);
    source.pitch = pitch;
    source.Play();
}
