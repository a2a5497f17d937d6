/*
 * Refreshes the session user's picture, spawns the offline player and derives the party mode from
 * the voice chat mode. A user update starts a routine that downloads the picture, stores the
 * outcome on the session manager and then has the HUD refresh. Spawning registers and places the
 * player before filling in its user data, and turns to the cameras and HUD buttons last. The
 * session, camera and GUI managers may each be absent, so their pointers are tested before use.
 */
#include "app/PlayerManager.h"

#include <exception>
#include <utility>

#include "app/SessionUserManager.h"
#include "input/CameraManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/http/Pictures.h"
#include "player/Player_Controller_Mobile.h"
#include "ui/HomeIslandGUIManager.h"

// Pair and Sandbox count as a party; every other voice chat mode gives SOLO.
PlayerManager::PartyMode PlayerManager::GetPartyMode() const {
    return voiceChatMode == VoiceChatMode::Pair || voiceChatMode == VoiceChatMode::Sandbox ? PartyMode::PARTY
                                                                                           : PartyMode::SOLO;
}

void PlayerManager::UpdatedUser() {
    DownloadProfilePic();
}

// Without a session, a user or a photo the url stays empty. The routine starts all the same, so
// its outcome still replaces the picture stored before.
void PlayerManager::DownloadProfilePic() {
    SessionUserManager* session = SessionUserManager::Instance();
    std::string url;
    if (session != nullptr && session->sessionUser) url = session->sessionUser->profilePhoto.value_or("");
    StartRoutine(DownloadingProfilePic(std::move(url)));
}

// Takes the url by value: the coroutine frame then owns the text across the wait, where a
// reference to the caller's local would dangle.
engine::Routine PlayerManager::DownloadingProfilePic(std::string url) {
    // The download is held by this routine's frame, so it is let go of
    // however the routine ends. A failed one leaves no texture: the HUD then
    // shows its default picture.
    engine::Ref<engine::Texture2D> texture;
    try {
        http::Picture picture = co_await http::Pictures::Download(url);
        texture = picture.texture;
        // The address is left out: a picture address may carry a signature.
        if (!texture) engine::Log::Warning("PlayerManager: the profile picture was not loaded: " + picture.error);
    } catch (const std::exception&) {
        // Only a cancelled download throws; it has no picture either.
    }
    // The managers are looked up after the wait, as they may have come or gone during the
    // download.
    if (SessionUserManager* session = SessionUserManager::Instance()) {
        session->sessionProfilePicture.url = url;
        // Written even when null, so a failed download does not leave the previous picture beside
        // the new url.
        session->sessionProfilePicture.texture = texture;
    }
    if (HomeIslandGUIManager* gui = HomeIslandGUIManager::Instance(); gui != nullptr && gui->homeIslandHUD) {
        gui->homeIslandHUD->RefreshProfilePic();
    }
}

void PlayerManager::SpawnOfflineSessionPlayer(engine::Vector3 spawnPoint) {
    if (!offlinePlayerTemplate) {
        engine::Log::Error("PlayerManager: no offline player template to spawn");
        return;
    }
    engine::GameObject& object = engine::Instantiate(offlinePlayerTemplate);
    auto* player = object.GetComponent<Player_Controller_Mobile>();
    if (player == nullptr) {
        engine::Log::Error("PlayerManager: the offline player template has no Player_Controller_Mobile");
        return;
    }
    // Set before ManualInstantiate, so code that runs from there already finds this player through
    // mine(), and at its spawn point.
    Player_Controller_Mobile::mine() = engine::Ref<Player_Controller_Mobile>(player);
    object.transform().SetPosition(spawnPoint);

    SessionUserManager* session = SessionUserManager::Instance();
    // With no session user the player is built from an empty record, whose party id is "".
    player->ManualInstantiate(session != nullptr && session->sessionUser ? *session->sessionUser : PlayerJsonClass(),
                              true);

    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->SetVirtualCamerasToPlayer(*player);
        cameras->SetCamerasToFollowPlayer(*player);
    }
    if (HomeIslandGUIManager* gui = HomeIslandGUIManager::Instance(); gui != nullptr && gui->homeIslandHUD) {
        gui->homeIslandHUD->RefreshChatButton();
        gui->homeIslandHUD->RefreshSwipeButton();
    }
}
