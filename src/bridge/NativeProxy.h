#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/INativeProxy.h"
#include "platform/host/Host.h"

// The shapes of the calls' arguments: the parameter the world passes and the
// host type it becomes.
namespace hostcalls {

struct Text {
    using Param = std::string;
    static host::Arg ToHost(const std::string& text) { return text; }
};
// The host receives the text in upper case.
struct UpperCaseText {
    using Param = std::string;
    static host::Arg ToHost(const std::string& text);
};
struct Texts {
    using Param = std::vector<std::string>;
    static host::Arg ToHost(const std::vector<std::string>& texts) { return texts; }
};
struct Count {
    using Param = int;
    static host::Arg ToHost(int count) { return count; }
};
struct Flag {
    using Param = bool;
    static host::Arg ToHost(bool flag) { return flag; }
};
// The host takes a user id as an int holding the same 32 bits.
struct UserId {
    using Param = std::uint32_t;
    static host::Arg ToHost(std::uint32_t userId) { return static_cast<int>(userId); }
};

// Writes the log line, when there is one, and hands the call to the platform
// proxy.
void Forward(const std::optional<std::string>& logLine, std::string_view method, const std::vector<host::Arg>& args);

// One call to the host: the host method, the shapes of its arguments and the
// line logged before it (none when logLine is nullptr).
template <typename... Shapes>
struct Call {
    std::string_view method;
    std::string (*logLine)(const typename Shapes::Param&...) = nullptr;

    void operator()(const typename Shapes::Param&... args) const {
        Forward(logLine != nullptr ? std::optional<std::string>(logLine(args...)) : std::nullopt, method,
                {Shapes::ToHost(args)...});
    }
};

}  // namespace hostcalls

// Everything the world tells the host goes through here, one call each,
// called as functions: NativeProxy::LaunchChat(). The host answers some calls
// with messages of its own ("requestFirebaseToken" with
// "refreshFirebaseToken", "connectWallet" with "setWalletAddress").
class NativeProxy {
    template <typename... Shapes>
    using Call = hostcalls::Call<Shapes...>;
    using Text = hostcalls::Text;
    using UserId = hostcalls::UserId;
    // Only a prefix of a user record goes to the log; the rest is noise there.
    static constexpr std::size_t kTappedPlayerLogLength = 128;

public:
    // The platform proxy, created on first use (always the Android form).
    static INativeProxy& messageProxy();

    static constexpr Call<> LumoInitialized{"lumoInitialized", [] { return std::string("Lumo initialized"); }};
    // The player JSON texts of a voice-space room and their count.
    static constexpr Call<hostcalls::Texts, hostcalls::Count> UpdatePlayersInRoom{"updatePlayersInRoom"};
    static constexpr Call<UserId> PlayerDidMute{"playerDidMute"};
    static constexpr Call<UserId> PlayerDidUnmute{"playerDidUnmute"};
    static constexpr Call<UserId> PlayerStartedTalking{"playerStartedTalking"};
    static constexpr Call<UserId> PlayerEndedTalking{"playerEndedTalking"};
    static constexpr Call<> PlayerDidLeaveGame{"playerDidLeaveGame"};
    static constexpr Call<Text> FailureToConnect{"failureToConnect"};
    static constexpr Call<Text> FailureToJoinRoom{"failureToJoinRoom"};
    static constexpr Call<Text> FailureToConnectAgora{"failureToConnectAgora"};
    static constexpr Call<> MissingMicPermission{"missingMicPermission"};
    static constexpr Call<> LaunchSettings{"launchSettings", [] { return std::string("LaunchSettings clicked"); }};
    static constexpr Call<> LaunchProfile{"launchProfile", [] { return std::string("LaunchProfile clicked"); }};
    static constexpr Call<> LaunchSwipe{"launchSwipe", [] { return std::string("LaunchSwipe clicked"); }};
    static constexpr Call<> LaunchChat{"launchChat", [] { return std::string("LaunchChat clicked"); }};
    static constexpr Call<> LaunchCreateUsername{"launchCreateUsername",
                                                 [] { return std::string("LaunchCreateUsername clicked"); }};
    static constexpr Call<Text> GotUserStatusMessage{
        "gotUserStatusMessage", [](const std::string& statusJson) { return "GotUserStatusMessage: " + statusJson; }};
    // Answers the host's "queryJubbSpaces": a JSON array.
    static constexpr Call<Text> UpdateJubbSpaces{
        "updateJubbSpaces", [](const std::string& spacesJson) { return "UpdateJubbSpaces: " + spacesJson; }};
    static constexpr Call<Text> UpdatePublicSpaces{
        "updatePublicSpaces", [](const std::string& spacesJson) { return "UpdatePublicSpaces: " + spacesJson; }};
    static constexpr Call<Text> TappedPlayer{"tappedPlayer", [](const std::string& userJson) {
                                                 return "TappedPlayer: " + userJson.substr(0, kTappedPlayerLogLength) +
                                                        "...";
                                             }};
    // The log shows the path unchanged.
    static constexpr Call<hostcalls::UpperCaseText> EnteredScene{
        "enteredScene", [](const std::string& scenePath) { return "EnteredScene: " + scenePath; }};
    static constexpr Call<Text> NextScene{
        "nextScene", [](const std::string& sceneJson) { return "EnteringScene Status: " + sceneJson; }};
    static constexpr Call<> PlayerTwitterButtonTapped{"playerTwitterButtonTapped",
                                                      [] { return std::string("Player tapped Twitter button"); }};
    static constexpr Call<> LaunchAddFriend{"launchAddFriend",
                                            [] { return std::string("Player tapped add friends button"); }};
    static constexpr Call<> RequestFirebaseToken{
        "requestFirebaseToken", [] { return std::string("Player tapped request firebase token button"); }};
    static constexpr Call<hostcalls::Flag> ConnectWallet{
        "connectWallet", [](const bool& isSilentRequest) {
            return "Player tapped to getWalletAddress. IsSilentRequest: " +
                   std::string(isSilentRequest ? "True" : "False");
        }};
};
