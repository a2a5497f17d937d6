#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/INativeProxy.h"

// Everything the world tells the host goes through here: each call writes
// its log line, where it has one, and is handed to the platform proxy. The
// host answers some calls with messages of its own ("requestFirebaseToken"
// with "refreshFirebaseToken", "connectWallet" with "setWalletAddress").
class NativeProxy {
public:
    // The platform proxy, created on first use (always the Android form).
    static INativeProxy& messageProxy();

    static void LumoInitialized();
    // The player JSON texts of a voice-space room and their count.
    static void UpdatePlayersInRoom(const std::vector<std::string>& players, int count);
    static void PlayerDidMute(std::uint32_t userId);
    static void PlayerDidUnmute(std::uint32_t userId);
    static void PlayerStartedTalking(std::uint32_t userId);
    static void PlayerEndedTalking(std::uint32_t userId);
    static void PlayerDidLeaveGame();
    static void FailureToConnect(const std::string& error);
    static void FailureToJoinRoom(const std::string& error);
    static void FailureToConnectAgora(const std::string& error);
    static void MissingMicPermission();
    static void LaunchSettings();
    static void LaunchProfile();
    static void LaunchSwipe();
    static void LaunchChat();
    static void LaunchCreateUsername();
    static void GotUserStatusMessage(const std::string& statusJson);
    // Answers the host's "queryJubbSpaces": a JSON array.
    static void UpdateJubbSpaces(const std::string& spacesJson);
    static void UpdatePublicSpaces(const std::string& spacesJson);
    static void TappedPlayer(const std::string& userJson);
    // The host receives the path in upper case; the log shows it unchanged.
    static void EnteredScene(const std::string& scenePath);
    static void NextScene(const std::string& sceneJson);
    static void PlayerTwitterButtonTapped();
    static void LaunchAddFriend();
    static void RequestFirebaseToken();
    static void ConnectWallet(bool isSilentRequest);
};
