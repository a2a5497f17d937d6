#include "bridge/AndroidNativeProxy.h"

#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"

namespace {
engine::ResettableStatic<std::optional<host::ObjectRef>> dispatcher;

// The dispatcher, looked up when not yet found; nullopt when the host has
// none to give.
std::optional<host::ObjectRef> Dispatcher() {
    auto& cached = dispatcher.Get();
    if (cached) return cached;
    std::optional<host::ClassRef> cls = host::FindClass(AndroidNativeProxy::kDispatcherClass);
    host::FieldRead read;
    if (cls) read = host::Installed()->GetStaticObjectField(*cls, AndroidNativeProxy::kDispatcherField);
    if (!cls || read.failed) {
        if (!engine::Application::isDevelopmentRun()) {
            engine::Log::Warning(
                "Lumo Dispatcher Class not found. On Native check that LumoDispatcher class is located with package "
                "name: com.nortaq.tizmo.app.lumo.LumoDispatcher");
            engine::Log::Warning("Ignore warning if running in isolation.");
        }
        return std::nullopt;
    }
    cached = read.object;
    return cached;
}
}  // namespace

std::optional<host::ObjectRef>& AndroidNativeProxy::messageProxy() {
    return dispatcher.Get();
}

void AndroidNativeProxy::Call(std::string_view method, std::vector<host::Arg> args) {
    std::optional<host::ObjectRef> object = Dispatcher();
    const auto& host = host::Installed();
    if (!object || host == nullptr) return;
    host->CallVoidMethod(*object, method, args);
}

// The host takes a user id as a Java int holding the same 32 bits.
host::Arg AndroidNativeProxy::UserId(std::uint32_t userId) {
    return static_cast<int>(userId);
}

void AndroidNativeProxy::LumoInitialized() {
    Call("lumoInitialized");
}
void AndroidNativeProxy::UpdatePlayersInRoom(const std::vector<std::string>& players, int count) {
    Call("updatePlayersInRoom", {players, count});
}
void AndroidNativeProxy::PlayerDidMute(std::uint32_t userId) {
    Call("playerDidMute", {UserId(userId)});
}
void AndroidNativeProxy::PlayerDidUnmute(std::uint32_t userId) {
    Call("playerDidUnmute", {UserId(userId)});
}
void AndroidNativeProxy::PlayerStartedTalking(std::uint32_t userId) {
    Call("playerStartedTalking", {UserId(userId)});
}
void AndroidNativeProxy::PlayerEndedTalking(std::uint32_t userId) {
    Call("playerEndedTalking", {UserId(userId)});
}
void AndroidNativeProxy::PlayerDidLeaveGame() {
    Call("playerDidLeaveGame");
}
void AndroidNativeProxy::FailureToConnect(const std::string& error) {
    Call("failureToConnect", {error});
}
void AndroidNativeProxy::FailureToJoinRoom(const std::string& error) {
    Call("failureToJoinRoom", {error});
}
void AndroidNativeProxy::FailureToConnectAgora(const std::string& error) {
    Call("failureToConnectAgora", {error});
}
void AndroidNativeProxy::MissingMicPermission() {
    Call("missingMicPermission");
}
void AndroidNativeProxy::LaunchSettings() {
    Call("launchSettings");
}
void AndroidNativeProxy::LaunchProfile() {
    Call("launchProfile");
}
void AndroidNativeProxy::LaunchSwipe() {
    Call("launchSwipe");
}
void AndroidNativeProxy::LaunchChat() {
    Call("launchChat");
}
void AndroidNativeProxy::LaunchCreateUsername() {
    Call("launchCreateUsername");
}
void AndroidNativeProxy::GotUserStatusMessage(const std::string& statusJson) {
    Call("gotUserStatusMessage", {statusJson});
}
void AndroidNativeProxy::UpdateJubbSpaces(const std::string& spacesJson) {
    Call("updateJubbSpaces", {spacesJson});
}
void AndroidNativeProxy::UpdatePublicSpaces(const std::string& spacesJson) {
    Call("updatePublicSpaces", {spacesJson});
}
void AndroidNativeProxy::TappedPlayer(const std::string& userJson) {
    Call("tappedPlayer", {userJson});
}
void AndroidNativeProxy::EnteredScene(const std::string& scenePath) {
    Call("enteredScene", {scenePath});
}
void AndroidNativeProxy::NextScene(const std::string& sceneJson) {
    Call("nextScene", {sceneJson});
}
void AndroidNativeProxy::PlayerTwitterButtonTapped() {
    Call("playerTwitterButtonTapped");
}
void AndroidNativeProxy::LaunchAddFriend() {
    Call("launchAddFriend");
}
void AndroidNativeProxy::RequestFirebaseToken() {
    Call("requestFirebaseToken");
}
void AndroidNativeProxy::ConnectWallet(bool isSilentRequest) {
    Call("connectWallet", {isSilentRequest});
}
