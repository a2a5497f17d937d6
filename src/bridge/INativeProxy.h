#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Everything the world tells the host, one operation per host method.
class INativeProxy {
public:
    virtual ~INativeProxy() = default;

    virtual void LumoInitialized() = 0;
    virtual void UpdatePlayersInRoom(const std::vector<std::string>& players, int count) = 0;
    virtual void PlayerDidMute(std::uint32_t userId) = 0;
    virtual void PlayerDidUnmute(std::uint32_t userId) = 0;
    virtual void PlayerStartedTalking(std::uint32_t userId) = 0;
    virtual void PlayerEndedTalking(std::uint32_t userId) = 0;
    virtual void PlayerDidLeaveGame() = 0;
    virtual void FailureToConnect(const std::string& error) = 0;
    virtual void FailureToJoinRoom(const std::string& error) = 0;
    virtual void FailureToConnectAgora(const std::string& error) = 0;
    virtual void MissingMicPermission() = 0;
    virtual void LaunchSettings() = 0;
    virtual void LaunchProfile() = 0;
    virtual void LaunchSwipe() = 0;
    virtual void LaunchChat() = 0;
    virtual void LaunchCreateUsername() = 0;
    virtual void GotUserStatusMessage(const std::string& statusJson) = 0;
    virtual void UpdateJubbSpaces(const std::string& spacesJson) = 0;
    virtual void UpdatePublicSpaces(const std::string& spacesJson) = 0;
    virtual void TappedPlayer(const std::string& userJson) = 0;
    virtual void EnteredScene(const std::string& scenePath) = 0;
    virtual void NextScene(const std::string& sceneJson) = 0;
    virtual void PlayerTwitterButtonTapped() = 0;
    virtual void LaunchAddFriend() = 0;
    virtual void RequestFirebaseToken() = 0;
    virtual void ConnectWallet(bool isSilentRequest) = 0;
};
