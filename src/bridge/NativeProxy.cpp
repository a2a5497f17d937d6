#include "bridge/NativeProxy.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "bridge/AndroidNativeProxy.h"
#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"

namespace {
engine::ResettableStatic<std::unique_ptr<INativeProxy>> proxy;

// Only a prefix of a user record goes to the log; the rest is noise there.
constexpr std::size_t kTappedPlayerLogLength = 128;

// Writes the call's log line, then hands the call to the platform proxy.
template <typename... Params, typename... Args>
void Forward(const std::string& line, void (INativeProxy::*call)(Params...), Args&&... args) {
    engine::Log::Info(line);
    (NativeProxy::messageProxy().*call)(std::forward<Args>(args)...);
}
}  // namespace

INativeProxy& NativeProxy::messageProxy() {
    auto& held = proxy.Get();
    if (held == nullptr) held = std::make_unique<AndroidNativeProxy>();
    return *held;
}

void NativeProxy::LumoInitialized() {
    Forward("Lumo initialized", &INativeProxy::LumoInitialized);
}

void NativeProxy::UpdatePlayersInRoom(const std::vector<std::string>& players, int count) {
    messageProxy().UpdatePlayersInRoom(players, count);
}

void NativeProxy::PlayerDidMute(std::uint32_t userId) {
    messageProxy().PlayerDidMute(userId);
}
void NativeProxy::PlayerDidUnmute(std::uint32_t userId) {
    messageProxy().PlayerDidUnmute(userId);
}
void NativeProxy::PlayerStartedTalking(std::uint32_t userId) {
    messageProxy().PlayerStartedTalking(userId);
}
void NativeProxy::PlayerEndedTalking(std::uint32_t userId) {
    messageProxy().PlayerEndedTalking(userId);
}
void NativeProxy::PlayerDidLeaveGame() {
    messageProxy().PlayerDidLeaveGame();
}
void NativeProxy::FailureToConnect(const std::string& error) {
    messageProxy().FailureToConnect(error);
}
void NativeProxy::FailureToJoinRoom(const std::string& error) {
    messageProxy().FailureToJoinRoom(error);
}
void NativeProxy::FailureToConnectAgora(const std::string& error) {
    messageProxy().FailureToConnectAgora(error);
}
void NativeProxy::MissingMicPermission() {
    messageProxy().MissingMicPermission();
}

void NativeProxy::LaunchSettings() {
    Forward("LaunchSettings clicked", &INativeProxy::LaunchSettings);
}

void NativeProxy::LaunchProfile() {
    Forward("LaunchProfile clicked", &INativeProxy::LaunchProfile);
}

void NativeProxy::LaunchSwipe() {
    Forward("LaunchSwipe clicked", &INativeProxy::LaunchSwipe);
}

void NativeProxy::LaunchChat() {
    Forward("LaunchChat clicked", &INativeProxy::LaunchChat);
}

void NativeProxy::LaunchCreateUsername() {
    Forward("LaunchCreateUsername clicked", &INativeProxy::LaunchCreateUsername);
}

void NativeProxy::GotUserStatusMessage(const std::string& statusJson) {
    Forward("GotUserStatusMessage: " + statusJson, &INativeProxy::GotUserStatusMessage, statusJson);
}

void NativeProxy::UpdateJubbSpaces(const std::string& spacesJson) {
    Forward("UpdateJubbSpaces: " + spacesJson, &INativeProxy::UpdateJubbSpaces, spacesJson);
}

void NativeProxy::UpdatePublicSpaces(const std::string& spacesJson) {
    Forward("UpdatePublicSpaces: " + spacesJson, &INativeProxy::UpdatePublicSpaces, spacesJson);
}

void NativeProxy::TappedPlayer(const std::string& userJson) {
    Forward("TappedPlayer: " + userJson.substr(0, kTappedPlayerLogLength) + "...", &INativeProxy::TappedPlayer,
            userJson);
}

void NativeProxy::EnteredScene(const std::string& scenePath) {
    std::string upper = scenePath;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    Forward("EnteredScene: " + scenePath, &INativeProxy::EnteredScene, upper);
}

void NativeProxy::NextScene(const std::string& sceneJson) {
    Forward("EnteringScene Status: " + sceneJson, &INativeProxy::NextScene, sceneJson);
}

void NativeProxy::PlayerTwitterButtonTapped() {
    Forward("Player tapped Twitter button", &INativeProxy::PlayerTwitterButtonTapped);
}

void NativeProxy::LaunchAddFriend() {
    Forward("Player tapped add friends button", &INativeProxy::LaunchAddFriend);
}

void NativeProxy::RequestFirebaseToken() {
    Forward("Player tapped request firebase token button", &INativeProxy::RequestFirebaseToken);
}

void NativeProxy::ConnectWallet(bool isSilentRequest) {
    Forward(std::string("Player tapped to getWalletAddress. IsSilentRequest: ") + (isSilentRequest ? "True" : "False"),
            &INativeProxy::ConnectWallet, isSilentRequest);
}
