#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/INativeProxy.h"
#include "platform/host/Host.h"

// Calls the host's dispatcher object: each operation invokes the method of
// the same lower-camel-case name with the arguments typed as the host's Java
// side expects them.
class AndroidNativeProxy : public INativeProxy {
public:
    static constexpr const char* kDispatcherClass = "com.nortaq.tizmo.app.lumo.LumoDispatcher";
    static constexpr const char* kDispatcherField = "messageProxy";

    // The host's dispatcher once found; empty while the lookup fails, so
    // that every call looks again.
    static std::optional<host::ObjectRef>& messageProxy();

    void LumoInitialized() override;
    void UpdatePlayersInRoom(const std::vector<std::string>& players, int count) override;
    void PlayerDidMute(std::uint32_t userId) override;
    void PlayerDidUnmute(std::uint32_t userId) override;
    void PlayerStartedTalking(std::uint32_t userId) override;
    void PlayerEndedTalking(std::uint32_t userId) override;
    void PlayerDidLeaveGame() override;
    void FailureToConnect(const std::string& error) override;
    void FailureToJoinRoom(const std::string& error) override;
    void FailureToConnectAgora(const std::string& error) override;
    void MissingMicPermission() override;
    void LaunchSettings() override;
    void LaunchProfile() override;
    void LaunchSwipe() override;
    void LaunchChat() override;
    void LaunchCreateUsername() override;
    void GotUserStatusMessage(const std::string& statusJson) override;
    void UpdateJubbSpaces(const std::string& spacesJson) override;
    void UpdatePublicSpaces(const std::string& spacesJson) override;
    void TappedPlayer(const std::string& userJson) override;
    void EnteredScene(const std::string& scenePath) override;
    void NextScene(const std::string& sceneJson) override;
    void PlayerTwitterButtonTapped() override;
    void LaunchAddFriend() override;
    void RequestFirebaseToken() override;
    void ConnectWallet(bool isSilentRequest) override;

    void ShowHostMainWindow(const std::string& /*color*/) {}

private:
    static void Call(std::string_view method, std::vector<host::Arg> args = {});
    static host::Arg UserId(std::uint32_t userId);
};
