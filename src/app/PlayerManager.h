#pragma once

#include <string>

#include "app/SingletonPersistent.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

// The user's voice mode of the current visit, the badges and the held photo
// label the host sets for the home-island HUD, the offline player of the home
// island and the download of the profile picture.
class PlayerManager : public SingletonPersistent<PlayerManager> {
public:
    enum class VoiceChatMode { Pair = 0, Sandbox = 1, Solo = 2, Private = 3 };
    enum class PartyMode { SOLO = 0, PARTY = 1 };

    // PARTY for a pair or an open room, SOLO otherwise.
    PartyMode GetPartyMode() const;

    // After each accepted session user: fetches its profile picture.
    void UpdatedUser();
    void DownloadProfilePic();

    // Spawns the home island's own player, offline, with the session user.
    void SpawnOfflineSessionPlayer(engine::Vector3 spawnPoint);

    engine::TemplatePtr offlinePlayerTemplate;
    bool ChatButtonNewMessage = false;
    int DailyMatchesCount = 0;
    // A photo-label request held until the home island's HUD exists; the
    // bridge replays it. The value true shows the label.
    bool _bufferedShowPhotoNameLabel = false;
    bool _bufferedShowPhotoNameLabelValue = false;
    bool IsSecondaryPlayer = false;
    VoiceChatMode voiceChatMode = VoiceChatMode::Pair;

private:
    engine::Routine DownloadingProfilePic(std::string url);
};
