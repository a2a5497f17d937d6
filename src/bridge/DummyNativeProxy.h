/*
 * Swallows calls meant for the host: each body is empty, so the arguments are neither read, stored
 * nor logged and the caller gets no sign that nothing happened.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/INativeProxy.h"

// Does nothing: for running without a host. The facade never picks it.
class DummyNativeProxy : public INativeProxy {
public:
    // No answer from a host follows these calls, so code that waits for one, such as a token after
    // RequestFirebaseToken, gets nothing from here.
    void LumoInitialized() override {}
    // The parameter names stay in comments because the empty bodies do not use them, which avoids
    // unused-parameter warnings.
    void UpdatePlayersInRoom(const std::vector<std::string>& /*players*/, int /*count*/) override {}
    void PlayerDidMute(std::uint32_t /*userId*/) override {}
    void PlayerDidUnmute(std::uint32_t /*userId*/) override {}
    void PlayerStartedTalking(std::uint32_t /*userId*/) override {}
    void PlayerEndedTalking(std::uint32_t /*userId*/) override {}
    void PlayerDidLeaveGame() override {}
    void FailureToConnect(const std::string& /*error*/) override {}
    void FailureToJoinRoom(const std::string& /*error*/) override {}
    void FailureToConnectAgora(const std::string& /*error*/) override {}
    void MissingMicPermission() override {}
    void LaunchSettings() override {}
    void LaunchProfile() override {}
    void LaunchSwipe() override {}
    void LaunchChat() override {}
    void LaunchCreateUsername() override {}
    void GotUserStatusMessage(const std::string& /*statusJson*/) override {}
    void UpdateJubbSpaces(const std::string& /*spacesJson*/) override {}
    void UpdatePublicSpaces(const std::string& /*spacesJson*/) override {}
    void TappedPlayer(const std::string& /*userJson*/) override {}
    void EnteredScene(const std::string& /*scenePath*/) override {}
    void NextScene(const std::string& /*sceneJson*/) override {}
    void PlayerTwitterButtonTapped() override {}
    void LaunchAddFriend() override {}
    void RequestFirebaseToken() override {}
    void ConnectWallet(bool /*isSilentRequest*/) override {}

    // Not an override: it can be called through this class but not through an INativeProxy
    // reference.
    void ShowHostMainWindow(const std::string& /*color*/) {}
};
