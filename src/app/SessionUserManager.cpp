#include "app/SessionUserManager.h"

#include <cstdint>

#include "app/BuildManager.h"
#include "app/PlayerManager.h"
#include "avatar/AssetApi.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "player/Player_Controller_Mobile.h"
#include "presence/FriendsManager.h"

namespace {

bool IsReleaseMode() {
    BuildManager* build = BuildManager::Instance();
    return build != nullptr && build->debugMode == BuildManager::DebugMode::Release;
}

bool InLoginScreen() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene != nullptr && scene->name() == "LoginScreen";
}

}  // namespace

void SessionUserManager::InitPlayer(std::string_view text) {
    UpdateUser(text);
}

void SessionUserManager::UpdateUser(std::string_view text) {
    json::Result<PlayerJsonClass> read = PlayerJsonClass::FromJson(text);
    if (!read) {
        // The host's text is not trusted: keep the user we had.
        engine::Log::Error("SessionUserManager: the session user could not be read: " + read.error());
        return;
    }
    sessionUserJson = std::string(text);
    sessionUser = std::move(read).value();

    if (sessionUser->isTestJson && !BuildManager::IsDebugMode()) {
        sessionUser = PlayerJsonClass();
        sessionUserJson = "";
        return;
    }
    engine::Log::Info("Resulting json: " + std::string(text));
    _friendsManagerUpdateReady = true;
    _playerControllerMobileUpdateReady = true;
    _playerManagerUpdateReady = true;
}

void SessionUserManager::Logout() {
    sessionUser.reset();
    sessionUserJson.reset();
}

int SessionUserManager::GetUserId() const {
    return sessionUser ? sessionUser->user.id : 0;
}

std::string SessionUserManager::GetPhotonUserJson() const {
    return sessionUser ? sessionUser->GetPhotonUser() : "";
}

void SessionUserManager::SetTestUser() {
    if (IsReleaseMode()) return;
    InitPlayer(samplePlayerJson);
}

void SessionUserManager::LoginToHomeWithTestData() {
    // The bridge's debug login: the sample text as if the host sent it.
    if (IsReleaseMode()) return;
    InitPlayer(samplePlayerJson);
}

void SessionUserManager::Update() {
    if (engine::Application::isDevelopmentRun() && BuildManager::IsDebugMode() && !InLoginScreen() &&
        !_didLoginToHomeWithTestUser && (!sessionUser || sessionUser->user.id == 0)) {
        _didLoginToHomeWithTestUser = true;
        LoginToHomeWithTestData();
    }

    if (_friendsManagerUpdateReady) {
        if (FriendsManager* friends = FriendsManager::Instance()) {
            const PlayerJsonClass user = sessionUser.value_or(PlayerJsonClass());
            friends->ConnectUser(user.user.id);
            friends->SetFriends(user.friendsList);
            _friendsManagerUpdateReady = false;
        }
    }

    if (_playerControllerMobileUpdateReady) {
        if (Player_Controller_Mobile* mine = Player_Controller_Mobile::mine().Get()) {
            AssetApi* assets = AssetApi::Instance();
            if (sessionUser && sessionUser->user.id != 0 && assets != nullptr) {
                assets->SetUserId(static_cast<std::int64_t>(sessionUser->user.id));
            }
            if (sessionUser) mine->Refresh(*sessionUser);
            _playerControllerMobileUpdateReady = false;
        }
    }

    if (_playerManagerUpdateReady) {
        if (PlayerManager* players = PlayerManager::Instance()) {
            players->UpdatedUser();
            _playerManagerUpdateReady = false;
        }
    }
}
